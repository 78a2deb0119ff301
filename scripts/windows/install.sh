#!/bin/sh
# Installs what the Windows build needs and adds Debian's source packages for the same mirror and suites.
set -eu
cd "$(dirname "$0")"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
quellen=/etc/apt/sources.list.d/korvi-deb-src.sources
neu=0
if [ ! -e "$quellen" ]; then
    # The same URIs, suites and components as the binary entries, as deb-src
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb/ && /debian\.org|debian\// {sub(/Types:[^\n]*/,"Types: deb-src"); print}' "$f"
    done >"$tmp"
    if [ -r /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    fi
    if [ -s "$tmp" ]; then $sudo cp "$tmp" "$quellen"; fi
    if [ -s "$tmp.list" ]; then $sudo cp "$tmp.list" /etc/apt/sources.list.d/korvi-deb-src.list; fi
    rm -f "$tmp" "$tmp.list"
    neu=1
fi
pakete=$(sed -e 's/#.*//' packages.txt | tr -s ' \n' ' ')
fehlend=""
for p in $pakete; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend="$fehlend $p"
done
if [ -n "$fehlend" ] || [ "$neu" = 1 ]; then
    $sudo apt-get update
fi
if [ -n "$fehlend" ]; then
    echo "Installiere:$fehlend"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $fehlend
fi

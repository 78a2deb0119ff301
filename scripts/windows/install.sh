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
    # readable by every user: apt-get source runs as the one who builds
    if [ -s "$tmp" ]; then $sudo install -m 644 "$tmp" "$quellen"; fi
    if [ -s "$tmp.list" ]; then $sudo install -m 644 "$tmp.list" /etc/apt/sources.list.d/korvi-deb-src.list; fi
    rm -f "$tmp" "$tmp.list"
    neu=1
fi
# The libraries' cache (third-party.sh) lies outside the checkout, where a user who is not root may not
# write: made once and handed to the user who builds.
cache=${KORVI_WINDOWS_CACHE:-/var/cache/korvi-windows}
if [ ! -e "$cache" ] && [ -n "$sudo" ]; then
    $sudo mkdir -p "$cache"
    $sudo chown "$(id -u):$(id -g)" "$cache"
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

#!/bin/sh
# Installs the Debian packages of scripts/debian-packages.txt that are missing.
set -eu
cd "$(dirname "$0")/.."
pakete=$(sed -e 's/#.*//' scripts/debian-packages.txt | tr -s ' \n' ' ')
fehlend=""
for p in $pakete; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend="$fehlend $p"
done
[ -z "$fehlend" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installiere:$fehlend"
$sudo apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $fehlend

#!/bin/bash
# The LAN transfer between the two systems' builds over loopback, both ways: the Linux test sends to the
# Windows receiver under Wine, and the Windows test under Wine sends to the Linux receiver. Needs the Windows
# test build (make test-windows); of the Linux build it builds only the two programs it runs.
set -euo pipefail
cd "$(dirname "$0")/../.."
wurzel=$(pwd)
[ -e build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${JOBS:-6}" --target tests_sync sync_gegenstelle
. scripts/windows/wine-umgebung.sh

echo "Linux sendet an Windows:"
KORVI_GEGENSTELLE="/usr/lib/wine/wine64 $wurzel/build-windows/build/tests/settings/sync/sync_gegenstelle.exe" \
    QT_QPA_PLATFORM=offscreen build/tests/settings/sync/tests_sync tst_zweiInstallationen

echo "Windows sendet an Linux:"
ordner=$(mktemp -d)
trap 'kill "$empfaenger" 2>/dev/null || true; rm -rf "$ordner"' EXIT
mkdir -p "$ordner/Dokumente/bilder" "$ordner/tmp"
echo alt >"$ordner/Dokumente/bilder/alt.jpg"
mkfifo "$ordner/ein"
build/tests/settings/sync/sync_gegenstelle "$ordner/Dokumente" "$ordner/tmp" <"$ordner/ein" >"$ordner/aus" &
empfaenger=$!
exec 3>"$ordner/ein"
for _ in $(seq 100); do [ -s "$ordner/aus" ] && break; sleep 0.2; done
read -r port pin <"$ordner/aus"
(cd build-windows/build/tests/settings/sync && KORVI_GEGENSTELLE_LAEUFT="$port $pin $ordner/Dokumente" \
    /usr/lib/wine/wine64 ./tests_sync.exe tst_zweiInstallationen -platform offscreen | cat)
# The receiver writes its status line once its page has heard of the restore, a moment after the answer.
for _ in $(seq 50); do grep -q "übernommen" "$ordner/aus" && break; sleep 0.2; done
grep -q "übernommen" "$ordner/aus"
exec 3>&-
wait "$empfaenger"
echo "Beide Richtungen übertragen."

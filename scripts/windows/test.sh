#!/bin/bash
# make test-windows: the test programs built for Windows, every test class run under Wine, summed up by ctest.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
aus=$(pwd)/build-windows
scripts/windows/build.sh configure
cmake --build "$aus/build" -j "${JOBS:-6}"
. scripts/windows/wine-umgebung.sh
# The Linux tools the tests check the Windows build's files with, over loopback (tests/common/LinuxWerkzeug.h).
exec 3< <(exec python3 scripts/windows/werkzeugbruecke.py)
bruecke=$!
read -r port token <&3
exec 3<&-
export KORVI_WERKZEUGBRUECKE="$port:$token"
# The server the set-up started and the bridge stay for the run only.
trap 'kill "$bruecke" 2>/dev/null || true; /usr/lib/wine/wineserver -k || true' EXIT
cd "$aus/build"
# As many classes at once as the machine has cores: each is a Wine process of its own.
ctest --output-on-failure -j "${TESTJOBS:-$(nproc)}" "$@"

# The LAN transfer between this build under Wine and the Linux build, both ways over loopback.
"$aus/../scripts/windows/lan-test.sh"

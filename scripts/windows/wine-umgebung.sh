# Sourced: a Wine of the checkout's own (build-windows/wine) that finds the cross-built DLLs.
hier_w=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX=${WINEPREFIX:-$hier_w/../../build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine's system zone follows the Linux side's: the firm's own, in which the follow-up tests count days
export TZ=Europe/Berlin
# Wine names files on the Linux side in the locale's character set. Under the POSIX locale of a fresh
# machine (no LANG) that is ASCII, and every file or folder whose name holds an umlaut cannot be made.
case $(locale charmap 2>/dev/null) in
    UTF-8) ;;
    *) export LC_ALL=C.UTF-8 ;;
esac
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wege=""
for p in $("$hier_w/third-party.sh" --prefixes | tr ';' ' ') /usr/lib/gcc/x86_64-w64-mingw32/12-posix \
         /usr/x86_64-w64-mingw32/lib; do
    wege="$wege${wege:+;}Z:${p//\//\\}\\bin;Z:${p//\//\\}"
done
export WINEPATH="$wege"
# The WebP and TIFF decoders lie in qt6-imageformats' prefix, not in Qt's own. Wine hands no QT_*
# variable to a Windows process (the Linux desktop's would mislead it) but passes WINEQT_* on as QT_*.
bilder=$("$hier_w/third-party.sh" --prefixes | tr ';' '\n' | grep qt6-imageformats || true)
[ -z "$bilder" ] || export WINEQT_PLUGIN_PATH="Z:${bilder//\//\\}\\plugins"
if [ ! -e "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w || true
fi
# The first Windows process of a session starts Wine's server and its services (services.exe,
# explorer.exe ...), and they keep that process's output open: ctest then waits for that test until the
# whole run is over, past its timeout. So the server stays (until "wineserver -k") and the services are
# started here, their output going nowhere, before any test.
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true
/usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 || true
unset hier_w wege bilder

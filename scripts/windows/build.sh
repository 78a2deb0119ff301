#!/bin/bash
# make windows: the program built for Windows, its folder build-windows/Korvi/, the update archive
# korvi-windows-<version>.zip and the installer Korvi-Setup-<version>.exe.
#   build.sh             all of it
#   build.sh configure   only installs, builds the libraries and configures build-windows/build
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
wurzel=$(pwd)
aus=$wurzel/build-windows
jobs=${JOBS:-6}
mingw=x86_64-w64-mingw32

scripts/windows/install.sh
scripts/install-deps.sh
scripts/windows/third-party.sh
prefixe=$(scripts/windows/third-party.sh --prefixes)
prefix_von() { tr ';' '\n' <<<"$prefixe" | grep "/$1-[0-9]" | head -n1; }
qt=$(prefix_von qt6-base)

if [ ! -e "$aus/build/build.ninja" ]; then
    cmake -S . -B "$aus/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$wurzel/cmake/windows/toolchain.cmake" \
        -DKORVI_WINDOWS_PREFIXES="$prefixe" -DCMAKE_PREFIX_PATH="$prefixe" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DPKG_CONFIG_EXECUTABLE=/usr/bin/$mingw-pkg-config \
        -DKORVI_QTBASE_DE=/usr/share/qt6/translations/qtbase_de.qm
fi
[ "${1:-}" = configure ] && exit 0

cmake --build "$aus/build" -j "$jobs" --target korvi

version=$(sed -n 's/^project(korvi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
ordner=$aus/Korvi
rm -rf "$ordner"
mkdir -p "$ordner"
cp "$aus/build/app/korvi.exe" "$ordner/"
$mingw-strip "$ordner/korvi.exe"

# The Qt plugins the program loads: the window system, its style, SQLite, the image decoders of the
# photo picker, TLS for the update download; the WebP and TIFF decoders come from qt6-imageformats.
bilder=$(prefix_von qt6-imageformats)
for p in platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll \
         imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll \
         tls/qopensslbackend.dll tls/qschannelbackend.dll tls/qcertonlybackend.dll; do
    mkdir -p "$ordner/$(dirname "$p")"
    cp "$qt/plugins/$p" "$ordner/$p"
done
for p in imageformats/qwebp.dll imageformats/qtiff.dll; do
    if [ -n "$bilder" ] && [ -e "$bilder/plugins/$p" ]; then cp "$bilder/plugins/$p" "$ordner/$p"; fi
done

# OpenSSL's TLS library, which Qt's backend loads when it is first used (libcrypto the program links)
cp "$(prefix_von openssl)"/bin/libssl-3-x64.dll "$ordner/"

# Every DLL that the program and its plugins name, found in the libraries' prefixes and the MinGW runtime
suchwege=()
for p in $(tr ';' ' ' <<<"$prefixe"); do suchwege+=("$p/bin" "$p/lib"); done
suchwege+=(/usr/lib/gcc/$mingw/12-posix /usr/$mingw/lib /usr/$mingw/bin)
declare -A gesehen=()
kopiere_abhaengige() {
    local dll name weg
    for dll in $($mingw-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'); do
        name=${dll,,}
        [ -n "${gesehen[$name]:-}" ] && continue
        gesehen[$name]=1
        for weg in "${suchwege[@]}"; do
            local treffer
            treffer=$(find "$weg" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null || true)
            if [ -n "$treffer" ]; then
                cp "$treffer" "$ordner/"
                kopiere_abhaengige "$treffer"
                break
            fi
        done
        # not found: a DLL of Windows itself
    done
}
while IFS= read -r datei; do kopiere_abhaengige "$datei"; done < <(find "$ordner" -name '*.exe' -o -name '*.dll')
find "$ordner" -name '*.dll' -exec $mingw-strip --strip-unneeded {} +
# Qt's German texts and the fonts are resources inside korvi.exe (assets/), as on Linux.

# The update archive: one folder holding korvi.exe
zip=$aus/korvi-windows-$version.zip
rm -f "$zip"
(cd "$aus" && zip -qr -X "$zip" Korvi)

setup=$aus/Korvi-Setup-$version.exe
makensis -V2 -DVERSION="$version" -DQUELLE="$ordner" -DAUSGABE="$setup" scripts/windows/installer.nsi

du -sh "$ordner" | sed 's/\s.*/ Programmordner/'
ls -la "$zip" "$setup" | awk '{print $5, $9}'

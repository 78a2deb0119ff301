#!/bin/bash
# Cross-builds the libraries the program links from Debian's source packages, each once into a cache
# outside the checkout: $KORVI_WINDOWS_CACHE/<package>-<version>/ (a prefix with bin/, lib/, include/).
# A finished prefix holds .fertig and is reused by every later run and every checkout on the machine.
#   third-party.sh [package...]   builds the given packages (default: all) in dependency order
#   third-party.sh --prefixes     prints the finished prefixes, separated by ';', for CMake
set -euo pipefail
shopt -s inherit_errexit
hier=$(cd "$(dirname "$0")" && pwd)
cache=${KORVI_WINDOWS_CACHE:-/var/cache/korvi-windows}
# make windows JOBS=N holds the libraries to N jobs too
jobs=${KORVI_WINDOWS_JOBS:-${JOBS:-8}}
mingw=x86_64-w64-mingw32
toolchain=$cache/toolchain.cmake
alle="cpp-httplib sqlite3 openssl libzip libjpeg-turbo qpdf qt6-base libwebp tiff qt6-imageformats"

# The versions apt offers, newest first
angebote() {
    apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -u -V -r
}
# The newest version apt offers; when its files are missing on the mirror (a security update listed
# before its files arrive), the newest one that could be fetched, as recorded by quelle().
# The epoch is left out of folder names.
version() {
    local beste
    beste=$(angebote "$1" | head -n1)
    [ -n "$beste" ] || { echo "Kein Quellpaket $1 (deb-src eingetragen? scripts/windows/install.sh)" >&2; exit 1; }
    if [ -e "$cache/src/$1-${beste#*:}.ersatz" ]; then cat "$cache/src/$1-${beste#*:}.ersatz"; else echo "$beste"; fi
}
ordner() { local v; v=$(version "$1"); echo "$cache/$1-${v#*:}"; }
fertig() { [ -e "$(ordner "$1")/.fertig" ]; }

if [ "${1:-}" = "--prefixes" ]; then
    liste=""
    for p in $alle; do
        if fertig "$p"; then liste="$liste${liste:+;}$(ordner "$p")"; fi
    done
    echo "$liste"
    exit 0
fi

mkdir -p "$cache/src" "$cache/build" "$cache/log"
# The cache keeps its own copy: a checkout may move or go, the prefixes' CMake files name this one.
cmp -s "$hier/../../cmake/windows/toolchain.cmake" "$toolchain" 2>/dev/null \
    || cp "$hier/../../cmake/windows/toolchain.cmake" "$toolchain"

# Unpacks the Debian source (with Debian's patches applied) and prints its folder.
quelle() {
    local p=$1 v; v=$(version "$p")
    local ziel=$cache/src/$p-${v#*:}
    if [ ! -e "$ziel/.entpackt" ]; then
        local neueste; neueste=$(angebote "$p" | head -n1)
        for v in $(angebote "$p"); do
            ziel=$cache/src/$p-${v#*:}
            rm -rf "$ziel"; mkdir -p "$ziel"
            if (cd "$ziel" && apt-get source --only-source -q "$p=$v" >&2); then
                [ "$v" = "$neueste" ] || echo "$v" >"$cache/src/$p-${neueste#*:}.ersatz"
                touch "$ziel/.entpackt"
                break
            fi
            echo "$p $v: Quellen fehlen auf dem Spiegel, nehme die vorige Version" >&2
            rm -rf "$ziel"
        done
        [ -e "$ziel/.entpackt" ] || { echo "$p: keine Version ließ sich laden" >&2; exit 1; }
    fi
    local d; d=$(find "$ziel" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$d" ] || { echo "$p: keine entpackten Quellen in $ziel" >&2; exit 1; }
    echo "$d"
}

# The prefixes of the given packages, for CMAKE_FIND_ROOT_PATH and CMAKE_PREFIX_PATH
wurzeln() { local r="" p; for p; do r="$r${r:+;}$(ordner "$p")"; done; echo "$r"; }

cmake_bau() { # <source> <build> <prefix> <dependency prefixes> [cmake arguments...]
    local src=$1 bau=$2 pre=$3 deps=$4; shift 4
    rm -rf "$bau"
    cmake -S "$src" -B "$bau" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$pre" -DKORVI_WINDOWS_PREFIXES="$deps" -DCMAKE_PREFIX_PATH="$deps" \
        -DPKG_CONFIG_EXECUTABLE=/usr/bin/$mingw-pkg-config -DBUILD_SHARED_LIBS=ON "$@"
    cmake --build "$bau" -j "$jobs" ${ziel:+--target "$ziel"}
    [ -z "${leer:-}" ] || mkdir -p "$bau/$leer"
    if [ -n "${teile:-}" ]; then
        local teil
        for teil in $teile; do cmake --install "$bau" --component "$teil"; done
    else
        cmake --install "$bau"
    fi
}

bau_cpp-httplib() {
    local src=$1 pre=$2
    # Debian's binary package holds only the declarations of its Linux library; the source's httplib.h is
    # the whole of it. Built in without TLS and compression: the receiver speaks plain HTTP on the LAN.
    mkdir -p "$pre/include" "$pre/lib/pkgconfig"
    cp "$src/httplib.h" "$pre/include/"
    local v; v=$(sed -n 's/^#define CPPHTTPLIB_VERSION "\(.*\)"/\1/p' "$src/httplib.h")
    cat >"$pre/lib/pkgconfig/cpp-httplib.pc" <<EOF
prefix=$pre
includedir=\${prefix}/include
Name: cpp-httplib
Description: A C++ HTTP/HTTPS server and client library (header only)
Version: $v
Libs: -lws2_32 -lcrypt32
Cflags: -I\${includedir}
EOF
}

bau_sqlite3() {
    local src=$1 pre=$2 bau=$3
    # The amalgamation is made by the source's own tools (lemon, tclsh) on this machine, then compiled
    # for Windows with the options Debian's libsqlite3 has.
    rm -rf "$bau"; mkdir -p "$bau"
    (cd "$bau" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c sqlite3.h)
    mkdir -p "$pre/bin" "$pre/lib/pkgconfig" "$pre/include"
    $mingw-gcc-posix -O2 -shared -o "$pre/bin/libsqlite3-0.dll" "$bau/sqlite3.c" -I"$bau" \
        -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS \
        -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_ENABLE_DBSTAT_VTAB \
        -DSQLITE_SECURE_DELETE -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_ENABLE_MATH_FUNCTIONS \
        -DSQLITE_THREADSAFE=1 -DSQLITE_API='__declspec(dllexport)' \
        -Wl,--out-implib,"$pre/lib/libsqlite3.dll.a"
    cp "$bau/sqlite3.h" "$src/src/sqlite3ext.h" "$pre/include/" 2>/dev/null || cp "$bau/sqlite3.h" "$pre/include/"
    [ -e "$pre/include/sqlite3ext.h" ] || cp "$bau/sqlite3ext.h" "$pre/include/" 2>/dev/null || true
    local v; v=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$bau/sqlite3.h")
    cat >"$pre/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$pre
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $v
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

bau_openssl() {
    local src=$1 pre=$2 bau=$3
    rm -rf "$bau"; mkdir -p "$bau"
    (cd "$bau" && "$src/Configure" mingw64 --cross-compile-prefix=$mingw- --prefix="$pre" --libdir=lib \
        shared no-tests no-engine no-legacy no-module \
        CC=gcc-posix CXX=g++-posix RC=windres >/dev/null \
        && make -j "$jobs" build_libs >/dev/null && make install_dev install_runtime_libs >/dev/null)
}

bau_libzip() {
    local src=$1 pre=$2 bau=$3
    cmake_bau "$src" "$bau" "$pre" "" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
        -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF \
        -DENABLE_WINDOWS_CRYPTO=ON -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}

bau_libjpeg-turbo() {
    local src=$1 pre=$2 bau=$3
    cmake_bau "$src" "$bau" "$pre" "" -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON
}

bau_qpdf() {
    local src=$1 pre=$2 bau=$3
    # qpdf's own crypto: the program only sets document information, nothing is encrypted or signed.
    # A header takes uint32_t from what glibc's headers bring along; MinGW's bring less. Only the library:
    # qpdf's tools would gather the MinGW DLLs beside them (into a folder the library's install still names).
    local ziel=libqpdf teile="lib dev" leer=qpdf/extra-dlls
    cmake_bau "$src" "$bau" "$pre" "$(wurzeln libjpeg-turbo)" -DREQUIRE_CRYPTO_NATIVE=ON -DUSE_IMPLICIT_CRYPTO=OFF \
        -DBUILD_STATIC_LIBS=OFF -DBUILD_DOC=OFF -DINSTALL_EXAMPLES=OFF -DINSTALL_MANUAL=OFF -DBUILD_TESTING=OFF \
        -DQPDF_TEST=OFF -DCMAKE_CXX_FLAGS="-include cstdint" -DJPEG_INCLUDE_DIR="$(ordner libjpeg-turbo)/include" \
        -DJPEG_LIBRARY="$(ordner libjpeg-turbo)/lib/libjpeg.dll.a"
    # Its install rule names the library as a Unix one; a DLL and its import library it leaves out.
    mkdir -p "$pre/bin"
    cp "$bau"/libqpdf/qpdf*.dll "$pre/bin/"
    cp "$bau"/libqpdf/libqpdf.a "$pre/lib/libqpdf.dll.a"
}

bau_qt6-base() {
    local src=$1 pre=$2 bau=$3 sq ssl; sq=$(ordner sqlite3); ssl=$(ordner openssl)
    rm -rf "$bau"; mkdir -p "$bau"
    # TLS through OpenSSL, loaded when first used, and Windows's own schannel beside it: Wine's schannel cannot
    # take a server's key (the tests' https server).
    # Debian's source lacks the Wintab header (no tablet events: the program uses none) and Qt's own copy
    # of SQLite: the SQLite driver is built against the SQLite cross-built above.
    (cd "$bau" && "$src/configure" -prefix "$pre" -release -shared -xplatform win32-g++ -qt-host-path /usr \
        -nomake examples -nomake tests -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype \
        -schannel -openssl-runtime -no-dbus -sql-sqlite -system-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql \
        -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DFEATURE_tabletevent=OFF -DKORVI_WINDOWS_PREFIXES="$sq;$ssl" -DOPENSSL_ROOT_DIR="$ssl" \
        -DSQLite3_INCLUDE_DIR="$sq/include" -DSQLite3_LIBRARY="$sq/lib/libsqlite3.dll.a" -G Ninja)
    cmake --build "$bau" -j "$jobs"
    cmake --install "$bau"
}

bau_libwebp() {
    local src=$1 pre=$2 bau=$3
    cmake_bau "$src" "$bau" "$pre" "" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
        -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
        -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON
}

bau_tiff() {
    local src=$1 pre=$2 bau=$3
    cmake_bau "$src" "$bau" "$pre" "$(wurzeln libjpeg-turbo libwebp)" -Dtiff-tools=OFF -Dtiff-tests=OFF \
        -Dtiff-contrib=OFF -Dtiff-docs=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlibdeflate=OFF \
        -Djpeg=ON -DJPEG_INCLUDE_DIR="$(ordner libjpeg-turbo)/include" \
        -DJPEG_LIBRARY="$(ordner libjpeg-turbo)/lib/libjpeg.dll.a"
}

bau_qt6-imageformats() {
    local src=$1 pre=$2 bau=$3 deps; deps=$(wurzeln qt6-base libwebp tiff libjpeg-turbo)
    # Installed into its own prefix; the program's folder takes the WebP and TIFF plugins from there.
    # libwebp's own CMake files bring a thread target Qt cannot take over; its pkg-config files do not.
    cmake_bau "$src" "$bau" "$pre" "$deps" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_FEATURE_webp=ON -DQT_FEATURE_tiff=ON \
        -DQT_FEATURE_system_webp=ON -DQT_FEATURE_system_tiff=ON -DQT_FEATURE_jasper=OFF -DQT_FEATURE_mng=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_WebP=ON \
        -DCMAKE_INSTALL_PREFIX="$pre"
}

baue() {
    local p=$1 pre
    if fertig "$p"; then echo "$p: $(basename "$(ordner "$p")") liegt bereit"; return; fi
    # One build of a package at a time on the machine; a second run waits and then finds it ready.
    local sperre
    exec {sperre}>"$cache/log/$p.lock"
    flock "$sperre"
    if fertig "$p"; then echo "$p: $(basename "$(ordner "$p")") liegt bereit"; exec {sperre}>&-; return; fi
    local src; src=$(quelle "$p")
    pre=$(ordner "$p")
    echo "$p: baue $(basename "$pre") (Protokoll $cache/log/$p.log)"
    local start=$SECONDS
    rm -rf "$pre"
    # In a subshell of its own with errexit: inside an if, bash would ignore every failing step.
    local rc=0
    set +e
    (set -e; "bau_$p" "$src" "$pre" "$cache/build/$p") >"$cache/log/$p.log" 2>&1
    rc=$?
    set -e
    if [ "$rc" != 0 ]; then
        tail -n 30 "$cache/log/$p.log" >&2
        echo "$p: Bau gescheitert, Protokoll $cache/log/$p.log" >&2
        exit 1
    fi
    touch "$pre/.fertig"
    rm -rf "$cache/build/$p"
    exec {sperre}>&-
    echo "$p: fertig in $((SECONDS - start)) s"
}

for p in ${@:-$alle}; do baue "$p"; done

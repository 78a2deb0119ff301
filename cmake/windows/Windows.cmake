# The cross build for Windows (scripts/windows/build.sh): the program and the test programs, which
# ctest runs under Wine (the toolchain's emulator).

# The benchmarks measure against Linux tools (unzip, sqlite3, curl) and stay a Linux build's.
list(REMOVE_ITEM korvi_ordner bench)

# Wine hands the Windows process no QT_QPA_PLATFORM, so the platform comes on the command line.
set(KORVI_TEST_ARGUMENTE -platform offscreen)

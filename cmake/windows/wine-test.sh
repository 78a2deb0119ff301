#!/bin/sh
# Runs a Windows program of the build under Wine, for ctest. The Wine server and Wine's own services are
# started by whichever Wine program needs them first and keep its standard output and error open for as long
# as they run; ctest waits for those to close, so a test that happened to start them seemed to hang until the
# whole run was over and timed out. The program writes to a file of its own here, shown when it ends.
aus=$(mktemp) || exit 1
/usr/lib/wine/wine64 "$@" </dev/null >"$aus" 2>&1
ergebnis=$?
cat "$aus"
rm -f "$aus"
exit $ergebnis

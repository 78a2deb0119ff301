#!/bin/bash
# erechnungen-pruefen.sh VALIDATE_SH FOLDER: every e-invoice in FOLDER must pass the official XRechnung rules.
# Fails when there is none: then the program that should have written them did not.
set -u
kit=$1
ordner=$2
shopt -s nullglob
dateien=("$ordner"/*.xml)
if [ ${#dateien[@]} -eq 0 ]; then
    echo "Keine E-Rechnung in $ordner" >&2
    exit 1
fi
if [ ! -x "$kit" ]; then
    echo "XRechnung-Prüfskript nicht gefunden: $kit" >&2
    exit 1
fi
echo "${#dateien[@]} E-Rechnungen aus $ordner"
"$kit" -q "${dateien[@]}"

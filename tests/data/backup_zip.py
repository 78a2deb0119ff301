#!/usr/bin/env python3
"""Writes and reads ZIP archives for the backup tests with Python's own zipfile, independent of the program.

  schreibe ZIEL       entries from stdin as JSON: [{"name", "datei" | "text", "methode": "store" | "deflate"}]
  gross ZIEL DB       korvi.db declared at 4 GiB, and three small images
  pruefe ZIP [AUS]    checks every entry's checksum; prints the entries as JSON; writes korvi.db to AUS
"""
import json
import struct
import sys
import warnings
import zipfile

# Duplicate entry names are written on purpose.
warnings.simplefilter("ignore")

METHODE = {"store": zipfile.ZIP_STORED, "deflate": zipfile.ZIP_DEFLATED}


def schreibe(ziel):
    with zipfile.ZipFile(ziel, "w") as z:
        for e in json.load(sys.stdin):
            if "datei" in e:
                daten = open(e["datei"], "rb").read()
            else:
                daten = e["text"].encode("utf-8")
            info = zipfile.ZipInfo(e["name"], date_time=(2026, 3, 10, 9, 30, 0))
            info.compress_type = METHODE[e.get("methode", "deflate")]
            z.writestr(info, daten)


def gross(ziel, db):
    with zipfile.ZipFile(ziel, "w", zipfile.ZIP_DEFLATED) as z:
        z.write(db, "korvi.db")
        for n in ("a", "b", "c"):
            z.writestr("bilder/" + n + ".jpg", b"\0" * 1000)
    daten = bytearray(open(ziel, "rb").read())
    # The uncompressed size in the local header (offset 22) and in the central directory (offset 24).
    for signatur, feld in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        pos = daten.find(signatur)
        while pos >= 0:
            laenge = struct.unpack_from("<H", daten, pos + (26 if feld == 22 else 28))[0]
            start = pos + (30 if feld == 22 else 46)
            if daten[start:start + laenge] == b"korvi.db":
                struct.pack_into("<I", daten, pos + feld, 0xFFFFFFF0)
            pos = daten.find(signatur, pos + 4)
    open(ziel, "wb").write(daten)


def pruefe(zip_pfad, aus=None):
    with zipfile.ZipFile(zip_pfad) as z:
        kaputt = z.testzip()
        if kaputt is not None:
            sys.exit("Prüfsumme falsch: " + kaputt)
        if aus:
            open(aus, "wb").write(z.read("korvi.db"))
        json.dump([{"name": i.filename, "methode": i.compress_type} for i in z.infolist()], sys.stdout)


if __name__ == "__main__":
    befehl, argumente = sys.argv[1], sys.argv[2:]
    {"schreibe": schreibe, "gross": gross, "pruefe": pruefe}[befehl](*argumente)

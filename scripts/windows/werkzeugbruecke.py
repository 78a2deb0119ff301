#!/usr/bin/env python3
"""The Linux tools for the Windows test programs under Wine: a server on loopback that runs one program of a
fixed list (no shell) with the arguments as given and hands back its exit code, stdout and stderr.

Prints "<port> <token>" on its first line; a request that does not carry the token is refused. Each
connection carries one request and one answer, each a 4-byte big-endian length and a JSON object:
  {"token", "programm", "argumente": [...], "eingabe": base64} -> {"code", "stdout", "stderr": base64}
or {"fehler": text} when the request is refused."""

import base64
import json
import os
import secrets
import shutil
import socketserver
import struct
import subprocess
import sys

TESTS = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", "tests")) + os.sep
PROGRAMME = {"python3", "pdftotext", "pdfinfo", "pdfimages", "pdffonts", "pdftoppm", "unzip", "zip", "xmllint"}
TOKEN = secrets.token_hex(16)


def lies(datei, laenge):
    daten = b""
    while len(daten) < laenge:
        stueck = datei.read(laenge - len(daten))
        if not stueck:
            raise EOFError
        daten += stueck
    return daten


def fuehreAus(anfrage):
    if not isinstance(anfrage, dict) or not secrets.compare_digest(str(anfrage.get("token", "")), TOKEN):
        return {"fehler": "falsches Token"}
    programm = anfrage.get("programm")
    argumente = anfrage.get("argumente", [])
    if programm not in PROGRAMME:
        return {"fehler": f"{programm} steht nicht auf der Liste"}
    if not isinstance(argumente, list) or not all(isinstance(a, str) for a in argumente):
        return {"fehler": "Argumente sind keine Liste von Texten"}
    # python3 runs only a script of the checkout's tests, never code handed over in the request.
    if programm == "python3" and (not argumente or not os.path.realpath(argumente[0]).startswith(TESTS)
                                  or not argumente[0].endswith(".py")):
        return {"fehler": "python3 nur mit einem Skript unter " + TESTS}
    pfad = shutil.which(programm)
    if pfad is None:
        return {"fehler": f"{programm} ist nicht installiert"}
    try:
        lauf = subprocess.run([pfad] + argumente, input=base64.b64decode(anfrage.get("eingabe", "")),
                              capture_output=True, timeout=900, check=False)
    except subprocess.TimeoutExpired:
        return {"fehler": f"{programm} lief zu lange"}
    return {"code": lauf.returncode, "stdout": base64.b64encode(lauf.stdout).decode(),
            "stderr": base64.b64encode(lauf.stderr).decode()}


class Anfrage(socketserver.StreamRequestHandler):
    def handle(self):
        try:
            (laenge,) = struct.unpack(">I", lies(self.rfile, 4))
            anfrage = json.loads(lies(self.rfile, laenge))
        except (EOFError, ValueError, struct.error):
            return
        antwort = json.dumps(fuehreAus(anfrage)).encode()
        self.wfile.write(struct.pack(">I", len(antwort)) + antwort)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    with Server(("127.0.0.1", 0), Anfrage) as server:
        print(server.server_address[1], TOKEN, flush=True)
        sys.stdout.close()
        server.serve_forever()


if __name__ == "__main__":
    main()

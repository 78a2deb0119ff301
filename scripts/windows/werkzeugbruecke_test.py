#!/usr/bin/env python3
"""The bridge runs only what its list allows, for the holder of its token, and hands output back byte for byte."""

import base64
import json
import os
import socket
import struct
import subprocess
import sys
import unittest

HIER = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.realpath(os.path.join(HIER, "..", "..", "tests"))


class Bruecke(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = subprocess.Popen([sys.executable, os.path.join(HIER, "werkzeugbruecke.py")],
                                      stdout=subprocess.PIPE, text=True)
        port, cls.token = cls.server.stdout.readline().split()
        cls.port = int(port)

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.server.stdout.close()

    def frage(self, programm, argumente, eingabe=b"", token=None):
        anfrage = json.dumps({"token": self.token if token is None else token, "programm": programm,
                              "argumente": argumente, "eingabe": base64.b64encode(eingabe).decode()}).encode()
        with socket.create_connection(("127.0.0.1", self.port)) as s:
            s.sendall(struct.pack(">I", len(anfrage)) + anfrage)
            with s.makefile("rb") as f:
                (laenge,) = struct.unpack(">I", f.read(4))
                return json.loads(f.read(laenge))

    def test_ausgabe_binaer_und_eingabe(self):
        # csv_lesen.py reads the file named; /dev/stdin is what the request carries.
        antwort = self.frage("python3", [os.path.join(TESTS, "data", "csv_lesen.py"), "/dev/stdin"],
                             "a;\u00e4\n".encode())
        self.assertEqual(antwort["code"], 0, antwort)
        self.assertEqual(json.loads(base64.b64decode(antwort["stdout"])), [["a", "\u00e4"]])
        # xmllint quotes the line that is not UTF-8 in its message, the stray byte as it came.
        roh = self.frage("xmllint", ["--noout", "-"], b"<a>\xff</a>")
        self.assertNotEqual(roh["code"], 0)
        self.assertIn(b"<a>\xff</a>", base64.b64decode(roh["stderr"]))

    def test_verweigert(self):
        for programm, argumente, token in [
            ("xmllint", ["--version"], "falsch"),
            ("sh", ["-c", "true"], None),
            ("/usr/bin/xmllint", ["--version"], None),
            ("python3", ["-c", "print(1)"], None),
            ("python3", [os.path.join(TESTS, "..", "scripts", "windows", "werkzeugbruecke.py")], None),
            ("python3", [os.path.join(TESTS, "data", "..", "..", "x.py")], None),
        ]:
            with self.subTest(programm=programm, argumente=argumente):
                antwort = self.frage(programm, argumente, token=token)
                self.assertNotIn("code", antwort)
                self.assertIn("fehler", antwort)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Reads a CSV export with Python's own csv module (UTF-8 with byte-order mark, ";" between the fields)
and prints its rows as JSON, a list of lists of texts, independent of the program's writer."""
import csv
import json
import sys

with open(sys.argv[1], encoding="utf-8-sig", newline="") as datei:
    json.dump(list(csv.reader(datei, delimiter=";", strict=True)), sys.stdout, ensure_ascii=False)

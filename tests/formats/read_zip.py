#!/usr/bin/python3
"""Reads a ZIP archive with Python's zipfile and prints what it holds as JSON:
{"bad": first entry that fails its CRC or null, "entries": [{name, flag_bits, compress_type,
date_time, create_system, data (hex)}]}."""
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    entries = [{
        "name": i.filename,
        "flag_bits": i.flag_bits,
        "compress_type": i.compress_type,
        "date_time": list(i.date_time),
        "data": z.read(i).hex(),
    } for i in z.infolist()]
    print(json.dumps({"bad": z.testzip(), "entries": entries}))

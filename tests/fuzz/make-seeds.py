#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into corpus/<target>/.

corpus/amf3_decode/found/ holds inputs that libFuzzer found to reach new
code, minimised with -merge=1; this script leaves them alone.

corpus/experiment_file/ is written by the program itself: its catalogue
seeds are benches it saved, made by running the target with
LB_FUZZ_WRITE_SEEDS=tests/fuzz/corpus/experiment_file build/tests/fuzz_experiment_file;
its hostile-* files (copies of tests/fixtures/experiments/hostile, also in
corpus/amf3_decode/) by the disabled test
HostileExperimentFilesTest.DISABLED_WriteFixtures. This script leaves both alone.

The AMF3 seeds are hand-assembled from the format (one per marker, the
reference tables, sealed and dynamic traits), plus a scene-like record and a
catalogue file made by the small writer below. Run it again after changing a
seed; the files are kept in the repository so that runs stay the same.
"""
import base64
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def u29(v):
    v &= 0x1FFFFFFF
    if v < 0x80:
        return bytes([v])
    if v < 0x4000:
        return bytes([v >> 7 | 0x80, v & 0x7F])
    if v < 0x200000:
        return bytes([v >> 14 | 0x80, (v >> 7) & 0x7F | 0x80, v & 0x7F])
    return bytes([v >> 22 | 0x80, (v >> 15) & 0x7F | 0x80, (v >> 8) & 0x7F | 0x80, v & 0xFF])


class Writer:
    """Enough AMF3 for seeds: anonymous objects, arrays, strings, numbers."""

    def __init__(self):
        self.strings = {}
        self.out = bytearray()

    def s(self, text):
        b = text.encode()
        if not b:
            self.out += b"\x01"
        elif text in self.strings:
            self.out += u29(self.strings[text] << 1)
        else:
            self.strings[text] = len(self.strings)
            self.out += u29(len(b) << 1 | 1) + b

    def value(self, v):
        if v is None:
            self.out += b"\x01"
        elif v is True:
            self.out += b"\x03"
        elif v is False:
            self.out += b"\x02"
        elif isinstance(v, int) and -(1 << 28) <= v < (1 << 28):
            self.out += b"\x04" + u29(v)
        elif isinstance(v, (int, float)):
            self.out += b"\x05" + struct.pack(">d", float(v))
        elif isinstance(v, str):
            self.out += b"\x06"
            self.s(v)
        elif isinstance(v, bytes):
            self.out += b"\x0C" + u29(len(v) << 1 | 1) + v
        elif isinstance(v, list):
            self.out += b"\x09" + u29(len(v) << 1 | 1) + b"\x01"
            for item in v:
                self.value(item)
        elif isinstance(v, dict):
            self.out += b"\x0A\x0B\x01"
            for k, item in v.items():
                self.s(k)
                self.value(item)
            self.out += b"\x01"
        else:
            raise TypeError(v)


def amf(v):
    w = Writer()
    w.value(v)
    return bytes(w.out)


def h(text):
    return bytes.fromhex(text)


MARKERS = {
    "undefined": "00", "null": "01", "false": "02", "true": "03",
    "int-small": "04 7F", "int-4byte": "04 BF FF FF FF", "int-negative": "04 C0 80 80 00",
    "double": "05 3F F8 00 00 00 00 00 00", "nan": "05 7F F8 00 00 00 00 00 00",
    "string": "06 0B 68 65 6C 6C 6F", "xmldoc": "07 09 3C 61 2F 3E",
    "date": "08 01 42 75 D3 EF 79 80 00 00", "array": "09 03 03 6B 04 01 01 03",
    "object": "0A 0B 01 03 61 04 01 01", "xml": "0B 09 3C 61 2F 3E", "bytearray": "0C 07 01 02 03",
    "vector-int": "0D 05 00 00 00 00 01 FF FF FF FF", "vector-uint": "0E 03 01 FF FF FF FF",
    "vector-double": "0F 03 00 3F F8 00 00 00 00 00 00", "vector-object": "10 05 00 03 50 04 01 06 03 61",
    "dictionary": "11 05 01 04 01 06 03 61 04 02 06 03 62",
    "string-refs": "09 07 01 06 01 06 03 62 06 00",
    "sealed-trait-ref": "09 05 01 0A 23 03 50 03 78 03 79 04 01 04 02 0A 01 04 03 04 04",
    "sealed-and-dynamic": "0A 1B 03 44 03 73 04 01 03 74 04 02 01",
    "object-refs": "09 07 01 09 05 01 06 03 78 09 03 01 04 01 09 02 09 04",
    "unknown-alias": "0A 0B 03 51 03 61 04 01 01",
    "externalizable": "09 05 01 0A 07 03 57 09 03 01 04 05 0A 01 03",
}
for name, text in MARKERS.items():
    put("amf3_decode", name, h(text))

record = {"className": "cn.com.mirelo.mech.view::Box", "id": "A1B2", "canSelect": True,
          "mech": {"x": 512.5, "y": 300, "rotation": -0.0, "vx": 0, "vy": 1e-9, "w": 0},
          "_material": {"density": 1.5, "friction": 0.3, "elasticity": 0.2},
          "layers": [1, 2, 4], "thrusters": [], "selectSkinBy": "eJzLSM3JyQcABiwCFQ==",
          "pixels": bytes(range(40)), "big": 1 << 30}
put("amf3_decode", "scene", amf([record, dict(record, id="C3D4"), {"gravity": 9.8, "drag": False}]))

catalogue = ('\ufeff<?xml version="1.0" encoding="utf-8"?>\n<!-- catalogue -->\n<root><menu name="实验室" ename="Lab">'
             '<free id="1" sortId="0.8" name="盒子" ename="  Box" icon="box" '
             'definitionName="cn.com.mirelo.mech.view::Box" intro="a" eintro="b"/>'
             '<paid id="2" sortId="1" name="x" ename="y" icon="i" definitionName="p::Q"/>'
             '<assist id="3"><![CDATA[<not an element>]]></assist></menu></root>')
toolbox = zlib.compress(amf({"data": base64.b64encode(catalogue.encode()).decode()}))
put("catalogue_file", "toolbox", toolbox)
put("catalogue_file", "plain-xml", catalogue.encode())
put("zlib_uncompress", "toolbox", toolbox)
put("zlib_uncompress", "hello", zlib.compress(b"hello"))
put("zlib_uncompress", "empty", zlib.compress(b""))
put("zlib_uncompress", "pixels", zlib.compress(bytes([0, 0, 0, 0, 255, 200, 100, 50] * 64), 9))
put("zlib_uncompress", "stored", zlib.compress(os.urandom(0) + bytes(range(256)), 0))
put("xml_load", "catalogue", catalogue.encode())
put("xml_load", "settings", b'<settings><setting key="lang" value="en_US"/><setting key="os" value="linux"/></settings>')
put("xml_load", "atlas", b'<TextureAtlas imagePath="a.png"><SubTexture name="box" x="0" y="0" width="64" '
                         b'height="64" frameX="-1" frameY="-2" frameWidth="66" frameHeight="68"/></TextureAtlas>')
put("json_parse", "reply", '{"ret":0,"errcode":0,"data":{"userid":12,"nickname":"名","gender":1}}'.encode())
put("json_parse", "numbers", b'[1, -2, 3.5e10, 5000000000, 1e400, -0.0, true, null, "x\\u00e9\\ud83d\\ude00"]')
put("json_parse", "nested", b'{"a":{"b":{"c":[[[{}]]]}}}')

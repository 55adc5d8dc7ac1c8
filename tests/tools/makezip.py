#!/usr/bin/env python3
"""Writes a zip archive as a hostile or careless packer might: entry names exactly as given.

    makezip.py ARCHIVE SPEC...
    SPEC  f:NAME=TEXT   a file holding TEXT
          b:NAME=SIZE   a file of SIZE random bytes, stored uncompressed
          l:NAME=TARGET a symbolic link to TARGET
          d:NAME        a folder
          p:NAME        a small PNG picture
"""
import os
import stat
import struct
import sys
import zipfile
import zlib


def png():
    """A 2 x 2 red picture."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\x00' + b'\xff\x00\x00' * 2 for _ in range(2))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 2, 2, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    for spec in sys.argv[2:]:
        kind, rest = spec[0], spec[2:]
        name, _, value = rest.partition('=')
        if kind == 'f':
            archive.writestr(name, value)
        elif kind == 'b':
            archive.writestr(zipfile.ZipInfo(name), os.urandom(int(value)), compress_type=zipfile.ZIP_STORED)
        elif kind == 'l':
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (stat.S_IFLNK | 0o777) << 16
            archive.writestr(info, value)
        elif kind == 'p':
            archive.writestr(name, png())
        elif kind == 'd':
            archive.writestr(zipfile.ZipInfo(name if name.endswith('/') else name + '/'), '')

#!/usr/bin/env python3
"""Writes a content bundle of many small scenes, as a store or a user might pack one.

    makebundle.py BUNDLE MODEL COUNT [ENTRY=FILE...]

COUNT scene archives profiles/scene-N.ovprofile, each a zip of a manifest.json naming the scene
"Bundled scene N" for MODEL and an empty profiles/ folder; each ENTRY=FILE adds FILE (another
archive: an icon pack, a plugin) to the bundle under the entry name ENTRY.
"""
import io
import json
import sys
import zipfile

bundle, model, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(bundle, 'w', zipfile.ZIP_DEFLATED) as out:
    for n in range(count):
        scene = io.BytesIO()
        with zipfile.ZipFile(scene, 'w', zipfile.ZIP_DEFLATED) as archive:
            archive.writestr('manifest.json', json.dumps({'Name': 'Bundled scene %d' % n, 'DeviceUUID': model,
                                                          'Version': '1.0'}))
            archive.writestr(zipfile.ZipInfo('profiles/'), '')
        out.writestr('profiles/scene-%d.ovprofile' % n, scene.getvalue())
    for spec in sys.argv[4:]:
        entry, _, path = spec.partition('=')
        with open(path, 'rb') as part:
            out.writestr(entry, part.read())

#!/usr/bin/env python3
"""The page's files after the game is linked: index.html and the service worker stamped
with the build's hash (the game's files are asked for as NAME?v=HASH, so a server may keep
them for a year and a new build is a new address), the manifest, our icons, and a brotli
and a gzip copy of each file for a server to send when the browser takes them.

    python3 finish_build.py PAGE_DIR OUT_DIR
"""
import gzip
import hashlib
import shutil
import subprocess
import sys
from pathlib import Path

GAME = ('wingfire.js', 'wingfire.wasm', 'wingfire.data')
ICONS = ('icon-192.png', 'icon-512.png', 'icon-maskable-512.png')


def main():
    page, out = Path(sys.argv[1]), Path(sys.argv[2])
    digest = hashlib.sha256()
    for name in GAME:
        digest.update((out / name).read_bytes())
    for name in ('index.html', 'sw.js', 'manifest.webmanifest'):
        digest.update((page / name).read_bytes())
    build = digest.hexdigest()[:12]
    for name in ('index.html', 'sw.js'):
        (out / name).write_text((page / name).read_text().replace('@BUILD@', build))
    shutil.copyfile(page / 'manifest.webmanifest', out / 'manifest.webmanifest')
    if any(not (out / icon).exists() or (out / icon).stat().st_mtime < (page / 'icons.py').stat().st_mtime for icon in ICONS):
        subprocess.run([sys.executable, str(page / 'icons.py'), str(out)], check=True)
    brotli = shutil.which('brotli')
    for name in GAME + ('index.html', 'sw.js', 'manifest.webmanifest'):
        source = out / name
        data = source.read_bytes()
        with gzip.GzipFile(out / (name + '.gz'), 'wb', compresslevel=9, mtime=0) as z:
            z.write(data)
        if brotli:
            subprocess.run([brotli, '-f', '-q', '11', '-o', str(out / (name + '.br')), str(source)], check=True)
    (out / 'build.txt').write_text(build + '\n')
    print(f'web: build {build}, compressed {"with brotli and gzip" if brotli else "with gzip (no brotli)"}')


if __name__ == '__main__':
    main()

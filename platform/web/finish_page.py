#!/usr/bin/python3
"""Finishes the page's folder: the service worker with the list of the page's files and a store
named by their content, and the page as one file (riegenlos-offline.html) with its style, face,
pictures and program inside, for a USB stick or a mail attachment.

Usage: finish_page.py FOLDER SINGLE_FILE_PROGRAM SERVICE_WORKER_TEMPLATE
"""
import base64
import hashlib
import json
import pathlib
import sys

folder, single_program, template = (pathlib.Path(a) for a in sys.argv[1:4])
files = ['index.html', 'riegenlos.css', 'riegenlos.js', 'riegenlos.wasm', 'riegenlos.webmanifest',
         'riegenlos.html', 'workbook.js', 'workbook-LICENSE.txt',
         'fonts/LiberationSansNarrow-Regular.ttf']
files += sorted(str(p.relative_to(folder)) for p in (folder / 'pictures').iterdir())
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b'\0' + (folder / name).read_bytes())
worker = template.read_text(encoding='utf-8')
worker = worker.replace('@PAGE_HASH@', digest.hexdigest()[:16])
worker = worker.replace('@PAGE_FILES@', ', '.join(json.dumps(n) for n in ['./'] + files))
(folder / 'offline.js').write_text(worker, encoding='utf-8')


def data_address(path, kind):
    return f'data:{kind};base64,' + base64.b64encode(path.read_bytes()).decode()


def inline_script(text):
    return '<script>\n' + text.replace('</script', '<\\/script') + '\n</script>'


page = (folder / 'index.html').read_text(encoding='utf-8')
style = (folder / 'riegenlos.css').read_text(encoding='utf-8')
style = style.replace('url("fonts/LiberationSansNarrow-Regular.ttf")',
                      'url("' + data_address(folder / 'fonts/LiberationSansNarrow-Regular.ttf',
                                             'font/ttf') + '")')
pictures = {p.stem: data_address(p, 'image/svg+xml')
            for p in sorted((folder / 'pictures').glob('*.svg'))}
head_start = page.index('<link rel="stylesheet"')
head_end = page.index('</head>')
page = (page[:head_start] + '<style>\n' + style + '</style>\n' +
        '<link rel="icon" href="' + pictures['icon'] + '">\n' + page[head_end:])
program_start = page.index('<script src="workbook.js"></script>')
program_end = page.index('</body>')
page = (page[:program_start] +
        inline_script('var RiegenlosPictures = ' + json.dumps(pictures) + ';') + '\n' +
        '<!-- write-excel-file, MIT licence: ' +
        (folder / 'workbook-LICENSE.txt').read_text(encoding='utf-8').replace('--', '- -') +
        ' -->\n' + inline_script((folder / 'workbook.js').read_text(encoding='utf-8')) + '\n' +
        inline_script(single_program.read_text(encoding='utf-8')) + '\n' + page[program_end:])
(folder / 'riegenlos-offline.html').write_text(page, encoding='utf-8')

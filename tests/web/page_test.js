// The page in Debian's Chromium, as a teacher uses it: a class typed from the first key with
// Enter, a draw, the number field's rule, undo and redo; and no request leaving the page's site.
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const {test, before, after} = require('node:test');
const {chromium} = require('playwright-core');
const {servePage} = require('./page_server.js');

// The built page's folder: build-web beside the tests, or where RIEGENLOS_PAGE says.
const folder = path.resolve(process.env.RIEGENLOS_PAGE || path.join(__dirname, '../../build-web/riegenlos'));
let server, browser;

before(async () => {
  server = await servePage(folder);
  browser = await chromium.launch({executablePath: '/usr/bin/chromium'});
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh page in a browser profile of its own (its own storage), its window shown; the
// addresses it asked for and the errors it raised are kept. Closing the page ends the profile.
// The page comes from the test's server unless an address is given.
async function openPage(options = {}, address = server.address) {
  const context = await browser.newContext({viewport: {width: 1024, height: 768}, ...options});
  const page = await context.newPage();
  page.on('close', () => context.close());
  const asked = [];
  page.on('request', (request) => asked.push(request.url()));
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await page.locator('.rl-grid .editor').first().waitFor();
  return {page, context, asked, errors};
}

// Once the program has taken every event given so far and waits for the next: the page's queue
// and the keys it holds while the cell cursor moves are empty.
async function settled(page) {
  await page.waitForFunction(() => Rl.waiting !== null && !Rl.held && !Rl.queue.length);
}

// A table's cells, row after row, as the page shows them (the rows in view).
async function cells(page, table) {
  await settled(page);
  return page.locator('.rl-grid').nth(table).evaluate((grid) => {
    const rows = [];
    for (const cell of grid.querySelectorAll('.cell')) {
      const row = +cell.dataset.row;
      (rows[row] = rows[row] || [])[+cell.dataset.col] = cell.textContent;
    }
    return rows;
  });
}

const names = ['Anna', 'Ben', 'Cem', 'Dana', 'Emil', 'Fatma', 'Gül', 'Hans', 'Ida', 'Jörg Weiß',
               'Kim', 'Lea', 'Mia', 'Noah', 'Özlem', 'Paul', 'Quirin', 'Rosa', 'Sven', 'Tom',
               'Ümit', 'Vera', 'Wim', 'Xenia', 'Yusuf', 'Zoë'];

// A cell of a table, clicked where it shows.
async function clickCell(page, table, col, row) {
  const cell = page.locator('.rl-grid').nth(table).locator(`.cell[data-col="${col}"][data-row="${row}"]`);
  const box = await cell.boundingBox();
  await page.mouse.click(box.x + 4, box.y + 4);
}

// The names of a result table's rows that hold any.
function rowsOfNames(table) {
  return table.map((row) => row.slice(1).filter((name) => name)).filter((row) => row.length);
}

test('the lesson: a class typed with Enter, two absent, groups, an order, undo and redo', async () => {
  const {page, asked, errors} = await openPage();
  await typeClass(page, names);
  const list = await cells(page, 0);
  assert.deepStrictEqual(list.slice(0, 26).map((row) => row[1]), names);
  assert.deepStrictEqual(list.slice(0, 3).map((row) => row[0]), ['1', '2', '3'],
                         'the numbers stay');
  // Ben and Dana are absent: their numbers deleted.
  for (const row of [1, 3]) {
    await clickCell(page, 0, 0, row);
    await page.keyboard.press('Delete');
  }
  const present = names.filter((name) => name !== 'Ben' && name !== 'Dana');
  assert.deepStrictEqual((await cells(page, 0)).slice(0, 4).map((row) => row[0]), ['1', '', '3', '']);

  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  const result = page.locator('.rl-grid').nth(1);
  await result.waitFor();
  const groups = await cells(page, 1);
  assert.strictEqual(groups[0][0], 'Gruppe 1: ');
  // 24 present learners in groups of three: eight groups, each learner once.
  assert.deepStrictEqual(rowsOfNames(groups).map((row) => row.length), [3, 3, 3, 3, 3, 3, 3, 3]);
  assert.deepStrictEqual(rowsOfNames(groups).flat().sort(), [...present].sort());
  // A screen reader hears the first group, as on the desktop: "Gruppe 1: Anna, Cem, Emil".
  await page.waitForFunction((text) => document.getElementById('announce').textContent === text,
                             'Gruppe 1: ' + rowsOfNames(groups)[0].join(', '));

  await page.getByRole('button', {name: 'Reihenfolge auslosen'}).click();
  const order = await cells(page, 1);
  assert.deepStrictEqual(rowsOfNames(order).map((row) => row.length), [24], 'one order of all');
  assert.deepStrictEqual(rowsOfNames(order)[0].sort(), [...present].sort());

  // Strg+Z takes each step back, Strg+Y brings it again.
  await page.keyboard.press('Control+z');
  assert.deepStrictEqual(await cells(page, 1), groups, 'the order taken back');
  await page.keyboard.press('Control+z');
  await result.waitFor({state: 'hidden'});
  await page.keyboard.press('Control+y');
  await result.waitFor();
  assert.deepStrictEqual(await cells(page, 1), groups);
  await page.keyboard.press('Control+y');
  assert.deepStrictEqual(await cells(page, 1), order);

  assert.deepStrictEqual(errors, []);
  const elsewhere = asked.filter((address) => !address.startsWith(server.address));
  assert.deepStrictEqual(elsewhere, [], 'no request leaves the page');
  await page.close();
});

test('the number field takes digits only, and a box closes with OK', async () => {
  const {page, errors} = await openPage();
  const number = page.locator('.rl-edit');
  await number.click();
  await number.press('Control+a');
  await page.keyboard.type('x4');
  assert.strictEqual(await number.inputValue(), '4');
  await page.getByRole('menuitem', {name: 'Hilfe - Informationen'}).or(
      page.locator('#menubar button', {hasText: 'Hilfe - Informationen'})).click();
  await page.locator('#menubar button', {hasText: /^Info$/}).click();
  const box = page.getByRole('alertdialog');
  await box.waitFor();
  assert.match(await box.innerText(), /Riegenlos/);
  await box.getByRole('button', {name: 'OK'}).click();
  await box.waitFor({state: 'hidden'});
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('the whole window shows at 1024 × 768 and on an iPad of 2732 × 2048', async () => {
  for (const viewport of [{width: 1024, height: 768}, {width: 2732, height: 2048}]) {
    const {page} = await openPage({viewport});
    const window = await page.locator('#riegenlos').boundingBox();
    assert.ok(window.x >= 0 && window.y >= 0, JSON.stringify(window));
    assert.ok(window.x + window.width <= viewport.width + 0.5, JSON.stringify(window));
    assert.ok(window.y + window.height <= viewport.height + 0.5, JSON.stringify(window));
    assert.ok(window.width >= viewport.width * 0.7 || window.height >= viewport.height * 0.7,
              'it fills the browser window: ' + JSON.stringify(window));
    await page.close();
  }
});

test('a rule of the dialog holds over 30 draws', async () => {
  const {page, errors} = await openPage();
  await typeClass(page, names.slice(0, 9));
  await page.keyboard.press('Control+r');
  const dialog = page.getByRole('dialog', {name: 'Regeln für die Gruppen'});
  await dialog.waitFor();
  for (const name of ['Anna', 'Ben']) await dialog.locator('.line', {hasText: name}).locator('input').check();
  await dialog.getByRole('button', {name: 'getrennt'}).click();
  await dialog.getByRole('button', {name: 'OK'}).click();
  await dialog.waitFor({state: 'hidden'});
  for (let draw = 0; draw < 30; ++draw) {
    await page.getByRole('button', {name: 'Gruppen bilden'}).click();
    const groups = await cells(page, 1);
    const groupOf = (name) => groups.findIndex((row) => row.includes(name));
    assert.ok(groupOf('Anna') >= 0 && groupOf('Ben') >= 0, JSON.stringify(groups));
    assert.notStrictEqual(groupOf('Anna'), groupOf('Ben'), `draw ${draw}`);
  }
  assert.deepStrictEqual(errors, []);
  await page.close();
});

// What the desktop program writes for the class of `names`: each of the 34 rows "number,name"
// and CR LF, a name with a blank in quotes, the rows without a name empty after the comma.
const namesListe = Buffer.from(
    '1,Anna\r\n2,Ben\r\n3,Cem\r\n4,Dana\r\n5,Emil\r\n6,Fatma\r\n7,Gül\r\n8,Hans\r\n9,Ida\r\n' +
    '10,"Jörg Weiß"\r\n11,Kim\r\n12,Lea\r\n13,Mia\r\n14,Noah\r\n15,Özlem\r\n16,Paul\r\n' +
    '17,Quirin\r\n18,Rosa\r\n19,Sven\r\n20,Tom\r\n21,Ümit\r\n22,Vera\r\n23,Wim\r\n24,Xenia\r\n' +
    '25,Yusuf\r\n26,Zoë\r\n27,\r\n28,\r\n29,\r\n30,\r\n31,\r\n32,\r\n33,\r\n34,\r\n', 'utf8');

async function typeClass(page, list) {
  for (const name of list) {
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
  }
  await settled(page);
}

async function menu(page, top, item) {
  await page.locator('#menubar button', {hasText: new RegExp(`^${top}$`)}).click();
  await page.locator('#menubar .open .items button', {hasText: new RegExp(`^${item}$`)}).click();
}

test('speichern hands over the bytes the desktop program writes, öffnen reads a list', async () => {
  const {page, errors} = await openPage();
  await typeClass(page, names);
  await menu(page, 'Lerngruppe', 'speichern');
  const box = page.getByRole('alertdialog', {name: 'Speichern unter'});
  await box.locator('input').fill('7b');
  const download = page.waitForEvent('download');
  await box.getByRole('button', {name: 'OK'}).click();
  const file = await download;
  assert.strictEqual(file.suggestedFilename(), '7b.liste');
  const fs = require('node:fs');
  assert.deepStrictEqual(fs.readFileSync(await file.path()), namesListe);

  const chooser = page.waitForEvent('filechooser');
  await menu(page, 'Lerngruppe', 'öffnen');
  await (await chooser).setFiles({name: '8a.liste', mimeType: 'text/plain',
                                  buffer: Buffer.from('1,Jörg Weiß\r\n2,Zoë\r\n3,Ümit\r\n')});
  await page.waitForFunction(() => document.querySelector('.rl-grid .cell[data-row="0"][data-col="1"]')
                                        ?.textContent === 'Jörg Weiß');
  const list = await cells(page, 0);
  assert.deepStrictEqual(list.slice(0, 4).map((row) => row[1]), ['Jörg Weiß', 'Zoë', 'Ümit', '']);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('after a reload Strg+Z brings the last state back', async () => {
  const {page} = await openPage();
  await typeClass(page, names.slice(0, 5));
  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  const groups = await cells(page, 1);
  await page.waitForTimeout(500);  // the browser's storage takes the state after the event
  await page.reload();
  await page.locator('.rl-grid .editor').first().waitFor();
  assert.strictEqual((await cells(page, 0))[0][1], 'Name1', 'the start as designed');
  await page.keyboard.press('Control+z');
  await page.locator('.rl-grid').nth(1).waitFor();
  assert.deepStrictEqual(await cells(page, 1), groups);
  assert.deepStrictEqual((await cells(page, 0)).slice(0, 5).map((row) => row[1]),
                         names.slice(0, 5));
  await page.close();
});

test('Export Notepad shows the groups as text until the view is closed', async () => {
  const {page, errors} = await openPage();
  await typeClass(page, names.slice(0, 6));
  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  await page.getByRole('button', {name: 'Export Notepad'}).click();
  const view = page.getByRole('dialog', {name: 'Gruppeneinteilung.txt'});
  await view.waitFor();
  const lines = (await view.locator('textarea').inputValue()).split(/\r?\n/).filter((l) => l);
  assert.strictEqual(lines.length, 2, lines.join('|'));
  for (const [index, line] of lines.entries())
    assert.match(line, new RegExp(`^"Gruppe ${index + 1}: ",[^,]+,[^,]+,[^,]+$`));
  const drawn = lines.flatMap((line) => line.split(',').slice(1));
  assert.deepStrictEqual(drawn.sort(), names.slice(0, 6).sort());
  const download = page.waitForEvent('download');
  await view.getByRole('button', {name: 'Herunterladen'}).click();
  assert.strictEqual((await download).suggestedFilename(), 'Gruppeneinteilung.txt');
  await view.getByRole('button', {name: 'Schließen'}).click();
  await view.waitFor({state: 'hidden'});
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('the Tafelansicht fills the screen; a tap on a card changes nothing', async () => {
  const {page, errors} = await openPage({viewport: {width: 1280, height: 720}, hasTouch: true});
  await typeClass(page, names.slice(0, 8));
  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  const tableGroups = (await cells(page, 1)).filter((row) => row.slice(1).some((n) => n));
  await page.keyboard.press('F11');
  const board = page.getByRole('dialog', {name: 'Tafelansicht'});
  await board.waitFor();
  await page.waitForFunction(() => document.fullscreenElement !== null);
  const cards = board.getByRole('group');
  const shown = async () => cards.evaluateAll((all) => all.map((card) => card.ariaLabel));
  // 8 = 3 + 3 + 2; each card as the table has it, read as "Gruppe 1: Anna, Ben, Cem".
  const before = await shown();
  assert.deepStrictEqual(before, tableGroups.map((row, i) =>
      `Gruppe ${i + 1}: ${row.slice(1).filter((n) => n).join(', ')}`));
  await cards.first().tap();
  assert.deepStrictEqual(await shown(), before, 'a tap changes nothing');
  await board.getByRole('button', {name: 'Neu auslosen'}).tap();
  await page.waitForFunction((old) => JSON.stringify([...document.querySelectorAll('#board .card')]
      .map((card) => card.ariaLabel)) !== old, JSON.stringify(before));
  const after = await shown();
  assert.deepStrictEqual(after.flatMap((text) => text.split(': ')[1].split(', ')).sort(),
                         names.slice(0, 8).sort());
  await board.getByRole('button', {name: 'Schließen'}).tap();
  await board.waitFor({state: 'hidden'});
  assert.ok(await page.evaluate(() => document.activeElement.closest('.rl-grid') !== null),
            'the focus goes to the class list');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('once loaded the page asks nothing of the server, and works with the network cut', async () => {
  const {page, context} = await openPage();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();  // now under the service worker, which has kept every file
  await page.locator('.rl-grid .editor').first().waitFor();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const asked = server.requests.length;
  await typeClass(page, names.slice(0, 7));
  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  await page.getByRole('button', {name: 'Reihenfolge auslosen'}).click();
  await page.locator('.rl-image').first().click();
  await page.keyboard.press('F11');
  await page.getByRole('dialog', {name: 'Tafelansicht'}).getByRole('button', {name: 'Schließen'})
      .click();
  await page.reload();
  await page.locator('.rl-grid .editor').first().waitFor();
  assert.deepStrictEqual(server.requests.slice(asked), [], 'no request reached the server');

  await context.setOffline(true);
  await page.reload();
  await page.locator('.rl-grid .editor').first().waitFor();
  await page.keyboard.press('Control+z');  // the last state, from the browser's storage
  await page.locator('.rl-grid').nth(1).waitFor();
  await page.close();
});

test('the page as one file runs opened from a folder, asking for nothing', async () => {
  const file = require('node:url').pathToFileURL(path.join(folder, 'riegenlos-offline.html'));
  const {page, asked, errors} = await openPage({}, file.href);
  await typeClass(page, names.slice(0, 4));
  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  const groups = await cells(page, 1);
  assert.deepStrictEqual(groups.flatMap((row) => row.slice(1)).filter((n) => n).sort(),
                         names.slice(0, 4).sort());
  const picture = await page.locator('.rl-image').first().evaluate((image) => image.naturalWidth);
  assert.ok(picture > 0, 'the pictures come along');
  assert.deepStrictEqual(asked.filter((address) => !address.startsWith('data:')), [file.href]);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

// A workbook's cells, their borders and the columns' widths, as openpyxl reads them.
function readWorkbook(file) {
  const script = `
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).active
cells = [[c.coordinate, c.value, c.border.left.style] for row in sheet.iter_rows() for c in row
         if c.value is not None or c.border.left.style]
widths = {k: v.width for k, v in sheet.column_dimensions.items() if v.customWidth}
print(json.dumps({'cells': cells, 'widths': widths}))`;
  const output = require('node:child_process').execFileSync('/usr/bin/python3', ['-c', script, file],
                                                            {stdio: ['ignore', 'pipe', 'inherit']});
  return JSON.parse(output);
}

test('Export Excel hands over Mappe1.xlsx with the groups, their borders and widths', async () => {
  const {page, errors} = await openPage();
  await typeClass(page, ['Anna', 'Ben', 'Cem', 'Dana', 'Jörg Weiß']);
  await page.getByRole('button', {name: 'Gruppen bilden'}).click();
  const groups = (await cells(page, 1)).filter((row) => row.slice(1).some((n) => n))
                     .map((row) => row.filter((n) => n));
  const download = page.waitForEvent('download');
  await page.getByRole('button', {name: 'Export Excel'}).click();
  const file = await download;
  assert.strictEqual(file.suggestedFilename(), 'Mappe1.xlsx');
  const saved = path.join(require('node:os').tmpdir(), `riegenlos-test-${process.pid}.xlsx`);
  await file.saveAs(saved);
  const book = readWorkbook(saved);
  require('node:fs').unlinkSync(saved);
  // The result table as it shows, each cell framed thin, the rows filled out to the widest one;
  // each column one character wider than its longest text ("Gruppe 1: " is 10).
  const widest = Math.max(...groups.map((row) => row.length));
  const expected = groups.flatMap((row, r) => Array.from({length: widest}, (_, c) =>
      [String.fromCharCode(65 + c) + (r + 1), row[c] ?? null, 'thin']));
  assert.deepStrictEqual(book.cells, expected);
  const widths = {};
  for (const [coordinate, text] of expected)
    if (text) widths[coordinate[0]] = Math.max(widths[coordinate[0]] || 0, [...text].length + 1);
  assert.deepStrictEqual(book.widths, widths);
  assert.strictEqual(book.widths.A, 11);
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('Strg+V takes a class from the clipboard, a long press opens the table menu, Ende ends', async () => {
  const {page, errors} =
      await openPage({hasTouch: true, permissions: ['clipboard-read', 'clipboard-write']});
  await page.evaluate(() => navigator.clipboard.writeText('Anna\r\nBen\r\nJörg Weiß\r\n'));
  await page.keyboard.press('Control+v');  // right after the start, into the class list
  assert.deepStrictEqual((await cells(page, 0)).slice(0, 4).map((row) => row[1]),
                         ['Anna', 'Ben', 'Jörg Weiß', '']);

  // A finger held on the class list: its context menu, as a right click gives it.
  await page.locator('.rl-grid').first().evaluate((grid) => {
    const box = grid.getBoundingClientRect();
    const touch = new Touch({identifier: 1, target: grid, clientX: box.x + 40, clientY: box.y + 60});
    grid.dispatchEvent(new TouchEvent('touchstart', {touches: [touch], bubbles: true}));
    return new Promise((done) => setTimeout(() => {
      grid.dispatchEvent(new TouchEvent('touchend', {touches: [], bubbles: true}));
      done();
    }, 800));
  });
  const menu = page.getByRole('menu');
  await menu.waitFor();
  const entries = await menu.getByRole('menuitem').allInnerTexts();
  assert.ok(entries.includes('Einfügen (Strg+V)') && entries.some((e) => e.startsWith('Regeln')),
            entries.join('|'));
  await page.keyboard.press('Escape');
  await menu.waitFor({state: 'hidden'});

  await page.getByRole('button', {name: 'Ende'}).click();
  await page.getByText('Riegenlos ist beendet').waitFor();
  assert.deepStrictEqual(errors, []);
  await page.close();
});

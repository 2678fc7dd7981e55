// The page for browsers in Debian's Chromium, from a local server: the first frame of a cold
// load (a fresh profile each time), a draw of 34 learners, and a keystroke into the class list,
// each the median of its runs; and the page's files as gzip packs them. Run by hand after
// tools/test-web.sh has built the page and installed playwright-core:
//   node bench/web_page_bench.js
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium} = require('../tests/web/node_modules/playwright-core');
const {servePage} = require('../tests/web/page_server.js');

const folder = path.join(__dirname, '../build-web/riegenlos');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const server = await servePage(folder);
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium'});
  const loads = [], draws = [], keys = [];
  for (let run = 0; run < 15; ++run) {
    const context = await browser.newContext({viewport: {width: 1024, height: 768}});
    const page = await context.newPage();
    // The moment the class list's editor is in the page: the window's first frame follows.
    await page.addInitScript(() => {
      new MutationObserver((_, observer) => {
        if (!document.querySelector('.rl-grid .editor')) return;
        window.firstWindow = performance.now();
        observer.disconnect();
      }).observe(document, {childList: true, subtree: true});
    });
    await page.goto(server.address);
    await page.waitForFunction(() => window.firstWindow !== undefined);
    loads.push(await page.evaluate(() => new Promise((done) =>
        requestAnimationFrame(() => done(performance.now())))));
    for (let row = 0; row < 34; ++row) {
      await page.keyboard.type('Lernende' + row);
      await page.keyboard.press('Enter');
    }
    // The program handles an event in promise jobs: a timer after it runs once it is done.
    const handled = (act) => page.evaluate((name) => new Promise((done) => {
      const start = performance.now();
      if (name === 'draw') {
        [...document.querySelectorAll('.rl-button')].find((b) => b.textContent === 'Gruppen bilden')
            .click();
      } else {
        const editor = document.querySelector('.rl-grid .editor');
        editor.value += 'x';
        editor.dispatchEvent(new Event('input'));
      }
      setTimeout(() => done(performance.now() - start), 0);
    }), act);
    draws.push(await handled('draw'));
    keys.push(await handled('key'));
    await context.close();
  }
  await browser.close();
  await server.close();
  let packed = 0, files = 0;
  for (const name of fs.readdirSync(folder, {recursive: true})) {
    const file = path.join(folder, name);
    if (name === 'riegenlos-offline.html' || !fs.statSync(file).isFile()) continue;
    files += fs.statSync(file).size;
    packed += zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
  }
  console.log(`first frame of a cold load: ${median(loads).toFixed(0)} ms (median of ${loads.length})`);
  console.log(`a draw of 34 learners: ${median(draws).toFixed(1)} ms`);
  console.log(`a keystroke into the class list: ${median(keys).toFixed(1)} ms`);
  console.log(`the page's files: ${(files / 1e6).toFixed(2)} MB, gzip ${(packed / 1e6).toFixed(2)} MB`);
})();

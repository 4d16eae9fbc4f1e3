// Where WebAssembly is missing (Chromium with --jitless has none) or the
// page's module is damaged, the page computes with the core compiled to plain
// JavaScript; where that fails too, or no script runs at all, it says so in
// Polish instead of leaving a window whose buttons do nothing.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser, paths, readGoldenTable } from './harness.mjs';
import { serve } from '../../web/serve.mjs';

const kLocales = { ',': 'pl-PL', '.': 'en-US' };

let server, origin, jitless, normal;
before(async () => {
  ({ server, url: origin } = await serve(paths.site));
  [jitless, normal] = await Promise.all([launchBrowser({ args: ['--js-flags=--jitless'] }), launchBrowser()]);
});
after(async () => {
  await Promise.all([jitless?.close(), normal?.close()]);
  await new Promise((done) => server?.close(done) ?? done());
});

// The page as the server sent it, with `change` made to its text and headers.
function routePage(context, change) {
  return context.route('**/Kalkulator.html', async (route) => {
    const response = await route.fetch();
    const headers = Object.fromEntries(Object.entries(response.headers())
      .filter(([k]) => k !== 'content-encoding' && k !== 'content-length'));
    await route.fulfill({ response, ...change({ body: await response.text(), headers }) });
  });
}

// A fresh context on the page; `damage` lists what to break: 'module' flips
// bytes inside the page's inline WebAssembly (still valid base64), 'script'
// answers calc-core-js.js with 404. `policy` is a Content-Security-Policy
// the server sends with the page. The page is awaited until it stops being
// busy, unless `ready` is false.
async function open(browser, { locale = 'pl-PL', damage = [], policy, options = {}, ready = true } = {}) {
  const context = await browser.newContext({ locale, ...options });
  if (damage.includes('module')) {
    await routePage(context, ({ body, headers }) => {
      const damaged = body.replace(/(<script type="application\/wasm" id="core-wasm">AGFzbQ[^<]{40})([^<]{200})/,
        (_, head, bytes) => `${head}${bytes.split('').reverse().join('')}`);
      assert.notEqual(damaged, body, 'the page has no inline module to damage');
      return { body: damaged, headers };
    });
  }
  if (policy) await routePage(context, ({ body, headers }) => ({ body, headers: { ...headers, 'content-security-policy': policy } }));
  if (damage.includes('script')) await context.route('**/calc-core-js.js', (route) => route.fulfill({ status: 404 }));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(`${origin}Kalkulator.html`);
  if (ready) await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached', timeout: 30000 });
  return { context, page, errors };
}

// Clicks the row's button on its operands as a user would and reads the
// answer: the new text of Wynik, or the report's message (then closed).
// The fields are set as a paste would, in one round trip.
async function clickRow(page, [button, a, b, c]) {
  await page.evaluate((texts) => {
    ['Skladnik1', 'Skladnik2', 'Skladnik3'].forEach((id, i) => {
      const field = document.getElementById(id);
      field.value = texts[i];
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
    document.getElementById('Wynik').value = '\u0000marker';
  }, [a, b, c]);
  await page.click(`#${button}`);
  const handle = await page.waitForFunction(() => {
    if (document.getElementById('report').open) return `error\t${document.getElementById('report-text').textContent}`;
    const value = document.getElementById('Wynik').value;
    return value !== '\u0000marker' && `text\t${value}`;
  }, null, { timeout: 30000 });
  const answer = await handle.jsonValue();
  if (answer.startsWith('error')) await page.click('#report-ok');
  return answer;
}

test('without WebAssembly every golden row clicked through the page answers as the table says', async () => {
  const rows = readdirSync(paths.data).filter((f) => /^commands_.*\.tsv$/.test(f))
    .flatMap((f) => readGoldenTable(join(paths.data, f)));
  for (const separator of Object.keys(kLocales)) {
    const { context, page, errors } = await open(jitless, { locale: kLocales[separator] });
    assert.equal(await page.evaluate(() => typeof WebAssembly), 'undefined', 'the browser still has WebAssembly');
    assert.equal(await page.getAttribute('#Form1', 'data-core'), 'js');
    const mine = rows.filter((r) => r.separator === separator);
    assert.ok(mine.length > 0);
    const show = (r, answer) => `${r.fields.slice(0, 4).join(' | ')} → ${answer}`;
    const answers = [];
    for (const r of mine) answers.push(show(r, await clickRow(page, r.fields)));
    assert.deepEqual(answers, mine.map((r) => show(r, r.fields.slice(4).join('\t'))));
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// Which core the page ends with, by what is broken.
const kCases = [
  { name: 'a whole page', browser: () => normal, damage: [], core: 'wasm' },
  { name: 'a damaged inline module', browser: () => normal, damage: ['module'], core: 'js' },
  { name: 'no WebAssembly', browser: () => jitless, damage: [], core: 'js' },
  // A server's policy that allows the page's scripts but not WebAssembly
  // (no 'wasm-unsafe-eval'), with the JavaScript core from the same server.
  { name: 'a policy without WebAssembly', browser: () => normal, policy: "script-src 'self' 'unsafe-inline'", core: 'js' },
];
for (const { name, browser, damage, policy, core } of kCases) {
  test(`${name}: the ${core} core computes`, async () => {
    const { context, page, errors } = await open(browser(), { damage, policy });
    assert.equal(await page.getAttribute('#Form1', 'data-core'), core);
    assert.equal(await page.isVisible('#core-failure'), false);
    assert.equal(await clickRow(page, ['Button1', '0,1', '0,2', '']), 'text\t0,3');
    assert.equal(await clickRow(page, ['Button15', '2,5', '2', '']), "error\t'2,5' is not a valid integer value.");
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// Neither core: a notice in Polish, the window no longer busy, and every
// click says it again rather than nothing; what was typed stays.
const kDead = [
  { name: 'a damaged module and no JavaScript core', browser: () => normal, damage: ['module', 'script'] },
  { name: 'no WebAssembly and no JavaScript core', browser: () => jitless, damage: ['script'] },
];
for (const { name, browser, damage } of kDead) {
  test(`${name}: a visible notice instead of a dead window`, async () => {
    const { context, page } = await open(browser(), { damage });
    await page.waitForSelector('#core-failure', { state: 'visible' });
    const notice = await page.textContent('#core-failure');
    assert.match(notice, /^Kalkulator nie może liczyć/);
    assert.equal(await page.getAttribute('#core-failure', 'role'), 'alert');
    assert.equal(await page.getAttribute('#Form1', 'data-core'), null);
    // The notice is on the screen, above the window, not clipped away.
    const box = await page.locator('#core-failure').boundingBox();
    assert.ok(box && box.width > 100 && box.height > 10 && box.y >= 0, JSON.stringify(box));

    await page.fill('#Skladnik1', '2');
    await page.fill('#Skladnik2', '3');
    await recordNotices(page);
    await page.click('#Button1');
    await page.waitForFunction(() => window.notices.length > 0);
    assert.deepEqual(await page.evaluate(() => window.notices), [notice]);
    assert.equal(await page.inputValue('#Wynik'), '');
    assert.equal(await page.inputValue('#Skladnik1'), '2');
    await context.close();
  });
}

// No script runs at all: the notice stands in the markup, above a window
// that does nothing.
const kNoScript = [
  { name: 'JavaScript turned off', options: { javaScriptEnabled: false } },
  { name: "a server's policy of scripts from files only", policy: "script-src 'self'" },
  { name: "a server's policy of everything from files only", policy: "default-src 'self'" },
];
for (const { name, options, policy } of kNoScript) {
  test(`${name}: the notice is shown`, async () => {
    const { context, page } = await open(normal, { options, policy, ready: false });
    await page.waitForSelector('#core-failure', { state: 'visible' });
    assert.match(await page.textContent('#core-failure'), /^Kalkulator nie może liczyć/);
    const box = await page.locator('#core-failure').boundingBox();
    assert.ok(box && box.width > 100 && box.height > 10 && box.y >= 0, JSON.stringify(box));
    // Indeed no script of the page ran.
    assert.equal(await page.getAttribute('#Form1', 'aria-busy'), 'true');
    await context.close();
  });
}

// Every text the notice is given again, in order.
async function recordNotices(page) {
  await page.evaluate(() => {
    window.notices = [];
    const notice = document.getElementById('core-failure');
    new MutationObserver(() => { if (notice.textContent) window.notices.push(notice.textContent); })
      .observe(notice, { childList: true, characterData: true, subtree: true });
  });
}

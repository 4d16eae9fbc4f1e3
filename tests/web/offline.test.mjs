// Installable and usable offline: the manifest names the application and
// its icons, and after the first visit the service worker answers every
// file of the page, so a reload without a network still computes, at
// whichever address the page is opened. The first visit downloads each file
// once, compressed, and the worker keeps only what the page uses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readFileSync, statSync } from 'node:fs';
import { launchBrowser, launchWithProfile, paths, replaceServer, resultAfter, servePython, useBrowser } from './harness.mjs';
import { serve } from '../../web/serve.mjs';

const served = [];
const session = useBrowser({ log: (entry) => served.push(entry) });

// Until the worker controls the page, its cache filled.
async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
  });
}

test('the manifest names Kalkulator and icons that load at their sizes', async () => {
  const { context, page } = await session.open();
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.name, 'Kalkulator');
  assert.equal(manifest.start_url, 'Kalkulator.html');
  assert.equal(manifest.display, 'standalone');
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const img = new Image();
    img.src = icon.src;
    await img.decode();
    return [icon.sizes, icon.sizes === 'any' ? 'any' : `${img.naturalWidth}x${img.naturalHeight}`];
  })), manifest.icons);
  for (const [declared, actual] of sizes) assert.equal(actual, declared);
  assert.ok(sizes.some(([s]) => s === '512x512'), 'an icon large enough to install');
  await context.close();
});

test('after the first visit the page works without a network', async () => {
  const { context, page } = await session.open();
  await controlled(page);
  // Every file the page loaded is in the worker's cache.
  const missing = await page.evaluate(async () => {
    const urls = [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)];
    const absent = [];
    for (const url of urls) if (!(await caches.match(url, { ignoreSearch: true }))) absent.push(url);
    return absent;
  });
  assert.deepEqual(missing, []);

  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
  await page.fill('#Skladnik1', '0,1');
  await page.fill('#Skladnik2', '0,2');
  assert.equal(await resultAfter(page, () => page.click('#Button1')), '0,3');
  // The three faces came from the cache too.
  const faces = await page.evaluate(async () => {
    await Promise.all([...document.fonts].map((f) => f.load().catch(() => {})));
    return [...document.fonts].map((f) => `${f.family} ${f.weight} ${f.status}`).sort();
  });
  assert.deepEqual(faces, ['Courier bold loaded', 'MS Sans Serif normal loaded', 'MS Serif normal loaded']);
  await context.close();
});

test('without WebAssembly the JavaScript core is kept from the first visit on, sent once', async () => {
  const jitless = await launchBrowser({ args: ['--js-flags=--jitless'] });
  try {
    const context = await jitless.newContext({ locale: 'pl-PL' });
    const page = await context.newPage();
    served.length = 0;
    await page.goto(session.url);
    await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
    assert.equal(await page.getAttribute('#Form1', 'data-core'), 'js');
    await controlled(page);
    const sent = served.filter((e) => e.url === '/calc-core-js.js' && e.bytes > 0);
    assert.equal(sent.length, 1, JSON.stringify(served));

    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
    assert.equal(await page.getAttribute('#Form1', 'data-core'), 'js');
    await page.fill('#Skladnik1', '0,1');
    await page.fill('#Skladnik2', '0,2');
    assert.equal(await resultAfter(page, () => page.click('#Button1')), '0,3');
  } finally {
    await jitless.close();
  }
});

// The address of the first visit, the address opened offline.
const kAddresses = [
  ['', ''],
  ['Kalkulator.html', ''],
  ['', 'Kalkulator.html'],
  ['', 'Kalkulator.html?from=home#top'],
];
for (const [first, offline] of kAddresses) {
  test(`offline at /${offline} after a first visit at /${first}`, async () => {
    const context = await session.browser.newContext({ locale: 'pl-PL' });
    const page = await context.newPage();
    await page.goto(session.origin + first);
    await controlled(page);
    await context.setOffline(true);
    await page.goto(session.origin + offline);
    await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
    await page.fill('#Skladnik1', '2,5');
    await page.fill('#Skladnik2', '4');
    assert.equal(await resultAfter(page, () => page.click('#Button1')), '6,5');
    // A file the page never had stays a network error, not the page.
    const other = await page.evaluate(() => fetch('core.js').then((r) => r.status, () => 'failed'));
    assert.equal(other, 'failed');
    await context.close();
  });
}

// A plain static server answers the folder's address with a listing of its
// files: visited there, that listing must not become the page kept offline.
test('a server that lists the folder at its address: offline, the page still computes at both', async () => {
  const root = mkdtempSync(join(tmpdir(), 'kalkulator-server-'));
  cpSync(paths.site, join(root, 'kalkulator'), { recursive: true });
  const python = await servePython(root);
  const context = await session.browser.newContext({ locale: 'pl-PL' });
  try {
    const folder = `${python.url}kalkulator/`;
    const page = await context.newPage();
    await page.goto(`${folder}Kalkulator.html`);
    await controlled(page);
    await page.goto(folder);
    assert.match(await page.title(), /^Directory listing/);
    await context.setOffline(true);
    for (const address of ['Kalkulator.html', '']) {
      await page.goto(folder + address);
      await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
      await page.fill('#Skladnik1', '9');
      await page.fill('#Skladnik2', '4');
      assert.equal(await resultAfter(page, () => page.click('#Button3')), '5', address);
    }
  } finally {
    await context.close();
    python.close();
    rmSync(root, { recursive: true, force: true });
  }
});

// A returning visitor's server fails: at the same address, every request is
// now met this way. A failing server (5xx) or one that never answers is met
// like no network, with the kept page; a page the server says it no longer
// has (404) stays gone.
const answering = (status) => (request, response) => {
  response.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8' });
  response.end(`<title>${status}</title>`);
};
const kServerFailures = [
  ['answers 500', answering(500), true],
  ['answers 502', answering(502), true],
  ['answers 503', answering(503), true],
  ['never answers', () => {}, true],
  ['answers 404', answering(404), false],
];
for (const [what, failure, keptPage] of kServerFailures) {
  test(`a server that ${what} after a first visit: ${keptPage ? 'the kept page computes' : 'its answer is shown'}`, async () => {
    const { server, url } = await serve(paths.site);
    const context = await session.browser.newContext({ locale: 'pl-PL' });
    let failing;
    try {
      const page = await context.newPage();
      await page.goto(url);
      await controlled(page);
      failing = await replaceServer(server, failure);
      await page.reload();
      if (!keptPage) {
        assert.equal(await page.title(), '404');
        return;
      }
      await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
      await page.fill('#Skladnik1', '7');
      await page.fill('#Skladnik2', '0,5');
      assert.equal(await resultAfter(page, () => page.click('#Button2')), '3,5');
    } finally {
      await context.close();
      failing?.close();
      if (server.listening) server.close();
    }
  });
}

// The smallest form of a file the server can send.
function smallest(file) {
  const sizes = ['', '.br', '.gz'].map((suffix) => {
    try { return statSync(join(paths.site, file + suffix)).size; } catch { return Infinity; }
  });
  return Math.min(...sizes);
}

test('the first visit downloads each file once, compressed, and the cache keeps only what the page uses', async (t) => {
  const context = await session.browser.newContext({ locale: 'pl-PL' });
  const page = await context.newPage();
  // The page's own traffic as DevTools counts it: bytes on the wire per request.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const urls = new Map();
  const wire = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => wire.set(e.requestId, e.encodedDataLength));
  served.length = 0;
  await page.goto(session.url);
  await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
  await controlled(page);

  // Every body the server sent, by path: each once at most.
  const bodies = served.filter((e) => e.bytes > 0);
  const paths_ = bodies.map((e) => new URL(e.url, session.origin).pathname);
  assert.deepEqual(paths_.filter((p, i) => paths_.indexOf(p) !== i), [], `sent twice: ${JSON.stringify(served)}`);
  const page_ = bodies.find((e) => e.url === '/Kalkulator.html');
  assert.ok(page_, 'the page was not sent');
  assert.ok(['br', 'gzip'].includes(page_.encoding), `the page went out as ${page_.encoding}`);
  assert.equal(page_.bytes, statSync(join(paths.site, `Kalkulator.html.${page_.encoding === 'br' ? 'br' : 'gz'}`)).size);
  // Nothing the page does not use: the page, its worker, the manifest and
  // the icons, no more than their smallest forms and the headers.
  const used = ['Kalkulator.html', 'sw.js', 'manifest.webmanifest', 'icons/kalkulator-32.png', 'icons/kalkulator.svg',
    'icons/kalkulator-256.png', 'icons/kalkulator-512.png'];
  for (const p of paths_) assert.ok(used.includes(p.slice(1)), `${p} was downloaded`);
  const total = bodies.reduce((sum, e) => sum + e.bytes, 0);
  const bound = used.reduce((sum, f) => sum + smallest(f), 0);
  assert.ok(total <= bound, `${total} bytes sent, the files are ${bound}`);
  t.diagnostic(`first visit: ${bodies.length} bodies, ${total} bytes (${paths_.join(' ')}); ` +
    `the page ${page_.bytes} bytes in ${page_.encoding}; ${served.length - bodies.length} answers without a body`);

  // DevTools saw the page itself arrive once, compressed.
  const pageWire = [...urls].filter(([, url]) => url === session.url).map(([id]) => wire.get(id) ?? 0);
  assert.equal(pageWire.length, 1);
  assert.ok(pageWire[0] >= page_.bytes && pageWire[0] < page_.bytes + 2048,
    `DevTools counted ${pageWire[0]} bytes for a body of ${page_.bytes}`);
  const plain = readFileSync(join(paths.site, 'Kalkulator.html')).length;
  assert.ok(pageWire[0] < plain / 1.8, `${pageWire[0]} bytes on the wire for a page of ${plain}`);

  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const urls = [];
    for (const name of names) for (const r of await (await caches.open(name)).keys()) urls.push(new URL(r.url).pathname.slice(1));
    return [names.length, urls.sort()];
  });
  assert.deepEqual(kept, [1, used.filter((f) => f !== 'sw.js').sort()]);
  await context.close();
});

test('Chromium finds nothing missing to install the page as an app', async () => {
  // A private context is never offered an install: this one has a profile.
  const profile = mkdtempSync(join(tmpdir(), 'kalkulator-profile-'));
  const context = await launchWithProfile(profile, { locale: 'pl-PL' });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(session.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('the page computes opened as a file, with no server at all', async () => {
  const context = await session.browser.newContext({ locale: 'pl-PL' });
  const page = await context.newPage();
  await page.goto(`file://${join(paths.site, 'Kalkulator.html')}`);
  await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
  await page.fill('#Skladnik1', '1,5');
  await page.fill('#Skladnik2', '2');
  assert.equal(await resultAfter(page, () => page.click('#Button2')), '3');
  await context.close();
});

// Installable and usable offline: the manifest names the application and
// its icons, and after the first visit the service worker answers every
// file of the page, so a reload without a network still computes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchWithProfile, paths, resultAfter, useBrowser } from './harness.mjs';

const session = useBrowser();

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
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
  });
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

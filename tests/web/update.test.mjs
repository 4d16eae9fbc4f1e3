// A new build reaches a returning visitor on the very next load, whether the
// rebuild changed the worker too or only the page was edited by hand; the
// copy kept for offline use follows it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, paths, replaceServer, servePython } from './harness.mjs';
import { serve } from '../../web/serve.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

// A copy of the built site, put on the server a month ago, that a test may
// rebuild. Served by web/serve.mjs, which asks the browser to revalidate
// every file, or by Python's http.server, which sends a Last-Modified and
// no Cache-Control, as most static servers do: on that alone the browser's
// HTTP cache would keep the old page for days.
async function siteCopy(server) {
  const dir = mkdtempSync(join(tmpdir(), 'kalkulator-site-'));
  cpSync(paths.site, dir, { recursive: true });
  const monthAgo = new Date(Date.now() - 30 * 86400e3);
  const age = (path) => {
    if (statSync(path).isDirectory()) for (const name of readdirSync(path)) age(join(path, name));
    utimesSync(path, monthAgo, monthAgo);
  };
  age(dir);
  const remove = () => rmSync(dir, { recursive: true, force: true });
  if (server === 'serve.mjs') {
    const { server: http, url } = await serve(dir);
    return { dir, url, server: http, close: () => { http.close(); remove(); } };
  }
  const python = await servePython(dir);
  return { dir, url: python.url, close: () => { python.close(); remove(); } };
}

// What a new build changes: the page (here its title, which the visitor
// sees), and with a rebuild the worker's version as well. The compressed
// siblings are made again as the build makes them.
function rebuild(dir, { worker }) {
  const edit = (file, change) => {
    const text = readFileSync(join(dir, file), 'utf8');
    const changed = change(text);
    assert.notEqual(changed, text, `nothing to change in ${file}`);
    writeFileSync(join(dir, file), changed);
    for (const suffix of ['.gz', '.br']) rmSync(join(dir, file + suffix), { force: true });
  };
  edit('Kalkulator.html', (t) => t.replace(/<title>([^<]*)<\/title>/, '<title>$1 (nowa)</title>'));
  if (worker) edit('sw.js', (t) => t.replace(/const CACHE = 'kalkulator-([0-9a-f]+)'/, "const CACHE = 'kalkulator-$1ff'"));
}

async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
  });
  const title = await page.title();
  await page.close();
  return title;
}

for (const server of ['serve.mjs', 'http.server'])
for (const worker of [true, false]) {
  test(`on ${server}: build, visit, ${worker ? 'rebuild' : 'edit the page by hand, the worker unchanged'}, visit once: the new page`, async () => {
    const site = await siteCopy(server);
    const context = await browser.newContext({ locale: 'pl-PL' });
    try {
      const url = `${site.url}Kalkulator.html`;
      const old = await visit(context, url);
      // The second load of the same build comes through the worker.
      assert.equal(await visit(context, url), old);
      rebuild(site.dir, { worker });
      assert.equal(await visit(context, url), `${old} (nowa)`);
      // The copy kept for offline use is the new one, at both addresses.
      await context.setOffline(true);
      assert.equal(await visit(context, url), `${old} (nowa)`);
      assert.equal(await visit(context, site.url), `${old} (nowa)`);
    } finally {
      await context.close();
      site.close();
    }
  });
}

// A server too slow for a visit: it holds the page's answer until the test
// lets it go, after the visitor was given the kept page. The new page, when
// it comes, is kept for the next load.
test('a server too slow for the visit: the kept page at once, the late new one kept for the next load', async () => {
  const site = await siteCopy('serve.mjs');
  const held = [];
  const holding = (request, response) => {
    if (new URL(request.url, site.url).pathname === '/Kalkulator.html') held.push(response);
    else response.writeHead(404).end();
  };
  const context = await browser.newContext({ locale: 'pl-PL' });
  let slow;
  try {
    const url = `${site.url}Kalkulator.html`;
    const old = await visit(context, url);
    rebuild(site.dir, { worker: false });
    slow = await replaceServer(site.server, holding);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
    assert.equal(await page.title(), old);
    assert.ok(held.length > 0, 'the server was not asked');
    const body = readFileSync(join(site.dir, 'Kalkulator.html'));
    for (const response of held) response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(body);
    await page.waitForFunction(async (u) => (await (await caches.match(u))?.text())?.includes('(nowa)'), url);
    await page.close();
    await context.setOffline(true);
    assert.equal(await visit(context, url), `${old} (nowa)`);
  } finally {
    await context.close();
    slow?.close();
    site.close();
  }
});

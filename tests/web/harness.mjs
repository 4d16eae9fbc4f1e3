// What every browser test shares: the built page served on 127.0.0.1 from a
// port chosen free, Debian's Chromium driven by playwright-core, and the
// control table the page was laid out from. Paths come from the environment
// (set by tools/stages/80-web.sh) or default to tools/build-web.sh's output.
import { after, before } from 'node:test';
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const paths = {
  site: process.env.KALKULATOR_SITE || resolve(root, 'build-web/site'),
  controls: process.env.KALKULATOR_CONTROLS || resolve(root, 'build-web/host/controls.json'),
  calcEval: process.env.KALKULATOR_CALC_EVAL || resolve(root, 'build-web/host/tools/calc-eval'),
  data: resolve(root, 'tests/data'),
  root,
};

export const table = JSON.parse(readFileSync(paths.controls, 'utf8'));
export const control = (name) => table.controls.find((c) => c.name === name);

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error("no chromium on PATH: install Debian's package chromium, or set CHROMIUM to a Chromium binary");
  }
}

// The network is closed: nothing in the background may try to reach it.
const kQuietArgs = [
  '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
  '--disable-sync', '--no-first-run', '--disable-domain-reliability', '--no-pings',
  '--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication',
];

// args: more command-line switches, e.g. ['--js-flags=--jitless'].
export async function launchBrowser({ args = [] } = {}) {
  return chromium.launch({ executablePath: chromiumPath(), args: [...kQuietArgs, ...args] });
}

// A browser with a profile of its own in `dir`, for what a private context
// cannot show (whether the page installs as an app).
export async function launchWithProfile(dir, options = {}) {
  return chromium.launchPersistentContext(dir, { executablePath: chromiumPath(), args: kQuietArgs, ...options });
}

// One server and one browser for a test file; `session.open()` gives a new
// page in a fresh context (own storage, cache and service workers).
// `log` receives every answer of the server (see web/serve.mjs); `args`
// goes to launchBrowser.
export function useBrowser({ args, log } = {}) {
  const session = {};
  before(async () => {
    const { server, url } = await serve(paths.site, 0, { log: (entry) => log?.(entry) });
    session.server = server;
    session.origin = url;
    session.url = `${url}Kalkulator.html`;
    session.browser = await launchBrowser({ args });
  });
  after(async () => {
    await session.browser?.close();
    await new Promise((done) => session.server?.close(done) ?? done());
  });
  session.open = async ({ locale = 'pl-PL', viewport = { width: 720, height: 460 }, deviceScaleFactor = 1, ...more } = {}) => {
    const context = await session.browser.newContext({ locale, viewport, deviceScaleFactor, ...more });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e));
    await page.goto(session.url);
    await page.waitForSelector('#Form1:not([aria-busy])', { state: 'attached' });
    page.errors = errors;
    return { context, page };
  };
  return session;
}

// The visitor's server as it becomes: `server` ends and `listener` answers
// at its address instead. close() ends that one, open connections too.
export async function replaceServer(server, listener) {
  const { port } = server.address();
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  const next = createServer(listener);
  await new Promise((done) => next.listen(port, '127.0.0.1', done));
  return { close: () => { next.closeAllConnections(); next.close(); } };
}

// `dir` served by Python's http.server on 127.0.0.1, as a school's plain
// static server would: a Last-Modified and no Cache-Control, a folder's
// address answered with its listing. close() ends it.
export async function servePython(dir) {
  const python = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    python.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    python.on('exit', (code) => reject(new Error(`python3 -m http.server ended (${code}): ${out}`)));
  });
  return { url: `http://127.0.0.1:${port}/`, close: () => python.kill() };
}

// The result text after a click that changes it; every test starts from an
// empty Wynik or sets a marker first, so "changed" is the condition.
export async function resultAfter(page, action) {
  const before = await page.inputValue('#Wynik');
  await action();
  await page.waitForFunction((b) => document.getElementById('Wynik').value !== b, before);
  return page.inputValue('#Wynik');
}

// The rows of a golden table of tests/data: BUTTON, OP1, OP2, OP3, kind,
// text, each with the separator in force: a full stop until a line
// "#separator<TAB>C" sets it for the lines after it; other lines starting
// with # and empty lines are skipped.
export function readGoldenTable(file) {
  let separator = '.';
  const rows = [];
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    if (line.startsWith('#separator\t')) separator = line.slice('#separator\t'.length);
    else if (line !== '' && !line.startsWith('#')) rows.push({ fields: line.split('\t').map(unescape), separator });
  }
  return rows;
}

// The escapes of the golden tables and calc-eval: \t \n \r \\.
export function unescape(field) {
  return field.replace(/\\([tnr\\])/g, (_, c) => ({ t: '\t', n: '\n', r: '\r', '\\': '\\' })[c]);
}
export function escape(text) {
  return text.replace(/[\\\t\n\r]/g, (c) => ({ '\t': '\\t', '\n': '\\n', '\r': '\\r', '\\': '\\\\' })[c]);
}

// Runs lines BUTTON<TAB>OP1<TAB>OP2<TAB>OP3 through the host build's
// calc-eval and answers [kind, text] for each.
export function calcEval(lines, separator) {
  const out = execFileSync(paths.calcEval, ['--sep', separator], { input: lines.join('\n') + '\n', encoding: 'utf8' });
  return out.split('\n').slice(0, lines.length).map((l) => {
    const tab = l.indexOf('\t');
    return [l.slice(0, tab), unescape(l.slice(tab + 1))];
  });
}

// Keeps every text the live region announces, in order, in
// window.announced, as a screen reader says it (the no-break space that
// sets a repeated answer apart is not read); a test compares it with what
// it caused.
export async function recordAnnouncements(page) {
  await page.evaluate(() => {
    window.announced = [];
    if (window.announcedObserved) return;
    window.announcedObserved = true;
    const region = document.getElementById('announce');
    new MutationObserver(() => {
      if (region.textContent !== '') window.announced.push(region.textContent.trim());
    }).observe(region, { childList: true, characterData: true, subtree: true });
  });
}

// Reads a value again until it is the expected one, for at most `bound` ms;
// each read is a round trip to the browser, no fixed sleep.
export async function eventually(read, expected, bound = 15000) {
  const deadline = Date.now() + bound;
  let value = await read();
  while (value !== expected && Date.now() < deadline) value = await read();
  return value;
}

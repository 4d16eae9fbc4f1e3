// The page beside a minimal page of 52 plain controls, in the same Chromium,
// alternating, each load in a fresh context (nothing cached): from the start
// of navigation to the first contentful paint, and to the first answer of a
// click on "Sumuj" dispatched as soon as the document is parsed (for the page
// that includes loading and compiling the WebAssembly core). Prints the
// medians and their ratios. node bench/web/compare.mjs [RUNS]
import { fileURLToPath } from 'node:url';
import { dirname, resolve } from 'node:path';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { serve } from '../../web/serve.mjs';

// The browser is driven by the tests' playwright-core: installed there from
// the lock file when missing (npm ci), or named when npm is missing too.
const tests = resolve(dirname(fileURLToPath(import.meta.url)), '../../tests/web');
if (!existsSync(resolve(tests, 'node_modules/playwright-core/package.json'))) {
  console.error(`installing playwright-core in ${tests} (npm ci)`);
  try {
    execFileSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'], { cwd: tests, stdio: 'inherit' });
  } catch (error) {
    console.error(`compare.mjs needs npm's playwright-core: run (cd tests/web && npm ci); ` +
      `Debian's nodejs comes without npm (apt-get install npm). ${error.message}`);
    process.exit(2);
  }
}
const { launchBrowser, paths } = await import('../../tests/web/harness.mjs');

const runs = Number(process.argv[2] || 30);
const here = dirname(fileURLToPath(import.meta.url));

// Set before any script of the page runs: note when Wynik first gets a
// value, and click "Sumuj" on 2 and 3 once the document is parsed.
function instrument() {
  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  Object.defineProperty(HTMLInputElement.prototype, 'value', {
    configurable: true,
    get() { return value.get.call(this); },
    set(v) {
      value.set.call(this, v);
      if (this.id === 'Wynik' && window.answeredAt === undefined) window.answeredAt = performance.now();
    },
  });
  document.addEventListener('DOMContentLoaded', () => {
    value.set.call(document.getElementById('Skladnik1'), '2');
    value.set.call(document.getElementById('Skladnik2'), '3');
    document.getElementById('Button1').click();
  });
}

async function measure(browser, url) {
  const context = await browser.newContext({ locale: 'pl-PL' });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.answeredAt !== undefined);
  const result = await page.evaluate(async () => {
    const paint = await new Promise((done) => new PerformanceObserver((list, observer) => {
      const fcp = list.getEntries().find((e) => e.name === 'first-contentful-paint');
      if (fcp) { observer.disconnect(); done(fcp.startTime); }
    }).observe({ type: 'paint', buffered: true }));
    return { paint, answer: window.answeredAt, text: document.getElementById('Wynik').value };
  });
  await context.close();
  if (result.text !== '5') throw new Error(`${url} answered ${result.text}`);
  return result;
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

const site = await serve(paths.site);
const minimal = await serve(here);
const browser = await launchBrowser();
try {
  const page = [], plain = [];
  // One of each first, unrecorded, so neither pays the browser's warm-up.
  await measure(browser, `${site.url}Kalkulator.html`);
  await measure(browser, `${minimal.url}minimal.html`);
  for (let i = 0; i < runs; ++i) {
    page.push(await measure(browser, `${site.url}Kalkulator.html`));
    plain.push(await measure(browser, `${minimal.url}minimal.html`));
  }
  const row = (what, key) => {
    const a = median(page.map((r) => r[key])), b = median(plain.map((r) => r[key]));
    console.log(`${what.padEnd(34)} ${a.toFixed(1).padStart(7)} ms  ${b.toFixed(1).padStart(7)} ms  x${(a / b).toFixed(2)}`);
  };
  console.log(`${runs} loads each, medians        Kalkulator.html  minimal  ratio`);
  row('navigation to first paint', 'paint');
  row('navigation to first click answer', 'answer');
} finally {
  await browser.close();
  site.server.close();
  minimal.server.close();
}

// Screenshots of the page's window at zoom 100 %, 150 % and 200 % (device
// pixel ratios 1, 1.5 and 2): node tests/web/screenshots.mjs OUT_DIR writes
// web-100.png, web-150.png and web-200.png there, each after "Sumuj" on 2,5
// and 4.
import { join } from 'node:path';
import { launchBrowser, paths } from './harness.mjs';
import { serve } from '../../web/serve.mjs';

const outDir = process.argv[2] || join(paths.root, 'docs');
const { server, url } = await serve(paths.site);
const browser = await launchBrowser();
try {
  for (const zoom of [100, 150, 200]) {
    const context = await browser.newContext({ locale: 'pl-PL', viewport: { width: 720, height: 460 }, deviceScaleFactor: zoom / 100 });
    const page = await context.newPage();
    await page.goto(`${url}Kalkulator.html`);
    await page.fill('#Skladnik1', '2,5');
    await page.fill('#Skladnik2', '4');
    await page.click('#Button1');
    await page.waitForFunction(() => document.getElementById('Wynik').value === '6,5');
    await page.focus('#Button1');
    await page.evaluate(() => document.fonts.ready);
    await page.locator('#Form1').screenshot({ path: join(outDir, `web-${zoom}.png`) });
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}

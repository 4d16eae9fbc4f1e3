// Huge and strange operands: a million characters still get their answer,
// and a report quoting them keeps its OK button on the screen; texts with
// markup, lone surrogates and line breaks pass through unchanged.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calcEval, resultAfter, useBrowser } from './harness.mjs';

const session = useBrowser();

const setOperand = (page, id, text) =>
  page.evaluate(([id, text]) => { document.getElementById(id).value = text; }, [id, text]);

test('a million-character operand is answered, and its report fits the screen', async () => {
  const { context, page } = await session.open({ viewport: { width: 800, height: 500 } });
  const digits = '7'.repeat(1_000_000);
  await setOperand(page, 'Skladnik1', digits);
  await setOperand(page, 'Skladnik2', '1');
  const [[, sum]] = calcEval([`Button1\t${digits}\t1`], ',');
  assert.equal(await resultAfter(page, () => page.click('#Button1')), sum);

  await page.click('#Button15');
  await page.waitForSelector('#report[open]');
  const [[kind, message]] = calcEval([`Button15\t${digits}\t1`], ',');
  assert.equal(kind, 'error');
  assert.equal(await page.textContent('#report-text'), message);
  const ok = await page.locator('#report-ok').boundingBox();
  assert.ok(ok.y >= 0 && ok.y + ok.height <= 500 && ok.x >= 0 && ok.x + ok.width <= 800, JSON.stringify(ok));
  await page.click('#report-ok');
  await page.waitForSelector('#report:not([open])', { state: 'attached' });
  assert.equal(await page.inputValue('#Wynik'), sum);
  await context.close();
});

// Operand texts of "Potęga" whose report quotes them: each must come back
// exactly, unit for unit, as the field holds it (a one-line field drops line
// breaks), lone surrogates included.
const kQuoted = ['<img src=x onerror=alert(1)>', 'a\ud800b', 'dwie\nlinie', '\u0000', 'ąęłóśżź€'];

test('reports quote strange operands exactly', async () => {
  const { context, page } = await session.open();
  await setOperand(page, 'Skladnik2', '2');
  for (const text of kQuoted) {
    await setOperand(page, 'Skladnik1', text);
    await page.click('#Button15');
    await page.waitForSelector('#report[open]');
    const shown = await page.evaluate(() => document.getElementById('report-text').textContent);
    const typed = await page.inputValue('#Skladnik1');
    assert.equal(shown, `'${typed}' is not a valid integer value.`, JSON.stringify(text));
    await page.keyboard.press('Enter');
    await page.waitForSelector('#report:not([open])', { state: 'attached' });
  }
  assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0);
  assert.deepEqual(page.errors, []);
  await context.close();
});

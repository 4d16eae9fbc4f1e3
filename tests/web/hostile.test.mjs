// Huge and strange operands: a million characters still get their answer,
// and a report quoting them is shown cut, keeps its OK button on the screen
// and is copied whole; texts with markup, lone surrogates and line breaks
// pass through unchanged.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calcEval, eventually, resultAfter, useBrowser } from './harness.mjs';

const session = useBrowser();

const setOperand = (page, id, text) =>
  page.evaluate(([id, text]) => { document.getElementById(id).value = text; }, [id, text]);

test('a million-character operand is answered, and its report fits the screen', async () => {
  const { context, page } = await session.open({
    viewport: { width: 800, height: 500 }, permissions: ['clipboard-read', 'clipboard-write'],
  });
  const digits = '7'.repeat(1_000_000);
  await setOperand(page, 'Skladnik1', digits);
  await setOperand(page, 'Skladnik2', '1');
  const [[, sum]] = calcEval([`Button1\t${digits}\t1`], ',');
  assert.equal(await resultAfter(page, () => page.click('#Button1')), sum);

  await page.click('#Button15');
  await page.waitForSelector('#report[open]');
  const [[kind, message]] = calcEval([`Button15\t${digits}\t1`], ',');
  assert.equal(kind, 'error');
  // Shown cut around an ellipsis, as the desktop boxes show it: its start
  // quotes the operand, its end says what is wrong with it.
  const shown = await page.textContent('#report-text');
  assert.ok(shown.length < 1000, `${shown.length} characters shown`);
  const cut = shown.indexOf('\u2026');
  assert.ok(cut > 20 && message.startsWith(shown.slice(0, cut)), shown);
  assert.ok(shown.length - cut > 20 && message.endsWith(shown.slice(cut + 1)), shown);
  const ok = await page.locator('#report-ok').boundingBox();
  assert.ok(ok.y >= 0 && ok.y + ok.height <= 500 && ok.x >= 0 && ok.x + ok.width <= 800, JSON.stringify(ok));
  // Ctrl+C in the box copies the whole report, with nothing selected or with
  // the shown text selected.
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.keyboard.press('Control+C');
  assert.equal(await eventually(() => page.evaluate(() => navigator.clipboard.readText()), message), message);
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.click('#report-text', { clickCount: 3 });
  await page.keyboard.press('Control+C');
  assert.equal(await eventually(() => page.evaluate(() => navigator.clipboard.readText()), message), message);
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

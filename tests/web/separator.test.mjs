// The decimal separator comes from the browser's language, both for reading
// the operands and for writing the result, and is read again when the
// language changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { resultAfter, useBrowser } from './harness.mjs';

const session = useBrowser();

// Language, operands of "Sumuj", the result text.
const kCases = [
  ['pl-PL', '2,5', '4', '6,5'],
  ['pl-PL', '2.5', '4', '0'],
  ['en-US', '2.5', '4', '6.5'],
  ['en-US', '2,5', '4', '0'],
  ['de-DE', '0,1', '0,2', '0,3'],
];

for (const [locale, a, b, expected] of kCases) {
  test(`${locale}: ${a} + ${b} gives ${expected}`, async () => {
    const { context, page } = await session.open({ locale });
    await page.fill('#Skladnik1', a);
    await page.fill('#Skladnik2', b);
    assert.equal(await resultAfter(page, () => page.click('#Button1')), expected);
    await context.close();
  });
}

test('a change of language is followed at once', async () => {
  const { context, page } = await session.open({ locale: 'pl-PL' });
  await page.fill('#Skladnik1', '1.25');
  await page.fill('#Skladnik2', '2');
  assert.equal(await resultAfter(page, () => page.click('#Button2')), '0');
  await page.evaluate(() => {
    Object.defineProperty(Navigator.prototype, 'language', { get: () => 'en-GB', configurable: true });
    window.dispatchEvent(new Event('languagechange'));
  });
  assert.equal(await resultAfter(page, () => page.click('#Button2')), '2.5');
  await context.close();
});

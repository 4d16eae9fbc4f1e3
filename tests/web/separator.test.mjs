// The decimal separator comes from the browser's language, both for reading
// the operands and for writing the result, and is read again when the
// language changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { eventually, resultAfter, useBrowser } from './harness.mjs';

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

// Before the page is idle the separator comes from the table the build wrote
// from ICU's data, which may differ from the browser's for a few languages
// (here az, bs, kk, uz, ps among them). A click as soon as the document is
// parsed, with the idle check held back, ends with the browser's separator
// in every language all the same.
const kEarlyLocales = ['pl-PL', 'pl', 'en-US', 'en-ZA', 'de-DE', 'de-CH', 'de-AT', 'fr-CA', 'fr-CH', 'es-ES', 'es-MX',
  'es-419', 'pt-BR', 'pt-PT', 'it-CH', 'nl-NL', 'sv-SE', 'nb-NO', 'fi', 'ru-RU', 'uk', 'tr-TR', 'ar-EG', 'ar-MA',
  'fa-IR', 'hi-IN', 'ja-JP', 'zh-Hant-TW', 'sr-Latn-RS', 'en_GB', 'xx-YY', 'az', 'bs-BA', 'kk', 'uz', 'ps', 'ckb'];

// Set before the page's script: the idle check never comes, and Sumuj is
// clicked on 1,5 + 1 (in the browser's separator) once the page is parsed.
function clickEarly() {
  window.requestIdleCallback = () => 0;
  document.addEventListener('DOMContentLoaded', () => {
    const separator = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal').value;
    window.expected = `2${separator}5`;
    document.getElementById('Skladnik1').value = `1${separator}5`;
    document.getElementById('Skladnik2').value = '1';
    document.getElementById('Button1').click();
  });
}

test('the first click, before the page is idle, ends with the separator of the language', async () => {
  const wrong = [];
  // A few pages at a time.
  const queue = [...kEarlyLocales];
  await Promise.all(Array.from({ length: 4 }, async () => {
    for (let locale; (locale = queue.shift()) !== undefined;) await early(locale);
  }));
  assert.deepEqual(wrong, []);

  async function early(locale) {
    const context = await session.browser.newContext({ locale });
    await context.addInitScript(clickEarly);
    const page = await context.newPage();
    await page.goto(session.url);
    await page.waitForFunction(() => document.getElementById('Wynik').value !== '');
    const [expected, language] = await page.evaluate(() => [window.expected, navigator.language]);
    const answer = await eventually(() => page.inputValue('#Wynik'), expected, 3000);
    if (answer !== expected) wrong.push(`${locale} (${language}): ${answer}, not ${expected}`);
    await context.close();
  }
});

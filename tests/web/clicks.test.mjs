// Every button clicked with the mouse writes into Wynik the text that the
// host build's core (calc-eval) answers for the same operands, each click
// running its command once; errors escaping "Potęga" open the report instead.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calcEval, eventually, recordAnnouncements, table, useBrowser } from './harness.mjs';

const session = useBrowser();

// Operand triples that reach each routine's main path, its failures and
// the extended range; typed with the comma of pl-PL.
const kOperands = [
  ['7,5', '2', '3'],
  ['-12', '0,5', '4'],
  ['1E300', '1E300', '2'],
  ['abc', '1', ''],
  ['  18 ', '$10', '0'],
  ['10', '400', ''],
];

const buttons = table.controls.filter((c) => c.command !== null);

async function setOperands(page, [a, b, c]) {
  await page.fill('#Skladnik1', a);
  await page.fill('#Skladnik2', b);
  await page.fill('#Skladnik3', c);
}

test('every button answers as the core does, once per click', async () => {
  assert.equal(buttons.length, table.controls.filter((c) => /Button/.test(c.kind)).length);
  const { context, page } = await session.open();
  await recordAnnouncements(page);
  const expectedAnnouncements = [];
  const lines = [];
  for (const operands of kOperands)
    for (const b of buttons) lines.push([b.name, ...operands].join('\t'));
  const answers = calcEval(lines, ',');
  let i = 0;
  for (const operands of kOperands) {
    await setOperands(page, operands);
    for (const b of buttons) {
      const [kind, text] = answers[i++];
      const where = `${b.name} on ${JSON.stringify(operands)}`;
      // A marker no command writes, so that a change is the sign of the answer.
      await page.evaluate(() => { document.getElementById('Wynik').value = '\u2400'; });
      await page.click(`#${b.name}`);
      if (kind === 'text') {
        await page.waitForFunction(() => document.getElementById('Wynik').value !== '\u2400');
        assert.equal(await page.inputValue('#Wynik'), text, where);
        expectedAnnouncements.push(text);
      } else {
        await page.waitForSelector('#report[open]');
        assert.equal(await page.textContent('#report-text'), text, where);
        await page.click('#report-ok');
        await page.waitForSelector('#report:not([open])', { state: 'attached' });
        assert.equal(await page.inputValue('#Wynik'), '\u2400', `${where}: Wynik keeps its text`);
      }
    }
  }
  // The last answer reaches the live region a rendering after Wynik.
  await eventually(() => page.evaluate(() => window.announced.length), expectedAnnouncements.length);
  assert.deepEqual(await page.evaluate(() => window.announced), expectedAnnouncements);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a speed button released outside itself does not click', async () => {
  const { context, page } = await session.open();
  await setOperands(page, ['12', '', '']);
  await recordAnnouncements(page);
  const box = await page.locator('#SpeedButton1').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width + 40, box.y + box.height / 2);
  await page.mouse.up();
  // Then a click that does count, as the barrier: only its answer is announced.
  await page.click('#SpeedButton2');
  await page.waitForFunction(() => window.announced.length > 0);
  assert.deepEqual(await page.evaluate(() => window.announced), ['Tak']);
  assert.equal(await page.inputValue('#Wynik'), 'Tak');
  await context.close();
});

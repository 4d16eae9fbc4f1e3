// The keyboard rules of the window on the page: where the focus starts, Tab
// and Shift+Tab in the table's order, arrows among siblings, which keys
// click, speed buttons that never take the focus, the read-only Wynik.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { eventually, paths, recordAnnouncements, useBrowser } from './harness.mjs';

const session = useBrowser();
const focused = (page) => page.evaluate(() => document.activeElement.id);

// The designed keyboard (tests/data/keyboard.tsv), the desktop windows' too:
// the tab order, and where each arrow key moves the focus from a control.
function designedKeyboard() {
  const keyboard = { tabOrder: [], arrows: [] };  // the page passes arrows on from containers too
  for (const line of readFileSync(join(paths.data, 'keyboard.tsv'), 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const f = line.split('\t');
    if (f[0] === 'tab' && f.length === 2) keyboard.tabOrder.push(f[1]);
    else if ((f[0] === 'arrow' || f[0] === 'container') && f.length === 4 && ['Left', 'Right', 'Up', 'Down'].includes(f[2])) keyboard.arrows.push([f[1], `Arrow${f[2]}`, f[3]]);
    else throw new Error(`not a line of the keyboard table: ${line}`);
  }
  assert.ok(keyboard.tabOrder.length > 0 && keyboard.arrows.length > 0, 'an empty keyboard table');
  return keyboard;
}
const { tabOrder: kTabOrder, arrows: kArrowCases } = designedKeyboard();

test('the focus starts on Sumuj', async () => {
  const { context, page } = await session.open();
  assert.equal(await focused(page), 'Button1');
  assert.equal(kTabOrder[0], 'Button1');
  await context.close();
});

test('Tab and Shift+Tab walk the table order and wrap round', async () => {
  const { context, page } = await session.open();
  const forwards = [];
  for (let i = 0; i < kTabOrder.length; ++i) {
    await page.keyboard.press('Tab');
    forwards.push(await focused(page));
  }
  assert.deepEqual(forwards, [...kTabOrder.slice(1), 'Button1']);
  const backwards = [];
  for (let i = 0; i < kTabOrder.length; ++i) {
    await page.keyboard.press('Shift+Tab');
    backwards.push(await focused(page));
  }
  assert.deepEqual(backwards, [...kTabOrder].reverse());
  await context.close();
});

test('arrow keys move among siblings', async () => {
  const { context, page } = await session.open();
  for (const [from, key, to] of kArrowCases) {
    await page.focus(`#${from}`);
    await page.keyboard.press(key);
    assert.equal(await focused(page), to, `${key} from ${from}`);
  }
  await context.close();
});

test('arrow keys in a field move the caret, not the focus', async () => {
  const { context, page } = await session.open();
  await page.fill('#Skladnik1', 'abc');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(page), 'Skladnik1');
  assert.equal(await page.$eval('#Skladnik1', (e) => e.selectionStart), 2);
  await context.close();
});

// Where the focus is, the key, and whether the key runs "Sumuj" (2 + 3).
// Every case ends with a click on the "2" speed button as a barrier, so the
// announcements show exactly what the key ran.
const kKeyCases = [
  ['Button1', 'Enter', true],
  ['Button1', 'Space', true],
  ['Button1', 'Shift+Enter', false],
  ['Button1', 'Control+Enter', false],
  ['Button1', 'Alt+Enter', false],
  ['Button1', 'Escape', false],
  ['Skladnik1', 'Enter', false],
  ['Skladnik2', 'Escape', false],
  ['Wynik', 'Enter', false],
];

test('Space and plain Enter click the focused button; nothing else clicks', async () => {
  const { context, page } = await session.open();
  await page.fill('#Skladnik1', '2');
  await page.fill('#Skladnik2', '3');
  for (const [where, key, clicks] of kKeyCases) {
    await recordAnnouncements(page);
    await page.focus(`#${where}`);
    await page.keyboard.press(key);
    await page.click('#SpeedButton1');
    await page.waitForFunction(() => window.announced.includes('Tak'));
    assert.deepEqual(await page.evaluate(() => window.announced), clicks ? ['5', 'Tak'] : ['Tak'], `${key} on ${where}`);
  }
  await context.close();
});

test('a speed button leaves the focus on the push button, and Enter runs that again', async () => {
  const { context, page } = await session.open();
  await page.fill('#Skladnik1', '2');
  await page.fill('#Skladnik2', '10');
  await recordAnnouncements(page);
  await page.click('#Button15');
  await page.click('#SpeedButton1');
  await page.waitForFunction(() => window.announced.length === 2);
  assert.equal(await focused(page), 'Button15');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.announced.length === 3);
  assert.deepEqual(await page.evaluate(() => window.announced), ['1024', 'Tak', '1024']);
  assert.equal(await focused(page), 'Button15');
  await context.close();
});

test('Wynik is read-only, yet its text can be selected and copied', async () => {
  const { context, page } = await session.open({ permissions: ['clipboard-read', 'clipboard-write'] });
  await page.fill('#Skladnik1', '1,5');
  await page.fill('#Skladnik2', '2');
  await page.click('#Button2');
  await page.waitForFunction(() => document.getElementById('Wynik').value !== '');
  assert.equal(await page.inputValue('#Wynik'), '3');
  await page.focus('#Wynik');
  await page.keyboard.type('987');
  await page.keyboard.press('Backspace');
  assert.equal(await page.inputValue('#Wynik'), '3');
  await page.keyboard.press('Control+A');
  assert.deepEqual(await page.$eval('#Wynik', (e) => [e.selectionStart, e.selectionEnd]), [0, 1]);
  await page.keyboard.press('Control+C');
  const copied = await eventually(() => page.evaluate(() => navigator.clipboard.readText()), '3');
  assert.equal(copied, '3');
  await context.close();
});

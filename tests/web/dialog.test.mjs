// An error escaping "Potęga" opens the modal report: the stop icon, the
// message by the report-text rule, one OK button and the title worked out
// from Kalkulator.html as its caption. The window is inert while it is open,
// Wynik keeps its text, the live region no answer, and the focus comes back
// where it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { eventually, recordAnnouncements, table, useBrowser } from './harness.mjs';

const session = useBrowser();

// Operands of "Potęga" and the message the report shows.
const kErrors = [
  ['10', '400', 'Floating point overflow.'],
  ['abc', '2', "'abc' is not a valid integer value."],
  ['2', '', "'' is not a valid integer value."],
  ['2,5', '2', "'2,5' is not a valid integer value."],
  ['<b>&amp;</b>', '1', "'<b>&amp;</b>' is not a valid integer value."],
];

async function axNode(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  await cdp.detach();
  return nodes[0];
}

test('errors of Potęga in the modal report', async () => {
  assert.equal(table.title, 'Kalkulator');
  const { context, page } = await session.open();
  await page.fill('#Skladnik1', '3');
  await page.fill('#Skladnik2', '4');
  await page.click('#Button1');
  await page.waitForFunction(() => document.getElementById('Wynik').value === '7');
  // Its announcement comes a rendering later: awaited, so that it does not
  // land among the ones recorded below.
  assert.equal(await eventually(() => page.textContent('#announce'), '7'), '7');
  for (const [base, exponent, message] of kErrors) {
    await page.fill('#Skladnik1', base);
    await page.fill('#Skladnik2', exponent);
    await recordAnnouncements(page);
    await page.click('#Button15');
    await page.waitForSelector('#report[open]');
    const shown = await page.evaluate(() => ({
      caption: document.getElementById('report-caption').textContent,
      text: document.getElementById('report-text').textContent,
      buttons: [...document.querySelectorAll('#report button')].map((b) => b.textContent),
      icon: !!document.querySelector('#report svg'),
      focus: document.activeElement.id,
      modal: document.getElementById('report').matches(':modal'),
    }));
    assert.deepEqual(shown, { caption: 'Kalkulator', text: message, buttons: ['OK'], icon: true, focus: 'report-ok', modal: true }, base);
    const ax = await axNode(page, '#report');
    assert.equal(ax.role.value, 'alertdialog');
    assert.equal(ax.name.value, 'Kalkulator');
    assert.equal(ax.description.value, message);

    // The window under the box takes no click and no key.
    const box = await page.locator('#Button1').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await page.evaluate(() => document.getElementById('report').open), true);
    assert.equal(await page.inputValue('#Wynik'), '7', 'Wynik keeps its text');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#report:not([open])', { state: 'attached' });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button15', 'focus back on Potęga');
    assert.equal(await page.inputValue('#Wynik'), '7');
    // An answer would reach the live region after the next rendering and a
    // task, as the page schedules it: that much is awaited before the check.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    assert.deepEqual(await page.evaluate(() => window.announced), []);
    // The window comes back to the screen reader as the box closes: an
    // answer left in the live region would be read as if it were the error's.
    assert.equal(await page.textContent('#announce'), '', `${base}: no answer left in the live region`);
  }
  // The next command works as usual.
  await page.fill('#Skladnik1', '2');
  await page.fill('#Skladnik2', '10');
  await page.focus('#Button15');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('Wynik').value === '1024');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('Tab and Shift+Tab keep the focus on OK while the report is open', async () => {
  const { context, page } = await session.open();
  await page.fill('#Skladnik1', 'x');
  await page.click('#Button15');
  await page.waitForSelector('#report[open]');
  for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Tab']) {
    await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'report-ok', key);
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('#report:not([open])', { state: 'attached' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Button15');
  await context.close();
});

test('Esc dismisses the report too, with the focus restored', async () => {
  const { context, page } = await session.open();
  await page.fill('#Skladnik1', 'x');
  await page.focus('#Button15');
  await page.keyboard.press('Space');
  await page.waitForSelector('#report[open]');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#report:not([open])', { state: 'attached' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Button15');
  await context.close();
});

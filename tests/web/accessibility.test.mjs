// What assistive technology reads, taken from Chromium's accessibility tree:
// every control's role, Polish name and description as the shared
// expectations table says (the desktop windows' tests read it too), labels tied to their fields, Wynik read-only, and each new result
// reaching the live region.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { eventually, paths, table, useBrowser } from './harness.mjs';

const session = useBrowser();

async function axReader(page) {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  return {
    async node(selector) {
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
      assert.ok(nodeId, `${selector} is in the page`);
      const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
      return nodes[0];
    },
    async full() {
      return (await cdp.send('Accessibility.getFullAXTree')).nodes;
    },
  };
}

// The roles of the shared expectations table as Chromium names them.
const kRoles = { label: 'LabelText', button: 'button', text: 'textbox', group: 'group' };

// What every front-end must say of each control (tests/data/form1_accessible.tsv),
// kept by hand apart from the control table the page is laid out from.
const kExpected = readFileSync(join(paths.data, 'form1_accessible.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#') && !line.startsWith('control\t'))
  .map((line) => {
    const [name, role, accessibleName, description] = line.split('\t');
    return { name, role: kRoles[role], accessibleName, description: description === '-' ? '' : description };
  });

test('every control has the role, name and description the shared table gives it', async () => {
  assert.deepEqual(kExpected.map((e) => e.name), table.controls.map((c) => c.name), 'the same controls in the same order');
  const { context, page } = await session.open();
  const ax = await axReader(page);
  for (const e of kExpected) {
    const node = await ax.node(`#${e.name}`);
    assert.equal(node.ignored, false, e.name);
    const seen = { role: node.role.value, name: node.name?.value, description: node.description?.value ?? '' };
    assert.deepEqual(seen, { role: e.role, name: e.accessibleName, description: e.description }, e.name);
  }
  await context.close();
});

test('labels are tied to their fields; Wynik is read-only', async () => {
  const { context, page } = await session.open();
  const ax = await axReader(page);
  const buddies = table.controls.filter((c) => c.buddy);
  assert.deepEqual(buddies.map((c) => c.buddy).sort(), ['Skladnik1', 'Skladnik2', 'Skladnik3', 'Wynik']);
  for (const label of buddies) {
    const field = await ax.node(`#${label.buddy}`);
    const byLabel = field.name.sources.find((s) => s.nativeSource === 'labelfor');
    assert.deepEqual(byLabel?.nativeSourceValue.relatedNodes.map((n) => n.idref), [label.name], label.buddy);
  }
  const readonly = (node) => node.properties.find((p) => p.name === 'readonly')?.value.value === true;
  assert.equal(readonly(await ax.node('#Wynik')), true);
  assert.equal(readonly(await ax.node('#Skladnik1')), false);
  await context.close();
});

test('each new result is announced by the live region', async () => {
  const { context, page } = await session.open();
  const ax = await axReader(page);
  const spoken = async () => {
    const nodes = await ax.full();
    const region = nodes.find((n) => n.role?.value === 'status');
    assert.equal(region.properties.find((p) => p.name === 'live').value.value, 'polite');
    return (region.childIds ?? []).map((id) => nodes.find((n) => n.nodeId === id)?.name?.value ?? '').join('');
  };
  await page.fill('#Skladnik1', '2,5');
  await page.fill('#Skladnik2', '4');
  for (const [button, text] of [['Button1', '6,5'], ['Button2', '10'], ['SpeedButton1', 'Błąd'], ['Button2', '10']]) {
    await page.click(`#${button}`);
    await page.waitForFunction((t) => document.getElementById('Wynik').value === t, text);
    // The region is emptied with the answer and filled a rendering later.
    assert.equal(await eventually(spoken, text), text, button);
  }
  await context.close();
});

// WCAG's relative luminance and contrast ratio of two CSS rgb() colours.
function luminance(rgb) {
  const [r, g, b] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

// Under a high-contrast scheme (Windows' contrast themes, the browser's
// forced colours) the classic colours give way to the user's: every text must
// then be readable on what is really behind it, and every button, field and
// panel still outlined, since the browser drops the shadows that draw edges.
test('a forced-colours scheme leaves every text readable and every control outlined', async () => {
  for (const colorScheme of ['light', 'dark']) {
    const { context, page } = await session.open({ forcedColors: 'active', colorScheme });
    await page.fill('#Skladnik1', '2,5');
    await page.fill('#Skladnik2', '4');
    await page.click('#Button1');
    await page.waitForFunction(() => document.getElementById('Wynik').value === '6,5');
    const seen = await page.evaluate(() => {
      const background = (element) => {
        for (let e = element; e; e = e.parentElement) {
          const colour = getComputedStyle(e).backgroundColor;
          if (!/rgba\(.*, 0\)$|transparent/.test(colour)) return colour;
        }
        return getComputedStyle(document.documentElement).backgroundColor;
      };
      return [...document.querySelectorAll('#Form1 [id]')].map((e) => {
        const style = getComputedStyle(e);
        const outlined = ['button', 'speedbutton', 'edit', 'panel'].some((k) => e.classList.contains(k));
        return {
          name: e.id, color: style.color, background: background(e),
          border: outlined ? { width: parseFloat(style.borderTopWidth), colour: style.borderTopColor, around: background(e.parentElement) } : null,
        };
      });
    });
    assert.ok(seen.length >= table.controls.length, 'every control was looked at');
    for (const c of seen) {
      assert.ok(contrast(c.color, c.background) >= 4.5, `${colorScheme}: ${c.name} text ${c.color} on ${c.background}`);
      if (c.border) {
        assert.ok(c.border.width >= 1, `${colorScheme}: ${c.name} has an outline`);
        assert.ok(contrast(c.border.colour, c.border.around) >= 3, `${colorScheme}: ${c.name} outline ${c.border.colour} on ${c.border.around}`);
      }
    }
    await context.close();
  }
});

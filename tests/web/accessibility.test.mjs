// What assistive technology reads, taken from Chromium's accessibility tree:
// every control's role, Polish name and description as in the control
// table, labels tied to their fields, Wynik read-only, and each new result
// reaching the live region.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { table, useBrowser } from './harness.mjs';

const session = useBrowser();

const kRoles = { Label: 'LabelText', Button: 'button', SpeedButton: 'button', Edit: 'textbox', Panel: 'group', GroupBox: 'group' };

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

test('every control has its role, name and description from the table', async () => {
  const { context, page } = await session.open();
  const ax = await axReader(page);
  for (const c of table.controls) {
    const node = await ax.node(`#${c.name}`);
    assert.equal(node.ignored, false, c.name);
    const seen = { role: node.role.value, name: node.name?.value, description: node.description?.value ?? '' };
    assert.deepEqual(seen, { role: kRoles[c.kind], name: c.accessibleName, description: c.description }, c.name);
  }
  await context.close();
});

// A few rows written out here, so that a fault in the export between the
// shell's rows and the page shows too.
const kKnown = [
  ['Button5', 'button', 'Terabajty na gigabajty', 'Liczba 1 TB w GB: Liczba 1 × 1024'],
  ['Label1', 'LabelText', 'Liczba 1', ''],
  ['Skladnik3', 'textbox', 'Liczba 3', 'Trzecia liczba: wysokość trapezu'],
  ['Panel1', 'group', 'Ciężar i masa', 'Na ziemi i na księżycu'],
  ['SpeedButton9', 'button', 'Czy Liczba 1 jest podzielna przez 10', 'Wynik: Tak, Nie albo Błąd'],
  ['Button26', 'button', 'Oblicz masę na księżycu', 'Masa w kg: ciężar na Ziemi Liczba 1 (N) ÷ 10 ÷ 6'],
];

test('known rows read as written', async () => {
  const { context, page } = await session.open();
  const ax = await axReader(page);
  for (const [name, role, accessibleName, description] of kKnown) {
    const node = await ax.node(`#${name}`);
    assert.deepEqual([node.role.value, node.name.value, node.description?.value ?? ''], [role, accessibleName, description], name);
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
    assert.equal(await spoken(), text, button);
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

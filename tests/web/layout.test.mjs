// The page's window as laid out from the table: every control at its place
// and size in CSS pixels, the classic colours and bevels on screen at the
// scales 1, 1.5 and 2, and a narrow screen that scrolls to every control.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { paths, table, useBrowser } from './harness.mjs';

const session = useBrowser();

// The designed table of Form1's controls, the one the desktop window is
// checked against too: read here apart from the exported rows, so a fault
// in the export shows as well.
function designedControls() {
  const lines = readFileSync(join(paths.data, 'form1_controls.tsv'), 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  const [header, ...rows] = lines.map((l) => l.split('\t'));
  return rows.map((r) => Object.fromEntries(header.map((h, i) => [h, r[i] ?? ''])));
}

// The class of the desktop window's control and the element that stands
// for it on the page.
const kElements = {
  QPushButton: 'button.button', QToolButton: 'button.speedbutton[tabindex="-1"]', QLineEdit: 'input.edit',
  QLabel: 'label.label', QFrame: 'div.panel', QGroupBox: 'div.groupbox',
};

test('every control at its designed place, size, caption, focus order, colour and font', async () => {
  const designed = designedControls();
  const { context, page } = await session.open();
  const seen = await page.evaluate((elements) => {
    const form = document.getElementById('Form1');
    const origin = form.getBoundingClientRect();
    const out = { Form1: { size: [origin.width, origin.height] } };
    for (const e of form.querySelectorAll('[id]')) {
      const r = e.getBoundingClientRect();
      const style = getComputedStyle(e);
      const caption = e.matches('.panel, .groupbox')
        ? e.querySelector(':scope > .panel-caption, :scope > .groupbox-caption')?.textContent ?? ''
        : e.matches('input') ? '' : e.textContent;
      const hex = (rgb) => '#' + rgb.match(/\d+/g).slice(0, 3).map((v) => Number(v).toString(16).padStart(2, '0')).join('');
      out[e.id] = {
        parent: e.parentElement.closest('[id]').id,
        box: [r.left - origin.left, r.top - origin.top, r.width, r.height],
        caption,
        tab: e.dataset.tab ?? '-',
        colour: style.backgroundColor === 'rgba(0, 0, 0, 0)' ? '-' : hex(style.backgroundColor),
        font: `${style.fontFamily.split(',')[0].replace(/"/g, '')}/${parseFloat(style.fontSize)}/${style.fontWeight === '700' ? 'bold' : 'normal'}/${hex(style.color)}`,
        element: Object.fromEntries(Object.entries(elements).map(([k, selector]) => [k, e.matches(selector)])),
      };
    }
    return out;
  }, kElements);
  assert.deepEqual(seen.Form1.size, [table.window.width, table.window.height]);
  const byName = new Map(designed.map((d) => [d.name, d]));
  for (const d of designed) {
    let left = Number(d.left), top = Number(d.top);
    for (let p = byName.get(d.parent); p; p = byName.get(p.parent)) {
      left += Number(p.left);
      top += Number(p.top);
    }
    const e = seen[d.name];
    assert.ok(e, `${d.name} is on the page`);
    assert.equal(e.element[d.class], true, `${d.name} is a ${kElements[d.class]}`);
    const fits = d.width === 'fit';
    const expected = {
      parent: d.parent, place: [left, top], size: fits ? 'fit' : [Number(d.width), Number(d.height)],
      caption: d.caption, tab: d.tab, colour: d.colour,
      font: d.font === '-' ? 'MS Sans Serif/11/normal/#000000' : d.font,
    };
    const actual = {
      parent: e.parent, place: e.box.slice(0, 2), size: fits ? 'fit' : e.box.slice(2),
      caption: e.caption, tab: e.tab,
      // A class's own face (buttons, group boxes) is not a colour of the row's.
      colour: d.colour === '-' && d.class !== 'QLabel' ? '-' : e.colour, font: e.font,
    };
    assert.deepEqual(actual, expected, d.name);
  }
  await context.close();
});

// Each control's box in the window (CSS pixels at scale 1), from the
// designed table. A label that fits its caption is given a generous box,
// so that no probe lands near its text.
function designedBoxes() {
  const designed = designedControls();
  const byName = new Map(designed.map((d) => [d.name, d]));
  const boxes = new Map([['Form1', { left: 0, top: 0, width: table.window.width, height: table.window.height, parents: [] }]]);
  for (const d of designed) {
    let left = Number(d.left), top = Number(d.top);
    const parents = [d.parent];
    for (let p = byName.get(d.parent); p; p = byName.get(p.parent)) {
      left += Number(p.left);
      top += Number(p.top);
      parents.push(p.parent);
    }
    const fits = d.width === 'fit';
    boxes.set(d.name, { left, top, width: fits ? 8 * d.caption.length + 8 : Number(d.width), height: fits ? 18 : Number(d.height), parents });
  }
  return boxes;
}

// The point inside `name` (at least `inset` pixels from its edges, and more
// from its top when its caption sits there) farthest from every control in
// front of it: its children, and any other control but those it lies in.
// Derived so, a control added to the table never covers the probe.
function freePoint(boxes, name, { inset = 2, captionTop = 0 } = {}) {
  const box = boxes.get(name);
  const obstacles = [...boxes].filter(([other, b]) => other !== name && !box.parents.includes(other) && other !== 'Form1').map(([, b]) => b);
  let best = null;
  for (let y = box.top + inset + captionTop; y < box.top + box.height - inset; y += 2) {
    for (let x = box.left + inset; x < box.left + box.width - inset; x += 2) {
      let room = Math.min(x - box.left - inset, box.left + box.width - inset - x, y - box.top - inset - captionTop, box.top + box.height - inset - y);
      for (const o of obstacles) {
        const dx = Math.max(o.left - x, 0, x - (o.left + o.width));
        const dy = Math.max(o.top - y, 0, y - (o.top + o.height));
        room = Math.min(room, Math.max(dx, dy));
      }
      if (!best || room > best.room) best = { x, y, room };
    }
  }
  assert.ok(best && best.room >= 3, `no free point in ${name}`);
  return [best.x, best.y];
}

// Points of the window (CSS pixels) and the colour each must show.
function colourProbes() {
  const boxes = designedBoxes();
  const b = (name) => boxes.get(name);
  const panel1 = b('Panel1');
  return [
    ['window background', ...freePoint(boxes, 'Form1'), '#3a6ea5'],
    ['Opcje, an empty blue box', ...freePoint(boxes, 'GroupBox1', { inset: 6, captionTop: 14 }), '#0000ff'],
    ['face of Panel1', ...freePoint(boxes, 'Panel1'), '#d4d0c8'],
    ['Panel1 raised bevel, top', panel1.left + Math.floor(panel1.width / 2), panel1.top, '#ffffff'],
    ['Panel1 raised bevel, bottom', panel1.left + Math.floor(panel1.width / 2), panel1.top + panel1.height - 1, '#808080'],
    ['Wynik', ...freePoint(boxes, 'Wynik', { inset: 4 }), '#a6caf0'],
    ['Liczba 1 field', ...freePoint(boxes, 'Skladnik1', { inset: 4 }), '#c0c0c0'],
    ['face of Podzielność', ...freePoint(boxes, 'GroupBox2', { inset: 6, captionTop: 14 }), '#d4d0c8'],
    ['face of Pomnóż', b('Button2').left + 12, b('Button2').top + 4, '#d4d0c8'],
  ];
}

async function pixelsOf(browser, png, points) {
  const page = await browser.newPage();
  const colours = await page.evaluate(async ({ data, points }) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const canvas = new OffscreenCanvas(img.naturalWidth, img.naturalHeight);
    const g = canvas.getContext('2d');
    g.drawImage(img, 0, 0);
    return points.map(([x, y]) => {
      const [r, gr, b] = g.getImageData(x, y, 1, 1).data;
      return '#' + [r, gr, b].map((v) => v.toString(16).padStart(2, '0')).join('');
    });
  }, { data: png.toString('base64'), points });
  await page.close();
  return colours;
}

for (const scale of [1, 1.5, 2]) {
  test(`colours and bevels at scale ${scale}`, async () => {
    const { context, page } = await session.open({ deviceScaleFactor: scale });
    const png = await page.locator('#Form1').screenshot();
    const kColours = colourProbes();
    const points = kColours.map(([, x, y]) => [Math.floor((x + 0.5) * scale), Math.floor((y + 0.5) * scale)]);
    const seen = await pixelsOf(session.browser, png, points);
    assert.deepEqual(kColours.map(([what], i) => `${what}: ${seen[i]}`), kColours.map(([what, , , c]) => `${what}: ${c}`));
    await context.close();
  });
}

test('a narrow screen scrolls to every control', async () => {
  const { context, page } = await session.open({ viewport: { width: 360, height: 600 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const unreachable = await page.evaluate((names) => names.filter((name) => {
    const e = document.getElementById(name);
    e.scrollIntoView({ block: 'center', inline: 'center' });
    const r = e.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + Math.min(r.width / 2, 4), r.top + Math.min(r.height / 2, 4));
    return !(hit && (hit === e || e.contains(hit)));
  }), table.controls.map((c) => c.name));
  assert.deepEqual(unreachable, []);
  await context.close();
});

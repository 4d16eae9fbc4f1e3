// The page's window as laid out from the table: every control at its place
// and size in CSS pixels, the classic colours and bevels on screen at the
// scales 1, 1.5 and 2, and a narrow screen that scrolls to every control.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { table, useBrowser } from './harness.mjs';

const session = useBrowser();

// The table's position of a control in the window: its own plus its parents'.
function placeInWindow(c) {
  let left = c.left, top = c.top;
  for (let p = table.controls.find((x) => x.name === c.parent); p; p = table.controls.find((x) => x.name === p.parent)) {
    left += p.left;
    top += p.top;
  }
  return { left, top };
}

test('every control at its place and size', async () => {
  const { context, page } = await session.open();
  const boxes = await page.evaluate(() => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    const out = { Form1: [form.width, form.height] };
    for (const e of document.querySelectorAll('#Form1 [id]')) {
      const r = e.getBoundingClientRect();
      out[e.id] = [r.left - form.left, r.top - form.top, r.width, r.height];
    }
    return out;
  });
  assert.deepEqual(boxes.Form1, [table.window.width, table.window.height]);
  for (const c of table.controls) {
    const { left, top } = placeInWindow(c);
    const [x, y, w, h] = boxes[c.name];
    const sized = c.kind !== 'Label' || c.fixedSize;
    assert.deepEqual(sized ? [x, y, w, h] : [x, y], sized ? [left, top, c.width, c.height] : [left, top], c.name);
  }
  await context.close();
});

// Points of the window (CSS pixels) and the colour each must show.
const kColours = [
  ['window background', 250, 300, '#3a6ea5'],
  ['Opcje, an empty blue box', 590, 280, '#0000ff'],
  ['face of Panel1', 308, 200, '#d4d0c8'],
  ['Panel1 raised bevel, top', 400, 144, '#ffffff'],
  ['Panel1 raised bevel, bottom', 400, 416, '#808080'],
  ['Wynik', 400, 125, '#a6caf0'],
  ['Liczba 1 field', 600, 18, '#c0c0c0'],
  ['face of Podzielność', 240, 250, '#d4d0c8'],
  ['face of Pomnóż', 20, 44, '#d4d0c8'],
];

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

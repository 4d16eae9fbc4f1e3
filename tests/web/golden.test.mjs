// The golden tables of tests/data through the page's own core: the same
// WebAssembly module and the same wrapper the buttons use, the command row
// taken from the button's element.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { paths, unescape, useBrowser } from './harness.mjs';

const session = useBrowser();

function readTable(file) {
  const lines = readFileSync(file, 'utf8').split('\n');
  const separator = lines.find((l) => l.startsWith('#separator\t')).split('\t')[1];
  const rows = lines.filter((l) => l !== '' && !l.startsWith('#')).map((l) => l.split('\t').map(unescape));
  return { separator, rows };
}

for (const name of readdirSync(paths.data).filter((f) => /^commands_.*\.tsv$/.test(f))) {
  test(`golden table ${name} through the page's core`, async () => {
    const { separator, rows } = readTable(join(paths.data, name));
    assert.ok(rows.length > 0, `${name} has no rows`);
    const { context, page } = await session.open();
    const answers = await page.evaluate(async ({ rows, separator }) => {
      const { loadCore } = await import('./core.js');
      const core = await loadCore();
      return rows.map(([button, a, b, c]) => {
        const row = Number(document.getElementById(button).dataset.command);
        const { kind, text } = core.run(row, [a, b, c], separator);
        return `${kind}\t${text}`;
      });
    }, { rows, separator });
    const expected = rows.map((r) => `${r[4]}\t${r[5]}`);
    // Each line names its row, so a mismatch shows which command differs.
    const show = (r, answer) => `${r.slice(0, 4).join(' | ')} → ${answer}`;
    assert.deepEqual(rows.map((r, i) => show(r, answers[i])), rows.map((r, i) => show(r, expected[i])));
    await context.close();
  });
}

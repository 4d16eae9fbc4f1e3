// The golden tables of tests/data through the page's own core: the same
// WebAssembly module and the same wrapper the buttons use, the command row
// taken from the button's element.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { paths, unescape, useBrowser } from './harness.mjs';

const session = useBrowser();

// Rows of BUTTON, OP1, OP2, OP3, kind, text, each with the separator in
// force: a full stop until a line "#separator<TAB>C" sets it for the lines
// after it; other lines starting with # and empty lines are skipped.
function readTable(file) {
  let separator = '.';
  const rows = [];
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    if (line.startsWith('#separator\t')) separator = line.slice('#separator\t'.length);
    else if (line !== '' && !line.startsWith('#')) rows.push({ fields: line.split('\t').map(unescape), separator });
  }
  return rows;
}

for (const name of readdirSync(paths.data).filter((f) => /^commands_.*\.tsv$/.test(f))) {
  test(`golden table ${name} through the page's core`, async () => {
    const rows = readTable(join(paths.data, name));
    assert.ok(rows.length > 0, `${name} has no rows`);
    const { context, page } = await session.open();
    const answers = await page.evaluate(async (rows) => {
      const { loadCore } = await import('./core.js');
      const core = await loadCore();
      return rows.map(({ fields: [button, a, b, c], separator }) => {
        const row = Number(document.getElementById(button).dataset.command);
        const { kind, text } = core.run(row, [a, b, c], separator);
        return `${kind}\t${text}`;
      });
    }, rows);
    const expected = rows.map((r) => r.fields.slice(4).join('\t'));
    // Each line names its row, so a mismatch shows which command differs.
    const show = (r, answer) => `${r.separator} ${r.fields.slice(0, 4).join(' | ')} → ${answer}`;
    assert.deepEqual(rows.map((r, i) => show(r, answers[i])), rows.map((r, i) => show(r, expected[i])));
    await context.close();
  });
}

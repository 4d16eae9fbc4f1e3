// The golden tables of tests/data through the page's own cores: the same
// WebAssembly module and the same wrapper the buttons use, and the same C++
// compiled to plain JavaScript that the page falls back on; the command row
// taken from the button's element.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { paths, readGoldenTable, useBrowser } from './harness.mjs';

const session = useBrowser();

const tables = readdirSync(paths.data).filter((f) => /^commands_.*\.tsv$/.test(f));
for (const [engine, name] of ['wasm', 'js'].flatMap((e) => tables.map((t) => [e, t]))) {
  test(`golden table ${name} through the page's ${engine} core`, async () => {
    const rows = readGoldenTable(join(paths.data, name));
    assert.ok(rows.length > 0, `${name} has no rows`);
    const { context, page } = await session.open();
    const answers = await page.evaluate(async ([rows, engine]) => {
      const { loadCore } = await import('./core.js');
      const core = await loadCore({ engine });
      if (core.engine !== engine) throw new Error(`asked for the ${engine} core, got ${core.engine}`);
      return rows.map(({ fields: [button, a, b, c], separator }) => {
        const row = Number(document.getElementById(button).dataset.command);
        const { kind, text } = core.run(row, [a, b, c], separator);
        return `${kind}\t${text}`;
      });
    }, [rows, engine]);
    const expected = rows.map((r) => r.fields.slice(4).join('\t'));
    // Each line names its row, so a mismatch shows which command differs.
    const show = (r, answer) => `${r.separator} ${r.fields.slice(0, 4).join(' | ')} → ${answer}`;
    assert.deepEqual(rows.map((r, i) => show(r, answers[i])), rows.map((r, i) => show(r, expected[i])));
    await context.close();
  });
}

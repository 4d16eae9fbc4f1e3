// A seeded random corpus (tools/gen_corpus.py: the format's edges, long
// operands, texts that are no numbers) through the page's core, answered
// byte for byte as the host build's calc-eval answers, with each separator.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { calcEval, paths, unescape, useBrowser } from './harness.mjs';

const session = useBrowser();
const kLines = Number(process.env.KALKULATOR_WEB_CORPUS_LINES || 40000);

for (const [separator, seed] of [[',', 21], ['.', 22]]) {
  test(`${kLines} corpus lines with separator '${separator}' as the host's core answers them`, async () => {
    const lines = execFileSync('python3', [join(paths.root, 'tools/gen_corpus.py'), '--calc-eval', paths.calcEval, '--seed', String(seed), '--lines', String(kLines), '--sep', separator],
      { encoding: 'utf8', maxBuffer: 1 << 30 }).split('\n').filter((l) => l !== '');
    assert.equal(lines.length, kLines);
    const expected = calcEval(lines, separator).map(([kind, text]) => `${kind}\t${text}`);
    const { context, page } = await session.open();
    const answers = await page.evaluate(async ({ rows, separator }) => {
      const { loadCore } = await import('./core.js');
      const core = await loadCore();
      return rows.map(([button, ...texts]) => {
        const { kind, text } = core.run(Number(document.getElementById(button).dataset.command), texts, separator);
        return `${kind}\t${text}`;
      });
    }, { rows: lines.map((l) => l.split('\t').map(unescape)), separator });
    const differing = lines.map((l, i) => [l, answers[i], expected[i]]).filter(([, a, e]) => a !== e).slice(0, 10);
    assert.deepEqual(differing, []);
    await context.close();
  });
}

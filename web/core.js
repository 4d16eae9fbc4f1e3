// The calculator's core as the page uses it, over the WebAssembly module:
// run(row, [text1, text2, text3], separator) answers { kind: 'text', text }
// with the new result text, or { kind: 'error', text, shown } with the
// message of the error report, whole and as its box shows it (a long one
// cut). Texts pass as UTF-16 code units, unchanged both ways.
import createCore from './calc-core.js';

// String.fromCharCode takes its code units as arguments; this many at a time
// stays far below any engine's limit on arguments.
const kChunk = 8192;

function textAt(units, start, length) {
  let text = '';
  for (let i = 0; i < length; i += kChunk)
    text += String.fromCharCode.apply(null, units.subarray(start + i, start + Math.min(length, i + kChunk)));
  return text;
}

// The page compiles the module from its own copy while it is parsed
// (kalkulatorCompiled); elsewhere the module is fetched beside this file.
function instantiateFrom(compiled) {
  return (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)));
    return {};
  };
}

export async function loadCore() {
  const compiled = globalThis.kalkulatorCompiled;
  const m = await createCore(compiled ? { instantiateWasm: instantiateFrom(compiled) } : {});
  return {
    run(row, texts, separator) {
      const [a = '', b = '', c = ''] = texts;
      // The buffer comes first: asking for it may grow the memory.
      let at = m._kalkulator_operands(a.length, b.length, c.length, separator.length) >>> 1;
      const units = m.HEAPU16;
      for (const t of [a, b, c, separator]) for (let k = 0; k < t.length; ++k) units[at++] = t.charCodeAt(k);
      const status = m._kalkulator_run(row);
      if (status === 2) throw new RangeError(`no command row ${row}`);
      const text = textAt(m.HEAPU16, m._kalkulator_answer() >>> 1, m._kalkulator_answer_length());
      if (status === 0) return { kind: 'text', text };
      const shown = textAt(m.HEAPU16, m._kalkulator_shown() >>> 1, m._kalkulator_shown_length());
      return { kind: 'error', text, shown };
    },
  };
}

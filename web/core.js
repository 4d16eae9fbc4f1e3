// The calculator's core as the page uses it: run(row, [text1, text2, text3],
// separator) answers { kind: 'text', text } with the new result text, or
// { kind: 'error', text, shown } with the message of the error report, whole
// and as its box shows it (a long one cut). Texts pass as UTF-16 code units,
// unchanged both ways. The core is the WebAssembly module; where WebAssembly
// is missing (turned off, or an engine without it) or the module fails, the
// same C++ compiled to plain JavaScript, loaded from calc-core-js.js beside
// the page only then.
import createCore from './calc-core.js';

// String.fromCharCode takes its code units as arguments; this many at a time
// stays far below any engine's limit on arguments.
const kChunk = 8192;
export const kPlainScript = 'calc-core-js.js';

function textAt(units, start, length) {
  let text = '';
  for (let i = 0; i < length; i += kChunk)
    text += String.fromCharCode.apply(null, units.subarray(start + i, start + Math.min(length, i + kChunk)));
  return text;
}

// The page compiles the module from its own copy while it is parsed
// (kalkulatorCompiled); elsewhere the module is fetched beside this file.
// A module that does not compile or start rejects, rather than leaving the
// loader waiting for ever.
async function loadWebAssembly() {
  if (typeof WebAssembly !== 'object') throw new Error('this browser has no WebAssembly');
  const compiled = globalThis.kalkulatorCompiled;
  if (!compiled) return createCore({});
  let fail;
  const failed = new Promise((_, reject) => { fail = reject; });
  const instantiateWasm = (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance), fail);
    return {};
  };
  return Promise.race([createCore({ instantiateWasm }), failed]);
}

function loadPlainScript(src) {
  if (globalThis.createCoreJs) return Promise.resolve(globalThis.createCoreJs);
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = new URL(src, import.meta.url).href;
    script.onload = () => (globalThis.createCoreJs ? resolve(globalThis.createCoreJs)
      : reject(new Error(`${src} defines no core`)));
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.head.append(script);
  });
}

function wrap(m, engine) {
  return {
    engine,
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

// engine: 'wasm' or 'js' for that core only; by default the WebAssembly one
// with the plain JavaScript one behind it. Rejects when no core starts.
export async function loadCore({ engine } = {}) {
  if (engine !== 'js') {
    try {
      return wrap(await loadWebAssembly(), 'wasm');
    } catch (error) {
      if (engine === 'wasm') throw error;
      console.warn('Kalkulator: the WebAssembly core did not start, using the JavaScript one:', error);
    }
  }
  const createCoreJs = await loadPlainScript(kPlainScript);
  return wrap(await createCoreJs({}), 'js');
}

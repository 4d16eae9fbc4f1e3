// The calculator's core as the page uses it: run(row, [text1, text2, text3],
// separator) answers { kind: 'text', text } with the new result text, or
// { kind: 'error', text, shown } with the message of the error report, whole
// and as its box shows it (a long one cut). Texts pass as UTF-16 code units,
// unchanged both ways. The core is the WebAssembly module; where WebAssembly
// is missing (turned off, or an engine without it) or the module fails, the
// same C++ compiled to plain JavaScript, loaded from calc-core-js.js beside
// the page only then.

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

// What the standalone module imports: a notice that the memory grew (the
// views are made afresh on each use anyway) and the exit of an abort.
const kImports = {
  env: { emscripten_notify_memory_growth() {} },
  wasi_snapshot_preview1: {
    proc_exit(code) { throw new WebAssembly.RuntimeError(`the core stopped (exit ${code})`); },
  },
};

// The page compiles the module from its own copy while it is parsed
// (kalkulatorCompiled). A module that does not compile or start rejects.
async function loadWebAssembly() {
  if (typeof WebAssembly !== 'object') throw new Error('this browser has no WebAssembly');
  if (!globalThis.kalkulatorCompiled) throw new Error('the page holds no WebAssembly core');
  const module = await globalThis.kalkulatorCompiled;
  // Made at once where the engine allows (the module is small, and its code
  // is compiled on first use): a click that comes as soon as the document is
  // parsed finds the core ready, with no round through the task queue.
  let instance;
  try {
    instance = new WebAssembly.Instance(module, kImports);
  } catch {
    instance = await WebAssembly.instantiate(module, kImports);
  }
  const x = instance.exports;
  x._initialize();
  return callsOf((name) => x[name], () => new Uint16Array(x.memory.buffer));
}

// The core's calls by the names core_module.cpp exports them under, which
// the core compiled to JavaScript prefixes with "_"; units() views its
// memory as UTF-16 code units.
function callsOf(exported, units) {
  const call = (name) => exported(`kalkulator_${name}`);
  return {
    operands: call('operands'), run: call('run'),
    answer: call('answer'), answerLength: call('answer_length'),
    shown: call('shown'), shownLength: call('shown_length'),
    units,
  };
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

function wrap(core, engine) {
  return {
    engine,
    run(row, texts, separator) {
      const [a = '', b = '', c = ''] = texts;
      // The buffer comes first: asking for it may grow the memory.
      let at = core.operands(a.length, b.length, c.length, separator.length) >>> 1;
      const units = core.units();
      for (const t of [a, b, c, separator]) for (let k = 0; k < t.length; ++k) units[at++] = t.charCodeAt(k);
      const status = core.run(row);
      if (status === 2) throw new RangeError(`no command row ${row}`);
      const text = textAt(core.units(), core.answer() >>> 1, core.answerLength());
      if (status === 0) return { kind: 'text', text };
      const shown = textAt(core.units(), core.shown() >>> 1, core.shownLength());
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
  const m = await createCoreJs({});
  return wrap(callsOf((name) => m[`_${name}`], () => m.HEAPU16), 'js');
}

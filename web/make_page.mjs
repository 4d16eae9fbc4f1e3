// Builds the page from the exported control table: node make_page.mjs
// CONTROLS.json OUT_DIR. tools/build-web.sh puts the scripts, fonts, icons
// and the core into OUT_DIR first; this writes Kalkulator.html (markup and
// style laid out from the rows, with the fonts, the script and the core's
// WebAssembly taken inside), the web app manifest, the service worker with
// the list of the files the page uses, and beside each text file its
// compressed forms (.br, .gz) for servers that send those.
import { readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';

const [controlsFile, outDir] = process.argv.slice(2);
const table = JSON.parse(readFileSync(controlsFile, 'utf8'));
const { window: form, controls, title, fileName, classicColours: colour } = table;
// The classic 3D edges around the face colour and the title bar of the
// report, which the table does not name.
const edge = { light: '#FFFFFF', shadow: '#808080', darkShadow: '#404040', activeCaption: '#0A246A' };

// The designed faces and the Liberation files that stand in for them; the
// page registers each substitute under the designed family name.
const faces = [
  { family: 'MS Sans Serif', file: 'fonts/sans.woff2', weight: 'normal' },
  { family: 'MS Serif', file: 'fonts/serif.woff2', weight: 'normal' },
  { family: 'Courier', file: 'fonts/mono-bold.woff2', weight: 'bold' },
];

// The page is written in ASCII alone: the browser then holds the document,
// its data blocks and its script in one-byte strings, which it reads faster
// (the first answer about 0.6 ms sooner, of the 5-6 ms it takes beyond a
// plain page). The markup names every other character by reference, the
// script by \u escapes (see asciiScript).
const escapeHtml = (s) =>
  s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;')
    .replace(/[^\0-\x7f]/gu, (c) => `&#${c.codePointAt(0)};`);

function fontStyle(font) {
  if (!font) return '';
  return `font:${font.bold ? 'bold ' : ''}${font.pixelSize}px '${font.family}';` +
    (font.colour ? `color:${font.colour};` : '');
}

// Children of a parent in document order, which is the Tab order: the
// controls that take the focus in the focus order the table gives, each
// label just before the field it names, everything else after, in row order.
// Stacking keeps the row order through z-index.
const byName = new Map(controls.map((c) => [c.name, c]));
function childrenOf(parent) {
  const rows = controls.filter((c) => c.parent === parent);
  const focusable = table.focusOrder[parent].map((name) => byName.get(name));
  const labelFor = new Map(rows.filter((c) => c.buddy).map((c) => [c.buddy, c]));
  const ordered = [];
  for (const c of focusable) {
    if (labelFor.has(c.name)) ordered.push(labelFor.get(c.name));
    ordered.push(c);
  }
  for (const c of rows) if (!ordered.includes(c)) ordered.push(c);
  return ordered;
}

function accessibleAttributes(c) {
  let a = '';
  if (c.accessibleName) a += ` aria-label="${escapeHtml(c.accessibleName)}"`;
  if (c.description) a += ` aria-description="${escapeHtml(c.description)}"`;
  return a;
}

function element(c) {
  const z = controls.indexOf(c) + 1;
  const sized = c.kind !== 'Label' || c.fixedSize;
  let style = `left:${c.left}px;top:${c.top}px;z-index:${z};`;
  if (sized) style += `width:${c.width}px;height:${c.height}px;`;
  if (c.colour) style += `background-color:${c.colour};`;
  style += fontStyle(c.font);
  const classes = [c.kind.toLowerCase()];
  if (c.wordWrap) classes.push('wrap');
  // Takes the focus: the arrow keys move among such siblings in document
  // order, which is their focus order.
  const tab = c.tab >= 0 ? ` data-tab="${c.tab}"` : '';
  const common = `id="${c.name}" class="${classes.join(' ')}" style="${style}"${tab}`;
  const caption = escapeHtml(c.caption);
  switch (c.kind) {
    case 'Label':
      return `<label ${common}${c.buddy ? ` for="${c.buddy}"` : ''}${accessibleAttributes(c)}>${caption}</label>`;
    case 'Button':
      return `<button type="button" ${common} data-command="${c.command}"` +
        `${c.tab === 0 && c.parent === '' ? ' autofocus' : ''}${accessibleAttributes(c)}>` +
        `<span>${caption}</span></button>`;
    case 'SpeedButton':
      return `<button type="button" tabindex="-1" ${common} data-command="${c.command}"` +
        `${accessibleAttributes(c)}><span>${caption}</span></button>`;
    case 'Edit':
      return `<input type="text" ${common} spellcheck="false" autocomplete="off"` +
        `${c.readOnly ? ' readonly' : ''}${accessibleAttributes(c)}>`;
    case 'Panel':
    case 'GroupBox': {
      const inner = childrenOf(c.name).map(element).join('');
      const captionPart = c.kind === 'Panel'
        ? (caption ? `<span class="panel-caption" aria-hidden="true">${caption}</span>` : '')
        : `<span class="groupbox-frame"></span>` +
          `<span class="groupbox-caption" aria-hidden="true">${caption}</span>`;
      return `<div role="group" tabindex="-1" ${common}` +
        `${accessibleAttributes(c)}>${captionPart}${inner}</div>`;
    }
  }
  throw new Error(`unknown kind ${c.kind} of ${c.name}`);
}

const markup = childrenOf('').map(element).join('\n');

// The faces and the core's WebAssembly travel inside the page, in base64, as
// data blocks that no script engine has to parse: a string literal of that
// size costs more to read than the markup around it.
const dataBlock = (id, type, bytes) => `<script type="${type}" id="${id}">${bytes.toString('base64')}</script>`;
const fontBlocks = faces.map((f, i) => {
  const block = dataBlock(`font-${i}`, 'font/woff2', readFileSync(join(outDir, f.file)));
  rmSync(join(outDir, f.file));
  return block;
}).join('\n');
// Made from their bytes once the document is parsed, before anything is laid
// out: the first layout then needs no search among the system's fonts, and
// the first frame already shows the text; an early click has its answer first.
const fontFaces = faces.map((f, i) =>
  `document.fonts.add(new FontFace(${JSON.stringify(f.family)}, bytesOf('font-${i}'), { weight: '${f.weight}' }));`,
).join('\n');

// Shown above the window where neither form of the core starts, and where
// no script runs at all (JavaScript turned off, or a server's
// Content-Security-Policy that forbids inline scripts): the markup shows it,
// and a rule hides it once the head's script has marked the page as scripted.
const kCoreFailure = 'Kalkulator nie może liczyć: ta przeglądarka nie uruchomiła jego modułu obliczeń ' +
  '(ani WebAssembly, ani JavaScript). Odśwież stronę; jeśli to nie pomoże, otwórz ją w innej przeglądarce.';

const css = `html{background:${form.colour}}
body{margin:0}
#Form1{position:relative;margin:0 auto;width:${form.width}px;height:${form.height}px;
 background:${form.colour};${fontStyle(form.font)}line-height:13px;overflow:hidden}
#Form1 *{box-sizing:border-box}
.label,.button,.speedbutton,.edit,.panel,.groupbox{position:absolute;margin:0}
.label{white-space:nowrap;overflow:hidden;cursor:default}
.label.wrap{white-space:normal}
button,input{font:inherit;color:inherit}
.button,.speedbutton{padding:0 2px;border:0;background:${colour.clBtnFace};color:${colour.clWindowText};
 box-shadow:inset -1px -1px ${edge.darkShadow},inset 1px 1px ${edge.light},inset -2px -2px ${edge.shadow},inset 2px 2px ${colour.clBtnFace}}
.button span,.speedbutton span{display:block;white-space:nowrap;overflow:hidden}
.button.wrap span{white-space:normal;width:min-content;margin:0 auto;line-height:1.1}
.button:active,.speedbutton:active{padding:1px 1px 0 3px;
 box-shadow:inset 1px 1px ${edge.darkShadow},inset -1px -1px ${edge.light},inset 2px 2px ${edge.shadow},inset -2px -2px ${colour.clBtnFace}}
.button:focus{outline:1px dotted ${colour.clWindowText};outline-offset:-5px;
 box-shadow:inset 0 0 0 1px ${colour.clWindowText},inset -2px -2px ${edge.darkShadow},inset 2px 2px ${edge.light},inset -3px -3px ${edge.shadow}}
.speedbutton:focus{outline:none}
.edit{border:0;padding:0 3px;
 box-shadow:inset 1px 1px ${edge.shadow},inset -1px -1px ${edge.light},inset 2px 2px ${edge.darkShadow},inset -2px -2px ${colour.clBtnFace}}
.edit:focus{outline:none}
.edit:focus-visible{outline:1px dotted ${colour.clWindowText};outline-offset:-3px}
.panel{box-shadow:inset 1px 1px ${edge.light},inset -1px -1px ${edge.shadow};outline:none}
.panel:focus{outline:1px dotted ${colour.clWindowText};outline-offset:-3px}
.panel-caption{position:absolute;inset:0;display:flex;align-items:center;justify-content:center;white-space:nowrap}
.groupbox{outline:none}
.groupbox:focus .groupbox-caption{outline:1px dotted ${colour.clWindowText}}
.groupbox-frame{position:absolute;left:0;top:6px;right:1px;bottom:1px;border:1px solid ${edge.shadow};
 box-shadow:inset 1px 1px ${edge.light},1px 1px ${edge.light}}
.groupbox-caption{position:absolute;left:8px;top:0;padding:0 2px;background:inherit;white-space:nowrap}
.core-failure{box-sizing:border-box;width:${form.width}px;max-width:100%;margin:0 auto 8px;padding:8px 12px;
 background:#FFFFE1;color:#000000;border:2px solid #C00000;font:14px/1.4 sans-serif}
.scripted .core-failure:not(.failed){display:none}
.announce{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}
dialog{padding:0;border:0;background:${colour.clBtnFace};color:${colour.clWindowText};${fontStyle(form.font)}line-height:13px;
 min-width:200px;max-width:min(560px,calc(100vw - 16px));
 box-shadow:inset -1px -1px ${edge.darkShadow},inset 1px 1px ${colour.clBtnFace},inset -2px -2px ${edge.shadow},inset 2px 2px ${edge.light}}
dialog::backdrop{background:transparent}
.dialog-caption{margin:3px 3px 0;padding:2px 4px;height:18px;font-weight:bold;color:${edge.light};white-space:pre;
 overflow:hidden;background:linear-gradient(to right,${edge.activeCaption},${colour.clGradientActiveCaption})}
.dialog-body{display:flex;gap:12px;align-items:flex-start;padding:12px 16px 8px}
.dialog-body svg{flex:none}
#report-text{margin:0;padding-top:9px;white-space:pre-wrap;overflow-wrap:anywhere;
 max-height:calc(100vh - 140px);overflow:auto;user-select:text}
.dialog-buttons{display:flex;justify-content:center;padding:4px 0 12px}
#report-ok{position:static;width:75px;height:23px}
/* A forced-colours (high-contrast) scheme drops the 3D edges, which are
   shadows: plain borders in the scheme's colours keep every outline. */
@media (forced-colors:active){
 .button,.speedbutton{border:1px solid ButtonText;padding:0 1px}
 .edit{border:1px solid FieldText;padding:0 2px}
 .panel,dialog{border:1px solid CanvasText}
 .button:focus{outline:2px solid Highlight;outline-offset:-4px}
}
`;

// One inline module, so that a click needs no script request: the core's
// loader and the page's behaviour, joined where one imports the other.
// core.js stays beside the page for its tests, which load the core through it
// with the page's own module; calc-core-js.js, the core compiled to plain
// JavaScript, is loaded only where WebAssembly fails.
function joined(file, importLine) {
  const text = readFileSync(join(outDir, file), 'utf8');
  if (importLine === null) return text;
  if (!text.includes(importLine)) throw new Error(`${file} no longer has the line ${importLine}`);
  return text.replace(importLine, '');
}
// The decimal separator of every language ICU knows, and of each region
// where it differs from its language's, as this machine's ICU writes them;
// the page starts from it. Languages with a full stop and no region
// otherwise are left out: the full stop is what the page takes for them.
function separatorTable() {
  const of = (tag) => new Intl.NumberFormat(tag).formatToParts(1.5).find((p) => p.type === 'decimal')?.value ?? '.';
  const az = [...'abcdefghijklmnopqrstuvwxyz'];
  const two = az.flatMap((a) => az.map((b) => a + b));
  const three = two.flatMap((ab) => az.map((c) => ab + c));
  const languages = [...new Set(Intl.NumberFormat.supportedLocalesOf([...two, ...three])
    .map((t) => new Intl.Locale(t).language))].sort();
  const names = new Intl.DisplayNames('en', { type: 'region', fallback: 'none' });
  const regions = [...two.map((r) => r.toUpperCase()), '001', '150', '419'].filter((r) => {
    try { return names.of(r) !== undefined; } catch { return false; }
  });
  const table = {};
  for (const language of languages) {
    const own = of(language);
    if (own !== '.') table[language] = own;
    for (const region of regions) {
      const regional = of(`${language}-${region}`);
      if (regional !== own) table[`${language}-${region}`] = regional;
    }
  }
  return table;
}
const behaviour = joined('kalkulator.js', "import { loadCore } from './core.js';");
const kTableLine = 'const kSeparators = {};';
if (!behaviour.includes(kTableLine)) throw new Error(`kalkulator.js no longer has the line ${kTableLine}`);
const script = [
  joined('core.js', null),
  behaviour.replace(kTableLine, `const kSeparators = ${JSON.stringify(separatorTable())};`),
].join('\n');
if (/<\/script/i.test(script)) throw new Error('the script cannot be inlined');
// Each UTF-16 unit outside ASCII as \uXXXX, which stands for the same unit in
// a string, template or regular expression and changes no comment's sense; a
// backslash right before such a unit would change its meaning.
function asciiScript(text) {
  if (/\\[^\0-\x7f]/.test(text)) throw new Error('the script escapes a character outside ASCII');
  return text.replace(/[^\0-\x7f]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
}
rmSync(join(outDir, 'kalkulator.js'));

const wasmBlock = dataBlock('core-wasm', 'application/wasm', readFileSync(join(outDir, 'calc-core.wasm')));
rmSync(join(outDir, 'calc-core.wasm'));

// The worker tells the page from another answer at the same address by it.
const pageMark = `<meta name="application-name" content="${escapeHtml(title)}">`;
const html = `<!doctype html>
<html lang="pl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(form.caption)}</title>
${pageMark}
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/kalkulator-32.png" sizes="32x32" type="image/png">
<link rel="icon" href="icons/kalkulator.svg" type="image/svg+xml">
${wasmBlock}
${fontBlocks}
<script>
{
document.documentElement.classList.add('scripted');
const bytesOf = (id) => {
  const text = document.getElementById(id).textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
};
document.addEventListener('DOMContentLoaded', () => {
${fontFaces}
}, { once: true });
// The core is compiled from the page's own copy: the page then works from a
// file as well, and a click needs no request. At once where the engine
// allows it (the module is small and its functions are compiled on first
// use), so that a click as soon as the document is parsed finds it ready;
// else in the background. Without WebAssembly, or when this copy fails, the
// page's script falls back on the core compiled to JavaScript.
if (typeof WebAssembly == 'object') {
  window.kalkulatorCompiled = new Promise((compiled) => compiled(new WebAssembly.Module(bytesOf('core-wasm'))))
    .catch(() => WebAssembly.compile(bytesOf('core-wasm')));
  // Handled where it is used; this keeps a failure out of the console's errors.
  window.kalkulatorCompiled.catch(() => {});
}
}
</script>
<style>
${css}</style>
</head>
<body>
<div id="core-failure" class="core-failure" role="alert" data-text="${escapeHtml(kCoreFailure)}">${escapeHtml(kCoreFailure)}</div>
<main id="Form1" aria-label="${escapeHtml(form.caption)}" aria-busy="true">
${markup}
</main>
<div id="announce" class="announce" role="status" aria-live="polite"></div>
<dialog id="report" role="alertdialog" aria-modal="true" aria-labelledby="report-caption" aria-describedby="report-text">
<div id="report-caption" class="dialog-caption">${escapeHtml(title)}</div>
<div class="dialog-body">
<svg width="32" height="32" viewBox="0 0 32 32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#E01010" stroke="#700" stroke-width="1"/><path d="M10.5 10.5l11 11m0-11l-11 11" stroke="#fff" stroke-width="3.2" stroke-linecap="round"/></svg>
<p id="report-text"></p>
</div>
<div class="dialog-buttons"><button type="button" id="report-ok" class="button"><span>OK</span></button></div>
</dialog>
<script type="module">
${asciiScript(script)}</script>
</body>
</html>
`;
const outside = html.match(/[^\0-\x7f]/u);
if (outside) throw new Error(`the page holds ${JSON.stringify(outside[0])} at ${outside.index}, outside ASCII`);
writeFileSync(join(outDir, fileName), html);

const manifest = {
  name: title,
  short_name: title,
  lang: 'pl',
  start_url: fileName,
  scope: './',
  display: 'standalone',
  background_color: form.colour,
  theme_color: form.colour,
  icons: [
    { src: 'icons/kalkulator.svg', sizes: 'any', type: 'image/svg+xml' },
    { src: 'icons/kalkulator-256.png', sizes: '256x256', type: 'image/png' },
    { src: 'icons/kalkulator-512.png', sizes: '512x512', type: 'image/png' },
  ],
};
writeFileSync(join(outDir, 'manifest.webmanifest'), JSON.stringify(manifest, null, 1) + '\n');

// The service worker keeps what the page uses: the page itself, the
// manifest and the icons from the start, the JavaScript core once it was
// needed. Its cache is named after the contents of every file, so a new build
// replaces the old copy.
function filesUnder(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}
const kept = ['manifest.webmanifest', ...manifest.icons.map((i) => i.src),
  ...[...html.matchAll(/<link rel="icon" href="([^"]+)"/g)].map((m) => m[1])];
const used = [...new Set(kept)].sort();
const onDemand = ['calc-core-js.js'];
const files = filesUnder(outDir).map((p) => relative(outDir, p)).filter((p) => p !== 'sw.js').sort();
for (const f of [...used, ...onDemand])
  if (!files.includes(f)) throw new Error(`the page uses ${f}, which the build did not make`);
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(readFileSync(join(outDir, f)));
const worker = readFileSync(new URL('sw.js', import.meta.url), 'utf8')
  .replace('"@PAGE@"', JSON.stringify(fileName))
  .replace('"@FILES@"', JSON.stringify(used))
  .replace('"@ON_DEMAND@"', JSON.stringify(onDemand))
  .replace('"@MARK@"', JSON.stringify(pageMark))
  .replace('@VERSION@', hash.digest('hex').slice(0, 16));
writeFileSync(join(outDir, 'sw.js'), worker);

// Compressed siblings of the text files, for a server that sends them with
// Content-Encoding (web/serve.mjs does); fonts and images are compressed
// already.
for (const f of [...files, 'sw.js'].filter((p) => /\.(html|js|webmanifest|svg|txt|json)$/.test(p))) {
  const data = readFileSync(join(outDir, f));
  writeFileSync(join(outDir, `${f}.gz`), gzipSync(data, { level: 9 }));
  writeFileSync(join(outDir, `${f}.br`), brotliCompressSync(data, {
    params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11, [zlibConstants.BROTLI_PARAM_SIZE_HINT]: data.length },
  }));
}

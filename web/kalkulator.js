// The page's behaviour over the markup laid out from the control table: each
// button runs its command row in the core and writes the answer into Wynik,
// or shows an escaping error in the modal report; the keyboard rules of the
// desktop window; the decimal separator of the browser's language.
import { loadCore } from './core.js';

const $ = (id) => document.getElementById(id);
const form = $('Form1');
const core = loadCore();
// Clicks before the core has loaded wait for it; until then the window is
// busy. Where no core starts, the window says so instead of staying dead.
// The window stops being busy after the first frame, when the focus is on
// its first control.
core.then((c) => { form.dataset.core = c.engine; }, showCoreFailure)
  .finally(() => requestAnimationFrame(() => form.removeAttribute('aria-busy')));

function showCoreFailure(error) {
  if (error) console.error('Kalkulator: no core started:', error);
  const notice = $('core-failure');
  const text = notice.dataset.text;
  notice.classList.add('failed');
  // Said again on every click, so that no button is silently dead.
  notice.textContent = '';
  requestAnimationFrame(() => { notice.textContent = text; });
}
const wynik = $('Wynik');
const announce = $('announce');
const report = $('report');
const operands = ['Skladnik1', 'Skladnik2', 'Skladnik3'].map($);

// The separator of the browser's language, read again when it changes. The
// browser's number formats are the authority, but their first use loads ICU's
// data (some 20 ms), so the page starts from a table of every language and
// region written by the build from ICU's data, and asks the browser once it
// is idle, or right after a click that came sooner. The browser's ICU may
// differ from the build's for a few languages: such a click's answer is then
// made again with the browser's separator.
const kSeparators = {};
function separatorOf(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return part ? part.value : '.';
}
// Whether every character of `text` lies between `first` and `last`.
const allWithin = (text, first, last) => [...text].every((c) => c >= first && c <= last);
// The region is the first subtag of two letters or three digits. Plain
// string work: the first use of a regular expression compiles it, which
// costs more than the whole lookup, on the way to the first answer.
function tabledSeparator(language) {
  const [lang, ...rest] = language.toLowerCase().replaceAll('_', '-').split('-');
  const region = rest.find((p) =>
    (p.length === 2 && allWithin(p, 'a', 'z')) || (p.length === 3 && allWithin(p, '0', '9')));
  const regional = region && kSeparators[`${lang}-${region.toUpperCase()}`];
  return regional || kSeparators[lang] || '.';
}
let separator = tabledSeparator(navigator.language);
let separatorAsked = false;
// Whether the browser's separator differs from the one in use.
function askSeparator() {
  const before = separator;
  separatorAsked = true;
  separator = separatorOf(navigator.language);
  return separator !== before;
}
addEventListener('languagechange', askSeparator);
(window.requestIdleCallback || setTimeout)(() => { if (!separatorAsked) askSeparator(); }, { timeout: 1000 });

let focusBeforeReport = null;
let wholeReport = '';

// A long report is shown cut, as in the desktop boxes; copying in the box
// (Ctrl+C, with a selection or without) gives the whole report.
function showReport(message, shown) {
  // The window comes back to the screen reader when the box closes, and an
  // answer still in the live region would then be read as if it were new.
  clearAnnouncement();
  focusBeforeReport = document.activeElement;
  wholeReport = message;
  $('report-text').textContent = shown;
  report.showModal();
  $('report-ok').focus();
}

report.addEventListener('copy', (e) => {
  e.clipboardData.setData('text/plain', wholeReport);
  e.preventDefault();
});
report.addEventListener('keydown', (e) => {
  // Without a selection the browser copies nothing and fires no copy event.
  if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'c' || e.key === 'C' || e.key === 'Insert') &&
      document.getSelection().isCollapsed) {
    e.preventDefault();
    navigator.clipboard?.writeText(wholeReport).catch(() => {});
  }
});

report.addEventListener('close', () => {
  wholeReport = '';
  if (focusBeforeReport && focusBeforeReport.isConnected) focusBeforeReport.focus();
  focusBeforeReport = null;
});
$('report-ok').addEventListener('click', () => report.close());
// OK is the box's only stop: Tab must not leave it for the browser's own
// controls, which a modal dialog otherwise lets the focus reach.
report.addEventListener('keydown', (e) => {
  if (e.key === 'Tab') {
    e.preventDefault();
    $('report-ok').focus();
  }
});
// A click beside the box, on the inert window, or on the box's frame leaves
// the focus on OK; the message itself stays selectable.
report.addEventListener('mousedown', (e) => {
  if (!e.target.closest('#report-ok, #report-text')) e.preventDefault();
});

// Each click reads the fields as they are at that moment.
let answers = 0;
async function runCommand(row) {
  const texts = operands.map((f) => f.value);
  let ready;
  try {
    ready = await core;
  } catch {
    showCoreFailure();
    return;
  }
  let answer = ready.run(row, texts, separator);
  // A report is never shown on the table's word alone.
  if (answer.kind === 'error' && !separatorAsked && askSeparator()) answer = ready.run(row, texts, separator);
  show(answer);
  if (separatorAsked) return;
  // Asked after the frame that shows the answer; it is made again only
  // while it is still the latest.
  const latest = ++answers;
  requestAnimationFrame(() => setTimeout(() => {
    if (!separatorAsked && askSeparator() && latest === answers) show(ready.run(row, texts, separator));
  }));
}

function show({ kind, text, shown }) {
  ++answers;
  if (kind === 'error') {
    showReport(text, shown);
    return;
  }
  wynik.value = text;
  announceAnswer(text);
}

// A screen reader speaks what is added to the live region, and Orca skips
// an addition that repeats the one before: the region is emptied now and
// filled a rendering later, with the latest answer only, and the same
// answer twice in a row is set apart by a no-break space, which is not read.
let announcing = 0;
let lastAnnouncement = '';
// Empties the region, and drops an answer still on its way there.
function clearAnnouncement() {
  announce.textContent = '';
  return ++announcing;
}
function announceAnswer(text) {
  const turn = clearAnnouncement();
  requestAnimationFrame(() => setTimeout(() => {
    if (turn !== announcing) return;
    lastAnnouncement = text === lastAnnouncement ? `${text}\u00a0` : text;
    announce.textContent = lastAnnouncement;
  }));
}

for (const button of document.querySelectorAll('#Form1 [data-command]')) {
  button.addEventListener('click', () => runCommand(Number(button.dataset.command)));
}

// The mouse gives the focus to push buttons and fields only (and a label to
// its field): speed buttons never take it, panels and group boxes only from
// the arrow keys, and the window's background leaves it where it is.
form.addEventListener('mousedown', (e) => {
  if (!e.target.closest('.button, .edit, label')) e.preventDefault();
});

// The siblings of a control that can hold the focus, in their focus order:
// the page is written in the focus order of the control table.
function focusableSiblings(control) {
  return [...control.parentElement.children].filter((c) => c.dataset.tab !== undefined && !c.disabled);
}

const kArrows = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
const modified = (e) => e.shiftKey || e.ctrlKey || e.altKey || e.metaKey;

form.addEventListener('keydown', (e) => {
  const control = e.target;
  const isButton = control.classList.contains('button');
  const takesArrows = isButton || control.classList.contains('panel') || control.classList.contains('groupbox');
  if (e.key === 'Tab' && !(e.ctrlKey || e.altKey || e.metaKey)) {
    // The focus order wraps round at both ends, as in the window.
    const stops = [...document.querySelectorAll('#Form1 .button, #Form1 .edit')];
    const edge = e.shiftKey ? stops[0] : stops[stops.length - 1];
    if (control === edge) {
      e.preventDefault();
      (e.shiftKey ? stops[stops.length - 1] : stops[0]).focus();
    }
  } else if (e.key === 'Enter' && isButton) {
    // Plain Enter clicks the focused button; with Shift, Ctrl or Alt nothing.
    e.preventDefault();
    if (!(e.shiftKey || e.ctrlKey || e.altKey)) control.click();
  } else if (e.key in kArrows && takesArrows && !modified(e)) {
    e.preventDefault();
    const siblings = focusableSiblings(control);
    const at = siblings.indexOf(control);
    if (at < 0) return;
    siblings[(at + kArrows[e.key] + siblings.length) % siblings.length].focus();
  }
});

// The focus starts on the first control in the focus order: autofocus does
// it before the first paint; only where it did not, the script does, then,
// rather than lay the page out ahead of time.
const first = document.querySelector('#Form1 [autofocus]');
requestAnimationFrame(() => {
  if (first && document.activeElement === document.body) first.focus();
});

// The worker is registered once the page has loaded and shown its first
// frame, out of that frame's way.
if ('serviceWorker' in navigator) {
  const register = () => requestAnimationFrame(() => setTimeout(() => {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }));
  if (document.readyState === 'complete') register();
  else addEventListener('load', register, { once: true });
}

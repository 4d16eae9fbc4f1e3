// The page's behaviour over the markup laid out from the control table: each
// button runs its command row in the core and writes the answer into Wynik,
// or shows an escaping error in the modal report; the keyboard rules of the
// desktop window; the decimal separator of the browser's language.
import { loadCore } from './core.js';

const $ = (id) => document.getElementById(id);
const core = loadCore();
// Clicks before the core has loaded wait for it; until then the window is busy.
core.then(() => $('Form1').removeAttribute('aria-busy'));
const wynik = $('Wynik');
const announce = $('announce');
const report = $('report');
const operands = ['Skladnik1', 'Skladnik2', 'Skladnik3'].map($);

// The separator of the browser's language, read again when it changes.
function separatorOf(language) {
  const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return part ? part.value : '.';
}
let separator = separatorOf(navigator.language);
addEventListener('languagechange', () => { separator = separatorOf(navigator.language); });

let focusBeforeReport = null;
let wholeReport = '';

// A long report is shown cut, as in the desktop boxes; copying in the box
// (Ctrl+C, with a selection or without) gives the whole report.
function showReport(message, shown) {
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
async function runCommand(row) {
  const texts = operands.map((f) => f.value);
  const { kind, text, shown } = (await core).run(row, texts, separator);
  if (kind === 'error') {
    showReport(text, shown);
    return;
  }
  wynik.value = text;
  // Announced even when the text is the same as before.
  announce.textContent = '';
  announce.textContent = text;
}

for (const button of document.querySelectorAll('#Form1 [data-command]')) {
  button.addEventListener('click', () => runCommand(Number(button.dataset.command)));
}

// The mouse gives the focus to push buttons and fields only (and a label to
// its field): speed buttons never take it, panels and group boxes only from
// the arrow keys, and the window's background leaves it where it is.
$('Form1').addEventListener('mousedown', (e) => {
  if (!e.target.closest('.button, .edit, label')) e.preventDefault();
});

// The siblings of a control that can hold the focus, in their focus order:
// the page is written in the focus order of the control table.
function focusableSiblings(control) {
  return [...control.parentElement.children].filter((c) => c.dataset.tab !== undefined && !c.disabled);
}

const kArrows = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };
const modified = (e) => e.shiftKey || e.ctrlKey || e.altKey || e.metaKey;

$('Form1').addEventListener('keydown', (e) => {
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

// The focus starts on the first control in the focus order.
const first = document.querySelector('#Form1 [autofocus]');
if (first && document.activeElement === document.body) first.focus();

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

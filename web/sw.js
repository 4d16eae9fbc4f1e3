// Keeps the page usable without a network, never at the cost of showing an old
// build: every file is asked of the server first (an unchanged one costs its
// 304), and the cache answers only when the network or the server fails or
// keeps the visitor waiting. Asked, not taken from the browser's HTTP cache: a
// server that sends no Cache-Control (most static servers' default) lets the
// browser keep a page for days on a guess from its Last-Modified. The page, the
// manifest and the icons are kept from the first visit on, the JavaScript core
// once the page needed it; nothing else. The build fills in the names and names
// the cache after the contents of every file.
const CACHE = 'kalkulator-@VERSION@';
const PAGE = "@PAGE@";
const FILES = "@FILES@";
const ON_DEMAND = "@ON_DEMAND@";
// A line only the page holds.
const MARK = "@MARK@";

const scope = () => self.registration.scope;
// A request that the server answers, not the browser's HTTP cache.
const asking = (url) => new Request(url, { cache: 'no-cache' });
const pageUrl = () => new URL(PAGE, scope()).href;
const kept = () => new Set([...FILES, ...ON_DEMAND].map((f) => new URL(f, scope()).href));

// The page answers for the scope's root as well ("/" on the server) and
// whatever the query.
function keyOf(url) {
  const u = new URL(url);
  u.search = '';
  u.hash = '';
  return u.href === scope() || u.href === pageUrl() ? pageUrl() : u.href;
}

// Whether an answer for the page's key is the page: at the page's own
// address it is; at the scope's root only where the server shows the page
// there, not a directory listing or an index page of its own.
async function isPage(url, response) {
  if (new URL(url).pathname === new URL(pageUrl()).pathname) return true;
  return (await response.clone().text()).includes(MARK);
}

// The first visit loaded the page before this worker existed: it is
// revalidated from the browser's cache under the address it was opened at,
// not downloaded again. So is a file kept on demand that the browser's cache
// holds: a browser without WebAssembly loaded the JavaScript core before
// this worker could see it, and needs it offline from the first visit on.
async function fillCache() {
  const cache = await caches.open(CACHE);
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const opened = windows.map((w) => w.url.split('#')[0]).find((u) => keyOf(u) === pageUrl()) ?? pageUrl();
  let page = await fetch(asking(opened));
  if (page.ok && !(await isPage(opened, page))) page = await fetch(asking(pageUrl()));
  if (!page.ok) throw new Error(`${page.url} answered ${page.status}`);
  await cache.put(pageUrl(), page);
  await Promise.all(FILES.map((f) => cache.add(asking(new URL(f, scope())))));
  await Promise.all(ON_DEMAND.map((f) => keepIfUsed(cache, new URL(f, scope()).href)));
}

// Nothing is downloaded for a file the browser has never loaded; one that
// fails to come is left for the page to ask for again.
async function keepIfUsed(cache, url) {
  try {
    await fetch(new Request(url, { cache: 'only-if-cached', mode: 'same-origin' }));
    await cache.add(asking(url));
  } catch {
    // Never loaded, or not to be had now: kept when the page asks for it.
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fillCache().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith('kalkulator-') && n !== CACHE).map((n) => caches.delete(n)));
    // A navigation preload would come from the HTTP cache on the same guess;
    // an earlier build turned it on.
    await self.registration.navigationPreload?.disable();
    await self.clients.claim();
  })());
});

// The answer kept for offline use; under the page's key only the page.
async function keepCopy(key, url, response) {
  if (key === pageUrl() && !(await isPage(url, response))) return;
  await (await caches.open(CACHE)).put(key, response);
}

// How long a server may take to begin its answer before the kept copy
// answers instead: a server that hangs (thirty pupils opening the page at
// once) must not leave a returning visitor with a blank window. Its answer,
// when it comes, is still kept for the next load.
const kPatienceMs = 4000;
const patience = () => new Promise((done) => setTimeout(done, kPatienceMs));

async function answer(event) {
  const { request } = event;
  const key = keyOf(request.url);
  const keep = key === pageUrl() || kept().has(key);
  const cached = async () => keep && caches.match(key, { cacheName: CACHE });
  const asked = fetch(asking(request));
  // Kept even when it comes too late for this load; copied before the page
  // reads it.
  event.waitUntil(asked.then((r) => keep && r.ok && keepCopy(key, request.url, r.clone())).catch(() => {}));
  let response;
  try {
    response = await (keep ? Promise.race([asked, patience()]) : asked);
    if (!response) response = (await cached()) || await asked;
  } catch (error) {
    const hit = await cached();
    if (hit) return hit;
    throw error;
  }
  // A server that fails (5xx) is no better than no network: the kept copy
  // answers rather than an error page. A file the server says it no longer
  // has (4xx) stays gone.
  if (response.status >= 500) return (await cached()) || response;
  return response;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});

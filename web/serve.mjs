// A static server for the built page on the loopback address only:
// node web/serve.mjs [DIR] [PORT]. Port 0 (the default) takes a free one;
// the first line printed is the page's address. GET and HEAD only; a file
// with a .br or .gz sibling made at build time goes out compressed to a
// browser that accepts it. A request it cannot read gets 400, another method
// 405; nothing a client sends ends the server.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};

// Preferred first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

function accepted(header, encoding) {
  return String(header || '').split(',').some((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return name === encoding && !(q && Number(q.slice(2)) === 0);
  });
}

async function fileOf(path) {
  try {
    const s = await stat(path);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// The path under root that the request names, or a status to answer.
function target(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return 400;
  }
  if (path.includes('\0')) return 400;
  const file = normalize(join(root, path === '/' ? 'Kalkulator.html' : path));
  if (file !== root && !file.startsWith(root + sep)) return 403;
  return file;
}

// log, when given, receives { method, url, status, encoding, bytes } for
// every answer: the tests count what a visit downloads.
export function serve(dir, port = 0, { log } = {}) {
  const root = resolve(dir);
  const answer = async (request, response) => {
    const done = (status, headers = {}, body) => {
      response.writeHead(status, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      log?.({ method: request.method, url: request.url, status, encoding: headers['Content-Encoding'] ?? null,
        bytes: request.method === 'HEAD' || !body ? 0 : body.length });
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return done(405, { Allow: 'GET, HEAD' });
    const file = target(root, request.url);
    if (typeof file === 'number') return done(file);
    const plain = await fileOf(file);
    if (!plain) return done(404);
    let chosen = { path: file, stats: plain, encoding: null };
    for (const [encoding, suffix] of kEncodings) {
      if (!accepted(request.headers['accept-encoding'], encoding)) continue;
      const stats = await fileOf(file + suffix);
      if (stats) {
        chosen = { path: file + suffix, stats, encoding };
        break;
      }
    }
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      // Asked again on every use: a new build is seen at once, and an
      // unchanged file costs only the answer 304.
      'Cache-Control': 'no-cache',
      ETag: `"${chosen.stats.size.toString(16)}-${Math.floor(chosen.stats.mtimeMs).toString(16)}"`,
      Vary: 'Accept-Encoding',
    };
    if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
    const tags = String(request.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (tags.includes(headers.ETag) || tags.includes('*')) return done(304, headers);
    const body = await readFile(chosen.path);
    done(200, { ...headers, 'Content-Length': body.length }, body);
  };
  const server = createServer((request, response) => {
    answer(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  // What node's parser refuses (a broken request line, bad headers) gets 400
  // where the connection still allows an answer.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.destroyed) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  // Node hands CONNECT to a listener of its own and drops the connection
  // without one.
  server.on('connect', (request, socket) => {
    socket.end('HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
  });
  return new Promise((resolveStart, rejectStart) => {
    server.once('error', rejectStart);
    server.listen(port, '127.0.0.1', () => resolveStart({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const { url } = await serve(process.argv[2] || 'build-web/site', Number(process.argv[3] || 0));
  console.log(`${url}Kalkulator.html`);
}

// web/serve.mjs as a school's server meets it: requests it cannot read get
// 400, other methods than GET and HEAD 405, and after each the server still
// serves the page; a browser that accepts a compressed form gets the one made
// at build time, and an unchanged file costs a 304.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { paths } from './harness.mjs';
import { serve } from '../../web/serve.mjs';

let server, port;
before(async () => {
  let url;
  ({ server, url } = await serve(paths.site));
  port = new URL(url).port;
});
after(() => new Promise((done) => server.close(done)));

// Sends raw bytes and answers the status line's code (null when the server
// closed without an answer) once the server has answered or closed.
function raw(request) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    let text = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => {
      text += chunk;
      if (/\r\n\r\n/.test(text)) socket.end();
    });
    socket.on('error', reject);
    socket.on('close', () => {
      const status = /^HTTP\/1\.1 (\d{3})/.exec(text);
      resolve({ status: status ? Number(status[1]) : null, text });
    });
    socket.write(request, 'latin1');
  });
}

const page = readFileSync(join(paths.site, 'Kalkulator.html'));

async function stillServes() {
  const response = await fetch(`http://127.0.0.1:${port}/Kalkulator.html`, { headers: { 'Accept-Encoding': 'identity' } });
  assert.equal(response.status, 200);
  assert.deepEqual(Buffer.from(await response.arrayBuffer()), page);
}

// Request line and headers as sent, the status expected, a body.
const kRequests = [
  ['GET /% HTTP/1.1', 400],
  ['GET /%E0%A4%A HTTP/1.1', 400],
  ['GET /%ZZ HTTP/1.1', 400],
  ['GET /%C0%AF HTTP/1.1', 400],
  ['GET /Kalkulator.html%00.txt HTTP/1.1', 400],
  ['GET /..%2f..%2f..%2fetc%2fpasswd HTTP/1.1', 403],
  // The address's own dot segments are resolved before the path is read.
  ['GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1', 404],
  ['GET /nothing-here HTTP/1.1', 404],
  ['GET /icons HTTP/1.1', 404],
  ['GET / HTTP/1.1', 200],
  ['GARBAGE', 400],
  ['GET / HTTP/1.1\r\nContent-Length: -1', 400],
  ['GET / HTTP/9.9', 400],
  ['POST /Kalkulator.html HTTP/1.1\r\nContent-Length: 3', 405, 'abc'],
  ['PUT /Kalkulator.html HTTP/1.1\r\nContent-Length: 0', 405],
  ['DELETE /Kalkulator.html HTTP/1.1', 405],
  ['PATCH /Kalkulator.html HTTP/1.1', 405],
  ['OPTIONS * HTTP/1.1', 405],
  ['TRACE / HTTP/1.1', 405],
  ['CONNECT 127.0.0.1:22 HTTP/1.1', 405],
  ['BREW /coffee HTTP/1.1', 400],
];

test('bad requests and other methods get their status, and the server lives on', async () => {
  const seen = [];
  for (const [request, , body = ''] of kRequests) {
    const { status } = await raw(`${request}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n${body}`);
    seen.push([request, status]);
    await stillServes();
  }
  assert.deepEqual(seen, kRequests.map(([request, status]) => [request, status]));
});

test('405 names the methods allowed; HEAD answers the headers of GET without a body', async () => {
  const refused = await raw('DELETE / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n');
  assert.match(refused.text, /\r\nAllow: GET, HEAD\r\n/i);
  const head = await raw('HEAD /Kalkulator.html HTTP/1.1\r\nHost: x\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n');
  assert.equal(head.status, 200);
  assert.match(head.text, new RegExp(`\r\nContent-Length: ${page.length}\r\n`, 'i'));
  assert.ok(head.text.endsWith('\r\n\r\n'), 'HEAD sent a body');
});

// Accept-Encoding, the Content-Encoding expected (none: the plain file).
const kEncodings = [
  ['gzip, deflate, br', 'br'],
  ['gzip, deflate', 'gzip'],
  ['br;q=0, gzip', 'gzip'],
  ['identity', null],
  ['', null],
];
const decode = { br: brotliDecompressSync, gzip: gunzipSync };

test('each file goes out in the compressed form the browser takes, and decodes to the file', async () => {
  for (const file of ['Kalkulator.html', 'sw.js', 'calc-core-js.js', 'manifest.webmanifest']) {
    const plain = readFileSync(join(paths.site, file));
    for (const [accept, encoding] of kEncodings) {
      // node's fetch would decode by itself and add its own Accept-Encoding.
      const { status, text } = await raw(`GET /${file} HTTP/1.1\r\nHost: x\r\nAccept-Encoding: ${accept}\r\nConnection: close\r\n\r\n`);
      assert.equal(status, 200);
      const body = await bodyOf(file, accept);
      const sent = /\r\ncontent-encoding: (\S+)\r\n/i.exec(text)?.[1] ?? null;
      assert.equal(sent, encoding, `${file} with ${accept}`);
      assert.match(text, /\r\nVary: Accept-Encoding\r\n/i);
      assert.deepEqual(encoding ? decode[encoding](body) : body, plain, `${file} with ${accept}`);
      // Really compressed: the page, mostly base64 of compressed fonts and
      // code, shrinks to about half, the scripts to a third or less.
      if (encoding) assert.ok(body.length < plain.length * 0.6, `${file} in ${encoding}: ${body.length} of ${plain.length}`);
    }
  }
  // Images and fonts are compressed already and go out as they are.
  const { text } = await raw('GET /icons/kalkulator-512.png HTTP/1.1\r\nHost: x\r\nAccept-Encoding: gzip, br\r\nConnection: close\r\n\r\n');
  assert.doesNotMatch(text, /content-encoding/i);
});

// The body of one answer, read whole through node's http client (which
// leaves it encoded).
async function bodyOf(file, accept) {
  const { request } = await import('node:http');
  return new Promise((resolve, reject) => {
    request({ host: '127.0.0.1', port, path: `/${file}`, headers: { 'Accept-Encoding': accept } }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve(Buffer.concat(chunks)));
    }).on('error', reject).end();
  });
}

test('an unchanged file is answered 304 on its tag, a changed tag gets the file', async () => {
  const first = await fetch(`http://127.0.0.1:${port}/Kalkulator.html`);
  const tag = first.headers.get('etag');
  assert.ok(tag);
  assert.equal(first.headers.get('cache-control'), 'no-cache');
  const again = await fetch(`http://127.0.0.1:${port}/Kalkulator.html`, { headers: { 'If-None-Match': tag } });
  assert.equal(again.status, 304);
  assert.equal((await again.arrayBuffer()).byteLength, 0);
  const other = await fetch(`http://127.0.0.1:${port}/Kalkulator.html`, { headers: { 'If-None-Match': '"0-0"' } });
  assert.equal(other.status, 200);
});

// Tiny static server for the replica: serves this folder, and the DejaVu
// fonts under /fonts/. Usage: node server.mjs [port]   (default 8848; 0 picks a free one)
// With REPLICA_REPORT=<file>, what a page opened with report=1 posts to /report (the
// screens it shows, every click with its verdict) is appended to the file, a JSON
// object a line.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.dirname(fileURLToPath(import.meta.url));
const FONTS = '/usr/share/fonts/truetype/dejavu';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.json': 'application/json', '.ttf': 'font/ttf', '.png': 'image/png', '.css': 'text/css' };

export function startServer(port = 0) {
  const reportFile = process.env.REPLICA_REPORT;
  const server = http.createServer((req, res) => {
    // A request the server cannot make sense of (a malformed escape, a NUL in the
    // path) is answered 400; it must never stop the server.
    try {
      handle(req, res);
    } catch {
      if (!res.headersSent) res.writeHead(400);
      res.end();
    }
  });
  function handle(req, res) {
    const url = new URL(req.url, 'http://x');
    if (req.method === 'POST' && url.pathname === '/report') {
      let body = '';
      req.on('data', (chunk) => { if (body.length < 65536) body += chunk; });
      req.on('end', () => {
        try {
          const record = JSON.parse(body);
          if (reportFile) fs.appendFileSync(reportFile, JSON.stringify(record) + '\n');
          res.writeHead(204);
        } catch { res.writeHead(400); }
        res.end();
      });
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(url.pathname);
    } catch {
      res.writeHead(400);
      res.end('malformed URL');
      return;
    }
    if (pathname.includes('\0')) { res.writeHead(400); res.end('malformed URL'); return; }
    let file;
    if (pathname.startsWith('/fonts/')) file = path.join(FONTS, path.basename(pathname));
    else file = path.join(ROOT, path.normalize(pathname).replace(/^(\.\.[/\\])+/, ''));
    if (file.endsWith('/') || file === ROOT) file = path.join(ROOT, 'index.html');
    if (!file.startsWith(ROOT) && !file.startsWith(FONTS)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream', 'cache-control': 'no-store' });
      res.end(data);
    });
  }
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const port = Number(process.argv[2] || 8848);
  startServer(port).then((server) => console.log(`replica at http://127.0.0.1:${server.address().port}/index.html`));
}

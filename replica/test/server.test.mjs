// The replica's static server: a request it cannot make sense of is answered 400,
// and the server goes on serving the pages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { startServer } from '../server.mjs';

function get(port, path) {
  return new Promise((resolve, reject) => {
    // The path goes out as written: the client must not tidy a malformed escape away.
    const req = http.request({ host: '127.0.0.1', port, path, method: 'GET' }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.setTimeout(5000, () => req.destroy(new Error(`no answer to ${path}`)));
    req.end();
  });
}

test('malformed paths are answered 400 and the server keeps serving', async () => {
  const server = await startServer(0);
  const { port } = server.address();
  try {
    // A cut escape once threw out of the request handler and stopped the server.
    for (const path of ['/%E0%A4%A', '/%', '/%zz.html', '/%C0%80', '/a%00b.html']) {
      assert.equal(await get(port, path), 400, path);
      assert.equal(await get(port, '/index.html'), 200, `after ${path}`);
    }
    assert.equal(await get(port, '/no-such-page.html'), 404);
    assert.equal(await get(port, '/%2e%2e/%2e%2e/etc/passwd'), 404, 'outside the replica nothing is served');
  } finally {
    await new Promise((resolve) => server.close(resolve));
  }
});

import fs from 'node:fs';
import { FirefoxSession } from '../firefox.mjs';
import { startServer } from '../server.mjs';
import { PNG } from 'pngjs';
const [dpp, out, seed, count] = [process.argv[2], process.argv[3], process.argv[4], Number(process.argv[5])];
const server = await startServer(0);
const base = `http://127.0.0.1:${server.address().port}`;
const orig = fs.writeFileSync;
fs.writeFileSync = (f, d, ...r) => orig(f, String(f).endsWith('user.js') ? String(d).replace('"1.0"', `"${dpp}"`) : d, ...r);
const ff = await FirefoxSession.start(850, 681);
fs.writeFileSync = orig;
await ff.navigate(`${base}/index.html?clock=frozen&seed=${seed}`);
await new Promise((r) => setTimeout(r, 1500));
for (let i = 0; i < count; i++) {
  await ff.evaluate('return window.replica.goto(arguments[0])', [i]);
  await new Promise((r) => setTimeout(r, 200));
  fs.writeFileSync(`${out}-${i}.png`, PNG.sync.write(await ff.screenshot()));
  const url = await ff.evaluate("return document.getElementById('board').toDataURL('image/png')");
  fs.writeFileSync(`${out}-${i}.board.png`, Buffer.from(url.split(',')[1], 'base64'));
}
await ff.close(); server.close();

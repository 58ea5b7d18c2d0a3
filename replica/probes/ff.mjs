import fs from 'node:fs';
import { FirefoxSession } from '../firefox.mjs';
import { startServer } from '../server.mjs';
import { PNG } from 'pngjs';
const [dpp, zoom, out] = [process.argv[2], Number(process.argv[3]), process.argv[4]];
const server = await startServer(0);
const base = `http://127.0.0.1:${server.address().port}`;
const orig = fs.writeFileSync;
fs.writeFileSync = (f, d, ...r) => orig(f, String(f).endsWith('user.js') ? String(d).replace('"1.0"', `"${dpp}"`) : d, ...r);
const ff = await FirefoxSession.start(850, 681);
fs.writeFileSync = orig;
await ff.navigate(`${base}/index.html?clock=frozen&seed=3`);
await new Promise((r) => setTimeout(r, 1500));
if (zoom !== 1) { await ff.command('Marionette:SetContext', { value: 'chrome' });
  console.log(await ff.evaluate(`ZoomManager.setZoomForBrowser(gBrowser.selectedBrowser, ${zoom}); return [ZoomManager.getZoomForBrowser(gBrowser.selectedBrowser), window.devicePixelRatio]`));
await ff.command('Marionette:SetContext', { value: 'content' }); }
await new Promise((r) => setTimeout(r, 500));
console.log(await ff.evaluate(`const c = document.getElementById('board'); const g = c.getContext('2d'); const d = g.createImageData(848, 556);
  for (let y = 0; y < 556; y++) for (let x = 0; x < 848; x++) { const i = 4 * (y * 848 + x); d.data[i] = x & 255; d.data[i+1] = y & 255; d.data[i+2] = (x >> 8) | ((y >> 8) << 4); d.data[i+3] = 255; }
  g.putImageData(d, 0, 0); return [devicePixelRatio, innerWidth, c.getBoundingClientRect().left]`));
await new Promise((r) => setTimeout(r, 500));
const shot = await ff.screenshot();
console.log(shot.width, shot.height);
fs.writeFileSync(out, PNG.sync.write(shot));
await ff.close(); server.close();

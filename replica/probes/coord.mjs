import fs from 'node:fs'; import os from 'node:os'; import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../server.mjs';
import { CHROMIUM_ARGS } from '../record.mjs';
const [scale, zoom, out] = [Number(process.argv[2]), Number(process.argv[3]), process.argv[4]];
const server = await startServer(0);
const base = `http://127.0.0.1:${server.address().port}`;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zz-'));
fs.mkdirSync(path.join(dir, 'Default'));
fs.writeFileSync(path.join(dir, 'Default', 'Preferences'), JSON.stringify({ partition: { default_zoom_level: { x: Math.log(zoom) / Math.log(1.2) } } }));
const ctx = await chromium.launchPersistentContext(dir, { executablePath: '/usr/bin/chromium', headless: true,
  args: CHROMIUM_ARGS.filter((a) => !a.startsWith('--force-device-scale-factor')), deviceScaleFactor: scale, viewport: { width: Number(process.argv[5]||850), height: 681 } });
const page = await ctx.newPage();
await page.goto(`${base}/index.html?clock=frozen&seed=${process.argv[6]||3}`);
await page.waitForFunction(() => document.body.dataset.ready === '1');
for (let i = 0; i < Number(process.argv[7]||1); i++) await page.evaluate((k) => window.replica.goto(k), i);
await page.evaluate(() => { const c = document.getElementById('board'); const g = c.getContext('2d'); const d = g.createImageData(848, 556);
  for (let y = 0; y < 556; y++) for (let x = 0; x < 848; x++) { const i = 4 * (y * 848 + x); d.data[i] = x & 255; d.data[i+1] = y & 255; d.data[i+2] = (x >> 8) | ((y >> 8) << 4); d.data[i+3] = 255; }
  g.putImageData(d, 0, 0); });
await new Promise((r) => setTimeout(r, 300));
fs.writeFileSync(out + '.png', await page.screenshot({ type: 'png' }));
const r = await page.evaluate(() => { const b = document.getElementById('board').getBoundingClientRect(); return { l: b.left, t: b.top, w: b.width, dpr: devicePixelRatio, iw: innerWidth }; });
console.log(JSON.stringify(r));
const c1 = await page.evaluate(() => { const c = document.getElementById('board'); return c.toDataURL('image/png'); });
fs.writeFileSync(out + '.board.png', Buffer.from(c1.split(',')[1], 'base64'));
await ctx.close(); server.close();

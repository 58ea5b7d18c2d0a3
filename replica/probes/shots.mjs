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
for (let i = 0; i < Number(process.argv[7]||1); i++) {
  await page.evaluate((k) => window.replica.goto(k), i);
  await new Promise((r) => setTimeout(r, 100));
  fs.writeFileSync(`${out}-${i}.png`, await page.screenshot({ type: 'png' }));
  const c1 = await page.evaluate(() => document.getElementById('board').toDataURL('image/png'));
  fs.writeFileSync(`${out}-${i}.board.png`, Buffer.from(c1.split(',')[1], 'base64'));
}
await ctx.close(); server.close();

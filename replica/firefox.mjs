// Firefox's rendering of a recorded screen: the page is drawn by Firefox ESR's own
// headless screenshot (one browser start per screen, fresh profile) and put into the
// browser frame of the Chromium recording, whose ground truth holds for both: the page
// is laid out in fixed pixels, and only the rasterised text differs between the two.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';

const run = promisify(execFile);

export const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

/** Renders `url` at width x height with Firefox into a PNG object. */
export async function firefoxShot(url, width, height) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zandrel-firefox-'));
  try {
    const file = path.join(dir, 'shot.png');
    const profile = path.join(dir, 'profile');
    fs.mkdirSync(profile);
    // The page zoom at 100 % and no smooth scrolling or animations to wait for.
    fs.writeFileSync(path.join(profile, 'user.js'), [
      'user_pref("layout.css.devPixelsPerPx", "1.0");',
      'user_pref("browser.shell.checkDefaultBrowser", false);',
      'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
      'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
      'user_pref("app.update.enabled", false);',
    ].join('\n'));
    await run(FIREFOX, ['--headless', '--no-remote', '--profile', profile, '--screenshot', file, `--window-size=${width},${height}`, url],
      { timeout: 60000, env: { ...process.env, MOZ_HEADLESS: '1' } });
    return PNG.sync.read(fs.readFileSync(file));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/** Copies the page picture into the window picture at (x, y). */
export function pastePage(windowPng, pagePng, x, y) {
  for (let row = 0; row < pagePng.height && y + row < windowPng.height; row++) {
    for (let col = 0; col < pagePng.width && x + col < windowPng.width; col++) {
      const s = (row * pagePng.width + col) * 4, d = ((y + row) * windowPng.width + (x + col)) * 4;
      for (let k = 0; k < 3; k++) windowPng.data[d + k] = pagePng.data[s + k];
      windowPng.data[d + 3] = 255;
    }
  }
}

/** Replaces the page of a recorded window picture by Firefox's rendering of one design. */
export async function redrawInFirefox(base, design, layout, windowFile, pageFile) {
  const src = `${base}/index.html?clock=frozen&script=${encodeURIComponent(JSON.stringify([design]))}`;
  const page = await firefoxShot(src, layout.page.width, layout.page.height);
  const win = PNG.sync.read(fs.readFileSync(windowFile));
  pastePage(win, page, layout.page.x, layout.page.y);
  fs.writeFileSync(windowFile, PNG.sync.write(win));
  if (pageFile) fs.writeFileSync(pageFile, PNG.sync.write(page));
}

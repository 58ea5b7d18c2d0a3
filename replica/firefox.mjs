// Firefox's rendering of recorded screens: the pages are drawn by Firefox ESR and put
// into the browser frame of the Chromium recording, whose ground truth holds for both:
// the page is laid out in fixed pixels, and only the rasterised text differs between the
// two. One headless Firefox (fresh profile) draws a whole run of screens, driven over
// its Marionette socket, the remote protocol a stock Firefox ships with.
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { PNG } from 'pngjs';

export const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A recorder stopped by a signal takes its browsers and their profiles with it; a
// Firefox left behind would keep running with no one to drive it.
const open = new Set();
let signalsHooked = false;
function closeOnSignal(session) {
  if (!signalsHooked) {
    signalsHooked = true;
    for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
      process.once(signal, () => {
        for (const s of open) {
          s.proc.kill('SIGKILL');
          fs.rmSync(s.dir, { recursive: true, force: true });
        }
        process.exit(128 + os.constants.signals[signal]);
      });
    }
  }
  open.add(session);
}

/** One headless Firefox with a page of a given size, and the few commands the recorder needs. */
export class FirefoxSession {
  /** A page of width x height CSS pixels, drawn with devicePixels screen pixels each
   *  (Firefox's layout units per screen pixel, 60 / devicePixels, as a scaled display
   *  and a zoom level leave them). */
  static async start(width, height, devicePixels = 1) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zandrel-firefox-'));
    // The page zoom at 100 %, no first-run pages, and the socket on a free port, which
    // Firefox writes into the profile as MarionetteActivePort.
    fs.writeFileSync(path.join(dir, 'user.js'), [
      'user_pref("marionette.port", 0);',
      `user_pref("layout.css.devPixelsPerPx", "${devicePixels === 1 ? '1.0' : String(devicePixels)}");`,
      'user_pref("browser.shell.checkDefaultBrowser", false);',
      'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
      'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
      'user_pref("app.update.enabled", false);',
    ].join('\n'));
    const proc = spawn(FIREFOX, ['--headless', '--marionette', '--no-remote', '--profile', dir],
      { stdio: 'ignore', env: { ...process.env, MOZ_HEADLESS: '1' } });
    const session = new FirefoxSession(dir, proc, devicePixels);
    closeOnSignal(session);
    try {
      await session.connect();
      await session.command('WebDriver:NewSession', {});
      await session.resize(width, height);
    } catch (e) {
      await session.close();
      throw e;
    }
    return session;
  }

  constructor(dir, proc, devicePixels = 1) {
    this.dir = dir;
    this.devicePixels = devicePixels;
    this.proc = proc;
    this.exited = false;
    proc.on('exit', () => { this.exited = true; this.fail(new Error('Firefox exited')); });
    proc.on('error', (e) => { this.exited = true; this.fail(e); });
    this.pending = new Map();
    this.nextId = 1;
    this.buffer = Buffer.alloc(0);
  }

  async connect() {
    const portFile = path.join(this.dir, 'MarionetteActivePort');
    for (let waited = 0; !fs.existsSync(portFile); waited += 100) {
      if (this.exited || waited > 60000) throw new Error(`Firefox did not open its remote port (${FIREFOX})`);
      await sleep(100);
    }
    await sleep(50); // the file is written whole, but give the listener its moment
    const port = Number(fs.readFileSync(portFile, 'utf8'));
    const hello = new Promise((resolve) => { this.onHello = resolve; });
    this.socket = net.connect(port, '127.0.0.1');
    this.socket.on('data', (d) => this.receive(d));
    this.socket.on('error', (e) => this.fail(e));
    await hello;
  }

  // Messages are "<byte length>:<JSON>"; replies are [1, id, error, result].
  receive(data) {
    this.buffer = Buffer.concat([this.buffer, data]);
    for (;;) {
      const colon = this.buffer.indexOf(58);
      if (colon < 0) return;
      const length = Number(this.buffer.subarray(0, colon).toString());
      if (this.buffer.length < colon + 1 + length) return;
      const message = JSON.parse(this.buffer.subarray(colon + 1, colon + 1 + length).toString());
      this.buffer = this.buffer.subarray(colon + 1 + length);
      if (!Array.isArray(message)) { this.onHello?.(message); continue; }
      const waiter = this.pending.get(message[1]);
      this.pending.delete(message[1]);
      if (!waiter) continue;
      if (message[2]) waiter.reject(new Error(`Firefox: ${message[2].error}: ${message[2].message}`));
      else waiter.resolve(message[3]);
    }
  }

  fail(error) {
    for (const waiter of this.pending.values()) waiter.reject(error);
    this.pending.clear();
  }

  command(name, params) {
    if (this.exited) return Promise.reject(new Error('Firefox exited'));
    const id = this.nextId++;
    const text = JSON.stringify([0, id, name, params]);
    this.socket.write(`${Buffer.byteLength(text)}:${text}`);
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  async evaluate(script, args = []) {
    return (await this.command('WebDriver:ExecuteScript', { script, args })).value;
  }

  /** Sizes the window so that the page inside it is width x height. A page drawn
   *  enlarged may come out a CSS pixel larger: the window's size is whole screen
   *  pixels, which need not make whole CSS pixels. */
  async resize(width, height) {
    const slack = this.devicePixels === 1 ? 0 : 1;
    for (let attempt = 0; attempt < 3; attempt++) {
      const [iw, ih, ow, oh] = await this.evaluate('return [innerWidth, innerHeight, outerWidth, outerHeight]');
      if (iw >= width && iw <= width + slack && ih >= height && ih <= height + slack) return;
      await this.command('WebDriver:SetWindowRect', { width: width + ow - iw, height: height + oh - ih });
    }
    throw new Error(`Firefox would not size its page to ${width} x ${height}`);
  }

  async navigate(url) { await this.command('WebDriver:Navigate', { url }); }

  /** The page as drawn now, a PNG object. */
  async screenshot() {
    const shot = await this.command('WebDriver:TakeScreenshot', { full: false });
    return PNG.sync.read(Buffer.from(shot.value, 'base64'));
  }

  async close() {
    if (this.socket && !this.exited) await Promise.race([this.command('Marionette:Quit', {}).catch(() => {}), sleep(5000)]);
    this.socket?.destroy();
    if (!this.exited) {
      this.proc.kill('SIGKILL');
      await Promise.race([new Promise((resolve) => this.proc.once('exit', resolve)), sleep(5000)]);
    }
    fs.rmSync(this.dir, { recursive: true, force: true });
    open.delete(this);
  }
}

/** Copies the page picture into the window picture at (x, y). */
export function pastePage(windowPng, pagePng, x, y, width = pagePng.width, height = pagePng.height) {
  for (let row = 0; row < Math.min(pagePng.height, height) && y + row < windowPng.height; row++) {
    for (let col = 0; col < Math.min(pagePng.width, width) && x + col < windowPng.width; col++) {
      const s = (row * pagePng.width + col) * 4, d = ((y + row) * windowPng.width + (x + col)) * 4;
      for (let k = 0; k < 3; k++) windowPng.data[d + k] = pagePng.data[s + k];
      windowPng.data[d + 3] = 255;
    }
  }
}

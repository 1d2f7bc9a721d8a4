// Headless Chromium over its DevTools pipe, the page served locally, and a tab of the game with
// what the browser tests do to it: clicks and touches at canvas points, its save, its log.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

export const kCanvas = { width: 1920, height: 1080 };
export const kSaveFile = '/data/game_datas.qmf';
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A failure the run reports as its own, in the words of the test that runs (`test.name`).
export const test = { name: 'web test' };
export function fail(message) {
  console.log(`${test.name} failed: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

// The end of a run: an error not yet reported is reported with the browser's last words; the
// browser, the server and the profile go, and a profile left behind fails the run.
export function reportError(error, browser) {
  if (process.exitCode) return;
  console.log(`${test.name} failed: ${error.message}`);
  if (browser.stderr) console.log(browser.stderr.slice(-1500));
  process.exitCode = 1;
}
export async function cleanUp(browser, server, profile) {
  await browser.close();
  server.close();
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (error) {
    console.log(`${test.name} failed: the browser profile ${profile} could not be removed (${error.code})`);
    process.exitCode = 1;
  }
}

export function findChromium() {
  return ['chromium', 'chromium-browser'].map((n) => `/usr/bin/${n}`).find(existsSync);
}

// ---------------------------------------------------------------- the page, served locally

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
// `replaced` maps a file's path to the text served instead of it: a new build, for the test.
// `cut()` ends every connection and stops answering, as a network gone.
export function serve(root, replaced = new Map()) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const name = path === '/' ? '/quillmoor.html' : path;
    const file = join(root, name);
    if (!file.startsWith(root) || (!existsSync(file) && !replaced.has(name))) {
      response.writeHead(404).end();
      return;
    }
    const type = types[extname(file)] || 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    response.end(replaced.has(name) ? replaced.get(name) : readFileSync(file));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  server.replaced = replaced;
  server.cut = () => {
    server.close();
    for (const socket of sockets) socket.destroy();
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- the browser, over its pipe

export class Browser {
  constructor(chromium, profile, { lang = 'en', window = { width: 1920, height: 1080 } } = {}) {
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      `--window-size=${window.width},${window.height}`, '--autoplay-policy=no-user-gesture-required'];
    // The page takes its language from the browser's, as a player's would; on Linux the browser
    // takes its own from the environment.
    flags.push(`--lang=${lang}`, `--accept-lang=${lang}`);
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    // A group of its own: its helper processes go with it, so the profile can go after them.
    this.process = spawn(chromium, [...flags, 'about:blank'], {
      detached: true,
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
      env: { ...process.env, LANGUAGE: lang, LC_ALL: '', LANG: lang === 'ru' ? 'ru_RU.UTF-8' : 'en_US.UTF-8' },
    });
    this.stderr = '';
    this.process.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      setTimeout(() => reject(new Error(`${method} got no answer`)), 30000).unref();
    });
  }

  // A tab showing `url` in a viewport of CSS pixels; `phone` also makes it a phone's screen at
  // device scale 3 with touch for input.
  async open(url, viewport = { width: 1920, height: 1080 }, { phone = false, before } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this, sessionId, viewport);
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    await tab.emulate(viewport, phone);
    if (before) await before(tab);
    await tab.send('Page.navigate', { url });
    return tab;
  }

  // Asked to close first, so that it writes nothing more; then its whole group is ended, and
  // this returns once no process of it is left to write into the profile.
  async close() {
    const running = () => this.process.exitCode === null && this.process.signalCode === null;
    if (running()) {
      const exited = new Promise((resolve) => this.process.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      await Promise.race([exited, sleep(5000)]);
    }
    await this.kill();
  }

  // Ended at once, as a crash or the system would: nothing is asked to close or write. Returns
  // once no process of it is left to write into the profile.
  async kill() {
    const group = -this.process.pid;
    const alive = () => { try { process.kill(group, 0); return true; } catch { return false; } };
    if (alive()) { try { process.kill(group, 'SIGKILL'); } catch { /* gone meanwhile */ } }
    for (let i = 0; i < 100 && alive(); i++) await sleep(50);
  }
}

export class Tab {
  constructor(browser, sessionId, viewport) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.viewport = viewport;
    this.log = [];
    this.dialogs = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.log.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (message.method === 'Page.javascriptDialogOpening') {
        this.dialogs.push(message.params.message);
        this.send('Page.handleJavaScriptDialog', { accept: true }).catch(() => {});
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async emulate(viewport, phone = false) {
    this.viewport = viewport;
    const landscape = viewport.width > viewport.height;
    await this.send('Emulation.setDeviceMetricsOverride', {
      width: viewport.width, height: viewport.height, deviceScaleFactor: phone ? 3 : 1, mobile: phone,
      screenWidth: viewport.width, screenHeight: viewport.height,
      ...(phone ? { screenOrientation: { type: landscape ? 'landscapePrimary' : 'portraitPrimary',
        angle: landscape ? 90 : 0 } } : {}),
    });
    if (phone) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  }

  async waitFor(what, test, seconds) {
    for (let i = 0; i < seconds * 10; i++) {
      if (await test()) return;
      await sleep(100);
    }
    fail(`${what} within ${seconds} s; the page's last lines:\n  ${this.log.slice(-8).join('\n  ')}`);
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (file) writeFileSync(file, png);
    return png;
  }

  // Where a point of the 1920x1080 canvas is on the page, which letterboxes the canvas.
  pagePoint(x, y) {
    const { width, height } = this.viewport;
    const scale = Math.min(width / kCanvas.width, height / kCanvas.height);
    return { x: (width - kCanvas.width * scale) / 2 + x * scale, y: (height - kCanvas.height * scale) / 2 + y * scale };
  }

  async click(x, y) {
    const p = this.pagePoint(x, y);
    const at = { ...p, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...p });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }

  // One finger down at a canvas point and up again where it ends, through `path` on the way.
  async touch(path, holdMs = 80) {
    const points = path.map(([x, y]) => this.pagePoint(x, y));
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...points[0], id: 1 }] });
    for (const p of points.slice(1)) {
      await sleep(holdMs / points.length);
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ ...p, id: 1 }] });
    }
    await sleep(holdMs / points.length);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  tap(x, y) {
    return this.touch([[x, y]]);
  }

  // The save file's text as the game's own folder holds it: Base64 of JSON.
  saveText() {
    return this.evaluate(`(() => {
      try { return Module.FS.readFile('${kSaveFile}', { encoding: 'utf8' }); } catch (e) { return null; }
    })()`);
  }

  async save() {
    return decodeSave(await this.saveText());
  }
}

export function decodeSave(text) {
  if (!text) return null;
  try {
    return JSON.parse(Buffer.from(text, 'base64').toString('utf8'));
  } catch {
    return null;
  }
}

// The browser version in headless Chromium: the menu drawn, clicks into the office, the save
// kept in IndexedDB across a reload, and a second tab refused.
// Usage: node smoke.mjs PAGE_DIR TAPS_FILE OUT_DIR. TAPS_FILE holds "NAME at X Y" lines in canvas
// pixels, in the order to click them. Exit 77 is a skip.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { decodePng } from './png.mjs';

const [pageDir, tapsFile, outDir] = process.argv.slice(2);
const kCanvas = { width: 1920, height: 1080 };
// As large as the canvas: a smaller page would start at a larger UI scale than the desktop run
// that finds where the clicks land.
const kViewport = { width: 1920, height: 1080 };
const kSaveFile = '/data/game_datas.qmf';

function fail(message) {
  console.log(`web smoke test failed: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---------------------------------------------------------------- the page, served locally

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
function serve(root) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path === '/' ? 'quillmoor.html' : path);
    if (!file.startsWith(root) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const type = types[extname(file)] || 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- the browser, over its pipe

class Browser {
  constructor(chromium, profile) {
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      `--window-size=${kViewport.width},${kViewport.height}`, '--autoplay-policy=no-user-gesture-required'];
    // The page takes its language from the browser's, as a player's would; on Linux the browser
    // takes its own from the environment.
    const lang = process.env.QUILL_WEB_LANG || 'en';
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

  async open(url) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this, sessionId);
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
      { width: kViewport.width, height: kViewport.height, deviceScaleFactor: 1, mobile: false });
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
    const group = -this.process.pid;
    const alive = () => { try { process.kill(group, 0); return true; } catch { return false; } };
    if (alive()) { try { process.kill(group, 'SIGKILL'); } catch { /* gone meanwhile */ } }
    for (let i = 0; i < 100 && alive(); i++) await sleep(50);
  }
}

class Tab {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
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

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(exceptionDetails.text);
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
    writeFileSync(file, png);
    return png;
  }

  // A click at a point of the 1920x1080 canvas, which the page letterboxes into its viewport.
  async click(x, y) {
    const scale = Math.min(kViewport.width / kCanvas.width, kViewport.height / kCanvas.height);
    const px = (kViewport.width - kCanvas.width * scale) / 2 + x * scale;
    const py = (kViewport.height - kCanvas.height * scale) / 2 + y * scale;
    const at = { x: px, y: py, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: px, y: py });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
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

function decodeSave(text) {
  if (!text) return null;
  try {
    return JSON.parse(Buffer.from(text, 'base64').toString('utf8'));
  } catch {
    return null;
  }
}

function coloursOf(picture) {
  const colours = new Set();
  const { rows, channels } = picture;
  for (let i = 0; i < rows.length; i += channels) colours.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
  return colours.size;
}

// ---------------------------------------------------------------- the run

const chromium = ['chromium', 'chromium-browser'].map((n) => `/usr/bin/${n}`).find(existsSync);
if (!chromium) {
  console.log('web smoke test skipped: no chromium (scripts/build-web-deps installs it)');
  process.exit(77);
}
const taps = readFileSync(tapsFile, 'utf8').split('\n').filter((l) => l.includes(' at '))
  .map((l) => { const [name, , x, y] = l.trim().split(/\s+/); return { name, x: +x, y: +y }; });
if (taps.length === 0) fail(`no taps in ${tapsFile}`);
mkdirSync(outDir, { recursive: true });

const profile = mkdtempSync(join(tmpdir(), 'quillmoor-web-'));
const server = await serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/quillmoor.html`;
const browser = new Browser(chromium, profile);
const firstFrame = (tab) => () => tab.log.some((l) => l.includes('First frame shown'));
try {
  const tab = await browser.open(url);
  await tab.waitFor('no first frame', firstFrame(tab), 120);
  // The menu saves as it shows the privacy notice of a first start; then its fade.
  await tab.waitFor('no menu after the loading screen', async () => {
    const save = await tab.save();
    return save && save.game_state.privacy_shown;
  }, 60);
  await sleep(1500);
  const colours = coloursOf(decodePng(await tab.screenshot(join(outDir, 'menu.png'))));
  if (colours < 50) fail(`the menu is blank (${colours} colours)`);

  // The frame compared with the desktop's is taken while nothing random can be on screen: the
  // bonus bot shows at 25 s of the office at the earliest, and the special events wait for the
  // tutorial's end. The office starts after the last tap, and its clock runs no faster than the
  // page's, so a frame taken within 25 s of that tap cannot hold the bot.
  const kBotEarliest = 25;
  let lastTap = 0;
  for (const tap of taps) {
    lastTap = Date.now();
    await tab.click(tap.x, tap.y);
    await sleep(tap.name.endsWith('PlayButton') ? 2500 : 800);
  }
  // The office saves on its first frame, its clock started: that save, drawn by the desktop as
  // long after its first frame as the page's picture was taken, is the same picture, the
  // figure's breath included. The first frame came between the last look that did not find the
  // save and the one that did.
  let officeSave = null;
  let missed = lastTap;
  let found = 0;
  await tab.waitFor('the office did not open', async () => {
    const looked = Date.now();
    const text = await tab.saveText();
    const save = decodeSave(text);
    if (save && save.player_info.player_created && save.player_info.time > 0) {
      officeSave = text;
      found = looked;
    } else {
      missed = looked;
    }
    return officeSave !== null;
  }, 60);
  await sleep(2500);
  const asked = Date.now();
  await tab.screenshot(join(outDir, 'office.png'));
  const answered = Date.now();
  if (answered - lastTap >= kBotEarliest * 1000)
    fail(`the office's picture came ${((answered - lastTap) / 1000).toFixed(1)} s after the last tap, when the bonus bot may show`);
  const officeAge = ((asked + answered) / 2 - (missed + found) / 2) / 1000;
  writeFileSync(join(outDir, 'office-save.qmf'), officeSave);
  writeFileSync(join(outDir, 'office-age.txt'), `${officeAge.toFixed(3)}\n`);

  // The day clock runs only in the office, and its time reaches the save.
  await tab.waitFor('the office did not save its clock', async () => {
    const save = await tab.save();
    return save && save.player_info.time > 0.5;
  }, 60);
  const before = await tab.save();
  const kept = await tab.evaluate('Module.quillPersisted');
  await tab.waitFor('the save did not reach IndexedDB', async () => (await tab.evaluate('Module.quillPersisted')) > kept, 30);

  tab.log = [];
  await tab.send('Page.reload', { ignoreCache: true });
  await tab.waitFor('no first frame after the reload', firstFrame(tab), 120);
  const after = await tab.save();
  if (!after || !after.player_info.player_created || after.player_info.time < before.player_info.time)
    fail('the save did not survive the reload');
  if (after.player_info.name !== before.player_info.name) fail('another character after the reload');

  const second = await browser.open(url);
  await second.waitFor('a second tab was not refused', async () => second.dialogs.length > 0, 120);
  if (!second.dialogs[0].includes('already running')) fail(`the second tab said: ${second.dialogs[0]}`);
  if (second.log.some((l) => l.includes('First frame shown'))) fail('the second tab played');

  console.log(`web smoke test passed: menu (${colours} colours), office at ${taps.length} clicks, ` +
    `save kept over a reload, second tab refused`);
} catch (error) {
  if (!process.exitCode) {
    console.log(`web smoke test failed: ${error.message}`);
    if (browser.stderr) console.log(browser.stderr.slice(-1500));
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  server.close();
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (error) {
    console.log(`web smoke test failed: the browser profile ${profile} could not be removed (${error.code})`);
    process.exitCode = 1;
  }
}

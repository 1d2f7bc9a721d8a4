// The browser version's figures on a phone's terms: the size of what a first visit downloads
// (raw, gzip, brotli), the time from navigation to the first frame and to the sounds in headless
// Chromium with a phone's CPU (4x slower) and network (fast 3G) on the first visit, served
// gzipped and then brotli-compressed (browsers ask for brotli over HTTPS and from this machine's
// own address), and with the network cut; and the page's memory after MINUTES in the office.
// Usage: node web_phone.mjs PAGE_DIR TAPS_FILE MINUTES (bench/web_phone.sh runs it).
import { readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { Browser, findChromium, sleep } from '../tests/web/browser.mjs';

const [pageDir, tapsFile, minutesArg] = process.argv.slice(2);
const minutes = Number(minutesArg || 10);
const kPhone = { width: 844, height: 390 };
// Chromium's own "Fast 3G": 1.6 Mbit/s down, 750 kbit/s up, 562.5 ms of latency, less 10 %.
const kFast3g = { offline: false, latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9,
  uploadThroughput: (750e3 / 8) * 0.9 };
const mb = (n) => (n >= 1e6 ? `${(n / 1e6).toFixed(2)} MB` : `${(n / 1e3).toFixed(1)} kB`);

// ---------------------------------------------------------------- sizes
// The first frame waits for the first four; the sounds come after it.
const files = ['quillmoor.html', 'quillmoor.js', 'quillmoor.wasm', 'quillmoor.data',
  'quillmoor-sounds.js', 'quillmoor-sounds.data'];
const kFirst = 4;
const packed = new Map();
const sum = [0, 0, 0];
console.log('file                   raw        gzip -9    brotli 11');
for (const [i, name] of files.entries()) {
  const raw = readFileSync(join(pageDir, name));
  const gzip = gzipSync(raw, { level: 9 });
  const br = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
  packed.set(`/${name}`, { gzip, br });
  console.log(`${name.padEnd(22)} ${mb(raw.length).padEnd(10)} ${mb(gzip.length).padEnd(10)} ${mb(br.length)}`);
  if (i < kFirst) [raw.length, gzip.length, br.length].forEach((n, j) => { sum[j] += n; });
  if (i === kFirst - 1) console.log(`${'before the first frame'.padEnd(22)} ${sum.map((n) => mb(n).padEnd(10)).join(' ')}`);
}

// ---------------------------------------------------------------- the page, compressed as served
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const kept = new Set(readdirSync(pageDir));
// A server that sends `encoding` to a browser that takes it, and says what it sent how often.
const serve = async (encoding) => {
  const served = new Map();
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    if (!kept.has(path.slice(1))) return response.writeHead(404).end();
    const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const packs = packed.has(path) && (request.headers['accept-encoding'] || '').includes(encoding);
    const what = `${path.slice(1)} ${packs ? encoding : 'raw'}`;
    if (packed.has(path)) served.set(what, (served.get(what) || 0) + 1);
    if (packs) {
      response.writeHead(200, { ...headers, 'Content-Encoding': encoding });
      return response.end(packed.get(path)[encoding]);
    }
    response.writeHead(200, headers);
    response.end(readFileSync(join(pageDir, path)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/quillmoor.html`;
  server.served = served;
  return server;
};

// When the page's console said `line`, in seconds from the navigation's start.
const logged = async (tab, line) => {
  let at = null;
  const watch = (m) => {
    if (m.sessionId === tab.sessionId && m.method === 'Runtime.consoleAPICalled' &&
        m.params.args.some((a) => String(a.value).includes(line))) at = m.params.timestamp;
  };
  tab.browser.listeners.push(watch);
  await tab.waitFor(`no "${line}"`, () => at !== null, 300);
  tab.browser.listeners.splice(tab.browser.listeners.indexOf(watch), 1);
  return (at - await tab.evaluate('performance.timeOrigin')) / 1000;
};
const startTimes = async (tab, atFirstFrame = () => {}) => {
  const first = await logged(tab, 'First frame shown');
  atFirstFrame();
  const sounds = await logged(tab, 'Sounds arrived');
  return `first frame at ${first.toFixed(1)} s, sounds at ${sounds.toFixed(1)} s`;
};
// The page's renderer: the largest resident set among the renderer processes of `profile`.
const rendererRss = (profile) => {
  let most = 0;
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !cmd.includes(profile)) continue;
      const rss = Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]) * 1024;
      most = Math.max(most, rss);
    } catch {
      // Gone meanwhile.
    }
  }
  return most;
};

const phone = async (tab) => {
  await tab.send('Network.enable');
  await tab.send('Network.emulateNetworkConditions', kFast3g);
  await tab.send('Emulation.setCPUThrottlingRate', { rate: 4 });
};
const profiles = [];
const browsers = [];
const servers = [];
// A first visit in a browser of its own, so that nothing is cached; the tab stays open.
const firstVisit = async (encoding) => {
  const server = await serve(encoding);
  servers.push(server);
  profiles.push(mkdtempSync(join(tmpdir(), 'quillmoor-bench-')));
  const browser = new Browser(findChromium(), profiles.at(-1), { window: kPhone });
  browsers.push(browser);
  const tab = await browser.open(server.url, kPhone, { phone: true, before: phone });
  let served = '';
  const times = await startTimes(tab, () => {
    served = [...server.served].map(([what, n]) => (n > 1 ? `${what} ${n} times` : what)).join(', ');
  });
  console.log(`first visit, fast 3G, CPU 4x slower, ${encoding}: ${times}`);
  console.log(`  asked for by then: ${served}`);
  return tab;
};
try {
  await (await firstVisit('br')).browser.close();
  const tab = await firstVisit('gzip');
  const profile = profiles.at(-1);
  // The worker keeps its files all at once or none.
  await tab.waitFor('the service worker kept no copy', () =>
    tab.evaluate(`caches.match('quillmoor-sounds.data').then((r) => !!r)`), 600);
  await tab.send('Network.emulateNetworkConditions', { ...kFast3g, offline: true });
  await tab.send('Page.reload', {});
  console.log(`offline, CPU 4x slower: ${await startTimes(tab)}`);

  // The office for MINUTES at the phone's own speed.
  await tab.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await sleep(4000);
  const taps = readFileSync(tapsFile, 'utf8').split('\n').filter((l) => l.includes(' at '))
    .map((l) => { const [name, , x, y] = l.trim().split(/\s+/); return { name, x: +x, y: +y }; });
  for (const t of taps.slice(0, taps.findIndex((t) => t.name.endsWith('StartButton')) + 1)) {
    await tab.tap(t.x, t.y);
    await sleep(t.name.endsWith('PlayButton') ? 2500 : 1000);
  }
  await tab.waitFor('the office did not open', async () => (await tab.save())?.player_info.player_created, 60);
  const started = Date.now();
  await sleep(minutes * 60 * 1000);
  await tab.send('Performance.enable');
  const { metrics } = await tab.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name)?.value || 0;
  const wasm = await tab.evaluate('wasmMemory.buffer.byteLength');
  const day = (await tab.save()).player_info;
  console.log(`after ${((Date.now() - started) / 60000).toFixed(1)} min in the office (day ${day.day_number}): ` +
    `wasm memory ${mb(wasm)}, script heap ${mb(metric('JSHeapUsedSize'))}, ` +
    `renderer resident ${mb(rendererRss(profile))}`);
} finally {
  for (const browser of browsers) await browser.close();
  for (const server of servers) server.close();
  for (const dir of profiles) rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

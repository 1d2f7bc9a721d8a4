// The browser version's figures on a phone's terms: the size of what a first visit downloads
// (raw, gzip, brotli), the time from navigation to the first frame in headless Chromium with a
// phone's CPU (4x slower) and network (fast 3G, gzip as a server would send it) on the first
// visit and with the network cut, and the page's memory after MINUTES in the office.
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
const files = ['quillmoor.html', 'quillmoor.js', 'quillmoor.wasm', 'quillmoor.data'];
const packed = new Map();
console.log('file                 raw        gzip -9    brotli 11');
for (const name of files) {
  const raw = readFileSync(join(pageDir, name));
  const gz = gzipSync(raw, { level: 9 });
  const br = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
  packed.set(`/${name}`, gz);
  console.log(`${name.padEnd(20)} ${mb(raw.length).padEnd(10)} ${mb(gz.length).padEnd(10)} ${mb(br.length)}`);
}

// ---------------------------------------------------------------- the page, gzipped as served
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const kept = new Set(readdirSync(pageDir));
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  if (!kept.has(path.slice(1))) return response.writeHead(404).end();
  const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  if (packed.has(path) && /gzip/.test(request.headers['accept-encoding'] || '')) {
    response.writeHead(200, { ...headers, 'Content-Encoding': 'gzip' });
    return response.end(packed.get(path));
  }
  response.writeHead(200, headers);
  response.end(readFileSync(join(pageDir, path)));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/quillmoor.html`;

const profile = mkdtempSync(join(tmpdir(), 'quillmoor-bench-'));
const browser = new Browser(findChromium(), profile, { window: kPhone });
// The first frame, in seconds from the navigation's start, as the page's console stamped it.
const firstFrame = async (tab) => {
  let at = null;
  const watch = (m) => {
    if (m.sessionId === tab.sessionId && m.method === 'Runtime.consoleAPICalled' &&
        m.params.args.some((a) => String(a.value).includes('First frame shown'))) at = m.params.timestamp;
  };
  browser.listeners.push(watch);
  await tab.waitFor('no first frame', () => at !== null, 300);
  browser.listeners.splice(browser.listeners.indexOf(watch), 1);
  return (at - await tab.evaluate('performance.timeOrigin')) / 1000;
};
// The page's renderer: the largest resident set among this profile's renderer processes.
const rendererRss = () => {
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

try {
  const phone = async (tab) => {
    await tab.send('Network.enable');
    await tab.send('Network.emulateNetworkConditions', kFast3g);
    await tab.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  };
  const tab = await browser.open(url, kPhone, { phone: true, before: phone });
  console.log(`first visit, fast 3G, CPU 4x slower: first frame at ${(await firstFrame(tab)).toFixed(1)} s`);
  await tab.waitFor('the service worker kept no copy', () => tab.evaluate(`caches.keys()
    .then((k) => k.length ? caches.open(k[0]).then((c) => c.keys()).then((r) => r.length >= 7) : false)`), 600);
  await tab.send('Network.emulateNetworkConditions', { ...kFast3g, offline: true });
  await tab.send('Page.reload', {});
  console.log(`offline, CPU 4x slower: first frame at ${(await firstFrame(tab)).toFixed(1)} s`);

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
    `renderer resident ${mb(rendererRss())}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

// The page's app icons, drawn by headless Chromium from the office's own sprites: the developer
// at his monitor with a coin, on the room's wall colour to the edges, so a launcher may cut it
// to any shape. Usage: node icons.mjs SPRITES_DIR OUT_DIR
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [sprites, out] = process.argv.slice(2).map((p) => resolve(p));
const chromium = ['chromium', 'chromium-browser'].map((n) => `/usr/bin/${n}`).find(existsSync);
if (!chromium) {
  console.error('icons: no chromium (scripts/build-web-deps installs it)');
  process.exit(1);
}

const sprite = (name) => pathToFileURL(join(sprites, 'office', name)).href;
// Everything that matters lies inside the middle four fifths, the part a round mask keeps.
const page = `<!doctype html><html><body style="margin:0;overflow:hidden">
<div style="position:relative;width:100vw;height:100vh;background:#f2dcc0">
<img src="${sprite('monitor.svg')}" style="position:absolute;left:14%;top:14%;width:60%">
<img src="${sprite('coin.svg')}" style="position:absolute;left:64%;top:16%;width:20%">
<img src="${sprite('avatar.svg')}" style="position:absolute;left:30%;top:44%;width:56%">
</div></body></html>`;

const work = mkdtempSync(join(tmpdir(), 'quillmoor-icons-'));
try {
  const html = join(work, 'icon.html');
  writeFileSync(html, page);
  for (const size of [192, 512]) {
    const file = join(out, `icon-${size}.png`);
    rmSync(file, { force: true });
    const flags = ['--headless', '--disable-gpu', '--hide-scrollbars', '--no-first-run',
      `--user-data-dir=${join(work, 'profile')}`, `--window-size=${size},${size}`,
      `--screenshot=${file}`];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const run = spawnSync(chromium, [...flags, pathToFileURL(html).href], { encoding: 'utf8' });
    if (run.status !== 0 || !existsSync(file)) {
      console.error(`icons: chromium drew no ${file}\n${(run.stderr || '').slice(-1500)}`);
      process.exit(1);
    }
  }
} finally {
  rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

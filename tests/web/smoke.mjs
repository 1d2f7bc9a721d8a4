// The browser version in headless Chromium: the menu drawn, clicks into the office, the save
// kept in IndexedDB across a reload, and a second tab refused.
// Usage: node smoke.mjs PAGE_DIR TAPS_FILE OUT_DIR. TAPS_FILE holds "NAME at X Y" lines in canvas
// pixels, in the order to click them. Exit 77 is a skip.
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser, cleanUp, reportError, decodeSave, fail, findChromium, serve, sleep, test } from './browser.mjs';
import { decodePng } from './png.mjs';

test.name = 'web smoke test';
const [pageDir, tapsFile, outDir] = process.argv.slice(2);
// As large as the canvas: a smaller page would start at a larger UI scale than the desktop run
// that finds where the clicks land.
const kViewport = { width: 1920, height: 1080 };

function coloursOf(picture) {
  const colours = new Set();
  const { rows, channels } = picture;
  for (let i = 0; i < rows.length; i += channels) colours.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
  return colours.size;
}

// ---------------------------------------------------------------- the run

const chromium = findChromium();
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
const browser = new Browser(chromium, profile, { lang: process.env.QUILL_WEB_LANG || 'en', window: kViewport });
const firstFrame = (tab) => () => tab.log.some((l) => l.includes('First frame shown'));
try {
  const tab = await browser.open(url, kViewport);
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
  // The page's settings too: the desktop draws at the interface size the page chose.
  const settings = await tab.evaluate(`(() => {
    try { return Module.FS.readFile('/data/game_settings.qmf', { encoding: 'utf8' }); } catch (e) { return null; }
  })()`);
  if (!settings) fail('the page kept no settings file');
  writeFileSync(join(outDir, 'office-settings.qmf'), settings);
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

  const second = await browser.open(url, kViewport);
  await second.waitFor('a second tab was not refused', async () => second.dialogs.length > 0, 120);
  if (!second.dialogs[0].includes('already running')) fail(`the second tab said: ${second.dialogs[0]}`);
  if (second.log.some((l) => l.includes('First frame shown'))) fail('the second tab played');

  console.log(`web smoke test passed: menu (${colours} colours), office at ${taps.length} clicks, ` +
    `save kept over a reload, second tab refused`);
} catch (error) {
  reportError(error, browser);
} finally {
  await cleanUp(browser, server, profile);
}

// The browser's saves under faults, in headless Chromium: the browser killed at a random moment
// while the office saves, again and again, and now and then the tab closed instead; each start
// after must find a whole game, no older than the one before the last the page had stored. Then
// IndexedDB is made full: the office shows the notice of a full disk, plays on, and once there is
// room again stores what it kept, so a start after finds it.
// Usage: node storage.mjs PAGE_DIR SAVE_FILE TAPS_FILE OUT_DIR KILLS. SAVE_FILE is a game in the
// office made by the desktop; TAPS_FILE holds the menu's "Canvas/PlayButton at X Y". Exit 77 is
// a skip.
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser, cleanUp, decodeSave, fail, findChromium, kSaveFile, reportError, serve, sleep, test } from './browser.mjs';
import { decodePng } from './png.mjs';

test.name = 'web storage test';
const [pageDir, saveFile, tapsFile, outDir, killsText] = process.argv.slice(2);
const kViewport = { width: 1920, height: 1080 };
const kills = Number(killsText);
// Every how many rounds the tab is closed rather than the browser killed.
const kCloseEvery = 5;
// The saves a round makes: the page hidden and shown again (as a phone does), which saves.
const kSaveEveryMs = 40;

const chromium = findChromium();
if (!chromium) {
  console.log('web storage test skipped: no chromium (scripts/build-web-deps installs it)');
  process.exit(77);
}
const game = readFileSync(saveFile, 'utf8');
const name = decodeSave(game).player_info.name;
const play = readFileSync(tapsFile, 'utf8').split('\n').find((l) => l.startsWith('Canvas/PlayButton at '));
if (!play || !(kills > 0)) fail(`no play button in ${tapsFile} or no count of kills`);
const [playX, playY] = play.split(' ').slice(2).map(Number);
mkdirSync(outDir, { recursive: true });

const profile = mkdtempSync(join(tmpdir(), 'quillmoor-storage-'));
const server = await serve(pageDir);
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/quillmoor.html`;
const lang = process.env.QUILL_WEB_LANG || 'en';
let browser = new Browser(chromium, profile, { lang, window: kViewport });
const shown = (tab) => () => tab.log.some((l) => l.includes('First frame shown'));

// The save as the game's folder holds it, with the count of copies stored so far, in one turn.
const kLook = `(() => {
  let text = null;
  try { text = Module.FS.readFile('${kSaveFile}', { encoding: 'utf8' }); } catch (e) { /* none */ }
  return { text, stored: Module.quillPersisted, failure: Module.quillStoreFailure,
    files: Module.FS.readdir('/data') };
})()`;
const playSeconds = (text) => decodeSave(text)?.game_state?.play_seconds ?? -1;

async function start() {
  const tab = await browser.open(url, kViewport);
  await tab.waitFor('no first frame', shown(tab), 120);
  return tab;
}

// A start finds the game whole, the desktop's character, no file set aside, and at least
// `least` seconds of play.
async function startFindsTheGame(tab, least, after) {
  const look = await tab.evaluate(kLook);
  const save = decodeSave(look.text);
  if (!save || !save.player_info || !save.player_info.player_created)
    fail(`${after}, the start found no whole game`);
  if (save.player_info.name !== name) fail(`${after}, the start found ${save.player_info.name}, not ${name}`);
  const aside = look.files.filter((f) => f.endsWith('.unreadable') || f.endsWith('.before-repair'));
  if (aside.length) fail(`${after}, the start set aside ${aside.join(', ')}`);
  if (save.game_state.play_seconds < least)
    fail(`${after}, the start found ${save.game_state.play_seconds.toFixed(2)} s of play; ` +
      `the page had stored ${least.toFixed(2)} s`);
  return save.game_state.play_seconds;
}

// Into the office, whose saves the page then makes every few hundredths of a second.
async function playAndSave(tab) {
  const loaded = playSeconds((await tab.evaluate(kLook)).text);
  // The menu follows the loading screen; its play button is as red as the notice (looked at
  // left of its label).
  await tab.waitFor('no menu', async () => {
    const p = tab.pagePoint(playX - 200, playY - 10);
    const { data } = await tab.send('Page.captureScreenshot',
      { format: 'png', clip: { x: p.x, y: p.y, width: 20, height: 20, scale: 1 } });
    return coralPixels(Buffer.from(data, 'base64')) > 300;
  }, 120);
  await sleep(500);
  await tab.click(playX, playY);
  await tab.waitFor('the office did not open', async () => playSeconds((await tab.evaluate(kLook)).text) > loaded, 60);
  await tab.evaluate(`(() => {
    setInterval(() => { Module._quill_page_hidden(); Module._quill_page_shown(); }, ${kSaveEveryMs});
    return 0;
  })()`);
}

// Looks at the page until `ms` have passed. What a later start may not go below: the play of a
// look after which two more copies were stored, for the second of them began after that look.
async function watch(tab, ms) {
  const looks = [];
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const look = await tab.evaluate(kLook);
    looks.push({ stored: look.stored, play: playSeconds(look.text) });
    await sleep(20 + Math.random() * 60);
  }
  const last = looks[looks.length - 1].stored;
  const kept = looks.filter((l) => last >= l.stored + 2).map((l) => l.play);
  return { least: kept.length ? Math.max(...kept) : 0, stored: last - looks[0].stored };
}

// Reddish pixels, as the save notice's banner is.
function coralPixels(png) {
  const { rows, channels } = decodePng(png);
  let n = 0;
  for (let i = 0; i < rows.length; i += channels) {
    if (rows[i] > rows[i + 1] + 70 && rows[i] > rows[i + 2] + 70) n++;
  }
  return n;
}

try {
  // A first start makes the page's own new game; the desktop's game takes its place.
  let tab = await start();
  // The menu saves its game as it shows the privacy notice of a first start; after that save
  // nothing writes the game until a tap.
  await tab.waitFor('no first save', async () => decodeSave((await tab.evaluate(kLook)).text)?.game_state?.privacy_shown, 60);
  const firstStored = (await tab.evaluate(kLook)).stored;
  await tab.evaluate(`(() => {
    Module.FS.writeFile('${kSaveFile}', ${JSON.stringify(game)});
    Module.quillPersist();
    return 0;
  })()`);
  await tab.waitFor('the game put in was not stored', async () => (await tab.evaluate(kLook)).stored > firstStored, 30);
  await browser.kill();

  // Play only grows: each round's floor holds for every later start.
  let least = playSeconds(game);
  let copies = 0;
  const started = Date.now();
  for (let round = 1; round <= kills; round++) {
    const closing = round % kCloseEvery === 0;
    const after = round === 1 ? 'at the first start' : `after ${round - 1} ends`;
    browser = new Browser(chromium, profile, { lang, window: kViewport });
    tab = await start();
    await startFindsTheGame(tab, least, after);
    await playAndSave(tab);
    const seen = await watch(tab, 300 + Math.random() * 1700);
    least = Math.max(least, seen.least);
    copies += seen.stored;
    if (closing) {
      // The page hears of its end and saves; its copy may or may not finish.
      await browser.send('Target.closeTarget', { targetId: (await tab.send('Target.getTargetInfo')).targetInfo.targetId });
      tab = await start();
      await startFindsTheGame(tab, least, `after the tab was closed in round ${round}`);
    }
    await browser.kill();
  }
  const roundSeconds = (Date.now() - started) / 1000 / kills;

  // A full store: the notice of a full disk, and nothing lost once there is room again. The
  // browser takes a quota set before the page first opens its store.
  browser = new Browser(chromium, profile, { lang, window: kViewport });
  tab = await browser.open(url, kViewport,
    { before: (t) => t.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }) });
  await tab.waitFor('no first frame', shown(tab), 120);
  least = await startFindsTheGame(tab, least, `after ${kills} ends`);
  await playAndSave(tab);
  await tab.waitFor('a full IndexedDB was not seen as full', async () => (await tab.evaluate(kLook)).failure === 1, 30);
  await sleep(1000);
  const full = coralPixels(await tab.screenshot(join(outDir, 'office-store-full.png')));
  const kept = playSeconds((await tab.evaluate(kLook)).text);
  await tab.send('Storage.overrideQuotaForOrigin', { origin });
  await tab.waitFor('the game was not stored once there was room', async () => (await tab.evaluate(kLook)).failure === 0, 30);
  const stored = (await tab.evaluate(kLook)).stored;
  await tab.waitFor('no copy after the room came back', async () => (await tab.evaluate(kLook)).stored >= stored + 2, 30);
  await sleep(1000);
  // The banner, some 1100 by 90 pixels, shown while the store was full and gone since.
  const room = coralPixels(await tab.screenshot(join(outDir, 'office-store-room.png')));
  if (full - room < 20000)
    fail(`no save notice while IndexedDB was full, or it stayed (${full} reddish pixels then, ${room} after)`);
  await browser.kill();
  browser = new Browser(chromium, profile, { lang, window: kViewport });
  tab = await start();
  await startFindsTheGame(tab, kept, 'after IndexedDB was full');

  console.log(`web storage test passed: ${kills} ends while saving (every ${kCloseEvery}th a closed tab, ` +
    `${copies} copies stored, ${roundSeconds.toFixed(1)} s a round), each start found the game; ` +
    'a full IndexedDB showed the notice and lost nothing');
} catch (error) {
  reportError(error, browser);
} finally {
  await cleanUp(browser, server, profile);
}

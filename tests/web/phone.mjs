// The browser version as a phone's app, in headless Chromium: a landscape phone's screen at
// device scale 3 with touch; the manifest and the installability as the browser sees them; the
// "turn your phone" screen upright; one finger through the menu and the tutorial's first steps
// and across the room; a page frozen and resumed; the reminder through the page's
// notifications; a new version taken up at the next start; a start with the network cut.
// Usage: node phone.mjs PAGE_DIR TAPS_FILE OUT_DIR STRINGS_XML. TAPS_FILE holds "NAME at X Y"
// lines in canvas pixels and the camera's "camera.x = X" before and after the drag. Exit 77 is
// a skip.
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser, cleanUp, reportError, fail, findChromium, kCanvas, serve, sleep, test } from './browser.mjs';
import { decodePng } from './png.mjs';

test.name = 'web phone test';
const [pageDir, tapsFile, outDir, stringsFile] = process.argv.slice(2);
const kPhone = { width: 844, height: 390 };
const kSmallPhone = { width: 740, height: 360 };
// The interface size the desktop found the taps at: what a page as small as a phone's takes.
const kPhoneUiScale = 200;
// The office camera's picture: world units of the orthographic camera at its fixed zoom.
const kPixelsPerUnit = kCanvas.height / (2 * 5);

const lines = readFileSync(tapsFile, 'utf8').split('\n');
const taps = lines.filter((l) => l.includes(' at '))
  .map((l) => { const [name, , x, y] = l.trim().split(/\s+/); return { name, x: +x, y: +y }; });
const cameraX = lines.filter((l) => l.startsWith('camera.x = ')).map((l) => +l.split('=')[1]);
if (taps.length === 0 || cameraX.length !== 2) fail(`no taps or no camera in ${tapsFile}`);
const tapNamed = (suffix) => taps.find((t) => t.name.endsWith(suffix)) || fail(`no tap ${suffix}`);
const strings = readFileSync(stringsFile, 'utf8');
const reminderTitle = (strings.match(/key="NOTY_TITLE">([^<]*)</) || fail('no NOTY_TITLE'))[1];

const chromium = findChromium();
if (!chromium) {
  console.log('web phone test skipped: no chromium (scripts/build-web-deps installs it)');
  process.exit(77);
}
mkdirSync(outDir, { recursive: true });

// The room's picture between two canvas rows, as grey levels; `css` is a pixel's CSS width.
async function strip(tab, top, bottom) {
  const a = tab.pagePoint(0, top), b = tab.pagePoint(kCanvas.width, bottom);
  const { data } = await tab.send('Page.captureScreenshot', { format: 'png',
    clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y, scale: 1 } });
  const picture = decodePng(Buffer.from(data, 'base64'));
  const { width, height, channels, rows } = picture;
  const grey = new Float64Array(width * height);
  for (let i = 0; i < width * height; i++) {
    grey[i] = rows[i * channels] + rows[i * channels + 1] + rows[i * channels + 2];
  }
  return { width, height, grey, css: (b.x - a.x) / width };
}

// How far the second picture is the first moved sideways, in CSS pixels up to `most`: the
// shift that makes them most alike.
function sideways(before, after, mostCss) {
  const most = Math.ceil(mostCss / before.css);
  let best = 0, bestError = Infinity;
  for (let s = -most; s <= most; s++) {
    let error = 0, n = 0;
    for (let y = 0; y < before.height; y++) {
      for (let x = Math.max(0, s); x < Math.min(before.width, before.width + s); x++) {
        error += Math.abs(after.grey[y * after.width + x] - before.grey[y * before.width + x - s]);
        n++;
      }
    }
    if (error / n < bestError) [best, bestError] = [s, error / n];
  }
  return Math.round(best * before.css);
}

const profile = mkdtempSync(join(tmpdir(), 'quillmoor-phone-'));
const server = await serve(pageDir);
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/quillmoor.html`;
const browser = new Browser(chromium, profile,
  { lang: process.env.QUILL_WEB_LANG || 'en', window: kPhone });
const shown = (tab) => () => tab.log.some((l) => l.includes('First frame shown'));
// The sounds, fetched behind the first frame, are in place and the game's sound device is open.
const heard = async (tab, what) => {
  await tab.waitFor(`no sounds ${what}`, () => tab.log.some((l) => l.includes('Sounds arrived')), 120);
  const at = (line) => tab.log.findIndex((l) => l.includes(line));
  if (at('Sounds arrived') < at('First frame shown')) fail(`the sounds came before the first frame ${what}`);
  await tab.waitFor(`no sound device once the sounds came ${what}`, () =>
    tab.evaluate(`!!(Module.SDL2 && Module.SDL2.audioContext) &&
      Module.FS.analyzePath('/assets/audio/music/menu.ogg').exists`), 20);
};
const said = [];
try {
  const tab = await browser.open(url, kPhone, { phone: true });
  await tab.waitFor('no first frame', shown(tab), 120);
  await heard(tab, 'on the first visit');
  await tab.waitFor('no menu after the loading screen', async () => {
    const save = await tab.save();
    return save && save.game_state.privacy_shown;
  }, 60);
  const settings = JSON.parse(Buffer.from(await tab.evaluate(
    `Module.FS.readFile('/data/game_settings.qmf', { encoding: 'utf8' })`), 'base64').toString());
  if (settings.ui_scale !== kPhoneUiScale)
    fail(`the phone's page took the interface size ${settings.ui_scale}, the taps were found at ${kPhoneUiScale}`);

  // Installable: the manifest as the browser read it, its icons, and the service worker.
  await tab.waitFor('no service worker in charge of the page', () =>
    tab.evaluate('!!navigator.serviceWorker.controller'), 60);
  const { errors, data } = await tab.send('Page.getAppManifest');
  if (errors.length) fail(`the manifest has errors: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  for (const [key, want] of [['display', 'fullscreen'], ['orientation', 'landscape']]) {
    if (manifest[key] !== want) fail(`the manifest's ${key} is ${manifest[key]}, not ${want}`);
  }
  if (!manifest.name || !manifest.short_name || !manifest.theme_color || !manifest.background_color)
    fail('the manifest lacks a name, a short name or its colours');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`) || fail(`no ${size} px icon`);
    const png = Buffer.from(await tab.evaluate(`fetch(${JSON.stringify(icon.src)})
      .then((r) => r.arrayBuffer()).then((b) => Array.from(new Uint8Array(b)))`));
    const picture = decodePng(png);
    if (picture.width !== size || picture.height !== size)
      fail(`the ${size} px icon is ${picture.width}x${picture.height}`);
  }
  const { installabilityErrors } = await tab.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  said.push('installable');

  // Upright, the office would be a strip: the page asks to turn the phone instead.
  const turnShown = () => tab.evaluate(`getComputedStyle(document.getElementById('turn')).display !== 'none'`);
  if (await turnShown()) fail('the "turn your phone" screen covers a landscape phone');
  await tab.emulate({ width: kPhone.height, height: kPhone.width }, true);
  await tab.waitFor('no "turn your phone" screen upright', turnShown, 10);
  await tab.screenshot(join(outDir, 'portrait.png'));
  await tab.emulate(kPhone, true);
  await tab.waitFor('the "turn your phone" screen stayed', async () => !(await turnShown()), 10);

  // One finger through the menu, the new character and the tutorial's first pages.
  const upTo = (name) => taps.slice(0, taps.indexOf(tapNamed(name)) + 1);
  for (const t of upTo('Page2/ContinueButton')) {
    await tab.tap(t.x, t.y);
    await sleep(t.name.endsWith('PlayButton') || t.name.endsWith('StartButton') ? 2500 : 1000);
    if (t.name.endsWith('StartButton')) {
      await tab.waitFor('the office did not open', async () => {
        const save = await tab.save();
        return save && save.player_info.player_created && save.player_info.time > 0.5;
      }, 60);
      await sleep(2000);
    }
  }
  await tab.waitFor('the tutorial did not reach the PC', async () =>
    (await tab.save())?.player_info.tutorial_step === 4, 20);
  await tab.screenshot(join(outDir, 'office.png'));

  // One finger across the room moves the camera as far as the desktop's drag moved it, read on a
  // band of the room's wall under the HUD grown to the phone's interface size.
  const before = await strip(tab, 352, 470);
  await tab.touch([[400, 700], [700, 700], [1000, 700], [1300, 700], [1600, 700]], 400);
  await sleep(1000);
  const after = await strip(tab, 352, 470);
  const scale = kPhone.height / kCanvas.height;
  const want = (cameraX[0] - cameraX[1]) * kPixelsPerUnit * scale;
  const moved = sideways(before, after, Math.ceil(Math.abs(want) * 2) + 10);
  if (Math.abs(want) < 1 || Math.abs(moved - want) > Math.max(4, Math.abs(want) * 0.25))
    fail(`the room moved ${moved} CSS px under the finger, the desktop's drag ${want.toFixed(1)}`);
  for (const t of taps.slice(taps.indexOf(tapNamed('Page2/ContinueButton')) + 1)) {
    await tab.tap(t.x, t.y);
    await sleep(1000);
  }
  await tab.waitFor('the PC bought by touch did not move the tutorial on', async () =>
    (await tab.save())?.player_info.tutorial_step === 5, 20);
  said.push(`${taps.length} taps and a pan of ${moved} CSS px`);

  // Frozen, the game has saved and its clock stands; resumed and shown, it goes on from there.
  // The protocol's freeze hides the page first, as a phone does; shown again is its focus.
  const persisted = await tab.evaluate('Module.quillPersisted');
  await tab.send('Page.setWebLifecycleState', { state: 'frozen' });
  await sleep(4000);
  const resumed = Date.now();
  await tab.send('Page.setWebLifecycleState', { state: 'active' });
  await tab.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await tab.waitFor('the page frozen stored no save', async () =>
    (await tab.evaluate('Module.quillPersisted')) > persisted, 20);
  const atFreeze = (await tab.save()).player_info.time;
  await sleep(2000);
  await tab.evaluate('Module._quill_page_hidden(), Module._quill_page_shown()');
  const ran = (await tab.save()).player_info.time - atFreeze;
  const since = (Date.now() - resumed) / 1000;
  if (!(ran > 0)) fail('the clock did not go on after the page was resumed');
  if (ran > since + 0.5) fail(`the clock ran ${ran.toFixed(1)} s in the ${since.toFixed(1)} s since the page was frozen and resumed`);
  said.push('frozen and resumed');

  // The reminder, shown by the page while the game is hidden, once the player allows it.
  await browser.send('Browser.grantPermissions', { origin, permissions: ['notifications'] });
  const kept = await tab.evaluate(`JSON.parse(localStorage.getItem('quillmoor-reminder'))`);
  if (!kept || kept.title !== reminderTitle) fail(`the page keeps no reminder titled "${reminderTitle}"`);
  await tab.evaluate(`(() => {
    const r = JSON.parse(localStorage.getItem('quillmoor-reminder'));
    r.first = Date.now() + 1000;
    localStorage.setItem('quillmoor-reminder', JSON.stringify(r));
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const notified = () => tab.evaluate(`navigator.serviceWorker.ready
    .then((r) => r.getNotifications()).then((list) => list.map((n) => n.title))`);
  await tab.waitFor('no reminder while the page was hidden', async () => (await notified()).length > 0, 20);
  if ((await notified())[0] !== reminderTitle) fail(`the reminder says "${(await notified())[0]}"`);
  await tab.evaluate(`delete document.visibilityState, document.dispatchEvent(new Event('visibilitychange'))`);
  said.push('the reminder shown');

  // A new build on the server: the running page's worker fetches it and steps aside, and the
  // next start is the new one, with the same save.
  const saved = await tab.save();
  const sw = readFileSync(join(pageDir, 'sw.js'), 'utf8');
  const version = sw.match(/const kCache = kPrefix \+ '([0-9a-f]+)'/)?.[1] || fail('no version in sw.js');
  server.replaced.set('/sw.js', sw.replace(version, 'next'));
  server.replaced.set('/quillmoor.js',
    readFileSync(join(pageDir, 'quillmoor.js'), 'utf8') + '\nwindow.quillNextBuild = true;\n');
  const restart = async (what) => {
    tab.log = [];
    await tab.send('Page.reload', {});
    await tab.waitFor(`no first frame ${what}`, shown(tab), 120);
    await heard(tab, what);
  };
  await restart('after the new build');
  await tab.waitFor('the new version did not take over', async () =>
    JSON.stringify(await tab.evaluate('caches.keys()')) === '["quillmoor-next"]', 60);
  await restart('in the new version');
  if (!(await tab.evaluate('window.quillNextBuild === true'))) fail('the next start was not the new version');
  const updated = await tab.save();
  if (updated?.player_info.name !== saved.player_info.name || updated.player_info.tutorial_step !== 5)
    fail('the save did not survive the new version');
  said.push('a new version taken up');

  // The network cut: the page, the game and its save come from the phone itself.
  await tab.send('Network.enable');
  await tab.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  server.cut();
  await restart('offline');
  const offline = await tab.save();
  if (offline?.player_info.name !== saved.player_info.name || offline.player_info.tutorial_step !== 5 ||
      offline.player_info.time < updated.player_info.time)
    fail('the save was not there offline');
  await sleep(3000);
  await tab.screenshot(join(outDir, 'offline.png'));
  // The smaller phone shows the same office, letterboxed whole.
  await tab.emulate(kSmallPhone, true);
  await sleep(1500);
  await tab.screenshot(join(outDir, 'office-740.png'));
  said.push('a start offline with the save');

  console.log(`web phone test passed: ${said.join(', ')}`);
} catch (error) {
  reportError(error, browser);
} finally {
  await cleanUp(browser, server, profile);
}

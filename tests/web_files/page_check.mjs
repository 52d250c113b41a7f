// The page's files end to end in headless Chromium, driven over the DevTools
// protocol: a scene saved in the Scenes window is still there after a reload
// (IndexedDB), "Télécharger" downloads the selected scene, Ctrl+O's picker and
// a drop on the page open a ".gvl", and the measures export downloads its CSV
// file. Run by page_check.sh: node --experimental-websocket page_check.mjs URL WORKDIR
import { spawn } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [url, work] = process.argv.slice(2);
const kWidth = 1280, kHeight = 800;  // the desktop of this size has the layout below
// Places on that desktop (the native program's default layout).
const kFileMenu = [32, 36];          // the laboratory's "Fichier" menu
const kExportItem = [80, 116];       // its "Exporter les mesures"
const kScenesButton = [295, 61];     // the laboratory's "Scènes" button
const kSaveButton = [810, 110];      // the Scenes window's "Enregistrer"
const kFirstRow = [600, 180];
const kFolderButton = [785, 469];    // "Télécharger" in the page
const kScenesDir = '/home/web_user/Documents/Gravilune/Scenes';
const kSavedName = 'Ma scène.gvl';
const kScene = 'GVLSCENE 1\nB 1 0 0 0 0 10 0 3 0 0 0 -1 0 a\n';

const downloads = join(work, 'downloads');
mkdirSync(downloads, { recursive: true });
writeFileSync(join(work, 'Choisie.gvl'), kScene);
writeFileSync(join(work, 'Deposee.gvl'), kScene);

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok     ' : 'ÉCHEC  ') + what);
  if (!ok) failures++;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const chrome = spawn('chromium', [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  `--user-data-dir=${join(work, 'profile')}`, `--window-size=${kWidth},${kHeight}`,
  '--remote-debugging-port=0', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
const endpoint = await new Promise((resolve, reject) => {
  let text = '';
  chrome.stderr.on('data', (d) => {
    text += d;
    const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (m) resolve(m[1]);
  });
  chrome.on('exit', () => reject(new Error('chromium ended: ' + text)));
});

const socket = new WebSocket(endpoint);
await new Promise((r) => socket.addEventListener('open', r));
let nextId = 0;
const pending = new Map();
const listeners = [];
socket.addEventListener('message', (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id !== undefined && pending.has(msg.id)) {
    const { resolve, reject } = pending.get(msg.id);
    pending.delete(msg.id);
    if (msg.error) reject(new Error(JSON.stringify(msg.error)));
    else resolve(msg.result);
  } else if (msg.method) {
    for (const l of listeners) l(msg);
  }
});
function send(method, params = {}, sessionId) {
  const id = ++nextId;
  socket.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}
function nextEvent(method) {
  return new Promise((resolve) => listeners.push(function once(msg) {
    if (msg.method !== method) return;
    listeners.splice(listeners.indexOf(once), 1);
    resolve(msg.params);
  }));
}

const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
const page = (method, params) => send(method, params, sessionId);
async function evaluate(expression) {
  const r = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  return r.result.value;
}
async function until(expression, what, ms = 20000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100))
    if (await evaluate(expression)) return check(true, what) || true;
  check(false, what + ' (attendu en vain)');
  return false;
}
async function click([x, y]) {
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    await page('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  await sleep(300);  // a few frames
}
// The canvas takes the desktop's size at the first frame (an HTML canvas starts 300 wide).
const started = `typeof FS !== 'undefined' && document.getElementById('canvas').width === ${kWidth}`;
const listed = `(() => { try { return FS.readdir('${kScenesDir}'); } catch (e) { return []; } })()`;

listeners.push((msg) => {
  if (msg.method === 'Runtime.consoleAPICalled')
    console.log('  console: ' + msg.params.args.map((a) => a.value ?? a.description).join(' '));
});
await page('Runtime.enable');
await page('Page.enable');
await page('Emulation.setDeviceMetricsOverride', { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: false });
await send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
await page('Page.setInterceptFileChooserDialog', { enabled: true });

await page('Page.navigate', { url });
await until(started, 'the program starts');
await click(kFileMenu);
await click(kExportItem);
const csv = () => readdirSync(downloads).find((name) => name.endsWith('.csv'));
for (let i = 0; i < 50 && !csv(); ++i) await sleep(100);
check(csv() !== undefined && readFileSync(join(downloads, csv()), 'utf8').startsWith('\uFEFFt (s);'),
      'the measures export downloads its CSV file');

await click(kScenesButton);
await click(kSaveButton);
check((await evaluate(listed)).includes(kSavedName), 'the Scenes window saves in the documents folder');

await click(kFirstRow);
await click(kFolderButton);
for (let i = 0; i < 50 && !readdirSync(downloads).includes(kSavedName); ++i) await sleep(100);
const saved = await evaluate(`new TextDecoder().decode(FS.readFile('${kScenesDir}/${kSavedName}'))`);
check(readdirSync(downloads).includes(kSavedName) &&
      readFileSync(join(downloads, kSavedName), 'utf8') === saved, '"Télécharger" downloads the selected scene');

const chooser = nextEvent('Page.fileChooserOpened');
await page('Input.dispatchKeyEvent', { type: 'keyDown', modifiers: 2, key: 'o', code: 'KeyO', windowsVirtualKeyCode: 79 });
await page('Input.dispatchKeyEvent', { type: 'keyUp', modifiers: 2, key: 'o', code: 'KeyO', windowsVirtualKeyCode: 79 });
const opened = await Promise.race([chooser, sleep(5000).then(() => null)]);
check(opened !== null, 'Ctrl+O opens the file picker');
if (opened) {
  await page('DOM.setFileInputFiles', { files: [join(work, 'Choisie.gvl')], backendNodeId: opened.backendNodeId });
  await until(`document.title === 'Gravilune - Choisie'`, 'the picked scene opens');
}

const data = { items: [], files: [join(work, 'Deposee.gvl')], dragOperationsMask: 1 };
for (const type of ['dragEnter', 'dragOver', 'drop'])
  await page('Input.dispatchDragEvent', { type, x: 400, y: 400, data });
await until(`document.title === 'Gravilune - Deposee'`, 'a scene dropped on the page opens');

await page('Page.navigate', { url });
await until(started, 'the program starts again');
check((await evaluate(listed)).includes(kSavedName), 'the saved scene is still there after a reload');

socket.close();
chrome.kill();
console.log(failures ? `${failures} échec(s)` : 'page: ok');
process.exit(failures ? 1 : 0);

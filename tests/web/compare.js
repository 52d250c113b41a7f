// Runs each script both in the page (headless Chromium) and natively
// (gravilune --headless) and compares what they wrote: screenshots pixel for
// pixel, dumps line for line with the body states within a tolerance. Then runs
// one script in gravilune.html opened from the disk (file://) in Chromium and in
// Firefox ESR, the way a class opens it from a USB stick.
//   node tests/web/compare.js WEB_FOLDER NATIVE_EXE
// Also checks the folder's size and the time to the first presented frame, and
// prints that time for the single file and for the served page in both browsers.
// Prints every difference; exit code 1 when there is one.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, launch, runPage, firstFrameMs, decodePng, folderBytes } = require("./page");
const { pathToFileURL } = require("url");

const ROOT = path.resolve(__dirname, "../..");
// Interface scripts compare every pixel; physics scripts compare the bodies, and
// their screenshots only as information, since positions may differ in the last bits.
// hostShots show the documents folder's path (the about box, the Scenes window),
// which differs between the two by nature; their dumps still compare.
const SCRIPTS = [
  { file: "tests/corpus/windows.txt", pixels: true, hostShots: ["about.png"] },
  { file: "tests/corpus/tools_windows.txt", pixels: true },
  { file: "tests/corpus/tools.txt", pixels: true },
  { file: "tests/corpus/scenes_window.txt", pixels: true, hostShots: ["saved2.png", "confirm.png", "deleted.png"] },
  { file: "tests/corpus/powder.txt", pixels: true },
  { file: "tests/corpus/scenes.txt", pixels: false },
  { file: "tests/web/scripts/files.txt", pixels: true },
  { file: "tests/web/scripts/physics.txt", pixels: false },
];
// The script the single file runs from the disk, in each browser.
const SINGLE_FILE_SCRIPT = { file: "tests/corpus/scenes_window.txt", pixels: true, hostShots: ["saved2.png", "confirm.png", "deleted.png"] };
const BROWSERS = ["chromium", "firefox"];
const RUN_OPTIONS = { seed: "1", clock: "10:00" };
const BODY_TOLERANCE = 1e-9;
// The body line's numeric fields: ID X Y VX VY M Q R (then flags, colour, style, name: exact).
const BODY_NUMBERS = 8;
// Dump lines holding a host path: only the file's name must agree.
const PATH_KEYS = new Set(["sceneFile", "lastExport"]);
const MAX_FOLDER_BYTES = 6 * 1000 * 1000;
const MAX_FIRST_FRAME_MS = 1000;
const FIRST_FRAME_LOADS = 3;
const PAGE_TIMEOUT_MS = 120000;
// Past the first differing lines of a dump the rest usually follows from them.
const MAX_LINES_SHOWN = 6;

// The files a script writes: {dumps: [F], shots: [F]}, in order.
function scriptOutputs(text) {
  const out = { dumps: [], shots: [] };
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    const m = /^(\S+) (.+)$/.exec(line);
    if (!m || line.startsWith("#")) continue;
    const word = m[1].toLowerCase();
    if (word === "dump") out.dumps.push(m[2]);
    if (word === "screenshot") out.shots.push(m[2]);
  }
  return out;
}

// The native headless run in a folder of its own, with a private home so the
// user's scenes stay out of it; resolves to the folder.
function runNative(exe, script) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "gravilune-native-"));
  fs.mkdirSync(path.join(work, "home"));
  fs.mkdirSync(path.join(work, "run"), { mode: 0o700 });
  const env = { PATH: process.env.PATH, HOME: path.join(work, "home"), XDG_RUNTIME_DIR: path.join(work, "run") };
  const args = ["--headless", "--seed", RUN_OPTIONS.seed, "--clock", RUN_OPTIONS.clock, "--script", script];
  try {
    execFileSync(exe, args, { cwd: work, env, stdio: ["ignore", "ignore", "pipe"] });
  } catch (e) {
    return { work, error: `native run failed: ${e.stderr}` };
  }
  return { work, error: null };
}

function readNative(work, name) {
  const p = path.resolve(work, name);
  return fs.existsSync(p) ? fs.readFileSync(p) : null;
}

function lineKey(line) {
  const space = line.indexOf(" ");
  return space < 0 ? line : line.slice(0, space);
}

// Differences between two dumps, as readable lines.
function compareDumps(native, page) {
  const lines = (text) => text.replace(/\n$/, "").split("\n");
  const a = lines(native), b = lines(page);
  const diffs = [];
  if (a.length !== b.length) diffs.push(`${a.length} lines natively, ${b.length} in the page`);
  for (let i = 0; i < Math.min(a.length, b.length); ++i) {
    if (a[i] === b[i]) continue;
    const key = lineKey(a[i]);
    if (key !== lineKey(b[i])) {
      diffs.push(`line ${i + 1}: "${a[i]}" / "${b[i]}"`);
    } else if (PATH_KEYS.has(key)) {
      // The Windows program's paths end in a name after a backslash; win32 splits on both separators.
      if (path.win32.basename(a[i]) !== path.win32.basename(b[i])) diffs.push(`${key}: "${a[i]}" / "${b[i]}"`);
    } else if (key === "body") {
      const d = compareBody(a[i], b[i]);
      if (d) diffs.push(d);
    } else {
      diffs.push(`line ${i + 1}: "${a[i]}" / "${b[i]}"`);
    }
  }
  return diffs;
}

// A body line: its numbers within the tolerance (relative to their size past 1), the rest exact.
function compareBody(a, b) {
  const fa = a.split(" "), fb = b.split(" ");
  let worst = 0;
  for (let k = 1; k <= BODY_NUMBERS; ++k) {
    const x = Number(fa[k]), y = Number(fb[k]);
    if (Number.isNaN(x) || Number.isNaN(y)) return `body fields differ: "${a}" / "${b}"`;
    worst = Math.max(worst, Math.abs(x - y) / Math.max(1, Math.abs(x), Math.abs(y)));
  }
  if (fa.slice(BODY_NUMBERS + 1).join(" ") !== fb.slice(BODY_NUMBERS + 1).join(" "))
    return `body fields differ: "${a}" / "${b}"`;
  return worst > BODY_TOLERANCE ? `body ${fa[1]} differs by ${worst.toExponential(2)}: "${a}" / "${b}"` : null;
}

// "" when the two PNGs hold the same pixels, else what differs.
function comparePngs(native, page) {
  const a = decodePng(native), b = decodePng(page);
  if (a.width !== b.width || a.height !== b.height)
    return `size ${a.width}x${a.height} natively, ${b.width}x${b.height} in the page`;
  let count = 0, first = -1;
  for (let i = 0; i < a.width * a.height; ++i) {
    // Only colour counts: an encoder may write an alpha channel the other leaves out.
    const o = i * 4;
    if (a.rgba[o] !== b.rgba[o] || a.rgba[o + 1] !== b.rgba[o + 1] || a.rgba[o + 2] !== b.rgba[o + 2]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count === 0) return "";
  return `${count} pixels differ, the first at (${first % a.width}, ${Math.floor(first / a.width)})`;
}

// `pageUrl` is the page to run the script in: served (the page fetches the script)
// or opened from the disk (the script's text is handed to the page).
async function compareScript(browser, pageUrl, exe, entry) {
  const script = path.join(ROOT, entry.file);
  const text = fs.readFileSync(script, "utf8");
  const outputs = scriptOutputs(text);
  const served = pageUrl.startsWith("http");
  const query = new URLSearchParams({ script: served ? `/gravilune-src/${entry.file}` : path.basename(entry.file), ...RUN_OPTIONS });
  const page = await runPage(browser, `${pageUrl}?${query}`, PAGE_TIMEOUT_MS, served ? undefined : text);
  const native = runNative(exe, script);
  const diffs = [], notes = [];
  if (page.error !== null) diffs.push(`page: ${page.error}`);
  if (native.error !== null) diffs.push(native.error);
  for (const name of outputs.dumps) {
    const a = readNative(native.work, name), b = page.dumps[name];
    if (a === null || b === undefined) diffs.push(`${name}: ${a === null ? "no native dump" : "no page dump"}`);
    else {
      const d = compareDumps(a.toString("utf8"), b);
      for (const line of d.slice(0, MAX_LINES_SHOWN)) diffs.push(`${name}: ${line}`);
      if (d.length > MAX_LINES_SHOWN) diffs.push(`${name}: ... ${d.length - MAX_LINES_SHOWN} more lines differ`);
    }
  }
  for (const name of outputs.shots) {
    const a = readNative(native.work, name), b = page.shots[name];
    if (a === null || b === undefined) {
      diffs.push(`${name}: ${a === null ? "no native screenshot" : "no page screenshot"}`);
      continue;
    }
    const d = comparePngs(a, b);
    const compared = entry.pixels && !(entry.hostShots || []).includes(name);
    if (d) (compared ? diffs : notes).push(`${name}: ${d}`);
  }
  fs.rmSync(native.work, { recursive: true, force: true });
  return { diffs, notes, console: page.console };
}

// Prints one comparison; false when it found differences.
function report(what, r) {
  console.log(`${what}: ${r.diffs.length === 0 ? "same" : r.diffs.length + " differences"}`);
  for (const d of r.diffs) console.log(`  ${d}`);
  for (const n of r.notes) console.log(`  (not compared) ${n}`);
  if (r.diffs.length > 0) for (const line of r.console) console.log(`  console: ${line}`);
  return r.diffs.length === 0;
}

async function main() {
  const [webFolder, exe] = process.argv.slice(2);
  if (!exe) {
    console.error("usage: node compare.js WEB_FOLDER NATIVE_EXE");
    process.exit(2);
  }
  let failed = false;
  const bytes = folderBytes(webFolder);
  console.log(`web folder: ${(bytes / 1e6).toFixed(2)} MB (limit ${MAX_FOLDER_BYTES / 1e6} MB)`);
  if (bytes > MAX_FOLDER_BYTES) failed = true;

  // The scripts are served from the source tree beside the page.
  const server = await serve({ "/": webFolder, "/gravilune-src/": ROOT });
  const { browser, close } = await launch();
  try {
    // Several loads, the first of them cold: a busy test machine can hold up any one
    // load, so the limit applies to the fastest.
    const loads = [];
    for (let i = 0; i < FIRST_FRAME_LOADS; ++i)
      loads.push(await firstFrameMs(browser, `${server.origin}/index.html`, PAGE_TIMEOUT_MS));
    const shown = loads.map((ms) => (ms === null ? "never" : ms.toFixed(0))).join(", ");
    console.log(`first frame: ${shown} ms after navigation (limit ${MAX_FIRST_FRAME_MS} ms for the fastest)`);
    const timed = loads.filter((ms) => ms !== null);
    if (timed.length === 0 || Math.min(...timed) > MAX_FIRST_FRAME_MS) failed = true;
    for (const entry of SCRIPTS) {
      const r = await compareScript(browser, `${server.origin}/index.html`, path.resolve(exe), entry);
      if (!report(entry.file, r)) failed = true;
    }
  } finally {
    await close();
  }
  // The single file from the disk, and the times to the first frame, in each browser.
  const single = pathToFileURL(path.resolve(webFolder, "gravilune.html")).href;
  for (const which of BROWSERS) {
    const { browser, close } = await launch(which);
    try {
      const fromDisk = await firstFrameMs(browser, single, PAGE_TIMEOUT_MS);
      const fromServer = await firstFrameMs(browser, `${server.origin}/index.html`, PAGE_TIMEOUT_MS);
      const ms = (t) => (t === null ? "never" : `${t.toFixed(0)} ms`);
      console.log(`${which}: first frame ${ms(fromDisk)} from gravilune.html on the disk, ${ms(fromServer)} served`);
      if (fromDisk === null) failed = true;
      const r = await compareScript(browser, single, path.resolve(exe), SINGLE_FILE_SCRIPT);
      if (!report(`${which}, gravilune.html from the disk, ${SINGLE_FILE_SCRIPT.file}`, r)) failed = true;
    } finally {
      await close();
    }
  }
  server.close();
  process.exitCode = failed ? 1 : 0;
}

// tests/win/compare.js compares the Windows program with the native one by the same rules.
module.exports = {
  SCRIPTS, RUN_OPTIONS, scriptOutputs, runNative, readNative, compareDumps, comparePngs, compareScript, MAX_LINES_SHOWN,
};

if (require.main === module) {
  main().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

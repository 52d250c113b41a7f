// The page as a class meets it, in headless Chromium: scenes saved from two tabs
// both kept, a save the browser refuses reported in red and not kept, the
// loading text, a start that fails said in French, the build without SIMD
// chosen where the engine lacks SIMD, the single file saying why it cannot start,
// a scene link opening the same scene as the native program and a damaged one the box,
// scripted runs refusing other sites' scripts and oversized desktops and leaving the tab
// answering however long they run, the canvas's French name, no hidden entry for assistive
// technology or Tab, nothing opened after "Quitter"; and in Chromium and Firefox, the served
// page visited once starting again with its server stopped (the time to its first frame is
// printed), and the page and the single file under a school's strict content policy.
//   node tests/web/classroom.js WEB_FOLDER NATIVE_EXE [SCREENSHOT_DIR]
// With SCREENSHOT_DIR the pages' screenshots are kept there to be looked at.
// Prints each check; exit code 1 when one fails.
"use strict";

const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const { execFileSync } = require("child_process");
const os = require("os");
const zlib = require("zlib");
const { serve, launch, runPage } = require("./page");
const { compareDumps, compareScript, RUN_OPTIONS } = require("./compare");

const SCENE_DIR = "/home/web_user/Documents/Gravilune/Scenes";
const STORE_DB = "/home/web_user/Documents";  // IDBFS names its database after the mount point
const STORE = "FILE_DATA";
// The native headless desktop's size, so the corpus's click positions hold.
const VIEW = { width: 1280, height: 772, deviceScaleFactor: 1 };
// Held upright: a 10" tablet, an iPad, a phone.
const UPRIGHT_VIEWS = {
  "tablet-800x1280": { width: 800, height: 1280, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  "ipad-768x1024": { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  "phone-390x844": { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};
const CMD_PLAY_PAUSE = 1;
const CMD_SCENES = 4;
const CMD_COPY_LINK = 41;
const CMD_SOLAR_SYSTEM = 101;
const BUILT_IN_SCENES = 8;  // kSceneCount
const LINK_SCRIPT = "tests/web/scripts/link.txt";
const SLICES_SCRIPT = "tests/web/scripts/slices.txt";
const ENDLESS_SCRIPT = "tests/web/scripts/endless.txt";
const ENDLESS_RUN_MS = 1500;  // the endless run well under way
const MIN_ANSWERS = 3;        // questions the page answered while a run went on: it yields
const MAX_ANSWER_MS = 2000;   // a slice lasts about 10 ms; a loaded test machine stretches that
const ROOT = path.resolve(__dirname, "../..");
const CMD_EMPTY_SCENE = 100;
const CMD_QUIT = 19;          // "Quitter": the quit question
const QUIT_YES = [594, 406];  // its "Oui" on that desktop (tests/test_headless.cpp)
const DROP_DIR = "/tmp/ouverts";
const CANVAS_NAME = "Gravilune, laboratoire de simulation";
const NO_CHOOSER_MS = 1500;  // how long a picker that must not come is waited for
const CHOOSER_MS = 20000;     // a loaded test machine can take seconds to show one that must
// The Scenes window's name box and "Enregistrer" button on that desktop (tests/corpus/scenes_window.txt).
const NAME_BOX = [587, 110];
const SAVE_BUTTON = [809, 110];
const INITIAL_NAME_LENGTH = "Ma scène".length;
const MESSAGE_RED = [200, 0, 0];
const SCENES_WINDOW = [410, 50, 870, 530];  // its rectangle on that desktop (x0, y0, x1, y1)
const MESSAGE_GREEN = [0, 120, 0];
const TIMEOUT_MS = 60000;
const FRAME_PAUSE_MS = 120;  // several program frames
const HELD_WASM_MS = 1500;   // a slow network, long enough to see the loading text

// What README tells a school's server to send: the served page needs no more.
const SCHOOL_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
// gravilune.html carries its scripts, style and icon inside, and fetches nothing.
const SINGLE_FILE_POLICY = "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data:; connect-src data:";
const POLICY_SCRIPT = { file: "tests/corpus/tools.txt", pixels: true };

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;

function check(what, ok, detail = "") {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? ` (${detail})` : ""}`);
  if (!ok) ++failures;
}

async function openPage(browser, url, options = {}) {
  const page = await browser.newPage();
  await page.setViewport(options.view || VIEW);
  if (options.before) await page.evaluateOnNewDocument(options.before);
  if (options.onRequest) {
    // The files the service worker kept would never reach the network.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on("request", options.onRequest);
  }
  await page.goto(url, { waitUntil: "load", timeout: TIMEOUT_MS });
  if (options.waitFirstFrame !== false)
    await page.waitForFunction(() => typeof window.graviluneFirstFrame === "number", { timeout: TIMEOUT_MS });
  return page;
}

// Only the tab in front gets animation frames, which run the program.
async function runCommand(page, id) {
  await page.bringToFront();
  await page.evaluate((cmd) => Module._gvl_run_command(cmd), id);
  await pause(FRAME_PAUSE_MS);
}

async function click(page, [x, y]) {
  await page.mouse.click(x, y, { delay: 50 });
  await pause(FRAME_PAUSE_MS);
}

// Saves the current scene under `name` through the Scenes window, as a pupil would.
async function saveScene(page, name) {
  await runCommand(page, CMD_SCENES);
  await click(page, NAME_BOX);
  for (let i = 0; i < INITIAL_NAME_LENGTH; ++i) await page.keyboard.press("Backspace", { delay: 20 });
  await page.keyboard.type(name, { delay: 20 });
  await pause(FRAME_PAUSE_MS);
  await click(page, SAVE_BUTTON);
}

const sceneFiles = (page) => page.evaluate((dir) => Module.FS.readdir(dir).filter((n) => n.endsWith(".gvl")).sort(), SCENE_DIR);

// The scene files the browser's store holds, by name.
function storedScenes(page) {
  return page.evaluate((db, store) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction([store], "readonly").objectStore(store).getAllKeys();
      keys.onsuccess = () => {
        open.result.close();
        resolve(keys.result.filter((k) => k.endsWith(".gvl")).map((k) => k.slice(k.lastIndexOf("/") + 1)).sort());
      };
      keys.onerror = () => reject(keys.error);
    };
  }), STORE_DB, STORE);
}

async function waitStored(page, name) {
  for (let waited = 0; waited < TIMEOUT_MS; waited += FRAME_PAUSE_MS) {
    if ((await storedScenes(page)).includes(name)) return true;
    await pause(FRAME_PAUSE_MS);
  }
  return false;
}

// How many pixels of the Scenes window have each of `colours` ([r, g, b]); the Monitor's
// legend beside it uses the same red for the kinetic energy.
function countColours(page, colours) {
  return page.evaluate((wanted, [x0, y0, x1, y1]) => {
    const canvas = document.getElementById("canvas");
    const data = canvas.getContext("2d").getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const counts = wanted.map(() => 0);
    for (let i = 0; i < data.length; i += 4)
      wanted.forEach(([r, g, b], k) => { if (data[i] === r && data[i + 1] === g && data[i + 2] === b) ++counts[k]; });
    return counts;
  }, colours, SCENES_WINDOW);
}

async function shoot(page, dir, name) {
  if (dir) await page.screenshot({ path: path.join(dir, name) });
}

// Two tabs each save a scene: both are kept, and a third tab lists both.
async function twoTabs(browser, origin) {
  const first = await openPage(browser, `${origin}/index.html`);
  const second = await openPage(browser, `${origin}/index.html`);
  await runCommand(first, CMD_EMPTY_SCENE);
  await saveScene(first, "Alpha");
  check("the first tab's save is stored", await waitStored(first, "Alpha.gvl"));
  await runCommand(second, CMD_EMPTY_SCENE);
  await saveScene(second, "Beta");
  check("the second tab's save is stored", await waitStored(second, "Beta.gvl"));
  const third = await openPage(browser, `${origin}/index.html`);
  const listed = await sceneFiles(third);
  check("a new tab finds the scenes of both tabs", listed.includes("Alpha.gvl") && listed.includes("Beta.gvl"), listed.join());
  await Promise.all([first.close(), second.close()]);
  return third;
}

// The store refuses the next write: the save is reported in red and its file is not kept.
async function refusedSave(page, shots) {
  await runCommand(page, CMD_EMPTY_SCENE);
  await saveScene(page, "Gamma");
  await waitStored(page, "Gamma.gvl");
  const [redBefore, greenBefore] = await countColours(page, [MESSAGE_RED, MESSAGE_GREEN]);
  check("a kept save is reported in green", greenBefore > 0 && redBefore === 0, `${greenBefore} green, ${redBefore} red`);
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException("stockage plein", "QuotaExceededError"); };
  });
  await saveScene(page, "Delta");
  await pause(4 * FRAME_PAUSE_MS);
  const [red, green] = await countColours(page, [MESSAGE_RED, MESSAGE_GREEN]);
  check("a refused save is reported in red", red > 0 && green === 0, `${green} green, ${red} red`);
  const listed = await sceneFiles(page);
  check("a refused save leaves no scene the browser did not keep", !listed.includes("Delta.gvl"), listed.join());
  await shoot(page, shots, "refused-save.png");
  await page.close();
}

// The loading text while the program's files arrive, then the program.
async function loadingText(browser, origin, shots) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const page = await openPage(browser, `${origin}/index.html`, {
    waitFirstFrame: false,
    onRequest: (request) => {
      if (request.url().endsWith(".wasm")) held.then(() => request.continue());
      else request.continue();
    },
  });
  await pause(HELD_WASM_MS);
  const status = await page.$eval("#status", (e) => [e.textContent, getComputedStyle(e).display]);
  check("the page says it is loading", status[0] === "Chargement de Gravilune…" && status[1] !== "none", status.join(" / "));
  await shoot(page, shots, "loading.png");
  release();
  await page.waitForFunction(() => typeof window.graviluneFirstFrame === "number", { timeout: TIMEOUT_MS });
  const hidden = await page.$eval("#status", (e) => getComputedStyle(e).display === "none");
  check("the loading text goes once the program shows", hidden);
  await page.close();
}

// The program's WebAssembly cannot be fetched: a French message instead of a black page.
async function failedStart(browser, origin, shots) {
  const page = await openPage(browser, `${origin}/index.html`, {
    waitFirstFrame: false,
    onRequest: (request) => (request.url().endsWith(".wasm") ? request.abort() : request.continue()),
  });
  await page.waitForFunction(() => document.body.classList.contains("failed"), { timeout: TIMEOUT_MS }).catch(() => {});
  const text = await page.$eval("#status", (e) => e.textContent);
  check("a start that fails is said in French", /^Un fichier de Gravilune manque ou n'a pas pu être chargé : gravilune-\w+\.wasm$/.test(text), text);
  await shoot(page, shots, "failed-start.png");
  await page.close();
}

// An engine without SIMD gets the build without it; the single file says it needs SIMD.
async function withoutSimd(browser, origin, webFolder, shots) {
  const noSimd = () => {
    const validate = WebAssembly.validate;
    // The engine knows the program's plain instructions, not SIMD ones (opcode prefix 0xfd).
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0xfd) && validate(bytes);
  };
  const page = await openPage(browser, `${origin}/index.html`, { before: noSimd });
  const wasm = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name).filter((n) => n.endsWith(".wasm")));
  check("an engine without SIMD runs the build without SIMD", wasm.length === 1 && wasm[0].endsWith("-nosimd.wasm"), wasm.join());
  await page.close();
  const single = pathToFileURL(path.resolve(webFolder, "gravilune.html")).href;
  const fromDisk = await openPage(browser, single, { before: noSimd, waitFirstFrame: false });
  await pause(HELD_WASM_MS);
  const [text, shown] = await fromDisk.$eval("#status", (e) => [e.textContent, getComputedStyle(e).display !== "none"]);
  check("the single file says it needs SIMD", /SIMD/.test(text) && shown, text);
  await shoot(fromDisk, shots, "single-file-no-simd.png");
  await fromDisk.close();
}

// Tablets and a phone held upright: looked at in the screenshots, with the windows they open at
// start and with the Scenes window.
async function upright(browser, origin, shots) {
  for (const [name, view] of Object.entries(UPRIGHT_VIEWS)) {
    const page = await openPage(browser, `${origin}/index.html`, { view });
    await page.bringToFront();
    await pause(FRAME_PAUSE_MS);
    await shoot(page, shots, `${name}.png`);
    await runCommand(page, CMD_SCENES);
    await shoot(page, shots, `${name}-scenes.png`);
    await page.close();
  }
}

// The scene text a link holds.
function sceneOfLink(link) {
  const fragment = new URLSearchParams(new URL(link).hash.slice(1));
  return { name: fragment.get("name"), text: zlib.inflateRawSync(Buffer.from(fragment.get("scene"), "base64url")) };
}

// The native program opening `sceneText` as the file `name`.gvl, then running the link script.
function nativeDump(exe, name, sceneText) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "gravilune-link-"));
  try {
    fs.mkdirSync(path.join(work, "home"));
    fs.mkdirSync(path.join(work, "run"), { mode: 0o700 });
    const scene = path.join(work, `${name}.gvl`);
    fs.writeFileSync(scene, sceneText);
    const env = { PATH: process.env.PATH, HOME: path.join(work, "home"), XDG_RUNTIME_DIR: path.join(work, "run") };
    execFileSync(exe, ["--headless", "--seed", RUN_OPTIONS.seed, "--clock", RUN_OPTIONS.clock, "--script",
      path.join(ROOT, LINK_SCRIPT), scene], { cwd: work, env, stdio: ["ignore", "ignore", "pipe"] });
    return fs.readFileSync(path.join(work, "link.txt"), "utf8");
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// "Copier le lien de la scène" makes a link that opens the same scene, and a damaged link
// opens the default scene with a message box. Prints each built-in scene's link length.
async function sceneLinks(browser, origin, exe) {
  const page = await openPage(browser, `${origin}/index.html`);
  const link = async () => {
    await page.evaluate(() => { window.graviluneLastLink = undefined; });
    await runCommand(page, CMD_COPY_LINK);
    await page.waitForFunction(() => typeof window.graviluneLastLink === "string", { timeout: TIMEOUT_MS });
    return page.evaluate(() => window.graviluneLastLink);
  };
  const lengths = [];
  for (let n = 0; n < BUILT_IN_SCENES; ++n) {
    await runCommand(page, CMD_EMPTY_SCENE + n);
    const l = await link();
    lengths.push(`${sceneOfLink(l).name || "(vide)"} ${l.length}`);
  }
  console.log(`scene link lengths (characters): ${lengths.join(", ")}`);
  await runCommand(page, CMD_SOLAR_SYSTEM);
  await runCommand(page, CMD_PLAY_PAUSE);
  const solar = await link();
  await page.close();
  const { name, text } = sceneOfLink(solar);
  const query = new URLSearchParams({ script: `/gravilune-src/${LINK_SCRIPT}`, ...RUN_OPTIONS });
  const opened = await runPage(browser, `${origin}/index.html?${query}${new URL(solar).hash}`, TIMEOUT_MS);
  const diffs = opened.error === null ? compareDumps(nativeDump(exe, name, text), opened.dumps["link.txt"] || "")
    : [opened.error];
  check("a scene link opens the same scene", diffs.length === 0, diffs.slice(0, 3).join("; "));
  const damaged = await runPage(browser, `${origin}/index.html?${query}#name=Lune&scene=${"A".repeat(40)}`, TIMEOUT_MS);
  const dump = damaged.dumps["link.txt"] || "";
  const box = /^modal 1 0 Ouvrir une scène$/m.test(dump) && /^sceneFile\s*$/m.test(dump);
  check("a damaged link shows the box and the default scene", damaged.error === null && box,
    damaged.error || dump.split("\n").filter((l) => /^(modal|sceneFile|scene )/.test(l)).join(" | "));
}

// Whether closing the page asks the browser's question first.
async function asksBeforeLeaving(page) {
  let asked = false;
  page.on("dialog", (dialog) => {
    asked = asked || dialog.type() === "beforeunload";
    dialog.accept();
  });
  await page.close({ runBeforeUnload: true });
  await pause(8 * FRAME_PAUSE_MS);
  return asked;
}

// Leaving asks first once the world changed since it was loaded or saved, and only then.
async function leaving(browser, origin) {
  const changed = await openPage(browser, `${origin}/index.html`);
  await runCommand(changed, CMD_SOLAR_SYSTEM);
  await click(changed, NAME_BOX);  // a user's gesture, without which browsers never ask
  await pause(4 * FRAME_PAUSE_MS);
  check("leaving a running scene asks first", await asksBeforeLeaving(changed));
  const saved = await openPage(browser, `${origin}/index.html`);
  await runCommand(saved, CMD_SOLAR_SYSTEM);
  await runCommand(saved, CMD_PLAY_PAUSE);
  await saveScene(saved, "Repos");
  check("leaving a scene just saved does not ask", !(await asksBeforeLeaving(saved)));
}

// Scripted runs take only the site's own scripts, and a size the page's memory allows.
async function scriptedRunLimits(browser, origin) {
  const cases = [
    ["data:text/plain,frames%201", "", /^le script doit être un fichier du site de la page/],
    ["https://example.com/script.txt", "", /^le script doit être un fichier du site de la page/],
    ["//example.com/script.txt", "", /^le script doit être un fichier du site de la page/],
    [`/gravilune-src/${LINK_SCRIPT}`, "&size=16384x16384", /^taille trop grande pour la page/],
  ];
  for (const [script, extra, wanted] of cases) {
    const r = await runPage(browser, `${origin}/index.html?script=${encodeURIComponent(script)}${extra}`, TIMEOUT_MS);
    check(`a scripted run refuses ${script}${extra}`, r.error !== null && wanted.test(r.error), r.error || "ran");
  }
}

// Scripted runs give the tab back between slices: a finite run answers the page's questions
// while it goes on (and still ends), an endless one leaves the page answering and closable.
async function scriptedRunsYield(browser, origin) {
  // The page sets Module.scriptEnded just before the run starts.
  const running = () => typeof Module === "object" && typeof Module.scriptEnded === "function" &&
    !document.title.startsWith("gravilune: ");
  const page = await browser.newPage();
  const url = (script) => `${origin}/index.html?${new URLSearchParams({ script: `/gravilune-src/${script}`, ...RUN_OPTIONS })}`;
  await page.goto(url(SLICES_SCRIPT), { waitUntil: "load", timeout: TIMEOUT_MS });
  let answered = 0;
  for (let waited = 0; waited < TIMEOUT_MS; waited += FRAME_PAUSE_MS) {
    const [started, title] = await page.evaluate(() => [typeof Module.scriptEnded === "function", document.title]);
    if (title.startsWith("gravilune: ")) break;
    if (started) ++answered;
    await pause(FRAME_PAUSE_MS);
  }
  const [title, dumped] = await page.evaluate(() => [document.title, document.querySelectorAll("pre.dump").length]);
  check("a long scripted run answers the page while it runs, and ends", answered >= MIN_ANSWERS && title === "gravilune: done" && dumped === 1,
    `${answered} answers during the run, ${title}`);
  await page.goto(url(ENDLESS_SCRIPT), { waitUntil: "load", timeout: TIMEOUT_MS });
  await page.waitForFunction(running, { timeout: TIMEOUT_MS, polling: FRAME_PAUSE_MS }).catch(() => {});
  await pause(ENDLESS_RUN_MS);
  const asked = Date.now();
  const answer = await Promise.race([
    page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(document.title), 0))),
    pause(TIMEOUT_MS).then(() => null),
  ]);
  const late = Date.now() - asked;
  check("an endless scripted run leaves the page answering", answer !== null && !answer.startsWith("gravilune: ") && late < MAX_ANSWER_MS,
    answer === null ? "no answer" : `answered in ${late} ms`);
  const closed = await Promise.race([page.close().then(() => true), pause(TIMEOUT_MS).then(() => false)]);
  check("a page running an endless script closes", closed);
}

// Whether Ctrl+O opens the browser's file picker on `page`.
async function ctrlOPicks(page, waitMs) {
  const chooser = page.waitForFileChooser({ timeout: waitMs }).then((c) => c.cancel().then(() => true), () => false);
  await page.keyboard.down("Control");
  await page.keyboard.press("o");
  await page.keyboard.up("Control");
  return chooser;
}

// Drops a scene file on the page as a file manager would; resolves to whether the page copied it in.
function dropScene(page) {
  return page.evaluate(async (dir) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(["GVLSCENE 1\nB 1 0 0 0 0 10 0 3 0 0 0 -1 0 a\n"], "Posee.gvl"));
    window.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, cancelable: true }));
    await new Promise((resolve) => setTimeout(resolve, 500));
    return Module.FS.analyzePath(`${dir}/Posee.gvl`).exists;
  }, DROP_DIR);
}

// What assistive technology meets: the canvas named in French, and no trace of the hidden
// text entry, which Tab never reaches either. After "Quitter", Ctrl+O and drops do nothing.
async function smallThings(browser, origin) {
  const page = await openPage(browser, `${origin}/index.html`);
  const tree = await page.accessibility.snapshot();
  const nodes = [];
  const walk = (n) => { nodes.push(n); (n.children || []).forEach(walk); };
  walk(tree);
  check("the canvas has a French accessible name", nodes.some((n) => n.name === CANVAS_NAME), nodes.map((n) => `${n.role} "${n.name}"`).join(", "));
  check("the hidden text entry is hidden from assistive technology", !nodes.some((n) => n.role === "textbox"));
  await page.bringToFront();
  await click(page, [640, 400]);
  check("Ctrl+O opens the file picker while the program runs", await ctrlOPicks(page, CHOOSER_MS));
  check("a dropped scene is taken while the program runs", await dropScene(page));
  await runCommand(page, CMD_QUIT);
  await click(page, QUIT_YES);
  await page.waitForFunction(() => document.body.classList.contains("ended"), { timeout: TIMEOUT_MS }).catch(() => {});
  await page.evaluate((dir) => Module.FS.unlink(`${dir}/Posee.gvl`), DROP_DIR);
  check("after Quitter, Ctrl+O does nothing", !(await ctrlOPicks(page, NO_CHOOSER_MS)));
  check("after Quitter, a drop does nothing", !(await dropScene(page)));
  // The keys are the browser's again: Tab goes through the page's controls, never the hidden entry.
  const reached = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
  }
  check("Tab never reaches the hidden text entry", !reached.includes("entry"), reached.join(", "));
  await page.close();
}

// Records what a page's content policy refused, in window.graviluneRefused.
function watchPolicy() {
  window.graviluneRefused = [];
  document.addEventListener("securitypolicyviolation", (e) => {
    window.graviluneRefused.push(`${e.effectiveDirective} ${e.blockedURI.replace(/:.*$/, "")}`);
  });
}

// The page served under a school's strict content policy: it starts, keeps its files for use
// offline and runs a script as the native program does; so does the single file under its own.
async function strictPolicy(which, webFolder, exe) {
  const server = await serve({ "/": webFolder, "/gravilune-src/": ROOT }, { "Content-Security-Policy": SCHOOL_POLICY });
  const single = await serve({ "/": webFolder }, { "Content-Security-Policy": SINGLE_FILE_POLICY });
  const { browser, close } = await launch(which);
  try {
    const started = async (url) => {
      let page = null, refused = ["no first frame"];
      try {
        page = await openPage(browser, url, { before: watchPolicy });
        refused = await page.evaluate(() => window.graviluneRefused);
      } catch (e) {
        refused.push(e.message);
      }
      return { page, refused };
    };
    const served = await started(`${server.origin}/index.html`);
    check(`${which}: the page starts under "${SCHOOL_POLICY}"`, served.refused.length === 0, served.refused.join(", "));
    if (served.page !== null) {
      await served.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
        { timeout: TIMEOUT_MS, polling: 100 }).catch(() => {});
      const kept = await served.page.evaluate(async () => {
        const names = await caches.keys();
        return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
      });
      check(`${which}: its service worker keeps the files under that policy`, kept > 0, `${kept} files`);
      await served.page.close();
    }
    const file = await started(`${single.origin}/gravilune.html`);
    check(`${which}: gravilune.html starts under "${SINGLE_FILE_POLICY}"`, file.refused.length === 0, file.refused.join(", "));
    if (file.page !== null) await file.page.close();
    // The run's screenshots are data: images, which the policy keeps from being drawn, not from being read.
    const r = await compareScript(browser, `${server.origin}/index.html`, exe, POLICY_SCRIPT);
    check(`${which}: a scripted run under that policy is the native run`, r.diffs.length === 0, r.diffs.slice(0, 3).join("; "));
  } finally {
    await close();
    server.close();
    single.close();
  }
}

// Visits the served page once, stops the server and opens the page again.
async function offline(which, webFolder) {
  const server = await serve({ "/": webFolder });
  const { browser, close } = await launch(which);
  try {
    const first = await openPage(browser, `${server.origin}/index.html`);
    // Every file kept: the worker has installed and taken the page.
    await first.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
      { timeout: TIMEOUT_MS, polling: 100 }).catch(() => {});
    const kept = await first.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    });
    check(`${which}: the served page keeps its files`, kept > 0, `${kept} files`);
    await first.close();
    server.close();
    const again = await browser.newPage();
    await again.setViewport(VIEW);
    let ms = null;
    try {
      await again.goto(`${server.origin}/index.html`, { waitUntil: "load", timeout: TIMEOUT_MS });
      await again.waitForFunction(() => typeof window.graviluneFirstFrame === "number", { timeout: TIMEOUT_MS });
      ms = await again.evaluate(() => window.graviluneFirstFrame);
    } catch (e) {
      console.log(`  ${which}: ${e.message}`);
    }
    check(`${which}: the page starts with its server stopped`, ms !== null, ms === null ? "" : `first frame ${ms.toFixed(0)} ms`);
  } finally {
    await close();
    server.close();
  }
}

async function main() {
  const [webFolder, exe, shots] = process.argv.slice(2);
  if (!exe) {
    console.error("usage: node classroom.js WEB_FOLDER NATIVE_EXE [SCREENSHOT_DIR]");
    process.exit(2);
  }
  if (shots) fs.mkdirSync(shots, { recursive: true });
  // The scripts are served from the source tree beside the page, as in compare.js.
  const server = await serve({ "/": webFolder, "/gravilune-src/": ROOT });
  const { browser, close } = await launch();
  try {
    await sceneLinks(browser, server.origin, path.resolve(exe));
    await scriptedRunLimits(browser, server.origin);
    await scriptedRunsYield(browser, server.origin);
    await smallThings(browser, server.origin);
    await leaving(browser, server.origin);
    const third = await twoTabs(browser, server.origin);
    await refusedSave(third, shots);
    await loadingText(browser, server.origin, shots);
    await failedStart(browser, server.origin, shots);
    await withoutSimd(browser, server.origin, webFolder, shots);
    if (shots) await upright(browser, server.origin, shots);
  } finally {
    await close();
    server.close();
  }
  for (const which of ["chromium", "firefox"]) {
    await offline(which, webFolder);
    await strictPolicy(which, webFolder, path.resolve(exe));
  }
  process.exitCode = failures === 0 ? 0 : 1;
}

// Each check alone, for a developer looking at one thing (node -e with require).
module.exports = { ROOT, serve, launch, scriptedRunsYield, smallThings, scriptedRunLimits, strictPolicy, upright, offline };

if (require.main === module) {
  main().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

// Serving a folder on localhost and running one of its pages in headless
// Chromium or Firefox: the pieces shared by the page tests and the benchmark.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");

const CHROMIUM = process.env.GRAVILUNE_CHROMIUM || "/usr/bin/chromium";
const FIREFOX = process.env.GRAVILUNE_FIREFOX || "/usr/bin/firefox-esr";
const CHROMIUM_FLAGS = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];
const TITLE_DONE = "gravilune: done";
const TITLE_ERROR = "gravilune: error: ";

const MIME = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".png": "image/png", ".ico": "image/x-icon", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8",
  ".gvl": "application/octet-stream", ".json": "application/json", ".css": "text/css",
  ".webmanifest": "application/manifest+json",
};

// Serves each folder of `mounts` ({"/": dir, "/scripts/": dir2}) on a free localhost port,
// with `headers` added to every answer; resolves to {origin, close()}. Paths outside a
// mount's folder are refused.
function serve(mounts, headers = {}) {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const prefix = prefixes.find((p) => urlPath.startsWith(p));
    const root = path.resolve(mounts[prefix]);
    let file = path.resolve(root, "." + urlPath.slice(prefix.length - 1));
    if (!file.startsWith(root)) return answer(res, 403, "text/plain", "refused", headers);
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    fs.readFile(file, (err, data) => {
      if (err) return answer(res, 404, "text/plain", "not found", headers);
      answer(res, 200, MIME[path.extname(file)] || "application/octet-stream", data, headers);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      // Closing also ends the connections kept alive, so a page after it meets no server at all.
      const close = () => {
        server.close();
        server.closeAllConnections();
      };
      resolve({ origin: `http://127.0.0.1:${server.address().port}`, close });
    });
  });
}

// Cross-origin isolation gives the page's clock microsecond resolution, which the benchmark needs.
function answer(res, status, type, body, headers) {
  res.writeHead(status, {
    "Content-Type": type, "Cache-Control": "no-store",
    "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp",
    ...headers,
  });
  res.end(body);
}

// Starts headless Chromium ("chromium", the default) or Firefox ESR ("firefox", through
// WebDriver BiDi, with its default settings) with a fresh profile, so no storage carries
// over from an earlier run.
async function launch(which = "chromium") {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `gravilune-${which}-`));
  const browser = which === "firefox"
    ? await puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true, userDataDir: profile })
    : await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`, "--window-size=1400,1000"],
    });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Loads `url` in a new page and waits for the page's verdict in its title; resolves to
// {title, error, dumps: {name: text}, shots: {name: PNG bytes}, console: [lines]}.
// `scriptText`, when given, is handed to the page before it loads (a page opened from the
// disk may fetch nothing).
async function runPage(browser, url, timeoutMs, scriptText) {
  const page = await browser.newPage();
  if (scriptText !== undefined)
    await page.evaluateOnNewDocument((text) => { window.graviluneScriptText = text; }, scriptText);
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(m.text()));
  page.on("pageerror", (e) => consoleLines.push(String(e)));
  try {
    await page.goto(url, { waitUntil: "load", timeout: timeoutMs });
    await page.waitForFunction(
      (done, error) => document.title === done || document.title.startsWith(error),
      { timeout: timeoutMs, polling: 50 }, TITLE_DONE, TITLE_ERROR);
    const out = await page.evaluate(() => ({
      title: document.title,
      dumps: [...document.querySelectorAll("pre.dump")].map((e) => [e.dataset.name, e.textContent]),
      shots: [...document.querySelectorAll("img.shot")].map((e) => [e.dataset.name, e.src]),
    }));
    const error = out.title.startsWith(TITLE_ERROR) ? out.title.slice(TITLE_ERROR.length) : null;
    const shots = {};
    for (const [name, src] of out.shots) shots[name] = Buffer.from(src.slice(src.indexOf(",") + 1), "base64");
    return { title: out.title, error, dumps: Object.fromEntries(out.dumps), shots, console: consoleLines };
  } catch (e) {
    return { title: "", error: String(e.message || e), dumps: {}, shots: {}, console: consoleLines };
  } finally {
    await page.close();
  }
}

// Loads `url` and resolves to the page's window.graviluneFirstFrame (ms after
// navigation start, set after the first presented frame), or null past the timeout.
async function firstFrameMs(browser, url, timeoutMs) {
  const page = await browser.newPage();
  try {
    await page.goto(url, { waitUntil: "load", timeout: timeoutMs });
    await page.waitForFunction(() => typeof window.graviluneFirstFrame === "number",
      { timeout: timeoutMs, polling: 20 });
    return await page.evaluate(() => window.graviluneFirstFrame);
  } catch (e) {
    return null;
  } finally {
    await page.close();
  }
}

// Decodes a PNG into {width, height, rgba}, whatever its colour type, so two
// encoders' bytes for the same picture compare equal.
function decodePng(bytes) {
  const png = PNG.sync.read(bytes);
  return { width: png.width, height: png.height, rgba: png.data };
}

// Bytes of every file below `dir`.
function folderBytes(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    total += entry.isDirectory() ? folderBytes(p) : fs.statSync(p).size;
  }
  return total;
}

module.exports = { serve, launch, runPage, firstFrameMs, decodePng, folderBytes };

// Runs each script of the page comparison (tests/web/compare.js) both in the
// Windows program under wine (gravilune.exe --headless) and natively, and
// compares what they wrote by the page's rules: screenshots pixel for pixel
// (but those that show the host's documents folder), dumps line for line with
// the body states within 1e-9.
//   WINEPREFIX=... node tests/win/compare.js WINDOWS_EXE NATIVE_EXE DOCUMENTS_FOLDER
// DOCUMENTS_FOLDER is the prefix's Documents folder, emptied of the program's
// scenes before each script, as the native run starts from an empty home.
// Prints every difference; exit code 1 when there is one.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const web = require("../web/compare.js");

const ROOT = path.resolve(__dirname, "../..");
const WINE_TIMEOUT_MS = 300000;

function runWine(exe, script, documents) {
  fs.rmSync(path.join(documents, "Gravilune"), { recursive: true, force: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "gravilune-wine-"));
  const args = [exe, "--headless", "--seed", web.RUN_OPTIONS.seed, "--clock", web.RUN_OPTIONS.clock, "--script", script];
  try {
    execFileSync("wine", args, { cwd: work, stdio: ["ignore", "ignore", "pipe"], timeout: WINE_TIMEOUT_MS,
      env: { ...process.env, WINEDEBUG: "-all" } });
  } catch (e) {
    return { work, error: `wine run failed: ${e.stderr}` };
  }
  return { work, error: null };
}

// Dump lines derived from the bodies' states, whose numbers follow them in the last bits:
// the camera that follows a body. Within the bodies' tolerance they count as equal.
const DERIVED_KEYS = new Set(["cam"]);
const DERIVED_TOLERANCE = 1e-9;

function numbersClose(a, b) {
  const fa = a.split(" "), fb = b.split(" ");
  if (fa.length !== fb.length || fa[0] !== fb[0]) return false;
  return fa.slice(1).every((x, k) => {
    const p = Number(x), q = Number(fb[k + 1]);
    if (Number.isNaN(p) || Number.isNaN(q)) return x === fb[k + 1];
    return Math.abs(p - q) / Math.max(1, Math.abs(p), Math.abs(q)) <= DERIVED_TOLERANCE;
  });
}

// The Windows dump with its derived lines replaced by the native ones where they agree within the tolerance.
function alignDerived(native, windows) {
  const a = native.split("\n"), b = windows.split("\n");
  for (let i = 0; i < Math.min(a.length, b.length); ++i)
    if (a[i] !== b[i] && DERIVED_KEYS.has(a[i].split(" ")[0]) && numbersClose(a[i], b[i])) b[i] = a[i];
  return b.join("\n");
}

function compareScript(exe, nativeExe, documents, entry) {
  const script = path.join(ROOT, entry.file);
  const outputs = web.scriptOutputs(fs.readFileSync(script, "utf8"));
  const windows = runWine(exe, script, documents), native = web.runNative(nativeExe, script);
  const diffs = [], notes = [];
  for (const r of [windows, native]) if (r.error !== null) diffs.push(r.error);
  for (const name of outputs.dumps) {
    const a = web.readNative(native.work, name), b = web.readNative(windows.work, name);
    if (a === null || b === null) {
      diffs.push(`${name}: ${a === null ? "no native dump" : "no Windows dump"}`);
      continue;
    }
    const nativeText = a.toString("utf8");
    const d = web.compareDumps(nativeText, alignDerived(nativeText, b.toString("utf8")));
    for (const line of d.slice(0, web.MAX_LINES_SHOWN)) diffs.push(`${name}: ${line}`);
    if (d.length > web.MAX_LINES_SHOWN) diffs.push(`${name}: ... ${d.length - web.MAX_LINES_SHOWN} more lines differ`);
  }
  for (const name of outputs.shots) {
    const a = web.readNative(native.work, name), b = web.readNative(windows.work, name);
    if (a === null || b === null) {
      diffs.push(`${name}: ${a === null ? "no native screenshot" : "no Windows screenshot"}`);
      continue;
    }
    const d = web.comparePngs(a, b);
    const compared = entry.pixels && !(entry.hostShots || []).includes(name);
    if (d) (compared ? diffs : notes).push(`${name}: ${d}`);
  }
  for (const r of [windows, native]) fs.rmSync(r.work, { recursive: true, force: true });
  return { diffs, notes, files: outputs.dumps.length + outputs.shots.length };
}

function main() {
  const [exe, nativeExe, documents] = process.argv.slice(2);
  if (!documents) {
    console.error("usage: node compare.js WINDOWS_EXE NATIVE_EXE DOCUMENTS_FOLDER");
    process.exit(2);
  }
  let failed = false;
  for (const entry of web.SCRIPTS) {
    const r = compareScript(path.resolve(exe), path.resolve(nativeExe), documents, entry);
    const verdict = r.diffs.length === 0 ? `PASS (${r.files} files)` : `FAIL (${r.diffs.length} differences)`;
    console.log(`windows corpus ${entry.file}: ${verdict}`);
    for (const d of r.diffs) console.log(`  ${d}`);
    for (const n of r.notes) console.log(`  (not compared) ${n}`);
    if (r.diffs.length > 0) failed = true;
  }
  process.exitCode = failed ? 1 : 0;
}

main();

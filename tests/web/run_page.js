// Runs one page of a folder in headless Chromium and writes what it published:
//   node tests/web/run_page.js FOLDER PAGE OUT_DIR
// PAGE is the page's URL relative to the folder (with its query). Each dump and
// screenshot lands in OUT_DIR under its data-name; exit code 1 when the page
// reports an error or does not finish.
"use strict";

const fs = require("fs");
const path = require("path");
const { serve, launch, runPage } = require("./page");

const kTimeoutMs = 120000;

async function main() {
  const [folder, page, outDir] = process.argv.slice(2);
  if (!outDir) {
    console.error("usage: node run_page.js FOLDER PAGE OUT_DIR");
    process.exit(2);
  }
  const server = await serve({ "/": folder });
  const { browser, close } = await launch();
  try {
    const r = await runPage(browser, `${server.origin}/${page}`, kTimeoutMs);
    fs.mkdirSync(outDir, { recursive: true });
    for (const [name, text] of Object.entries(r.dumps)) fs.writeFileSync(path.join(outDir, path.basename(name)), text);
    for (const [name, png] of Object.entries(r.shots)) fs.writeFileSync(path.join(outDir, path.basename(name)), png);
    if (r.error !== null) {
      console.error(`${page}: ${r.error}`);
      for (const line of r.console) console.error(`  console: ${line}`);
      process.exitCode = 1;
    }
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});

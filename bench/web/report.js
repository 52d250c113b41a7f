// Prints the page's figures (its "accel PATH ns_per_pair V" / "frame PATH ms V"
// lines) beside the native Google Benchmark ones (JSON): node report.js PAGE_DUMP NATIVE_JSON
"use strict";

const fs = require("fs");

const [pageDump, nativeJson] = process.argv.slice(2);
const rows = [];
for (const line of fs.readFileSync(pageDump, "utf8").split("\n")) {
  const [what, path, unit, value] = line.split(" ");
  if (value !== undefined) rows.push({ where: "page", what, path, unit, value: Number(value) });
}
// The fastest repetition of each native benchmark, as the page keeps its fastest
// batch; the path is the benchmark's label (BM_Accel's also names the laws).
const best = new Map();
for (const b of JSON.parse(fs.readFileSync(nativeJson, "utf8")).benchmarks) {
  if (b.run_type !== "iteration" || b.error_occurred) continue;
  const path = (b.label || "").split(" ")[0];
  let row = null;
  if (b.name.startsWith("BM_Accel/")) row = { where: "native", what: "accel", path, unit: "ns_per_pair", value: b.ns_per_pair };
  else if (b.name.startsWith("BM_GalaxyFrameRk4/")) row = { where: "native", what: "frame", path, unit: "ms", value: b.real_time };
  const key = `${row && row.what} ${path}`;
  if (row && (!best.has(key) || row.value < best.get(key).value)) best.set(key, row);
}
rows.push(...best.values());
for (const what of ["accel", "frame"]) {
  console.log(what === "accel" ? "ns per pair, galaxy n = 241:" : "ms per galaxy frame, 64 RK4 sub-steps:");
  for (const r of rows.filter((r) => r.what === what)) console.log(`  ${r.where.padEnd(7)} ${r.path.padEnd(9)} ${r.value.toFixed(3)}`);
}

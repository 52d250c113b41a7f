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
// The path is the benchmark's label; BM_Accel's label also names the laws.
for (const b of JSON.parse(fs.readFileSync(nativeJson, "utf8")).benchmarks) {
  const path = (b.label || "").split(" ")[0];
  if (b.name.startsWith("BM_Accel/")) rows.push({ where: "native", what: "accel", path, unit: "ns_per_pair", value: b.ns_per_pair });
  else if (b.name.startsWith("BM_GalaxyFrameRk4/")) rows.push({ where: "native", what: "frame", path, unit: "ms", value: b.real_time });
}
for (const what of ["accel", "frame"]) {
  console.log(what === "accel" ? "ns per pair, galaxy n = 241:" : "ms per galaxy frame, 64 RK4 sub-steps:");
  for (const r of rows.filter((r) => r.what === what)) console.log(`  ${r.where.padEnd(7)} ${r.path.padEnd(9)} ${r.value.toFixed(3)}`);
}

// The core lines of the state dump: frame, desktop, laboratory state, laws and bodies.
// docs/headless.md lists them.
#pragma once

// Registers the core sections (idempotent). Whoever writes dumps calls it, which
// also keeps this file linked into the program.
void EnsureCoreDumpSections();

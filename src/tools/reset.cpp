/*
 * Puts every tool window back to its start-up state by calling each tool module's own reset in
 * turn.
 */
#include "tools/reset.h"

#include "tools/calc.h"
#include "tools/catalog.h"
#include "tools/editor_window.h"
#include "tools/props_window.h"
#include "tools/scenes_window.h"
#include "tools/table_model.h"

void ResetTools() {
    ResetProps();
    ResetEditor();
    ResetTable();
    ResetCatalog();
    ResetCalc();
    ResetScenesWindow();
}

# The layer order, written once. Each folder of src/ is a layer that may use the
# layers its line names and, through them, all that those may use; nothing else.
# CMakeLists.txt links each layer's library (and each backend's program) with its
# line, tests/layers/ links each layer against its line alone so that a call
# upwards fails to link, and scripts/check_layers.sh reads these lines to check
# every include of src/. One line per folder, bottom first, in the form
#   set(GRAVILUNE_USES_<folder> <folders>)
set(GRAVILUNE_USES_platform)
set(GRAVILUNE_USES_physics)
set(GRAVILUNE_USES_powder)
set(GRAVILUNE_USES_session physics)
set(GRAVILUNE_USES_kit platform)
set(GRAVILUNE_USES_scenes session physics platform)
set(GRAVILUNE_USES_desktop kit session physics platform)
set(GRAVILUNE_USES_documents desktop scenes)
set(GRAVILUNE_USES_lab documents)
set(GRAVILUNE_USES_tools documents)
set(GRAVILUNE_USES_sandbox desktop powder)
set(GRAVILUNE_USES_app lab tools sandbox)
# The backends, each built into its own program (src/sdl with src/main.cpp).
set(GRAVILUNE_USES_sdl app)
set(GRAVILUNE_USES_web app)
set(GRAVILUNE_USES_win app)

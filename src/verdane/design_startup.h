#pragma once
// The game's design mode ("debug/@design_mode"): the property window's registries of
// value selecters and node styles exist only then, and the log says which design tools
// the run offers. Main thread only.
namespace kolta::verdane {

// Makes the registries in design mode; nothing otherwise. Before the scripts and the
// scene engine start, so that both register their selecters and styles.
void start_design_tools();
// Once the first screen is built: the log lists the tools and the editable rectangles.
void report_design_tools();
// Drops the registries.
void stop_design_tools();

}  // namespace kolta::verdane

#pragma once
// The game's design mode ("debug/@design_mode"): the property window's registries of
// value selecters and node styles exist only then, and the log says which design tools
// the run offers. Main thread only.
namespace kolta::verdane {

class DialogPanel;
class TestScreen;

// Makes the registries in design mode; nothing otherwise. Before the scripts and the
// scene engine start, so that both register their selecters and styles.
void start_design_tools();
// Once the first screen is built: the log lists the tools and the editable rectangles.
void report_design_tools();
// Drops the registries and forgets a walk that has not run.
void stop_design_tools();

// With the overlay and in-place text editing on, the run walks the tools once as a
// designer would: it turns the test screen to the dialog panel's page, opens the overlay
// once the dialog's text is drawn, right-clicks the text, logs whether its editor took
// the selection, closes the overlay and turns the page back. Nothing outside design mode.
void start_design_walk(TestScreen& screen, DialogPanel* dialogs);
// Once a frame; nothing once the walk has run.
void update_design_walk();

}  // namespace kolta::verdane

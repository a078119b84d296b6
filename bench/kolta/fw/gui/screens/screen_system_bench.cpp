// Event dispatch over a tree of controls beside its anchor, a plain loop making the same
// virtual vote and handling calls; the counter x_anchor is the time of the dispatch
// divided by the time of the anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kolta/fw/gui/anchor.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_system.h"

namespace {

using kolta::fw::Control;

// Votes for every tenth event it sees, so that a tenth of the controls are handled.
class Counter : public Control {
public:
    kolta::fw::VotingResult catch_event(const kolta::fw::events::Event&) override { return ++votes % 10 == 0; }
    kolta::fw::HandlingResult process_event(const kolta::fw::events::Event&) override {
        ++handled;
        return false;
    }
    int votes = 0;
    int handled = 0;
};

void BM_DispatchOver1000Controls(benchmark::State& state) {
    constexpr int kPanels = 10, kPerPanel = 99;
    Fw::WidgetManager widgets(nullptr);
    kolta::fw::ScreenSystem system(&widgets, nullptr);
    std::vector<std::unique_ptr<Counter>> controls;
    for (int p = 0; p < kPanels; ++p) {
        auto panel = std::make_unique<Counter>();
        widgets.AddWidget(panel->get_widget());
        for (int c = 0; c < kPerPanel; ++c) {
            auto child = std::make_unique<Counter>();
            panel->add_child(*child);
            controls.push_back(std::move(child));
        }
        controls.push_back(std::move(panel));
    }
    kolta::fw::SelectPressEvent event(system.input());
    std::vector<Control*> plain;
    for (const auto& control : controls) plain.push_back(control.get());
    gui_bench::run_against_anchor(
        state, [&] { system.dispatch_event(event); },
        [&] {
            for (Control* control : plain)
                if (control->vote(event)) control->handle(event);
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * int64_t(controls.size()));
}
BENCHMARK(BM_DispatchOver1000Controls);

}  // namespace

#include "verdane/quests/scroll_bar_looks.h"

#include <array>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/scroll_bar.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/profiler.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

using Row = std::array<std::shared_ptr<Fw::Image>, 4>;

Row fetch_row(VDResourceManager& resources, const std::string& row) {
    static const char* const states[] = {"normal", "active", "selected", "disabled"};
    Row images;
    for (int state = 0; state < 4; ++state)
        images[static_cast<std::size_t>(state)] = resources.image("data/scroll_bar/" + row + "_" + states[state]);
    return images;
}

bool usable(const Row& up, const Row& down, const Row& thumb) { return up[0] && down[0] && thumb[0]; }

}  // namespace

void init_scroll_bar(fw::ScrollBarControl& bar) {
    ProfileBlock scope("init_scroll_bar");
    if (bar.get_orientation() != fw::ScrollBarControl::vertical) return;
    VDResourceManager& resources = *VDResourceManager::instance();
    const Row up = fetch_row(resources, "up");
    const Row down = fetch_row(resources, "down");
    const Row thumb = fetch_row(resources, "thumb");
    if (!usable(up, down, thumb)) {
        bar.set_default_images();
        return;
    }
    for (int state = 0; state < 4; ++state) bar.set_arrow_image(up[static_cast<std::size_t>(state)], 0, state);
    for (int state = 0; state < 4; ++state) bar.set_arrow_image(down[static_cast<std::size_t>(state)], 1, state);
    for (int state = 0; state < 4; ++state) bar.set_thumb_image(thumb[static_cast<std::size_t>(state)], state);
}

void init_scrollable_panel(fw::ScrollablePanel& panel) {
    VDResourceManager& resources = *VDResourceManager::instance();
    const Row up = fetch_row(resources, "up");
    const Row down = fetch_row(resources, "down");
    const Row left = fetch_row(resources, "left");
    const Row right = fetch_row(resources, "right");
    const Row thumb = fetch_row(resources, "thumb");
    const Row thumb_hor = fetch_row(resources, "thumb_hor");
    if (!usable(up, down, thumb)) {
        panel.use_default_images();
        return;
    }
    const std::pair<const Row*, int> arrows[] = {{&left, fw::ScrollablePanel::left},
                                                 {&right, fw::ScrollablePanel::right},
                                                 {&up, fw::ScrollablePanel::up},
                                                 {&down, fw::ScrollablePanel::down}};
    for (const auto& [row, arrow] : arrows)
        for (int state = 0; state < 4; ++state) panel.set_arrow_image((*row)[static_cast<std::size_t>(state)], arrow, state);
    for (int state = 0; state < 4; ++state)
        panel.set_thumb_image(thumb[static_cast<std::size_t>(state)], fw::ScrollablePanel::vertical, state);
    for (int state = 0; state < 4; ++state)
        panel.set_thumb_image(thumb_hor[static_cast<std::size_t>(state)], fw::ScrollablePanel::horizontal, state);
}

}  // namespace kolta::verdane

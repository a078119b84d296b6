#include "verdane/samples/test_screen/dock_panel.h"

#include <algorithm>
#include <cstdlib>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/gui/arrangers.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

namespace {

constexpr float kStep = 0.016f;

kolta::LogEntry log() {
    kolta::LogEntry entry = kolta::channels::information().stream();
    entry << "Dock panel: ";
    return entry;
}

// A coloured square filling whatever size it is given.
class Tile final : public fw::Control {
public:
    explicit Tile(uint32_t argb) : color_(argb) {}
    void on_draw(Fw::Graphics* g) override {
        const auto size = get_dimensions();
        g->SetColor(Fw::Color(0xFF101010u));
        g->FillRect(0, 0, size.width, size.height);
        g->SetColor(color_);
        g->FillRect(1, 1, size.width - 2, size.height - 2);
    }

private:
    Fw::Color color_;
};

// System fonts named by their size.
class SizedSystemFonts final : public fw::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        const int size = std::atoi(name.c_str());
        return fw::sys_fonts().get("Arial", size > 0 ? size : 12);
    }
};

std::shared_ptr<Fw::MemoryImage> badge_picture() {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(40, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
            image->GetBits()[y * 40 + x] = (x + y) % 8 < 4 ? 0xFFF0C850u : 0xFFB08830u;
    image->OnBitsChanged();
    return image;
}

constexpr uint32_t kIconColors[DockPanel::kIcons] = {0xFF60A050u, 0xFF5080C0u, 0xFFE0B040u,
                                                     0xFFC05050u, 0xFF9060B0u, 0xFF40B0B0u};

}  // namespace

DockPanel::DockPanel(bool walk) : root_(std::make_unique<fw::Control>()) {
    root_->set_dimensions({TestScreen::kCellWidth, TestScreen::kCellHeight});
    AddWidget(root_->get_widget());

    dock_ = std::make_unique<fw::MacOSLikePanel>();
    root_->add_child(*dock_);
    dock_->set_position({10, 10});
    dock_->set_dimensions({300, 60});
    for (int i = 0; i < kIcons; ++i) {
        icons_.push_back(std::make_unique<Tile>(kIconColors[i]));
        icons_.back()->set_dimensions({36, 36});
        dock_->add_control(*icons_.back());
    }

    spots_ = std::make_unique<fw_game::gui::StaticSpotsPanel>();
    root_->add_child(*spots_);
    spots_->set_position({10, 80});
    spots_->set_dimensions({300, 40});
    fw_game::gui::SpotsPanel& spots = spots_->spots_panel();
    spots.add_spot(fw_game::gui::SpotsPanelTextSpot::create(L"Spots panel", kTitlePath, fw::lang_property_manager_id,
                                                            std::make_shared<SizedSystemFonts>()));
    spots.add_spot(fw_game::gui::SpotsPanelImageSpot::create(badge_picture(), kBadgePath, fw::lang_property_manager_id,
                                                             nullptr));

    arranger_ = std::make_unique<fw_game::gui::ColumnArranger>();
    arranger_->set(Fw::Rect{10, 130, 300, 100}, {8, 8}, 3, true, 1);
    for (int i = 0; i < kTiles; ++i) {
        tiles_.push_back(std::make_unique<Tile>(kIconColors[(i + 2) % kIcons]));
        fw::Control& tile = *tiles_.back();
        root_->add_child(tile);
        tile.set_dimensions({60, 40});
        arranger_->add(std::make_shared<fw_game::gui::SimpleArrangerItem>(
            [&tile](const math::Point2<int>& at) { tile.set_position(at); }, [&tile] { return tile.get_position(); },
            [&tile] { return tile.get_dimensions(); }));
    }
    arranger_->arrange();
    if (walk) this->walk();
}

DockPanel::~DockPanel() { RemoveWidget(root_->get_widget()); }

void DockPanel::Update() {
    TestPanel::Update();
    arranger_->update(kStep);
    MarkDirty();
}

void DockPanel::point_at(int x, int y) {
    fw::Input input;
    const math::Point2<int> origin = root_->get_absolute_position();
    input.set_cursor_position({origin.x + x, origin.y + y});
    fw::PositionEvent moved(input, 0, 0);
    if (dock_->vote(moved)) dock_->handle(moved);
}

void DockPanel::reshuffle() {
    std::vector<std::shared_ptr<fw_game::gui::ArrangerItem>> items;
    for (std::size_t i = arranger_->size(); i-- > 0;) items.push_back(arranger_->item(i));
    arranger_->clear();
    for (auto& item : items) arranger_->add(item);
    arranger_->arrange();
}

// What a player sees on the first frames: the dock at rest, an icon growing under the
// pointer, the dock at rest again, and the tiles gliding to a new order.
void DockPanel::walk() {
    dock_->on_update(kStep);
    log() << kIcons << " icons at rest " << icons_[0]->get_dimensions().width << " px, from x "
          << icons_[0]->get_position().x << " to " << icons_[kIcons - 1]->get_position().x << '\n';
    const auto third = icons_[2]->get_position();
    point_at(10 + third.x + icons_[2]->get_dimensions().width / 2, 40);
    for (int i = 0; i < 60; ++i) dock_->on_update(kStep);
    log() << "the pointer over the third icon grows it to " << icons_[2]->get_dimensions().width
          << " px, its neighbours to " << icons_[1]->get_dimensions().width << " and "
          << icons_[3]->get_dimensions().width << " px, the far one " << icons_[kIcons - 1]->get_dimensions().width
          << " px\n";
    point_at(150, 200);
    for (int i = 0; i < 60; ++i) dock_->on_update(kStep);
    log() << "the pointer gone, every icon is back to " << icons_[2]->get_dimensions().width << " px\n";

    const auto corner = spots_->spots_panel().bottom_right();
    log() << "a spots panel of " << spots_->spots_panel().spots().size() << " spots reaching (" << corner.x << ", "
          << corner.y << ")\n";

    const auto before = tiles_[0]->get_position();
    reshuffle();
    for (int i = 0; i < 100; ++i) arranger_->update(kStep);
    const auto after = tiles_[0]->get_position();
    log() << kTiles << " tiles in 3 columns inside (" << arranger_->bounds().mX << ", " << arranger_->bounds().mY
          << ", " << arranger_->bounds().mWidth << ", " << arranger_->bounds().mHeight << "); reshuffled, the first glides from ("
          << before.x << ", " << before.y << ") to (" << after.x << ", " << after.y << ")\n";
}

}  // namespace kolta::verdane

#include "verdane/samples/test_screen/path_panel.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/file_paths.h"
#include "kolta/fw/gui/drawing/positions_path.h"
#include "kolta/fw/gui/drawing/psd_export.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"

namespace kolta::verdane {

namespace {

constexpr uint32_t kDot = 0xFFE8E8A0u;

std::shared_ptr<Fw::MemoryImage> blank(int width, int height) {
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    image->Create(width, height);
    return image;
}

}  // namespace

PathPanel::PathPanel(Fw::Image* route, std::shared_ptr<Fw::Image> sun)
    : path_(std::make_unique<fw::PositionsPath>()), sun_(std::move(sun)) {
    if (route) path_->load_from_image(route);
    mover_ = std::make_unique<fw::PositionsPathMover>(*path_);
    mover_->set_speed(kSpeed);
    mover_->set_loop(true);
    if (!path_->empty()) mover_->start(false);
}

PathPanel::~PathPanel() = default;

void PathPanel::Update() {
    mover_->update(kStep);
    MarkDirty();
}

void PathPanel::DrawContent(Fw::Graphics* g) {
    g->SetColor(Fw::Color(kDot));
    for (unsigned i = 0; i < path_->size(); i += 3) {
        const auto& p = path_->position(i);
        g->FillRect(kRouteX + p.x - 1, kRouteY + p.y - 1, 2, 2);
    }
    if (path_->empty()) return;
    const auto& at = mover_->position();
    const int x = kRouteX + int(at.x), y = kRouteY + int(at.y);
    if (sun_)
        g->DrawImage(sun_, x - sun_->GetWidth() / 2, y - sun_->GetHeight() / 2);
    else
        g->FillRect(x - 4, y - 4, 8, 8);
}

bool PathPanel::ExportLayers(const std::string& file) const {
    const int width = TestScreen::kCellWidth, height = TestScreen::kCellHeight;
    auto route = blank(width, height);
    for (unsigned i = 0; i < path_->size(); ++i) {
        const auto& p = path_->position(i);
        const int x = kRouteX + p.x, y = kRouteY + p.y;
        if (x >= 0 && y >= 0 && x < width && y < height) route->GetBits()[y * width + x] = kDot;
    }
    route->OnBitsChanged();
    auto route_layer = std::make_shared<fw::PSDLayer>();
    route_layer->set_name("route");
    route_layer->set_image(route);

    auto layers = std::make_shared<fw::PSDLayersGroup>("path panel");
    layers->add(route_layer);
    if (sun_ && !path_->empty()) {
        auto sun = fw::memory_image_copy(sun_.get());
        auto sun_layer = std::make_shared<fw::PSDLayer>();
        sun_layer->set_name("sun");
        sun_layer->set_image(sun);
        const auto& start = path_->position(0);
        sun_layer->set_position({kRouteX + start.x - sun->GetWidth() / 2, kRouteY + start.y - sun->GetHeight() / 2});
        layers->add(sun_layer);
    }
    if (!kolta::create_directories(file)) return false;
    return fw::save_psd(width, height, {layers}, file);
}

std::unique_ptr<PathPanel> MakePathPanel(std::shared_ptr<Fw::Image> route, std::shared_ptr<Fw::Image> sun,
                                         const std::string& export_file) {
    auto panel = std::make_unique<PathPanel>(route.get(), std::move(sun));
    channels::information().stream() << "Path panel: " << panel->Path().size() << " positions read from the route picture\n";
    if (!export_file.empty()) {
        const bool saved = panel->ExportLayers(export_file);
        channels::information().stream() << "Path panel: layers " << (saved ? "saved to " : "not saved to ")
                                         << export_file << '\n';
    }
    return panel;
}

}  // namespace kolta::verdane

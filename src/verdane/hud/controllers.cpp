#include "verdane/hud/controllers.h"

#include "framework/fw_app_base.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::verdane {

void Controller::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_byte(s, finished_);
}

void Controller::load(io::IStream& s) {
    std::uint32_t version = 0;
    bool finished = false;
    s >> version;
    io::read_byte(s, finished);
    if (s.ok()) finished_ = finished;
}

void Controller::save_head(io::OStream& s) const {
    s << std::uint32_t(0);
    Controller::save(s);
}

void Controller::load_head(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    Controller::load(s);
}

void ControllerManager::add(std::shared_ptr<Controller> controller) {
    if (controller) controllers_.push_back(std::move(controller));
}

void ControllerManager::update(float dt) {
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        if ((*it)->is_finished()) {
            it = controllers_.erase(it);
            continue;
        }
        // Kept alive while it runs: it may be the last owner of what it moves.
        const auto controller = *it;
        controller->update(dt);
        ++it;
    }
}

void ControllerManager::draw(Fw::Graphics& g) const {
    for (const auto& controller : controllers_)
        if (!controller->is_finished()) controller->draw(g);
}

io::OStream& operator<<(io::OStream& s, const ControllerManager& manager) {
    s << std::uint32_t(0);
    return io::detail::write_shared_sequence(s, manager.controllers_);
}

io::IStream& operator>>(io::IStream& s, ControllerManager& manager) {
    manager.controllers_.clear();
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok()) return s;
    // Elements are made one at a time while the bytes last: a damaged count fails at the
    // end of the record instead of allocating what it claims.
    std::list<std::shared_ptr<Controller>> read;
    io::detail::read_shared_sequence(s, read);
    if (!s.ok()) return s;
    for (auto& controller : read) manager.add(std::move(controller));
    return s;
}

SizeI screen_size() {
    Fw::FwAppBase* app = fw::fw_app();
    if (app && app->GetWidth() > 0 && app->GetHeight() > 0) return {app->GetWidth(), app->GetHeight()};
    return {1024, 768};
}

PointI clamp_to_screen(PointI end, int margin) {
    const SizeI screen = screen_size();
    if (end.x > screen.width) end.x = screen.width - margin;
    if (end.y > screen.height) end.y = screen.height - margin;
    if (end.x < 0) end.x = margin;
    if (end.y < 0) end.y = margin;
    return end;
}

}  // namespace kolta::verdane

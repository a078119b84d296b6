#include "fw_game/lw_engine/scenes/zoom_objects.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/controls/zoom_contents.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

fw::HandlingResult FaderControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    event.set_processed_by(this);
    if (dynamic_cast<const fw::SelectPressEvent*>(&event) && on_click_) {
        // The function may drop this control.
        const auto on_click = on_click_;
        on_click();
    }
    return true;
}

void FaderControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color kept = g->GetColor();
    const auto size = get_dimensions();
    g->SetColor(Fw::Color(0, 0, 0, 150));
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(kept);
}

ZoomedContentFactory::ZoomedContentFactory() { register_builtin_contents(*this); }

ZoomedContentFactory::~ZoomedContentFactory() = default;

void ZoomedContentFactory::register_creator(const std::string& type, Creator creator) {
    creators_[type] = std::move(creator);
}

std::shared_ptr<fw::Control> ZoomedContentFactory::create(const std::string& type, const std::string& path) const {
    const auto found = creators_.find(type);
    if (found == creators_.end() || !found->second) return nullptr;
    const auto scene = current_scene_of(game());
    if (!scene || !has_property_manager(scene->name())) return nullptr;
    fw::FwPropertyHolder holder(path, scene->name());
    return found->second(holder, this);
}

std::shared_ptr<fw::Control> create_static_image_content(fw::FwPropertyHolder& holder,
                                                         const ZoomedContentFactory* factory) {
    auto control = std::make_shared<fw::StaticImage>();
    const std::string name = holder.value("image", "");
    const auto scene = factory ? current_scene_of(factory->game()) : nullptr;
    const auto resources = scene ? scene->scene_resources() : nullptr;
    if (resources && !name.empty()) {
        if (auto image = resources->image(name)) {
            control->set_image(image);
            const auto [width, height] = control->get_image_size();
            control->set_dimensions({width, height});
        }
    }
    return control;
}

std::shared_ptr<ZoomedContentFactory> find_zoomed_content_factory(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto factory = std::dynamic_pointer_cast<ZoomedContentFactory>(object)) return factory;
    return nullptr;
}

ZoomObjectsManager::ZoomedObject::ZoomedObject() = default;

// The panel and the veil leave the screen with the view.
ZoomObjectsManager::ZoomedObject::~ZoomedObject() {
    layout_holder.reset();
    if (tooltip) tooltip->detach();
    if (fader) fader->detach();
}

ZoomObjectsManager::~ZoomObjectsManager() {
    alive_.reset();
    zoomed_.clear();
}

void ZoomObjectsManager::zoom(const std::string& path) {
    kolta::ProfileBlock scope("ZoomObjectsManager::zoom");
    logic::BaseGame* game = scene_ ? scene_->game() : nullptr;
    const auto factory = find_zoomed_content_factory(game);
    if (!factory || !has_property_manager(scene_->name())) {
        kolta::channels::warning().stream() << "Zoomed view " << path << ": no content factory in the game\n";
        return;
    }
    auto settings = std::make_shared<fw::FwPropertyHolder>(path, scene_->name());
    const std::string type = settings->value("content_type", "");
    auto content = factory->create(type, path);
    if (!content) {
        kolta::channels::warning().stream() << "Zoomed view " << path << ": no content of type \"" << type << "\"\n";
        return;
    }

    auto view = std::make_shared<ZoomedObject>();
    const bool common = has_property_manager(fw::common_property_manager_id);
    view->tooltip = common ? std::make_shared<fw::Tooltip>(layout_path, content, fw::common_property_manager_id)
                           : std::make_shared<fw::Tooltip>();
    if (!common) view->tooltip->set_content(content);
    GameResources* resources = game_resources_of_game(game);
    std::string frame = "data/gui/tooltips/zoomed_object_frame";
    math::Vector2<int> close_offset{0, 0};
    if (common) {
        fw::FwPropertyHolder shared(layout_path, fw::common_property_manager_id);
        frame = shared.value("frame_image", frame);
        close_offset = shared.vector_value("close_button_right_offset", close_offset);
    }
    if (resources)
        if (auto image = resources->get_image(frame)) view->tooltip->set_frame_image(image);

    const auto size = view->tooltip->get_dimensions();
    view->layout_holder = std::make_shared<fw::PropertyControlHolder>(*view->tooltip, path, scene_->name());
    view->layout_holder->set_dimensions(size);

    view->close_button = std::make_shared<fw::ImagePushButton>();
    view->tooltip->add_child(*view->close_button);
    if (resources) {
        auto normal = resources->get_image("buttons/close_normal");
        view->close_button->set_active_image(resources->get_image("buttons/close_active"));
        view->close_button->set_selected_image(resources->get_image("buttons/close_selected"));
        view->close_button->set_disabled_image(resources->get_image("buttons/close_disabled"));
        if (normal) {
            view->close_button->set_normal_image(normal);
            view->close_button->set_dimensions({normal->GetWidth(), normal->GetHeight()});
        }
    }
    std::weak_ptr<bool> alive = alive_;
    const auto close_this = [this, alive, path] {
        if (!alive.expired()) close(path);
    };
    view->close_button->set_on_click(close_this);
    view->close_button->set_position({view->tooltip->get_dimensions().width + close_offset.x, close_offset.y});

    view->allow_hint = settings->bool_value("allow_hint", false, properties::make_value_updater(&view->allow_hint));
    view->settings = settings;
    const bool fader = settings->bool_value("fader", false);
    const bool dispatching = game && game->session();
    if (fader) {
        view->fader = std::make_shared<FaderControl>(close_this);
        view->fader->set_dimensions({application_width(), application_height()});
        if (dispatching) game->action_dispatcher().dispatch(logic::AttachControlAction(view->fader.get(), 0, 0));
    }
    if (dispatching) {
        game->action_dispatcher().dispatch(logic::SetCursorAction("normal"));
        game->action_dispatcher().dispatch(logic::AttachControlAction(view->tooltip.get(), 0, 0));
    }
    zoomed_[path] = std::move(view);
}

void ZoomObjectsManager::close(const std::string& path) { close_queue_.push_back(path); }

void ZoomObjectsManager::hide_all() {
    for (const auto& [path, view] : zoomed_) close_queue_.push_back(path);
}

void ZoomObjectsManager::update(float) {
    while (!close_queue_.empty()) {
        const std::string path = close_queue_.front();
        close_queue_.pop_front();
        zoomed_.erase(path);
    }
}

void ZoomObjectsManager::detach() {
    close_queue_.clear();
    zoomed_.clear();
}

bool ZoomObjectsManager::hints_allowed() const {
    for (const auto& [path, view] : zoomed_)
        if (!view->allow_hint) return false;
    return true;
}

std::shared_ptr<ZoomObjectsManager::ZoomedObject> ZoomObjectsManager::view(const std::string& path) const {
    const auto found = zoomed_.find(path);
    return found == zoomed_.end() ? nullptr : found->second;
}

}  // namespace kolta::fw_game::lw_engine

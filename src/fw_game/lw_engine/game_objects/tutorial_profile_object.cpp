#include "fw_game/lw_engine/game_objects/tutorial_profile_object.h"

#include <algorithm>
#include <cstdio>

#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/controls/necessary_objects_by_name_control.h"
#include "fw_game/lw_engine/controls/necessary_object_by_name_slot.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/mini_games/tutorial_item_in_task_hint.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"
#include "kolta/fw/dialogs/dialog_page_image_spot.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr const char* item_in_task_path = "root/common/tutorial/item_in_task";

const logic::ActionType& take_camera_type() {
    static const logic::ActionType type("take_camera");
    return type;
}
const logic::ActionType& container_hint_type() {
    static const logic::ActionType type("container_hint");
    return type;
}
const logic::ActionType& want_hint_type() {
    static const logic::ActionType type("want_hint");
    return type;
}

std::shared_ptr<NecessaryObjectsByNameSceneObject> find_by_name_task(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(object)) return task;
    return nullptr;
}

uint32_t scene_index(const logic::BaseGame& game, const std::string& scene) {
    const auto* engine_game = dynamic_cast<const BrevinorGame*>(&game);
    if (!engine_game || !engine_game->scenario()) return BrevinorGameScenario::npos;
    return engine_game->scenario()->find_scene_index(scene);
}

// The image's pixels as they are; any other image is drawn into a new one.
std::shared_ptr<Fw::MemoryImage> exact_copy(const Fw::Image& image) {
    const auto* memory = dynamic_cast<const Fw::MemoryImage*>(&image);
    auto* source = const_cast<Fw::MemoryImage*>(memory);
    if (!source || !source->GetBits()) return fw::memory_image_copy(const_cast<Fw::Image*>(&image));
    auto copy = std::make_shared<Fw::MemoryImage>();
    copy->Create(source->GetWidth(), source->GetHeight());
    if (copy->GetBits())
        std::copy_n(source->GetBits(), size_t(source->GetWidth()) * size_t(source->GetHeight()), copy->GetBits());
    return copy;
}

bool dialog_open(BrevinorScene& scene) { return scene.dialog_manager().control() != nullptr; }

// The task lists at least one name and its panel shows each at rest in its slot.
bool task_panel_ready(const BrevinorScene& scene) {
    const auto task = find_by_name_task(scene);
    if (!task || task->visible_count() == 0 || !task->get_control()) return false;
    const auto* panel = dynamic_cast<const NecessaryObjectsByNameControl*>(task->get_control()->control());
    if (!panel || panel->slots_count() != task->visible_count()) return false;
    for (size_t i = 0; i < panel->slots_count(); ++i) {
        const auto& target = panel->slot_target_at(i);
        if (panel->slot_at(i)->position() != math::Point2<int>{target.x, target.y}) return false;
    }
    return true;
}

std::shared_ptr<BrevinorSceneInputHandler> input_handler_of(const BrevinorScene& scene) {
    return std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene.input_handler());
}

}  // namespace

TutorialProfileObject::TutorialProfileObject() : logic::BaseProfileObject("tutorial") {}

TutorialProfileObject::~TutorialProfileObject() { release_input_locks(); }

void TutorialProfileObject::save(io::OStream& s) const {
    s << version;
    for (bool flag : {dialog_seen_, task_panel_done_, inventory_done_, container_hint_done_, battery_done_})
        io::write_byte(s, flag);
    s << item_in_task_hints_left_;
}

void TutorialProfileObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    bool flags[5] = {};
    for (bool& flag : flags) io::read_byte(s, flag);
    int32_t hints_left = 0;
    s >> hints_left;
    if (!s.ok()) return;
    dialog_seen_ = flags[0];
    task_panel_done_ = flags[1];
    inventory_done_ = flags[2];
    container_hint_done_ = flags[3];
    battery_done_ = flags[4];
    item_in_task_hints_left_ = hints_left;
}

bool TutorialProfileObject::is_complete() const {
    return dialog_seen_ && task_panel_done_ && inventory_done_ && held_inventory_shows_ == 0 && container_hint_done_ &&
           battery_done_ && !wait_for_container_hint_dialog_ && item_in_task_hints_left_ == 0 && !item_in_task_hint_;
}

void TutorialProfileObject::on_session_attached() {
    if (!session()) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(session()->action_dispatcher());
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    for (const logic::ActionType* type : {&take_camera_type(), &container_hint_type(), &click_material_object_action(),
                                          &want_hint_type(), &detach_scene_action()})
        subscriptions_->subscribe(*type, handler);
    if (item_in_task_hints_left_ > 0) {
        item_in_task_hint_ = std::make_shared<TutorialItemInTaskHint>(*session(), item_in_task_path);
        item_in_task_hint_->set_hints_left(item_in_task_hints_left_);
    }
}

void TutorialProfileObject::on_session_detached() {
    item_in_task_hint_.reset();
    subscriptions_.reset();
    release_input_locks();
}

void TutorialProfileObject::release_input_locks() {
    for (const auto& weak : locked_handlers_)
        if (auto handler = weak.lock()) handler->enable_input(true, false);
    locked_handlers_.clear();
    held_input_locks_ = 0;
}

void TutorialProfileObject::handle_action(const logic::BaseAction& action) {
    const logic::BaseGame* game = session() ? session()->game().get() : nullptr;
    const auto scene = current_scene_of(game);
    if (action.type == take_camera_type()) {
        // Only the first scene's task-panel step lifts the lock: on another scene it would
        // hold the player's clicks, exits included, until the scene is left.
        if (task_panel_done_ || !scene || scene_index(*game, scene->name()) != 0) return;
        if (auto handler = input_handler_of(*scene)) {
            handler->enable_input(false, false);
            locked_handlers_.push_back(handler);
            ++held_input_locks_;
        }
    } else if (action.type == container_hint_type()) {
        if (container_hint_done_) return;
        container_hint_done_ = true;
        const auto container =
            std::dynamic_pointer_cast<ContainerSceneObject>(static_cast<const ObjectAction&>(action).object);
        if (!scene || !container || scene_index(*game, scene->name()) != 0) return;
        wait_for_container_hint_dialog_ = std::make_shared<WaitForContainerHintDialog>();
        wait_for_container_hint_dialog_->position = spotlight_point(*container);
        show_dialog(*scene, "tutorial_container_hint", 0.0f);
    } else if (action.type == click_material_object_action()) {
        const auto& object = static_cast<const ObjectAction&>(action).object;
        if (container_hint_done_ || !std::dynamic_pointer_cast<ContainerSceneObject>(object)) return;
        container_hint_done_ = true;
        if (item_in_task_hint_) item_in_task_hint_->on_object_clicked(object);
    } else if (action.type == want_hint_type()) {
        if (item_in_task_hint_) item_in_task_hint_->restart();
    } else if (action.type == detach_scene_action()) {
        if (item_in_task_hint_) item_in_task_hint_->remove();
        // A camera lock must not outlive the scene it was raised on.
        release_input_locks();
    }
}

void TutorialProfileObject::show_dialog(BrevinorScene& scene, const std::string& name, float delay) {
    char delay_text[32];
    std::snprintf(delay_text, sizeof delay_text, "%.2f", double(delay));
    auto block = std::make_shared<NamedProperties>("show_dialog");
    block->parameters["name"] = name;
    block->parameters["action_delay"] = delay_text;
    dispatch_custom_actions(std::vector<std::shared_ptr<NamedProperties>>{block}, scene);
}

math::Point2<int> TutorialProfileObject::spotlight_point(const ContainerSceneObject& container) {
    const math::Point2<int> position = container.position();
    const math::Dimensions2<int> size = container.dimensions();
    const math::Vector2<int> offset = container.hint_offset();
    return {position.x + size.width / 2 + offset.x, position.y + size.height / 2 + offset.y};
}

void TutorialProfileObject::update(float dt) {
    logic::BaseGame* game = session() ? session()->game().get() : nullptr;
    const auto scene = current_scene_of(game);
    if (!scene) return;
    const uint32_t index = scene_index(*game, scene->name());
    if (item_in_task_hint_ && find_by_name_task(*scene)) {
        if (index == BrevinorGameScenario::npos || index >= 2) {
            item_in_task_hint_.reset();
            item_in_task_hints_left_ = 0;
        } else if (dialog_open(*scene)) {
            if (item_in_task_hint_->is_shown()) item_in_task_hint_->remove();
        } else if (const auto resources = scene->scene_resources();
                   resources && resources->loaded_count() == resources->total_count()) {
            item_in_task_hint_->update(dt);
            item_in_task_hints_left_ = item_in_task_hint_->hints_left();
            if (item_in_task_hints_left_ == 0 && !item_in_task_hint_->is_shown()) item_in_task_hint_.reset();
        }
    }
    if (is_complete()) {
        if (session() && session()->user()) session()->user()->remove_profile_object(name());
        return;
    }
    if (index == 0) update_first_scene(*scene);
}

void TutorialProfileObject::update_first_scene(BrevinorScene& scene) {
    if (!dialog_seen_ && dialog_open(scene)) dialog_seen_ = true;
    if (!task_panel_done_ && task_panel_ready(scene)) {
        task_panel_done_ = true;
        release_input_locks();
        show_dialog(scene, "tutorial_task_panel", 0.0f);
    }
    const auto inventory = find_inventory(scene.game());
    const auto controller = inventory ? inventory->get_show_controller().lock() : nullptr;
    if (!inventory_done_) {
        if (controller && controller->state() == 1) {
            inventory_done_ = true;
            show_dialog(scene, "tutorial_inventory", 0.0f);
            controller->show(0, 0.0f);
            ++held_inventory_shows_;
        }
    } else if (held_inventory_shows_ > 0 && !dialog_open(scene) && controller) {
        for (; held_inventory_shows_ > 0; --held_inventory_shows_) controller->release();
    }
    if (inventory_done_ && !battery_done_ && inventory) {
        for (size_t i = 0; i < inventory->items_count(); ++i) {
            const auto item = inventory->item(i).lock();
            if (!item || item->name() != "battery") continue;
            battery_done_ = true;
            show_dialog(scene, "tutorial_battery", 0.0f);
            if (controller) {
                controller->show(int32_t(i), 0.0f);
                ++held_inventory_shows_;
            }
            break;
        }
    }
    if (wait_for_container_hint_dialog_ && dialog_open(scene) &&
        scene.dialog_manager().control()->dialog_path() ==
            "root/scenes/" + scene.name() + "/dialogs/tutorial_container_hint") {
        const math::Point2<int> point = wait_for_container_hint_dialog_->position;
        wait_for_container_hint_dialog_.reset();
        build_spotlight(scene, point);
    }
}

std::shared_ptr<Fw::MemoryImage> TutorialProfileObject::make_spotlight(const Fw::Image& black, const Fw::Image& dodger,
                                                                       math::Point2<int> point) {
    auto image = exact_copy(black);
    auto hole = exact_copy(dodger);
    if (!image || !hole || !image->GetBits() || !hole->GetBits()) return image;
    const int width = image->GetWidth(), height = image->GetHeight();
    const int left = point.x - hole->GetWidth() / 2, top = point.y - hole->GetHeight() / 2;
    uint32_t* pixels = image->GetBits();
    const uint32_t* punch = hole->GetBits();
    for (int y = 0; y < hole->GetHeight(); ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= height) continue;
        for (int x = 0; x < hole->GetWidth(); ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= width) continue;
            uint32_t& pixel = pixels[size_t(ty) * width + tx];
            const uint32_t alpha = pixel >> 24, cut = punch[size_t(y) * hole->GetWidth() + x] >> 24;
            // alpha x (255 - cut) / 255 to the nearest whole number, halves upward.
            const uint32_t kept = (alpha * (255 - cut) * 2 + 255) / 510;
            pixel = (pixel & 0x00FFFFFFu) | (kept << 24);
        }
    }
    return image;
}

void TutorialProfileObject::build_spotlight(BrevinorScene& scene, math::Point2<int> point) {
    GameResources* resources = session() ? session()->game_resources.get() : nullptr;
    const auto black = resources ? resources->get_image("tutorial/black") : nullptr;
    const auto dodger = resources ? resources->get_image("tutorial/container_hint_dodger") : nullptr;
    const auto& control = scene.dialog_manager().control();
    if (!black || !dodger || !control) return;
    const auto image = make_spotlight(*black, *dodger, point);
    if (!control->pages().empty() && control->pages().front()) {
        for (const auto& [name, spot] : control->pages().front()->spots()) {
            if (auto picture = std::dynamic_pointer_cast<gui::DialogPageImageSpot>(spot); picture && name == "image")
                picture->set_prepared_image(image);
            if (auto balloon = std::dynamic_pointer_cast<gui::DialogPageBaloonSpot>(spot); balloon && name == "baloon")
                balloon->point_to({point.x, point.y - 30});
        }
    }
    control->set_input_transparent();
}

}  // namespace kolta::fw_game::lw_engine

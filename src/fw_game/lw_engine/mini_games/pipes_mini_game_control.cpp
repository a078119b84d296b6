#include "fw_game/lw_engine/mini_games/pipes_mini_game_control.h"

#include <cmath>

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/controls/circle_controllers.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

using pipes::PipeNodePosition;

namespace {

// Rounded towards minus infinity.
int floor_div(int value, int by) { return int(std::floor(double(value) / double(by))); }

std::shared_ptr<Fw::MemoryImage> scene_image(BrevinorScene* scene, const std::string& id) {
    SceneResourcesObject* resources = scene ? scene->scene_resources().get() : nullptr;
    if (!resources || id.empty()) return nullptr;
    return std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(id));
}

}  // namespace

PipesMiniGameControl::PipesMiniGameControl(PipesMiniGameSceneObject& host)
    : host_(&host), path_(host.config_path()), manager_(host.manager_id()) {
    set_position({0, 0});
    set_dimensions(window_area());
    layers_.resize(3);
    if (has_property_manager(manager_)) {
        holder_ = std::make_shared<fw::PropertyControlHolder>(*this, path_, math::Point2<int>{0, 0},
                                                              window_area(), manager_);
        holder_->vector_value("board_offset", {0, 0},
                              properties::make_property_value_updater<const math::Vector2<int>&>(
                                  [this](const math::Vector2<int>& offset) { set_board_offset(offset); }));
        holder_->value("background", "", properties::make_property_value_updater<const std::string&>(
                                             [this](const std::string& id) { set_background(id); }));
    }
    submit_button_ = make_button("submit_button/submit_%state%", submit_holder_);
    failed_submit_button_ = make_button("submit_button/failed_submit_%state%", failed_submit_holder_);
    update_submit_buttons();
}

PipesMiniGameControl::~PipesMiniGameControl() {
    controllers_.finish_all();
    host_ = nullptr;
}

std::shared_ptr<fw::ImagePushButton> PipesMiniGameControl::make_button(
    const std::string& sound, std::shared_ptr<fw::PropertyControlHolder>& holder) {
    auto button = std::make_shared<fw::ImagePushButton>();
    add_child(*button);
    BrevinorScene* scene = host_ ? host_->owner() : nullptr;
    std::shared_ptr<Fw::Image> normal;
    if (GameResources* resources = game_resources_of_game(scene ? scene->game() : nullptr)) {
        normal = resources->get_image("buttons/pipes_normal");
        if (normal) button->set_normal_image(normal);
        button->set_active_image(resources->get_image("buttons/pipes_active"));
        button->set_selected_image(resources->get_image("buttons/pipes_selected"));
        button->set_disabled_image(normal);
    }
    button->use_hand_cursor();
    button->set_sound(sound);
    if (BrevinorGame* game = scene ? game_of_scene(*scene) : nullptr; game && game->current_scene().get() == scene)
        button->set_sound_handler(scene_sound_player(game->current_scene()));
    VitalityWatcher alive(this);
    button->set_on_click([this, alive] {
        if (alive.is_alive() && host_) host_->submit();
    });
    if (has_property_manager(manager_)) {
        holder = std::make_shared<fw::PropertyControlHolder>(*button, path_ + "/submit", manager_);
        if (normal) holder->set_dimensions({normal->GetWidth(), normal->GetHeight()});
    } else if (normal) {
        button->set_dimensions({normal->GetWidth(), normal->GetHeight()});
    }
    return button;
}

void PipesMiniGameControl::update(float dt) {
    controllers_.update(dt);
    layers_.update(dt);
}

void PipesMiniGameControl::on_draw(Fw::Graphics* g) {
    if (g) layers_.draw(*g);
}

fw::VotingResult PipesMiniGameControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::SelectPressEvent*>(&event) || dynamic_cast<const fw::ContextPressEvent*>(&event);
}

fw::HandlingResult PipesMiniGameControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    int steps = 0;
    math::Point2<int> point;
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        steps = 1;
        point = press->get_position();
    } else if (const auto* context = dynamic_cast<const fw::ContextPressEvent*>(&event)) {
        steps = -1;
        point = context->get_position();
    } else {
        return false;
    }
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    if (point.x < origin.x || point.y < origin.y || point.x >= origin.x + size.width ||
        point.y >= origin.y + size.height)
        return false;
    const PipeNodePosition cell = cell_at(point);
    if (host_ && !host_->board().is_chain_end(cell)) rotate_node(steps, cell);
    return true;
}

math::Point2<int> PipesMiniGameControl::piece_position(uint32_t x, uint32_t y) const {
    return {int(x) * cell_width_ + board_offset_.x, int(y) * cell_height_ + board_offset_.y};
}

std::shared_ptr<ImageRenderable> PipesMiniGameControl::piece(uint32_t x, uint32_t y) const {
    if (x >= pieces_.size() || y >= pieces_[x].size()) return nullptr;
    return pieces_[x][y].lock();
}

void PipesMiniGameControl::refresh() {
    pieces_.clear();
    controllers_.finish_all();
    rotating_.clear();
    layers_.clear();
    layers_.resize(3);
    set_background(background_id_);
    cell_width_ = cell_height_ = 0;
    if (!host_) return;
    const pipes::PipesBoard& board = host_->board();
    pieces_.assign(board.width(), std::vector<std::weak_ptr<ImageRenderable>>(board.height()));
    for (uint32_t y = 0; y < board.height(); ++y) {
        for (uint32_t x = 0; x < board.width(); ++x) {
            if (board.is_chain_end({x, y})) continue;
            const auto found = host_->piece_images().find(board.node(x, y));
            if (found == host_->piece_images().end() || !found->second) continue;
            if (cell_width_ == 0 || cell_height_ == 0) {
                cell_width_ = found->second->GetWidth();
                cell_height_ = found->second->GetHeight();
            }
            auto renderable = std::make_shared<ImageRenderable>(found->second, 0);
            renderable->set_position(piece_position(x, y));
            layers_.add(renderable, 1);
            pieces_[x][y] = renderable;
        }
    }
}

void PipesMiniGameControl::set_board_offset(const math::Vector2<int>& offset) {
    board_offset_ = offset;
    for (uint32_t x = 0; x < pieces_.size(); ++x)
        for (uint32_t y = 0; y < pieces_[x].size(); ++y)
            if (auto renderable = pieces_[x][y].lock()) renderable->set_position(piece_position(x, y));
}

void PipesMiniGameControl::set_background(const std::string& id) {
    background_id_ = id;
    auto renderable = background_.lock();
    if (!renderable || renderable->is_finished()) {
        renderable = std::make_shared<ImageRenderable>(nullptr, 0);
        layers_.add(renderable, 0);
        background_ = renderable;
    }
    renderable->set_image(scene_image(host_ ? host_->owner() : nullptr, id));
}

PipeNodePosition PipesMiniGameControl::cell_at(const math::Point2<int>& point) const {
    if (cell_width_ == 0 || cell_height_ == 0) return {0, 0};
    return {uint32_t(floor_div(point.x - board_offset_.x, cell_width_)),
            uint32_t(floor_div(point.y - board_offset_.y, cell_height_))};
}

void PipesMiniGameControl::rotate_node(int steps, const PipeNodePosition& position) {
    if (!host_ || rotating_.count(position)) return;
    pipes::PipesBoard& board = host_->board();
    if (!board.contains(position)) return;
    if (BrevinorScene* scene = host_->owner()) play_scene_sound("pipe_rotate", *scene, false);
    pipes::PipesBoard::rotate(board.node(position.x, position.y), steps);
    update_submit_buttons();
    auto renderable = piece(position.x, position.y);
    if (!renderable) return;
    rotating_.insert(position);
    auto turn = std::make_shared<RotateImageController>(renderable, float(steps) * quarter_turn, turn_seconds);
    VitalityWatcher alive(this);
    turn->set_on_done([this, alive, position] {
        if (alive.is_alive()) on_node_rotated(position);
    });
    controllers_.add(std::move(turn));
}

void PipesMiniGameControl::on_node_rotated(const PipeNodePosition& position) { rotating_.erase(position); }

void PipesMiniGameControl::update_submit_buttons() {
    const bool solved = host_ && host_->board().is_solved();
    if (submit_button_) submit_button_->set_visible(solved);
    if (failed_submit_button_) failed_submit_button_->set_visible(!solved);
}

void PipesMiniGameControl::show_hint() {
    if (!host_ || !holder_) return;
    const std::string id = holder_->value("hint_image_id", "");
    const math::Vector2<int> offset = holder_->vector_value("hint_image_offset", {0, 0});
    const float wait = holder_->float_value("hint_time", 5.0f);
    auto image = scene_image(host_->owner(), id);
    if (!image) return;
    auto renderable = std::make_shared<ImageRenderable>(std::move(image), 0);
    renderable->set_position(math::Point2<int>{offset.x, offset.y});
    renderable->set_alpha(0.0f);
    layers_.add(renderable, 2);
    const std::weak_ptr<ImageRenderable> target = renderable;
    auto appear = std::make_shared<AlphaImageRenderableController>(target, 0.0f, 1.0f, 1.0f);
    VitalityWatcher alive(this);
    appear->set_on_done([this, alive, target, wait] {
        if (!alive.is_alive()) return;
        controllers_.add(std::make_shared<WaiterController>(wait, [this, alive, target] {
            if (!alive.is_alive()) return;
            auto vanish = std::make_shared<AlphaImageRenderableController>(target, 1.0f, 0.0f, 1.0f);
            vanish->set_on_done([target] {
                if (auto shown = target.lock()) shown->finish();
            });
            controllers_.add(std::move(vanish));
        }));
    });
    controllers_.add(std::move(appear));
}

}  // namespace kolta::fw_game::lw_engine

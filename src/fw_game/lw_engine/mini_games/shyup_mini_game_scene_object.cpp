#include "fw_game/lw_engine/mini_games/shyup_mini_game_scene_object.h"

#include <algorithm>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/mini_games/shyup_mini_game_control.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The least an item's record takes: version, two empty strings, value, byte, four ints.
constexpr uint64_t item_bytes = 4 + 4 + 4 + 4 + 1 + 4 * 4;

}  // namespace

bool ShyupItem::contains(const math::Point2<int>& point) const {
    return point.x >= position_.x && point.x < position_.x + dimensions_.width && point.y >= position_.y &&
           point.y < position_.y + dimensions_.height;
}

void ShyupItem::save(io::OStream& s) const {
    s << version;
    io::write_string(s, path_);
    s << value_;
    io::write_byte(s, placed_);
    io::write_string(s, image_id_);
    s << int32_t(position_.x) << int32_t(position_.y) << int32_t(dimensions_.width) << int32_t(dimensions_.height);
}

void ShyupItem::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    std::string path, image;
    uint32_t value = 0;
    bool placed = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    io::read_string(s, path);
    s >> value;
    io::read_byte(s, placed);
    io::read_string(s, image);
    s >> x >> y >> width >> height;
    if (!s.ok()) return;
    path_ = std::move(path);
    value_ = value;
    placed_ = placed;
    image_id_ = std::move(image);
    position_ = {x, y};
    dimensions_ = {width, height};
}

ShyupMiniGameSceneObject::ShyupMiniGameSceneObject() = default;

ShyupMiniGameSceneObject::ShyupMiniGameSceneObject(std::string name) : BaseMiniGameSceneObject(std::move(name)) {}

ShyupMiniGameSceneObject::~ShyupMiniGameSceneObject() {
    if (control_) control_->release_host();
}

void ShyupMiniGameSceneObject::save(io::OStream& s) const {
    s << record_version;
    BaseMiniGameSceneObject::save(s);
    io::write_byte(s, set_up_);
    io::write_byte(s, leaving_);
    s << uint32_t(items_.size());
    for (const ShyupItem& item : items_) item.save(s);
    io::write_byte(s, done_ || completion_fade_);
}

void ShyupMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, record_version)) return;
    BaseMiniGameSceneObject::load(s);
    bool set_up = false, leaving = false, done = false;
    io::read_byte(io::read_byte(s, set_up), leaving);
    uint32_t count = 0;
    if (!s.ok() || !io::read_array_count(s, count, item_bytes)) return;
    std::vector<ShyupItem> items(count);
    for (ShyupItem& item : items) {
        item.load(s);
        if (!s.ok()) return;
    }
    io::read_byte(s, done);
    if (!s.ok()) return;
    set_up_ = set_up;
    leaving_ = leaving;
    items_ = std::move(items);
    done_ = done;
}

bool ShyupMiniGameSceneObject::all_placed() const {
    return !items_.empty() &&
           std::all_of(items_.begin(), items_.end(), [](const ShyupItem& item) { return item.is_placed(); });
}

void ShyupMiniGameSceneObject::activate() {
    BaseMiniGameSceneObject::activate();
    BrevinorScene* scene = brevinor_scene();
    hold_scene_input(scene, input_locked_);
    // Hints show nothing here and cost nothing.
    lend_hints(scene, [](const std::shared_ptr<RenderableSceneObject>&) { return 0.0f; });
}

void ShyupMiniGameSceneObject::deactivate() {
    BrevinorScene* scene = brevinor_scene();
    take_back_hints(scene);
    release_scene_input(scene, input_locked_);
    BaseMiniGameSceneObject::deactivate();
    if (control_) control_->release_host();
    control_.reset();
    items_holder_.reset();
    if (completion_fade_) {
        completion_fade_->finish();
        completion_fade_.reset();
        done_ = true;
    }
}

void ShyupMiniGameSceneObject::create_control() {
    if (!config()) return;
    control_ = std::make_shared<ShyupMiniGameControl>(*this);
    if (set_up_) {
        control_->rebuild(false);
    } else {
        items_holder_ = std::make_shared<fw::FwPropertyHolder>(config()->path() + "/game", config()->manager_id());
        items_holder_->int_value("items_count", 0, properties::make_property_value_updater<int>([this](int count) {
                                     on_items_count_changed(count);
                                 }));
    }
    leaving_ = false;
    control_->update(0);
    show_control(control_);
    set_up_ = true;
}

void ShyupMiniGameSceneObject::on_items_count_changed(int count) {
    items_.clear();
    const std::string base = config() ? config()->path() + "/game" : std::string();
    count = std::clamp(count, 0, max_items);
    for (int i = 1; i <= count; ++i) items_.emplace_back(base + "/item_" + std::to_string(i));
    if (control_) control_->rebuild(true);
}

std::shared_ptr<BaseRenderable> ShyupMiniGameSceneObject::make_leave_renderable(
    const std::shared_ptr<fw::Control>& control) {
    if (done_) {
        // The completion fade has taken the board away already.
        if (control) control->detach();
        return nullptr;
    }
    leaving_ = true;
    return BaseMiniGameSceneObject::make_leave_renderable(control);
}

void ShyupMiniGameSceneObject::update(float dt) {
    BaseMiniGameSceneObject::update(dt);
    if (control_) control_->update(dt);
    if (completion_fade_ && completion_fade_->is_finished()) {
        completion_fade_.reset();
        done_ = true;
    }
    if (is_leaving()) return;
    if (control_ && control_->wants_leave()) {
        set_leave(true);
        return;
    }
    if (!completion_fade_ && all_placed()) {
        if (done_) {
            set_complete(true);
            return;
        }
        if (control_) {
            auto picture = fw::capture_control_memory_image(*control_);
            if (picture) {
                completion_fade_ = std::make_shared<AlphaFaderImageRenderable>(std::move(picture), 0, 1.0f, 0.0f,
                                                                               completion_seconds, true);
                completion_fade_->set_position(control_->get_absolute_position());
                control_->hide();
                if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
                    dispatcher->dispatch(logic::AddRenderableAction(completion_fade_, 0, 2));
            } else {
                done_ = true;
            }
        }
    }
    if (done_) set_complete(true);
}

}  // namespace kolta::fw_game::lw_engine

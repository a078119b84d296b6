#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"

#include "fw_game/base_renderable.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

namespace {

// Plays the lock's animation from its current time to its end, the placed items on
// their places, then finishes; at once when the lock or its animation is gone.
class CompleteRenderable : public BaseRenderable {
public:
    explicit CompleteRenderable(std::weak_ptr<fw::mini_games::InventoryItemLockMiniGameControl> lock)
        : lock_(std::move(lock)) {}

    void update(float dt) override {
        auto lock = lock_.lock();
        if (!lock || !lock->render()) {
            finish();
            return;
        }
        lock->render()->update(dt);
        if (lock->render()->get_time() >= lock->render()->play_time()) finish();
    }

    void draw(Fw::Graphics& graphics) override {
        if (auto lock = lock_.lock(); lock && lock->render()) lock->on_draw(&graphics);
    }

private:
    std::weak_ptr<fw::mini_games::InventoryItemLockMiniGameControl> lock_;
};

}  // namespace

InventoryItemLockMiniGameSceneObject::InventoryItemLockMiniGameSceneObject() : data_(std::make_shared<Data>()) {}

InventoryItemLockMiniGameSceneObject::InventoryItemLockMiniGameSceneObject(std::string name)
    : BaseMiniGameSceneObject(std::move(name)), data_(std::make_shared<Data>()) {}

InventoryItemLockMiniGameSceneObject::~InventoryItemLockMiniGameSceneObject() { release_callback(); }

void InventoryItemLockMiniGameSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    BaseMiniGameSceneObject::save(s);
    data_->save(s);
}

void InventoryItemLockMiniGameSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    BaseMiniGameSceneObject::load(s);
    if (s.ok()) data_->load(s);
}

void InventoryItemLockMiniGameSceneObject::deactivate() {
    BaseMiniGameSceneObject::deactivate();
    control_.reset();
}

void InventoryItemLockMiniGameSceneObject::create_control() {
    control_ = std::make_shared<fw::mini_games::InventoryItemLockMiniGameControl>();
    control_->set_saveable_data(data_);
    control_->set_callback(create_callback());
    show_control(control_);
}

bool InventoryItemLockMiniGameSceneObject::offer_item(const std::string& item_name, const math::Point2<int>& point) {
    const bool accepted = control_ && control_->place(item_name, point);
    return finish_offer(accepted, item_name, "/on_place_item/");
}

std::shared_ptr<BaseRenderable> InventoryItemLockMiniGameSceneObject::make_leave_renderable(
    const std::shared_ptr<fw::Control>& control) {
    if (is_complete()) return std::make_shared<CompleteRenderable>(control_);
    return BaseMiniGameSceneObject::make_leave_renderable(control);
}

}  // namespace kolta::fw_game::lw_engine

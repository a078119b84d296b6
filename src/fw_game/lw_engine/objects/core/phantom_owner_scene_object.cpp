#include "fw_game/lw_engine/objects/core/phantom_owner_scene_object.h"

#include <algorithm>

#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

namespace {

// Draws nothing and is never hit; where it stands and how opaque it is come from the owner
// while the owner lives.
class PhantomRenderable : public SceneObjectRenderableInterface {
public:
    explicit PhantomRenderable(std::weak_ptr<const PhantomOwnerSceneObject*> owner) : owner_(std::move(owner)) {}

    void draw(Fw::Graphics&) override {}
    using SceneObjectRenderableInterface::set_position;
    void set_position(math::Point2<float>) override {}
    void set_alpha(float) override {}
    void set_color(const Fw::Color&) override {}
    void set_scale(float) override {}
    void set_angle(float, float, float) override {}
    void set_draw_mode(int32_t) override {}
    void set_color_op(int32_t) override {}
    void set_alpha_op(int32_t) override {}
    math::Point2<float> float_position() const override {
        const PhantomOwnerSceneObject* owner = this->owner();
        return owner ? owner->float_position() : math::Point2<float>{0, 0};
    }
    math::Dimensions2<int> dimensions() override { return {1, 1}; }
    float alpha() const override {
        const PhantomOwnerSceneObject* owner = this->owner();
        return owner ? owner->alpha() : 1.0f;
    }
    Fw::Color color() const override {
        const float alpha = std::clamp(this->alpha(), 0.0f, 1.0f);
        return {255, 255, 255, int(alpha * 255.0f)};
    }
    float scale() const override { return 1.0f; }
    float angle() const override { return 0.0f; }
    bool has_picture() const override { return true; }
    bool hit_test(math::Point2<int>) override { return false; }

private:
    const PhantomOwnerSceneObject* owner() const {
        const auto token = owner_.lock();
        return token ? *token : nullptr;
    }

    std::weak_ptr<const PhantomOwnerSceneObject*> owner_;
};

}  // namespace

PhantomOwnerSceneObject::PhantomOwnerSceneObject() : alive_(std::make_shared<const PhantomOwnerSceneObject*>(this)) {}

PhantomOwnerSceneObject::PhantomOwnerSceneObject(std::string name, int32_t deep_level)
    : RenderableSceneObject(std::move(name), deep_level), alive_(std::make_shared<const PhantomOwnerSceneObject*>(this)) {}

PhantomOwnerSceneObject::~PhantomOwnerSceneObject() = default;

void PhantomOwnerSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    RenderableSceneObject::save(s);
    s << uint32_t(phantoms_.size());
    for (const auto& phantom : phantoms_) s << phantom.lock();
}

void PhantomOwnerSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, 0)) return;
    RenderableSceneObject::load(s);
    phantoms_.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 4)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<RenderableSceneObject> phantom;
        s >> phantom;
        s.keep_alive().add(phantom);
        if (s.ok()) phantoms_.push_back(phantom);
    }
}

void PhantomOwnerSceneObject::on_detached() {
    if (BrevinorScene* owner = brevinor_scene()) {
        for (const auto& reference : phantoms_) {
            auto phantom = reference.lock();
            if (phantom && phantom->scene() == owner) owner->queue_removal(phantom);
        }
    }
    RenderableSceneObject::on_detached();
}

std::shared_ptr<SceneObjectRenderableInterface> PhantomOwnerSceneObject::create_renderable(SceneResourcesObject*) {
    return std::make_shared<PhantomRenderable>(alive_);
}

std::string PhantomOwnerSceneObject::phantom_name(const std::string& owner, size_t index) {
    return owner + "_phantom_" + std::to_string(index + 1);
}

}  // namespace kolta::fw_game::lw_engine

#include "verdane/vegetation/vegetation_effects_drawer.h"

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

namespace kolta::verdane {

namespace {

// An entry's record at its smallest: the key, u32 version, three strings, three bytes.
constexpr std::uint64_t effect_min_bytes = 4 + 4 + 3 * 4 + 3;

std::shared_ptr<fw::a3d::AnimationRender> effect_render(const std::string& anim) {
    auto animation = farm_animation("data/effects/vegetation/" + anim + ".a3d");
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    render->set_time(0.0f);
    return render;
}

// Plays a render to its end; a missing render has nothing to play and counts as played.
bool played(fw::a3d::AnimationRender* render, float dt) {
    if (!render || !render->has_animation()) return true;
    if (render->play_time() <= render->get_time()) return true;
    render->update(dt);
    return false;
}

}  // namespace

VegetationEffectsDrawer::~VegetationEffectsDrawer() = default;

std::string VegetationEffectsDrawer::current() const { return current_ ? current_->name : std::string(); }

void VegetationEffectsDrawer::update(float dt) {
    if (vegetation_) {
        const auto& level = vegetation_->environment_effect();
        set_level(level[1], "defence");
        set_level(level[0], "without_water");
        set_level(level[2], "hydro_veg_near");
    }
    advance(dt);
}

void VegetationEffectsDrawer::set_level(float level, const std::string& name) {
    auto found = effects_.find(name);
    if (level > 0.0f) {
        if (found == effects_.end()) add_effect(name);
        return;
    }
    if (found == effects_.end()) return;
    found->second.taken = true;
    found->second.losing = true;
}

void VegetationEffectsDrawer::add_effect(const std::string& name) {
    Effect& effect = effects_[name];
    effect = Effect{};
    effect.name = name;
    effect.take_anim = name + "_take";
    effect.lose_anim = name + "_lose";
    if (fw::property_manager(fw::lang_property_manager_id)) {
        effect.properties =
            std::make_shared<fw::FwPropertyHolder>("root/vegetation/effects/" + name, fw::lang_property_manager_id);
        effect.take_anim = effect.properties->value("on_effect_take_anim_name", effect.take_anim);
        effect.lose_anim = effect.properties->value("on_effect_lose_anim_name", effect.lose_anim);
    }
    load_renders(effect);
}

void VegetationEffectsDrawer::load_renders(Effect& effect) {
    effect.take_render = effect_render(effect.take_anim);
    effect.lose_render = effect_render(effect.lose_anim);
}

void VegetationEffectsDrawer::advance(float dt) {
    if (current_) {
        Effect& e = *current_;
        if (!e.taken) {
            if (played(e.take_render.get(), dt)) {
                e.taken = true;
                current_ = nullptr;
            }
        } else if (e.losing && !e.lost) {
            if (played(e.lose_render.get(), dt)) {
                e.lost = true;
                current_ = nullptr;
            }
        } else {
            current_ = nullptr;
        }
    }
    if (current_) return;
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& e = it->second;
        if (e.losing && e.lost) {
            it = effects_.erase(it);
            continue;
        }
        if (!e.taken || (e.losing && !e.lost)) {
            current_ = &e;
            return;
        }
        ++it;
    }
}

void VegetationEffectsDrawer::draw(Fw::Graphics& g, const PointI& at) {
    if (!current_) return;
    fw::a3d::AnimationRender* render = nullptr;
    if (!current_->losing) {
        if (!current_->taken) render = current_->take_render.get();
    } else if (!current_->lost) {
        render = current_->lose_render.get();
    }
    if (!render) return;
    render->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    render->render(g);
}

void VegetationEffectsDrawer::clear() {
    current_ = nullptr;
    effects_.clear();
}

void VegetationEffectsDrawer::save(io::OStream& s) const {
    s << std::uint32_t(0) << std::uint32_t(effects_.size());
    for (const auto& [key, e] : effects_) {
        io::write_string(s, key);
        s << std::uint32_t(0);
        io::write_string(s, e.name);
        io::write_string(s, e.take_anim);
        io::write_string(s, e.lose_anim);
        io::write_byte(s, e.taken);
        io::write_byte(s, e.losing);
        io::write_byte(s, e.lost);
    }
    write_plant(s, vegetation_);
}

void VegetationEffectsDrawer::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    clear();
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, effect_min_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        Effect e;
        std::uint32_t entry_version = 0;
        io::read_string(s, key);
        s >> entry_version;
        io::read_string(s, e.name);
        io::read_string(s, e.take_anim);
        io::read_string(s, e.lose_anim);
        io::read_byte(s, e.taken);
        io::read_byte(s, e.losing);
        io::read_byte(s, e.lost);
        if (!s.ok()) break;
        if (fw::property_manager(fw::lang_property_manager_id))
            e.properties =
                std::make_shared<fw::FwPropertyHolder>("root/vegetation/effects/" + e.name, fw::lang_property_manager_id);
        load_renders(e);
        effects_[key] = std::move(e);
    }
    Vegetation* plant = read_plant(s);
    if (plant) vegetation_ = plant;
}

}  // namespace kolta::verdane

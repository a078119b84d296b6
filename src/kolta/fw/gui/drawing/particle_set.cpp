#include "kolta/fw/gui/drawing/particle_set.h"

#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/skin.h"

namespace kolta::fw {

namespace {

bool is_finished(const hgeParticleSystem& emitter) { return emitter.age() == -2 && emitter.alive() == 0; }

}  // namespace

void ParticleSet::init(float scale) {
    clear();
    time_ = 0;
    scale_ = scale;
    offset_x_ = offset_y_ = 0;
}

hgeParticleSystem* ParticleSet::add(std::shared_ptr<Fw::Image> image, const hgeParticleSystem::Info& description,
                                    float x, float y) {
    if (count_ == max_emitters) return nullptr;
    hgeParticleSystem::Info info = description;
    info.image = std::move(image);
    auto emitter = std::make_unique<hgeParticleSystem>(info);
    emitter->start_at(x, y);
    emitter->set_offset(offset_x_, offset_y_);
    hgeParticleSystem* added = emitter.get();
    emitters_[std::size_t(count_++)] = std::move(emitter);
    return added;
}

hgeParticleSystem* ParticleSet::add_from_skin(const std::string& path, float x, float y) {
    Skin* layout = common_skin();
    if (!layout) return nullptr;
    std::shared_ptr<Fw::Image> image = layout->image_from_path(path);
    if (!image) return nullptr;
    return add(std::move(image), layout->particles(path), x, y);
}

void ParticleSet::update(float seconds) {
    time_ += seconds;
    if (time_ > 1) {
        time_ = 1;
    } else if (time_ < step) {
        return;
    }
    while (time_ >= step) {
        time_ -= step;
        for (int i = 0; i < count_;) {
            hgeParticleSystem& emitter = *emitters_[std::size_t(i)];
            emitter.update(step);
            if (!is_finished(emitter)) {
                ++i;
                continue;
            }
            // The last emitter takes the freed slot and is stepped there in this pass.
            emitters_[std::size_t(i)].reset();
            --count_;
            if (i != count_) emitters_[std::size_t(i)] = std::move(emitters_[std::size_t(count_)]);
        }
    }
}

void ParticleSet::draw(Fw::Graphics* g) {
    if (!g) return;
    for (int i = 0; i < count_; ++i) emitters_[std::size_t(i)]->draw(*g);
}

bool ParticleSet::contains(const hgeParticleSystem* emitter) const {
    for (int i = 0; i < count_; ++i)
        if (emitters_[std::size_t(i)].get() == emitter) return true;
    return false;
}

void ParticleSet::clear() {
    for (int i = 0; i < count_; ++i) emitters_[std::size_t(i)].reset();
    count_ = 0;
}

}  // namespace kolta::fw

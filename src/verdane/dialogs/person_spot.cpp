#include "verdane/dialogs/person_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/math/vector2.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/dialogs/baloon_geometry.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/dialog_services.h"

namespace kolta::verdane {

const char* const kTalkerFolder = "data/game/towns/quests/quest_a3d_talker/";

void offer_person_names(const std::string& path, const std::string& property) {
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (!selecters) return;
    fw::FwPropertyHolder persons("root/common/persons", true);
    selecters->set(path, property,
                   properties::StringsContainerPropertyValueSelecter::create(persons.value("persons_names", "hero"),
                                                                             false, false, false));
}

namespace {

using fw_game::gui::bind_setter;

std::string point_text(int x, int y) { return std::to_string(x) + "; " + std::to_string(y); }

properties::Property* own_property(fw::FwPropertyHolder* holder, const char* name) {
    properties::Properties* node = holder ? holder->properties() : nullptr;
    return node ? node->property(name) : nullptr;
}

int alpha_byte(float alpha) { return int(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

float get_float(const fw_game::NamedProperties& record, const char* key, bool& present) {
    float value = 0;
    present = record.get_float(key, value);
    return value;
}

}  // namespace

VDPersonPropertySpotHolder::VDPersonPropertySpotHolder(DialogPageAnimationPersonVD& owner, fw::BasicSpot& rect,
                                                       fw::Control* control, const std::string& path,
                                                       const std::string& manager_id)
    : PropertySpotHolder(rect, control, path, false, manager_id), owner_(owner) {}

bool VDPersonPropertySpotHolder::is_visible() { return PropertySpotHolder::is_visible() && owner_.get_alpha() > 0; }

DialogPageAnimationPersonVD::DialogPageAnimationPersonVD(fw_game::gui::DialogResources* resources,
                                                         fw::Control* control, const std::string& path,
                                                         const std::string& manager_id, const std::string& location,
                                                         DialogGame* game)
    : resources_(resources), game_(game), location_(location), control_(control) {
    holder_ = std::make_unique<VDPersonPropertySpotHolder>(*this, rect_, control, path, manager_id);
    switches_holder_ = std::make_shared<fw::FwPropertyHolder>("root/common/talking_person", true);
    global_talking_ = switches_holder_->bool_value("global_talking", false);
    use_sounds_ = switches_holder_->bool_value("use_sounds", false);
    auto& own = *holder_;
    own.bool_value("mirrored", false, bind_setter<bool>([this](bool value) {
                       mirrored_ = value;
                       setup_person();
                   }));
    own.value("emotion", "normal", bind_setter<const std::string&>([this](const std::string& value) {
                  emotion_ = base_emotion_ = value;
                  setup_person();
              }));
    own.bool_value("use_common_prop", true, bind_setter<bool>([this](bool value) {
                       use_common_prop_ = value;
                       if (value) mark_transient(false);
                       setup_person();
                   }));
    own.bool_value("common_resource", false, properties::make_value_updater(&common_resource_));
    own.value("person_name", "",
              bind_setter<const std::string&>([this](const std::string& name) { on_person_name_changed(name); }));
    own.bool_value("talking", true, bind_setter<bool>([this](bool value) { talking_ = value && global_talking_; }));
    own.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    own.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) { on_position_changed(at); }));
    own.dimensions_value("dimensions", {0, 0}, bind_setter<const math::Dimensions2<int>&>(
                                                   [this](const math::Dimensions2<int>& d) { on_dimensions_changed(d); }));
    own.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
    own.int_value("height", 0, bind_setter<int>([this](int value) { on_height_changed(value); }));
    if (use_common_prop_) mark_transient(true);
    offer_person_names(own.path(), "person_name");
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(own.path(), "height", std::make_shared<properties::ValueRangePropertyValueSelecter>(1, 1, 768));
}

DialogPageAnimationPersonVD::~DialogPageAnimationPersonVD() {
    if (use_sounds_) {
        auto& services = dialog_services();
        if (voice_handle_ != 0 && services.is_sound_playing(voice_handle_)) services.stop_sound(voice_handle_);
        if (voice_ != 0) services.unload_sound(voice_);
    }
    person_holder_.reset();
    holder_.reset();
}

std::string DialogPageAnimationPersonVD::person_key() const { return person_name_ + (mirrored_ ? "_mirrored" : ""); }

std::string DialogPageAnimationPersonVD::normal_file() const { return kTalkerFolder + animation_file_ + ".a3d"; }

std::string DialogPageAnimationPersonVD::talk_file() const { return kTalkerFolder + animation_file_ + "_talk.a3d"; }

std::string DialogPageAnimationPersonVD::voice_file() const {
    const std::string path = holder_->path();
    const size_t slash = path.rfind('/');
    return "data/sounds/quests/" + (slash == std::string::npos ? std::string() : path.substr(0, slash)) + "/" +
           person_name_;
}

std::string DialogPageAnimationPersonVD::geometry_path() const {
    const std::string emotion = emotion_ == "normal" ? std::string() : "_" + emotion_;
    return location_node_path(game_, location_, "persons", person_name_ + emotion + (mirrored_ ? "_mirrored" : ""));
}

void DialogPageAnimationPersonVD::mark_transient(bool transient) {
    for (const char* key : {"position", "dimensions", "height"})
        if (properties::Property* property = own_property(holder_.get(), key)) property->set_transient(transient);
}

void DialogPageAnimationPersonVD::on_person_name_changed(const std::string& name) {
    person_name_ = name;
    if (name.empty()) return;
    if (auto* selecters = properties::property_value_selecters()) {
        fw::FwPropertyHolder person("root/common/persons/" + name, true);
        selecters->set(holder_->path(), "emotion",
                       properties::StringsContainerPropertyValueSelecter::create(person.value("emotions", "normal"),
                                                                                 false, false, false));
    }
    if (use_sounds_) {
        if (voice_ != 0) dialog_services().unload_sound(voice_);
        voice_ = dialog_services().load_sound(voice_file(), true);
    }
    setup_person();
}

void DialogPageAnimationPersonVD::on_position_changed(const Point& point) {
    if (properties::Property* shared = own_property(person_holder_.get(), "position"))
        shared->set_value(point_text(point.x, point.y));
    set_position(point);
}

void DialogPageAnimationPersonVD::on_dimensions_changed(const math::Dimensions2<int>& size) {
    if (properties::Property* shared = own_property(person_holder_.get(), "dimensions"))
        shared->set_value(point_text(size.width, size.height));
    width_ = size.width;
    height_of_rect_ = size.height;
}

void DialogPageAnimationPersonVD::on_height_changed(int value) {
    if (person_holder_) {
        if (value == 0) value = height_of_rect_;
        if (properties::Property* shared = own_property(person_holder_.get(), "height"))
            shared->set_value(std::to_string(value));
    }
    height_ = value;
}

void DialogPageAnimationPersonVD::setup_person() {
    if (!holder_) return;
    if (use_common_prop_) {
        if (person_name_.empty()) return;
        person_holder_ = std::make_shared<fw::FwPropertyHolder>(geometry_path(), holder_->manager_id());
        auto& shared = *person_holder_;
        if (auto* selecters = properties::property_value_selecters())
            selecters->set(shared.path(), "height",
                           std::make_shared<properties::ValueRangePropertyValueSelecter>(1, 1, 768));
        const Point position = shared.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) {
                                                      if (holder_->position() != at) holder_->set_position(at);
                                                  }));
        const math::Dimensions2<int> size = shared.dimensions_value(
            "dimensions", {0, 0}, bind_setter<const math::Dimensions2<int>&>([this](const math::Dimensions2<int>& d) {
                if (holder_->dimensions() != d) holder_->set_dimensions(d);
            }));
        talking_time_ = shared.float_value("talking_time", 30);
        const int height = shared.int_value("height", size.height, bind_setter<int>([this](int value) {
                                                if (holder_->int_value("height", 0) != value)
                                                    if (properties::Property* own = own_property(holder_.get(), "height"))
                                                        own->set_value(std::to_string(value));
                                            }));
        holder_->set_position(position);
        holder_->set_dimensions(size);
        if (properties::Property* own = own_property(holder_.get(), "height")) own->set_value(std::to_string(height));
        mark_transient(true);
    } else {
        person_holder_ = std::make_shared<fw::FwPropertyHolder>(holder_->path(), holder_->manager_id());
        mark_transient(false);
    }
    person_holder_->value("animation", person_name_, bind_setter<const std::string&>([this](const std::string& name) {
                              on_animation_changed(name);
                          }));
    if (use_sounds_) talking_time_ = 0;
    if (!global_talking_) {
        talking_time_ = 0;
        talking_ = false;
    }
    load_animations();
}

void DialogPageAnimationPersonVD::on_animation_changed(const std::string& value) {
    // A spot with its own geometry reads "animation" before it knows its person, which
    // leaves the key empty: the person's name stands in for it.
    const std::string name = value.empty() ? person_name_ : value;
    animation_file_ = emotion_ == "normal" ? name : name + "_" + emotion_;
    animation_name_ = name;
    normal_animation_.reset();
    talk_animation_.reset();
}

void DialogPageAnimationPersonVD::load_animations() {
    if (!resources_ || animation_file_.empty()) return;
    const auto origin_of = [](const std::shared_ptr<fw::a3d::Animation>& animation) {
        const math::Box2<float> bounds = animation->dimensions(0);
        return Point(int(bounds.left + 0.5f), int(bounds.top + 0.5f));
    };
    if (!normal_animation_) {
        normal_animation_ = resources_->animation(normal_file(), common_resource_);
        if (normal_animation_) normal_origin_ = origin_of(normal_animation_);
    }
    if (global_talking_ && !talk_animation_) {
        talk_animation_ = resources_->animation(talk_file(), common_resource_);
        if (talk_animation_) talk_origin_ = origin_of(talk_animation_);
    }
}

float DialogPageAnimationPersonVD::clock() { return game_ ? game_->person_time(person_name_) : normal_time_; }

void DialogPageAnimationPersonVD::set_clock(float seconds) {
    if (game_) game_->set_person_time(person_name_, seconds);
}

void DialogPageAnimationPersonVD::take_size() {
    const math::Box2<float> bounds = normal_animation_->dimensions(0);
    const Point size = math::round_to_point({bounds.right - bounds.left, bounds.bottom - bounds.top});
    holder_->set_dimensions({size.x, size.y});
}

void DialogPageAnimationPersonVD::on_page_action(const fw_game::NamedProperties& action) {
    bool present = false;
    if (action.name == "start_talk") {
        const float time = get_float(action, "talk_time", present);
        if (!present) return;
        talking_time_ = time;
        talking_ = global_talking_;
        if (!global_talking_) talking_time_ = 0;
    } else if (action.name == "stop_talk") {
        talking_ = false;
    } else if (action.name == "start_emotion") {
        talking_ = false;
        const float play_time = get_float(action, "play_time", present);
        if (!present) return;
        std::string emotion;
        if (!action.get_string("emotion", emotion)) return;
        const float start = get_float(action, "start_morph_time", present);
        if (!present) return;
        const float end = get_float(action, "end_morph_time", present);
        if (!present) return;
        timed_emotion_ = emotion;
        emotion_time_ = play_time;
        start_morph_time_ = start;
        end_morph_time_ = end;
    } else if (action.name == "stop_emotion") {
        emotion_time_ = 0;
        const float end = get_float(action, "end_morph_time", present);
        if (present) fade_to_emotion(base_emotion_, end);
    } else if (action.name == "change_emotion") {
        std::string emotion;
        if (!action.get_string("emotion", emotion)) return;
        const float time = get_float(action, "morph_time", present);
        if (!present || emotion == emotion_) return;
        Morph morph;
        morph.remaining = time;
        if (normal_animation_) {
            morph.outgoing = std::make_shared<fw::a3d::AnimationRender>();
            morph.outgoing->set_animation(normal_animation_);
            morph.outgoing->set_time(clock());
            morph.x = get_position().x;
            morph.y = get_position().y;
            morph.width = width_;
            morph.height = height_of_rect_;
            morph.scale = height_of_rect_ > 0 ? float(height_) / float(height_of_rect_) : 0.0f;
        }
        emotion_ = emotion;
        setup_person();
        if (normal_animation_) {
            morph.incoming = std::make_shared<fw::a3d::AnimationRender>();
            morph.incoming->set_animation(normal_animation_);
            morph.incoming->set_time(clock());
        }
        morph.total = time;
        morphs_.push_back(std::move(morph));
    }
}

void DialogPageAnimationPersonVD::fade_to_emotion(const std::string& emotion, float seconds) {
    float kept_alpha = get_alpha();
    if (seconds > 0) {
        snapshot_ = fw_game::gui::make_clear_image(width_, height_of_rect_);
        if (snapshot_) {
            const Point at = get_position();
            set_position({0, 0});
            Fw::Graphics g(snapshot_.get());
            on_draw(&g);
            set_position(at);
        }
        set_alpha(0);
    }
    emotion_ = emotion;
    animation_file_ = emotion == "normal" ? animation_name_ : animation_name_ + "_" + emotion;
    normal_animation_.reset();
    talk_animation_.reset();
    if (seconds > 0) fade_alpha(0, kept_alpha, seconds);
}

void DialogPageAnimationPersonVD::update(float dt) {
    if (!global_talking_) {
        talking_time_ = 0;
        talking_ = false;
    }
    if (!morphs_.empty()) {
        while (!morphs_.empty() && morphs_.front().remaining == 0) morphs_.pop_front();
        if (!morphs_.empty()) {
            Morph& morph = morphs_.front();
            morph.remaining = std::max(0.0f, morph.remaining - dt);
            set_clock(clock() + dt);
            if (auto& render = morph.outgoing ? morph.outgoing : morph.incoming) render->set_time(clock());
        }
        return;
    }
    DialogPageSpot::update(dt);
    // The picture of the earlier look serves its fade only.
    if (snapshot_ && !is_fading()) snapshot_.reset();
    if (person_name_.empty()) return;
    if (emotion_time_ > 0) {
        emotion_time_ -= dt;
        if (emotion_ != timed_emotion_) {
            previous_emotion_ = emotion_;
            fade_to_emotion(timed_emotion_, start_morph_time_);
        }
    }
    if (emotion_time_ < 0) {
        emotion_time_ = 0;
        fade_to_emotion(base_emotion_, end_morph_time_);
    }
    const float alpha = get_alpha();
    if (normal_animation_ && alpha > 0) {
        normal_time_ = clock() + dt;
        set_clock(normal_time_);
    }
    if (!talking_) {
        voice_started_ = true;
        talk_time_ = 0;
        talking_time_ = 0;
    }
    if (use_sounds_) {
        auto& services = dialog_services();
        if (alpha == 1.0f && !voice_started_) {
            voice_handle_ = services.play_loaded_sound(voice_, false);
            voice_started_ = true;
        }
        const bool playing = voice_handle_ != 0 && services.is_sound_playing(voice_handle_);
        if (voice_started_ && !playing) {
            set_clock(0);
            normal_time_ = 0;
        }
        if (voice_started_ && playing && alpha == 1.0f) talk_time_ += dt;
    }
    if (talking_ && alpha == 1.0f && talk_time_ == 0) talk_time_ = normal_time_;
    if (talk_animation_ && alpha == 1.0f && talking_time_ > 0) {
        talk_time_ += dt;
        talking_time_ -= dt;
    }
    if (talking_time_ < 0) {
        talking_time_ = 0;
        normal_time_ = talk_time_;
        set_clock(normal_time_);
    }
    if (!size_taken_ && normal_animation_) {
        take_size();
        size_taken_ = true;
    }
}

void DialogPageAnimationPersonVD::on_draw(Fw::Graphics* g) {
    last_drawn_.clear();
    if (!g) return;
    if (!morphs_.empty()) {
        draw_morphs(*g);
        return;
    }
    if (person_name_.empty() || !(get_alpha() > 0)) return;
    normal_time_ = clock();
    if (snapshot_) {
        const Fw::Color kept = g->GetColor();
        const bool colorize = g->GetColorizeImages();
        g->SetColorizeImages(true);
        g->SetColor(Fw::Color(255, 255, 255, int((1.0f - get_alpha()) * 255.0f + 0.5f)));
        g->DrawImage(snapshot_.get(), get_position().x, get_position().y);
        g->SetColor(kept);
        g->SetColorizeImages(colorize);
    }
    load_animations();
    draw_person(*g);
}

void DialogPageAnimationPersonVD::draw_person(Fw::Graphics& g) {
    // Before the size is known there is no scale to draw at.
    if (height_of_rect_ <= 0) return;
    const float alpha = get_alpha();
    const bool voice = use_sounds_ && voice_handle_ != 0 && dialog_services().is_sound_playing(voice_handle_);
    std::shared_ptr<fw::a3d::Animation> animation;
    Point origin;
    float time = normal_time_;
    if (talk_animation_ && alpha >= 1 && (talking_time_ > 0 || voice)) {
        animation = talk_animation_;
        origin = talk_origin_;
        // The spoken line moves the mouth with its own clock.
        if (voice) time = talk_time_;
        last_drawn_ = "talk";
    } else if (normal_animation_ && alpha > 0) {
        animation = normal_animation_;
        origin = normal_origin_;
        last_drawn_ = "normal";
    } else {
        return;
    }
    const float scale = float(height_) / float(height_of_rect_);
    const int a = alpha_byte(alpha);
    const Point at = get_position();
    if (!mirrored_)
        animation->render_at(g, float(at.x - origin.x), float(at.y - origin.y), time, scale, 255, 255, 255, a, -1);
    else
        animation->render_mirrored(g, float(at.x + width_ - origin.x), float(at.y - origin.y), time, scale, 255, 255,
                                   255, a);
}

void DialogPageAnimationPersonVD::draw_morphs(Fw::Graphics& g) {
    const bool colorize = g.GetColorizeImages();
    for (const Morph& morph : morphs_) {
        const float v = morph.total > 0 ? morph.remaining / morph.total : 0.0f;
        g.SetColorizeImages(true);
        const auto show = [&](const std::shared_ptr<fw::a3d::AnimationRender>& render, float alpha, float scale, int x,
                              int y, int width) {
            if (!render) return;
            const Fw::Color kept = render->get_color();
            render->set_color(Fw::Color(255, 255, 255, int(alpha * 255.0f + 0.5f)));
            render->set_scale(scale);
            render->set_position(float(mirrored_ ? x + width - normal_origin_.x : x - normal_origin_.x),
                                 float(y - normal_origin_.y));
            render->set_mirror(mirrored_);
            render->render(g);
            render->set_color(kept);
        };
        show(morph.outgoing, v, morph.scale, morph.x, morph.y, morph.width);
        if (height_of_rect_ > 0)
            show(morph.incoming, 1.0f - v, float(height_) / float(height_of_rect_), get_position().x, get_position().y,
                 width_);
    }
    g.SetColorizeImages(colorize);
}

bool DialogPageAnimationPersonVD::inside(const Point& point) {
    const Point at = get_position();
    return point.x >= at.x && point.x < at.x + width_ && point.y >= at.y && point.y < at.y + height_of_rect_;
}

}  // namespace kolta::verdane

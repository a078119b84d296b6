#include "kolta/fw/dialogs/dialog_page.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "fw_game/game_helpers.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page_animation3d_spot.h"
#include "kolta/fw/dialogs/dialog_page_animation_spot.h"
#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"
#include "kolta/fw/dialogs/dialog_page_button_spot.h"
#include "kolta/fw/dialogs/dialog_page_color_spot.h"
#include "kolta/fw/dialogs/dialog_page_image_spot.h"
#include "kolta/fw/dialogs/dialog_page_question_spot.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/dialogs/dialog_page_text_spot.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::gui {

namespace {

constexpr const char* kBuiltInKinds = "text; color; image; baloon; animation; animation_3d; button; question";

std::string kind_of(const std::string& name) {
    std::string kind = name;
    remove_number_suffix(kind);
    return kind;
}

// Shortest text that reads back as the same float.
std::string float_text(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

properties::UpdaterPtr text_setter(std::function<void(const std::string&)> setter) {
    return properties::make_property_value_updater<const std::string&>(std::move(setter));
}

void offer_choices(const std::string& path, const std::string& name, const std::string& choices, bool multi) {
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(path, name, properties::StringsContainerPropertyValueSelecter::create(choices, false, multi, multi));
}

}  // namespace

std::shared_ptr<DialogPageSpot> DialogPage::create_spot(const std::string& kind, const std::string& path,
                                                        std::string manager_id, DialogControl* owner,
                                                        DialogResources* resources, DialogSpotFactory* factory,
                                                        DialogPageActionDispatcher* dispatcher,
                                                        const ReadActionsFunction& read_actions, bool design_mode) {
    if (kind == "text") return std::make_shared<DialogPageTextSpot>(resources, owner, path, manager_id, design_mode);
    if (kind == "baloon") return std::make_shared<DialogPageBaloonSpot>(resources, owner, path, manager_id, design_mode);
    if (kind == "animation") return std::make_shared<DialogPageAnimationSpot>(resources, owner, path, manager_id);
    if (kind == "color") return std::make_shared<DialogPageColorSpot>(resources, owner, path, manager_id);
    if (kind == "image")
        return std::make_shared<DialogPageImageSpot>(resources, owner, path, manager_id, design_mode);
    if (kind == "animation_3d")
        return std::make_shared<DialogPageAnimation3dSpot>(resources, owner, path, manager_id, design_mode);
    if (kind == "button")
        return std::make_shared<DialogPageButtonSpot>(resources, dispatcher, read_actions, owner, path, manager_id);
    if (kind == "question")
        return std::make_shared<DialogPageQuestionSpot>(resources, dispatcher, read_actions, owner, path, manager_id,
                                                        design_mode);
    if (factory) return factory->create(kind, path, std::move(manager_id), owner, resources, design_mode);
    return nullptr;
}

DialogPage::DialogPage(DialogControl* owner, std::shared_ptr<DialogResources> resources,
                       std::shared_ptr<DialogSpotFactory> spot_factory,
                       std::shared_ptr<DialogPageActionDispatcher> action_dispatcher, const std::string& path,
                       std::string manager_id, ReadActionsFunction read_actions, PlaySoundFunction play_sound,
                       bool design_mode)
    : owner_(owner),
      resources_(std::move(resources)),
      spot_factory_(std::move(spot_factory)),
      action_dispatcher_(std::move(action_dispatcher)),
      read_actions_(std::move(read_actions)),
      play_sound_(std::move(play_sound)),
      design_mode_(design_mode),
      path_(path),
      manager_id_(std::move(manager_id)) {
    holder_ = std::make_unique<fw::FwPropertyHolder>(path_, manager_id_);
    sounds_holder_ = std::make_unique<fw::FwPropertyHolder>(path_ + "/sounds", manager_id_);
    actions_holder_ = std::make_unique<fw::FwPropertyHolder>(path_ + "/actions", manager_id_);
    holder_->value("spots", "", text_setter([this](const std::string& value) { read_spots(value); }));
    holder_->float_value("duration", 0, properties::make_value_updater(&duration_));
    holder_->bool_value("can_skip", true, properties::make_value_updater(&can_skip_));
    holder_->value("input_transparancy", "unset", text_setter([this](const std::string& value) {
                       input_mode_ = value == "transparent"       ? input_transparent
                                     : value == "non_transparent" ? input_non_transparent
                                                                  : input_unset;
                   }));
    sounds_holder_->value("sounds", "", text_setter([this](const std::string& value) { read_sounds(value); }));
    actions_holder_->value("actions", "", text_setter([this](const std::string& value) { read_page_actions(value); }));
    if (properties::property_value_selecters()) {
        std::string kinds = kBuiltInKinds;
        const std::string extra = spot_factory_ ? spot_factory_->kinds() : std::string();
        if (!extra.empty()) kinds += "; " + extra;
        offer_choices(path_, "spots", kinds, true);
        offer_choices(path_, "input_transparancy", "unset; transparent; non_transparent", false);
    }
}

DialogPage::~DialogPage() {
    for (const SoundData& sound : sounds_)
        if (sound.handle != 0 && sound.stop_on_page_complete) fw::stop_sound(sound.handle);
    // The holders go before the spots and lists their updaters write into.
    actions_holder_.reset();
    sounds_holder_.reset();
    holder_.reset();
    taken_over_holders_.clear();
    spot_holders_.clear();
}

std::shared_ptr<DialogPageSpot> DialogPage::spot(const std::string& key) const {
    const auto found = spots_.find(key);
    return found == spots_.end() ? nullptr : found->second;
}

void DialogPage::read_spots(const std::string& value) {
    spot_holders_.clear();
    Spots previous = std::move(spots_);
    spots_.clear();
    hit_order_valid_ = false;
    for (const std::string& name : split_semicolon_list(value)) {
        if (name.empty() || spots_.count(name)) continue;
        if (auto kept = previous.find(name); kept != previous.end()) {
            spots_[name] = std::move(kept->second);
            previous.erase(kept);
            continue;
        }
        const std::string kind = kind_of(name);
        const std::string spot_path = path_ + "/" + name;
        std::shared_ptr<DialogPageSpot> made =
            create_spot(kind, spot_path, manager_id_, owner_, resources_.get(), spot_factory_.get(),
                        action_dispatcher_.get(), read_actions_, design_mode_);
        if (!made) continue;
        // A spot shows only once a "show" action fades it in.
        made->set_alpha(0);
        layers_.add(made, 0);
        spots_[name] = made;
        auto holder = bind_spot_actions(name, spot_path, kind);
        if (design_mode_) spot_holders_.push_back(std::move(holder));
    }
    for (auto& [name, dropped] : previous)
        if (dropped) dropped->finish();
}

std::shared_ptr<fw::FwPropertyHolder> DialogPage::bind_spot_actions(const std::string& key,
                                                                    const std::string& holder_path,
                                                                    const std::string& kind) {
    auto holder = std::make_shared<fw::FwPropertyHolder>(holder_path, manager_id_);
    const std::string base = holder->path();
    holder->value("actions", "", text_setter([this, key, base](const std::string& value) {
                      read_spot_actions(value, key, base);
                  }));
    if (properties::property_value_selecters()) {
        std::string names = "show; hide";
        const std::string extra = spot_factory_ ? spot_factory_->action_names(kind) : std::string();
        if (!extra.empty()) names += "; " + extra;
        offer_choices(base, "actions", names, true);
    }
    return holder;
}

void DialogPage::read_spot_actions(const std::string& value, const std::string& key, const std::string& base_path) {
    DialogActions& list = spot_actions_[key];
    list.clear();
    for (const std::string& name : split_semicolon_list(value)) {
        if (name.empty()) continue;
        auto action = std::make_shared<NamedProperties>(kind_of(name));
        fw::FwPropertyHolder params(base_path + "/" + name, manager_id_);
        if (action->name == "show" || action->name == "hide") {
            const std::string time_key = action->name + "_time";
            action->parameters[time_key] = float_text(params.float_value(time_key, 0));
            action->parameters["alpha"] = float_text(params.float_value("alpha", action->name == "show" ? 1.0f : 0.0f));
        } else if (spot_factory_) {
            spot_factory_->read_action_params(*action, params);
        }
        action->parameters["name"] = key;
        action->parameters["start_time"] = float_text(params.float_value("start_time", 0));
        list.push_back(std::move(action));
    }
}

void DialogPage::read_sounds(const std::string& value) {
    sounds_.clear();
    for (const std::string& name : split_semicolon_list(value)) {
        if (name.empty()) continue;
        fw::FwPropertyHolder holder(sounds_holder_->path() + "/" + name, manager_id_);
        SoundData sound;
        sound.name = name;
        sound.start_time = holder.float_value("start_time", 0);
        sound.res_id = holder.value("res_id", default_sound_id(name));
        sound.page_complete_on_play_over = holder.bool_value("page_complete_on_play_over", false);
        sound.common = holder.bool_value("common", false);
        sound.stop_on_page_complete = holder.bool_value("stop_on_page_complete", true);
        sounds_.push_back(std::move(sound));
    }
}

std::string DialogPage::default_sound_id(const std::string& name) const {
    const auto* balloon = design_mode_ ? dynamic_cast<const DialogPageBaloonSpot*>(spot(name).get()) : nullptr;
    if (!balloon) return name;
    std::string id = balloon->text_key();
    for (size_t at = id.find("root/"); at != std::string::npos; at = id.find("root/")) id.erase(at, 5);
    std::erase(id, '@');
    return id;
}

void DialogPage::read_page_actions(const std::string& value) {
    if (read_actions_) read_actions_(value, actions_holder_->path(), manager_id_, actions_);
}

void DialogPage::update(float dt) {
    if (complete_) return;
    if (!taken_over_.empty()) {
        for (auto& [key, taken] : taken_over_) {
            taken->reset_finished();
            layers_.add(taken, 0);
        }
        taken_over_.clear();
    }
    layers_.update(dt);
    elapsed_ += dt;
    update_spot_actions();
    update_sounds(dt);
    if (!complete_) complete_ = duration_ != 0 && duration_ <= elapsed_;
}

void DialogPage::update_spot_actions() {
    for (auto entry = spot_actions_.begin(); entry != spot_actions_.end();) {
        DialogActions& list = entry->second;
        for (auto it = list.begin(); it != list.end();) {
            float start = 0;
            if (!(*it)->get_float("start_time", start) || start > elapsed_) {
                ++it;
                continue;
            }
            const DialogAction action = *it;
            it = list.erase(it);
            std::string name;
            action->get_string("name", name);
            if (auto target = spot(name)) target->read_show_hide(*action);
        }
        entry = list.empty() ? spot_actions_.erase(entry) : std::next(entry);
    }
}

void DialogPage::update_sounds(float dt) {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        SoundData& sound = *it;
        if (sound.start_time >= 0) {
            sound.start_time -= dt;
            if (sound.start_time > 0) {
                ++it;
                continue;
            }
            sound.start_time = -1;
            // Without a sound player the entry is dropped instead of throwing mid-page.
            sound.handle = play_sound_ ? play_sound_(sound.res_id, sound.common) : 0;
            it = sound.handle == 0 ? sounds_.erase(it) : std::next(it);
            continue;
        }
        if (fw::is_sound_playing(sound.handle)) {
            ++it;
            continue;
        }
        if (sound.page_complete_on_play_over) complete_ = true;
        it = sounds_.erase(it);
    }
}

void DialogPage::draw(Fw::Graphics& g) { layers_.draw(g); }

void DialogPage::take_over_spots(DialogPage& previous, int32_t index) {
    for (const auto& [key, taken] : previous.spots_) {
        if (!taken || uint32_t(taken->get_die_on_page() - 1) < uint32_t(index)) continue;
        std::string new_key;
        std::string origin;
        if (key.rfind("page_", 0) != 0) {
            new_key = "page_" + std::to_string(index) + "_" + key;
            origin = previous.path_ + "/" + key;
        } else {
            new_key = key;
            const std::string rest = key.substr(5);
            const size_t separator = rest.find('_');
            const std::string number = rest.substr(0, separator);
            const std::string name = separator == std::string::npos ? std::string() : rest.substr(separator + 1);
            std::string page_base = previous.path_;
            std::string removed_separator;
            split_number_suffix(page_base, removed_separator);
            origin = page_base + "_" + number + "/" + name;
        }
        taken_over_[key] = taken;
        spots_[new_key] = taken;
        hit_order_valid_ = false;
        auto holder = bind_spot_actions(new_key, origin + "/page_" + std::to_string(index + 1) + "_actions", kind_of(key));
        if (design_mode_) taken_over_holders_.push_back(std::move(holder));
    }
}

void DialogPage::leave(DialogPage* next) {
    for (const auto& [key, spot] : spots_) {
        if (!spot) continue;
        if (next && next->taken_over_.count(key)) continue;
        spot->on_die();
    }
}

const std::vector<std::weak_ptr<DialogPageSpot>>& DialogPage::hit_order() {
    if (hit_order_valid_) return hit_order_;
    hit_order_.clear();
    for (const auto& [key, spot] : spots_) hit_order_.push_back(spot);
    std::stable_sort(hit_order_.begin(), hit_order_.end(), [](const auto& a, const auto& b) {
        const auto left = a.lock();
        const auto right = b.lock();
        return (left ? left->deep_level() : INT32_MAX) < (right ? right->deep_level() : INT32_MAX);
    });
    hit_order_valid_ = true;
    return hit_order_;
}

std::vector<std::shared_ptr<DialogPageSpot>> DialogPage::hit_candidates() {
    std::vector<std::shared_ptr<DialogPageSpot>> candidates;
    const auto& order = hit_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto spot = it->lock(); spot && spot->get_alpha() > 0) candidates.push_back(std::move(spot));
    return candidates;
}

std::shared_ptr<DialogPageSpot> DialogPage::spot_at(const Point& point) {
    for (auto& spot : hit_candidates())
        if (spot->inside(point)) return spot;
    return nullptr;
}

void DialogPage::on_position(const Point& point) {
    for (auto& spot : hit_candidates())
        if (spot->on_position(point)) return;
}

bool DialogPage::on_select_press(const Point& point) {
    for (auto& spot : hit_candidates())
        if (spot->on_select_press(point)) break;
    return true;
}

bool DialogPage::on_context_press(const Point& point) {
    for (auto& spot : hit_candidates())
        if (spot->on_context_press(point)) break;
    return true;
}

}  // namespace kolta::fw_game::gui

#include "verdane/hud/level_up_control.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "resources/visual_holders_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/hud_services.h"
#include "verdane/hud/level_up_progress_control.h"
#include "verdane/quests/perk.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kPath = "root/level_up";
constexpr double kPi = 3.14159265358979323846;

// Selecting a description text in the layout editor binds both texts to their skin paths.
class LevelUpControlPropEventListener : public fw::FwVisualHoldersEventListener {
public:
    explicit LevelUpControlPropEventListener(LevelUpControl& control) : control_(control) {}
    void on_selected(fw::RectanglePropertyHolderBase*) override {
        if (fw::FwVisualHoldersManager::is_active()) control_.bind_text_paths();
    }

private:
    LevelUpControl& control_;
};

// A perk's name: read by the perk once a game has bound it, else its configuration's
// "name", else the last part of its path.
std::string perk_name(const Perk& perk) {
    if (perk.game()) return perk.name();
    std::string fallback = perk.path().substr(perk.path().find_last_of("/.") + 1);
    if (!fw::property_manager(fw::common_property_manager_id)) return fallback;
    return fw::FwPropertyHolder(perk.path(), fw::common_property_manager_id).value("name", fallback);
}

bool within(const math::Point2<int>& point, const math::Point2<int>& at, const math::Dimensions2<int>& size) {
    return point.x >= at.x && point.y >= at.y && point.x < at.x + size.width && point.y < at.y + size.height;
}

}  // namespace

LevelUpControl::LevelUpControl(Game& game, bool companion, bool view_only, fw::Control& parent)
    : fw::Control(parent, kPath, fw::lang_property_manager_id),
      game_(game),
      view_only_(view_only),
      companion_(companion) {
    set_dimensions(parent.get_dimensions());
    level_up_button_ = std::make_unique<VDStringButton>(&parent, std::string(kPath) + "/level_up_button",
                                                        fw::common_property_manager_id,
                                                        std::string("root/button/level_up/@label"), false, -1, false);
    ok_button_ = std::make_unique<VDStringButton>(&parent, std::string(kPath) + "/ok", fw::common_property_manager_id,
                                                  std::string("root/button/ok/@label"), false, -1, false);
    level_up_button_->set_on_click([this] { on_level_up(); });
    ok_button_->set_on_click([this] { on_ok(); });
    show_texts("", "");
    const std::string avatar = companion_ ? "helper_avatar" : "hero_avatar";
    portrait_ = std::make_unique<fw::StaticImage>(*this, std::string(kPath) + "/" + avatar, fw::lang_property_manager_id);
    portrait_->set_image(image_or_none("data/game/level_up/" + avatar));

    fw::FwPropertyHolder settings(kPath, fw::lang_property_manager_id);
    diameter_ = settings.int_value("diameter", 20);
    perk_image_position_ = settings.point_value("perk_img_position", {0, 0});
    star_position_ = settings.point_value("rang_star_pos", {0, 0});
    star_x_offset_ = settings.int_value("rang_star_x_offset", 5);
    star_middle_y_offset_ = settings.int_value("rang_star_middle_y_offset", 5);
    start_angle_ = settings.int_value("start_angle", 0);
    end_angle_ = settings.int_value("end_angle", 210);
    perks_holder_ = image_or_none("data/perks/perks_holder");

    if (User* user = game_.user()) user->skills().fill_skill_infos(skills_);
    for (const auto& [name, skill] : skills_) {
        const bool helper_skill = name.find("helper") != std::string::npos;
        if (helper_skill != companion_ || skill.progress_now == skill.progress_next) continue;
        auto row = std::make_unique<LevelUpProgressControl>(*this, skill, view_only_);
        row->set_on_select([this] {
            for (auto* each : row_pointers_) each->set_checked(false);
        });
        row_pointers_.push_back(row.get());
        rows_.push_back(std::move(row));
    }
    if (!rows_.empty()) rows_[std::size_t(unsigned(Fw::Rand())) % rows_.size()]->set_checked(true);
    level_up_button_->set_visible(!view_only_);
    ok_button_->set_visible(view_only_);
    if (!view_only_) fw::play_sound(kLevelUpSound, false, false);
}

LevelUpControl::~LevelUpControl() { drop_text_editor(); }

bool LevelUpControl::design_mode() const { return fw::settings::config_keys().debug_design_mode.get(); }

void LevelUpControl::bind_text_paths() {
    if (title_text_) title_text_->set_text_path(title_path_);
    if (desc_text_) desc_text_->set_text_path(desc_path_);
}

void LevelUpControl::drop_text_editor() {
    if (!text_editor_) return;
    if (fw::FwVisualHoldersManager* manager = fw::FwVisualHoldersManager::instance()) {
        if (title_text_) manager->remove_listener(&title_text_->get_rect_holder(), text_editor_.get());
        if (desc_text_) manager->remove_listener(&desc_text_->get_rect_holder(), text_editor_.get());
    }
    text_editor_.reset();
}

void LevelUpControl::on_ok() { ok_pressed_ = true; }

void LevelUpControl::on_level_up() {
    if (view_only_) return;
    User* user = game_.user();
    const auto raise_character = [this, user] {
        if (!user) return;
        if (companion_) user->inc_tamsel_level();
        else user->inc_hero_level();
    };
    if (rows_.empty()) {
        raise_character();
        done_ = true;
        return;
    }
    std::string skill;
    for (auto* row : row_pointers_)
        if (row->is_checked()) {
            skill = row->skill_name();
            break;
        }
    const auto found = skills_.find(skill);
    // No row checked, or a name the table does not hold: the panel stays open.
    if (skill.empty() || found == skills_.end()) return;
    if (user) user->skills().apply_level(found->second);
    raise_character();
    post_hud_statistics(std::string(companion_ ? "level_up&who=tamsel&skill=" : "level_up&who=hero&skill=") + skill);
    done_ = true;
}

math::Point2<int> LevelUpControl::slot_top_left(const math::Point2<float>& centre, int diameter, int start_angle,
                                                int end_angle, int slot, const math::Dimensions2<int>& holder) {
    const int degrees = (end_angle / slot_count) * slot + start_angle;
    const double angle = degrees * kPi / 180.0;
    const double x = centre.x + diameter * std::cos(angle);
    const double y = centre.y + diameter * std::sin(angle);
    return {int(std::lround(x)) - holder.width / 2, int(std::lround(y)) - holder.height / 2};
}

math::Point2<float> LevelUpControl::ring_centre() const {
    const auto position = portrait_->get_position();
    const auto [width, height] = portrait_->get_image_size();
    return {float(position.x) + float(width) / 2.0f, float(position.y) + float(height) / 2.0f};
}

math::Point2<int> LevelUpControl::slot_position(int slot) const {
    const math::Dimensions2<int> size =
        perks_holder_ ? math::Dimensions2<int>(perks_holder_->GetWidth(), perks_holder_->GetHeight())
                      : math::Dimensions2<int>(0, 0);
    return slot_top_left(ring_centre(), diameter_, start_angle_, end_angle_, slot, size);
}

const LevelUpControl::PerkView* LevelUpControl::slot_perk(int slot) const {
    // The companion's perks fill the ring from its far end.
    const auto& perks = companion_ ? tamsel_perks_ : hero_perks_;
    const int index = companion_ ? slot_count - 1 - slot : slot;
    return index >= 0 && index < int(perks.size()) ? &perks[std::size_t(index)] : nullptr;
}

std::shared_ptr<Fw::Image> LevelUpControl::perk_icon(const std::string& name) {
    const std::string path = "data/perks/" + name;
    auto found = icons_.find(path);
    if (found == icons_.end()) found = icons_.emplace(path, image_or_none(path)).first;
    return found->second;
}

void LevelUpControl::show_texts(const std::string& title_path, const std::string& desc_path) {
    auto resources = VDResourceManager::instance();
    std::shared_ptr<fw::FontLoader> fonts;
    if (resources) fonts = std::shared_ptr<fw::FontLoader>(resources, &resources->font_loader());
    drop_text_editor();
    title_text_ = std::make_unique<fw::TextSpotProp>(this, std::string(kPath) + "/desc_title_text", "",
                                                     fw::lang_property_manager_id, fw::lang_property_manager_id, fonts);
    desc_text_ = std::make_unique<fw::TextSpotProp>(this, std::string(kPath) + "/desc", "",
                                                    fw::lang_property_manager_id, fw::lang_property_manager_id, fonts);
    title_text_->spot()->set_text(title_path.empty() ? std::wstring() : shop_text(title_path));
    desc_text_->spot()->set_text(desc_path.empty() ? std::wstring() : shop_text(desc_path));
    title_path_ = title_path;
    desc_path_ = desc_path;
    fw::FwVisualHoldersManager* manager = fw::FwVisualHoldersManager::instance();
    if (manager && design_mode()) {
        text_editor_ = std::make_shared<LevelUpControlPropEventListener>(*this);
        manager->add_listener(&title_text_->get_rect_holder(), text_editor_);
        manager->add_listener(&desc_text_->get_rect_holder(), text_editor_);
    }
}

fw::VotingResult LevelUpControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::PositionEvent*>(&event) != nullptr;
}

fw::HandlingResult LevelUpControl::process_event(const fw::events::Event& event) {
    const auto* move = dynamic_cast<const fw::PositionEvent*>(&event);
    if (!move || event.processed_by()) return false;
    const math::Point2<int> origin = get_absolute_position();
    const math::Point2<int> cursor{move->get_position().x - origin.x, move->get_position().y - origin.y};
    std::string title;
    std::string desc;
    const math::Dimensions2<int> holder =
        perks_holder_ ? math::Dimensions2<int>(perks_holder_->GetWidth(), perks_holder_->GetHeight())
                      : math::Dimensions2<int>(0, 0);
    for (int slot = 0; slot < slot_count; ++slot) {
        const PerkView* perk = slot_perk(slot);
        if (!perk || !within(cursor, slot_position(slot), holder)) continue;
        title = "root/perks/" + perk->name + "/@name";
        desc = perk->perk->game() ? perk->perk->desc_text_path(false) : "root/perks/" + perk->name + "/@desc";
    }
    for (auto* row : row_pointers_) {
        if (!within(cursor, row->get_position(), row->get_dimensions())) continue;
        title = "root/level_titles/@" + row->skill_name();
        desc = "root/level_desc/@" + row->skill_name();
    }
    show_texts(title, desc);
    return false;
}

void LevelUpControl::on_update(float) {
    hero_perks_.clear();
    tamsel_perks_.clear();
    User* user = game_.user();
    if (!user) return;
    for (const auto& perk : user->perks()) {
        if (!perk || perk->level() <= 0) continue;
        PerkView view{perk, perk_name(*perk)};
        // A bound perk knows its character; an unbound one is the companion's when named
        // for the helper, as its skills are.
        const bool companion = perk->game() ? perk->is_helper_perk() : view.name.find("helper") != std::string::npos;
        (companion ? tamsel_perks_ : hero_perks_).push_back(std::move(view));
    }
}

void LevelUpControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    ProfileBlock scope("LevelUpControl::on_draw");
    title_text_->spot()->draw(g);
    desc_text_->spot()->draw(g);
    if (!perks_holder_) return;
    const auto star = image_or_none("data/perks/rang_star");
    const auto centred = [g](const std::shared_ptr<Fw::Image>& image, const math::Point2<int>& at) {
        if (image) g->DrawImage(image, at.x - image->GetWidth() / 2, at.y - image->GetHeight() / 2);
    };
    for (int slot = 0; slot < slot_count; ++slot) {
        const math::Point2<int> at = slot_position(slot);
        g->DrawImage(perks_holder_, at.x, at.y);
        const math::Point2<int> icon_at{at.x + perk_image_position_.x, at.y + perk_image_position_.y};
        const PerkView* perk = slot_perk(slot);
        if (!perk) {
            centred(perk_icon("no_perk"), icon_at);
            continue;
        }
        centred(perk_icon(perk->name), icon_at);
        if (!star) continue;
        for (int k = 0; k < perk->perk->level(); ++k)
            g->DrawImage(star, at.x + star_position_.x + k * star_x_offset_,
                         at.y + star_position_.y + (k == 1 ? star_middle_y_offset_ : 0));
    }
}

}  // namespace kolta::verdane

#include "fw_game/lw_engine/mini_games/star_sky_mini_game_control.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/controls/star_sky_renderables.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

using properties::make_property_value_updater;

void StarSkyThumbRenderable::set_image_id(const std::string& id) {
    image_id_ = id;
    set_image(nullptr);
}

StarSkyMiniGameControl::StarSkyMiniGameControl(StarSkyMiniGameSceneObject& host)
    : host_(&host), path_(host.config_path()), manager_(host.manager_id()) {
    set_position({0, 0});
    set_dimensions(window_area());
    layers_.resize(layer_count);
}

StarSkyMiniGameControl::~StarSkyMiniGameControl() {
    controllers_.finish_all();
    host_ = nullptr;
}

std::shared_ptr<SceneResourcesObject> StarSkyMiniGameControl::scene_resources() const {
    BrevinorScene* scene = host_ ? host_->owner() : nullptr;
    return scene ? scene->scene_resources() : nullptr;
}

std::shared_ptr<Fw::Font> StarSkyMiniGameControl::font(const std::string& name) const {
    if (name.empty()) return nullptr;
    BrevinorScene* scene = host_ ? host_->owner() : nullptr;
    GameResources* resources = game_resources_of_game(scene ? scene->game() : nullptr);
    return resources ? resources->get_font(name) : nullptr;
}

void StarSkyMiniGameControl::bump(float seconds) { busy_time_ = std::max(busy_time_, seconds); }

void StarSkyMiniGameControl::init() {
    if (!host_) return;
    const auto resources = scene_resources();
    const bool configured = has_property_manager(manager_);
    std::string background;
    if (configured) {
        holder_ = std::make_shared<fw::PropertyControlHolder>(*this, path_, math::Point2<int>{0, 0}, window_area(),
                                                              manager_);
        background = holder_->value("background", "");
    }
    layers_.add(std::make_shared<DelayLoadSimpleImageRenderable>(background, resources, 0), background_layer);
    for (size_t i = 0; i < host_->stars_count(); ++i) {
        auto image = std::make_shared<StarSkyStarImageRenderable>(host_->star_holder(i), resources, 0);
        star_images_[host_->star(i)->name()] = image;
        layers_.add(image, stars_layer);
    }
    if (configured) {
        connection_dot_image_ = holder_->value("connection_dot_image", "");
        const auto bind_color = [this](const char* key, Fw::Color& field) {
            field = holder_->color_value(key, field, make_property_value_updater<const Fw::Color&>(
                                                         [&field](const Fw::Color& color) { field = color; }));
        };
        bind_color("connected_line_color", connected_line_color_);
        bind_color("not_connected_line_color", not_connected_line_color_);
        bind_color("line_color_hint", line_color_hint_);
        active_star_image_id_ = holder_->value("active_star_image", "");
    }
    // Titles are written only where the language's texts are at hand.
    if (configured && has_property_manager(fw::lang_property_manager_id)) {
        lang_holder_ = std::make_shared<fw::FwPropertyHolder>(path_, fw::lang_property_manager_id);
        titles_on_sky_font_ = font(lang_holder_->value("titles_on_sky_font", ""));
        titles_on_sky_color_ = lang_holder_->color_value("titles_on_sky_color", titles_on_sky_color_);
        titles_on_task_font_ = font(lang_holder_->value("titles_on_task_font", ""));
        titles_on_task_color_ = lang_holder_->color_value("titles_on_task_color", titles_on_task_color_);
    }
    rebuild_lines();
    sky_titles_.clear();
    thumbs_.clear();
    build_task_panel();
}

std::shared_ptr<StarSkyStarConnectionRenderable> StarSkyMiniGameControl::make_line(
    const std::shared_ptr<StarSkyStar>& a, const std::shared_ptr<StarSkyStar>& b, float grow) {
    return std::make_shared<StarSkyStarConnectionRenderable>(scene_resources(), connection_dot_image_, a, b, grow);
}

void StarSkyMiniGameControl::rebuild_lines() {
    if (!host_) return;
    std::map<std::string, std::set<std::string>> drawn;
    for (size_t c = 0; c < host_->constellations_count(); ++c) {
        const StarSkyConstellation& figure = host_->constellation(c);
        const bool complete = figure.is_complete();
        for (const std::string& a : figure.stars()) {
            std::set<std::string> linked;
            if (!figure.connected_to(a, linked)) continue;
            for (const std::string& b : linked) {
                if (drawn[a].count(b)) continue;
                drawn[a].insert(b);
                drawn[b].insert(a);
                const auto first = host_->find_star(a), second = host_->find_star(b);
                if (!first || !second) continue;
                auto line = make_line(first, second, 0);
                line->set_color(complete ? connected_line_color_ : not_connected_line_color_);
                if (!complete) pending_[c].push_back(line);
                layers_.add(line, lines_layer);
            }
        }
    }
}

void StarSkyMiniGameControl::update(float dt) {
    controllers_.update(dt);
    layers_.update(dt);
    if (busy_time_ > 0) busy_time_ -= dt;
    fade_hints();
    if (!host_) return;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->first < host_->constellations_count() && host_->constellation(it->first).is_complete()) {
            complete_constellation(it->first);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

void StarSkyMiniGameControl::on_draw(Fw::Graphics* g) {
    if (g) layers_.draw(*g);
}

fw::VotingResult StarSkyMiniGameControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::CursorEvent*>(&event) != nullptr;
}

std::shared_ptr<StarSkyStar> StarSkyMiniGameControl::find_star_at(const math::Point2<int>& p) const {
    if (!host_) return nullptr;
    std::shared_ptr<StarSkyStar> best;
    float best_distance = FLT_MAX;
    for (size_t i = host_->stars_count(); i-- > 0;) {
        const auto& star = host_->star(i);
        const auto at = star->star_position();
        const auto size = star->star_dimensions();
        if (p.x >= at.x && p.x < at.x + size.width && p.y >= at.y && p.y < at.y + size.height) return star;
        const auto centre = star->center();
        const float dx = float(p.x - centre.x), dy = float(p.y - centre.y);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < best_distance) {
            best_distance = d;
            best = star;
        }
    }
    return best && best_distance <= pick_distance ? best : nullptr;
}

fw::HandlingResult StarSkyMiniGameControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    const auto inside = [&](const math::Point2<int>& point) {
        return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + size.width &&
               point.y < origin.y + size.height;
    };
    if (const auto* moved = dynamic_cast<const fw::PositionEvent*>(&event)) return inside(moved->get_position());
    const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
    if (!press || !inside(press->get_position())) return false;
    const math::Point2<int> p{press->get_position().x - origin.x, press->get_position().y - origin.y};
    const auto star = find_star_at(p);
    if (star && active_star_ && host_) {
        for (size_t c = host_->constellations_count(); c-- > 0;) {
            StarSkyConstellation& figure = host_->constellation(c);
            if (figure.is_connected(active_star_->name(), star->name()) ||
                !figure.adjacent(active_star_->name(), star->name()))
                continue;
            auto line = make_line(active_star_, star, line_grow_seconds);
            line->set_color(not_connected_line_color_);
            pending_[c].push_back(line);
            layers_.add(line, lines_layer);
            figure.connect(active_star_->name(), star->name());
            bump(line_grow_seconds);
            break;
        }
    }
    if (star != active_star_) select(star);
    return true;
}

void StarSkyMiniGameControl::select(const std::shared_ptr<StarSkyStar>& star) {
    if (active_star_) {
        const auto found = highlights_.find(active_star_->name());
        if (found != highlights_.end() && found->second.highlight) {
            Highlight& entry = found->second;
            const float a = entry.highlight->alpha();
            if (entry.fade) entry.fade->finish();
            const std::weak_ptr<ImageRenderable> target = entry.highlight;
            entry.fade = std::make_shared<AlphaImageRenderableController>(target, a, 0.0f, a * highlight_out_seconds);
            entry.fade->set_on_done([target] {
                if (auto shown = target.lock()) shown->finish();
            });
            controllers_.add(entry.fade);
            bump(a * highlight_out_seconds);
        }
    }
    active_star_ = star;
    if (!active_star_image_ && !active_star_image_id_.empty())
        if (const auto resources = scene_resources())
            active_star_image_ = std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(active_star_image_id_));
    if (!active_star_ || !active_star_image_) return;
    Highlight& entry = highlights_[active_star_->name()];
    if (!entry.highlight || entry.highlight->is_finished()) {
        entry.highlight = std::make_shared<ImageRenderable>(active_star_image_, 0);
        entry.highlight->set_alpha(0.0f);
        layers_.add(entry.highlight, highlight_layer);
    }
    const std::weak_ptr<ImageRenderable> target = entry.highlight;
    if (!entry.fade || entry.fade->is_finished()) {
        entry.fade = std::make_shared<AlphaImageRenderableController>(target, 0.0f, 1.0f, highlight_in_seconds);
        bump(highlight_in_seconds);
    } else {
        const float a = entry.highlight->alpha();
        entry.fade->finish();
        entry.fade = std::make_shared<AlphaImageRenderableController>(target, a, 1.0f, (1 - a) * highlight_in_seconds);
        bump((1 - a) * highlight_in_seconds);
    }
    const auto at = active_star_->star_position();
    const auto size = active_star_->star_dimensions();
    entry.highlight->set_position(math::Point2<int>{at.x + size.width / 2 - active_star_image_->GetWidth() / 2,
                                                    at.y + size.height / 2 - active_star_image_->GetHeight() / 2});
    controllers_.add(entry.fade);
}

std::shared_ptr<Fw::MemoryImage> StarSkyMiniGameControl::render_text(const std::shared_ptr<Fw::Font>& font,
                                                                     const Fw::Color& color,
                                                                     const std::string& key) const {
    if (!font) return nullptr;
    const std::wstring text = fw::skin_text(key);
    const int width = std::max(font->StringWidth(text), 1), height = std::max(font->GetHeight(), 1);
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    std::fill_n(image->GetBits(), size_t(width) * size_t(height), 0u);
    Fw::Graphics g(image.get());
    font->DrawString(&g, 0, font->GetAscent(), text, color, Fw::Rect{0, 0, width, height});
    return image;
}

void StarSkyMiniGameControl::build_task_panel() {
    if (!host_ || !has_property_manager(manager_)) return;
    const auto resources = scene_resources();
    for (size_t c = 0; c < host_->constellations_count(); ++c) {
        const StarSkyConstellation& figure = host_->constellation(c);
        const std::string name = figure.name();
        const std::string cp = host_->constellation_path(name);
        ThumbRecord record;
        if (titles_on_task_font_) {
            fw::FwPropertyHolder title_holder(cp + "/on_sky_title", manager_);
            auto picture = render_text(titles_on_task_font_, titles_on_task_color_, title_holder.value("title_key", ""));
            record.title = std::make_shared<ImageRenderable>(picture, 0);
            layers_.add(record.title, titles_layer);
        }
        record.thumbnail = std::make_shared<StarSkyThumbRenderable>("", resources);
        record.holder = std::make_shared<fw::FwPropertyHolder>(cp + "/thumb", manager_);
        thumbs_[name] = record;
        record.holder->value("image_id", "", make_property_value_updater<const std::string&>([this, name](const std::string& id) {
                                 const auto found = thumbs_.find(name);
                                 if (found != thumbs_.end()) found->second.thumbnail->set_image_id(id);
                             }));
        record.holder->point_value("position", {0, 0},
                                   make_property_value_updater<const math::Point2<int>&>(
                                       [this, name](const math::Point2<int>& at) { place_thumb(name, at); }));
        ThumbRecord& kept = thumbs_[name];
        if (is_design_mode()) {
            kept.thumbnail->update(0);
            if (const auto& image = kept.thumbnail->image())
                record.holder->dimensions_value("dimensions", {image->GetWidth(), image->GetHeight()});
        }
        if (figure.is_complete()) {
            show_sky_title(name, false);
            kept.thumbnail->set_image_id(kept.thumbnail->image_id() + "_complete");
        } else if (kept.title) {
            kept.title->set_visible(false);
        }
        layers_.add(kept.thumbnail, thumbs_layer);
    }
}

void StarSkyMiniGameControl::place_thumb(const std::string& name, const math::Point2<int>& position) {
    const auto found = thumbs_.find(name);
    if (found == thumbs_.end()) return;
    ThumbRecord& record = found->second;
    record.thumbnail->set_position(position);
    if (!record.title || !record.title->image() || !record.holder) return;
    const auto box = record.holder->dimensions_value("dimensions", {0, 0});
    record.title->set_position(
        math::Point2<int>{position.x + (box.width - record.title->image()->GetWidth()) / 2, position.y + box.height});
}

void StarSkyMiniGameControl::show_sky_title(const std::string& name, bool fade_in) {
    if (!titles_on_sky_font_ || !host_ || !has_property_manager(fw::lang_property_manager_id)) return;
    const std::string cp = host_->constellation_path(name);
    fw::FwPropertyHolder key_holder(cp + "/on_sky_title", manager_);
    auto picture = render_text(titles_on_sky_font_, titles_on_sky_color_, key_holder.value("title_key", ""));
    auto title = std::make_shared<ImageRenderable>(picture, 0);
    auto holder = std::make_shared<fw::FwPropertyHolder>(cp + "/on_sky_title", fw::lang_property_manager_id);
    if (is_design_mode() && picture)
        holder->dimensions_value("dimensions", {picture->GetWidth(), picture->GetHeight()});
    const std::weak_ptr<ImageRenderable> weak = title;
    holder->point_value("position", {0, 0}, make_property_value_updater<const math::Point2<int>&>(
                                                [weak](const math::Point2<int>& at) {
                                                    if (auto shown = weak.lock()) shown->set_position(at);
                                                }));
    if (fade_in) controllers_.add(std::make_shared<AlphaImageRenderableController>(weak, 0.0f, 1.0f, complete_seconds));
    layers_.add(title, titles_layer);
    sky_titles_.push_back(holder);
}

void StarSkyMiniGameControl::complete_constellation(size_t index) {
    if (!host_ || index >= host_->constellations_count()) return;
    const StarSkyConstellation& figure = host_->constellation(index);
    if (const auto pending = pending_.find(index); pending != pending_.end())
        for (const auto& line : pending->second) line->change_color(connected_line_color_, complete_seconds);
    show_sky_title(figure.name(), true);
    const auto found = thumbs_.find(figure.name());
    if (found != thumbs_.end()) {
        ThumbRecord& record = found->second;
        const std::string id = record.thumbnail->image_id() + "_complete";
        const std::weak_ptr<ImageRenderable> old = record.thumbnail;
        auto out = std::make_shared<AlphaImageRenderableController>(old, 1.0f, 0.0f, complete_seconds);
        out->set_on_done([old] {
            if (auto shown = old.lock()) shown->finish();
        });
        const auto at = record.thumbnail->position();
        record.thumbnail = std::make_shared<StarSkyThumbRenderable>(id, scene_resources());
        record.thumbnail->set_alpha(0.0f);
        record.thumbnail->set_position(at);
        auto in = std::make_shared<AlphaImageRenderableController>(
            std::weak_ptr<ImageRenderable>(record.thumbnail), 0.0f, 1.0f, complete_seconds);
        if (record.title) {
            record.title->set_visible(true);
            record.title->set_alpha(0.0f);
            controllers_.add(std::make_shared<AlphaImageRenderableController>(
                std::weak_ptr<ImageRenderable>(record.title), 0.0f, 1.0f, complete_seconds));
        }
        layers_.add(record.thumbnail, thumbs_layer);
        controllers_.add(out);
        controllers_.add(in);
    }
    bump(complete_seconds);
}

math::Point2<int> StarSkyMiniGameControl::constellation_center(const StarSkyConstellation& figure) const {
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const std::string& name : figure.stars()) {
        const auto star = host_ ? host_->find_star(name) : nullptr;
        if (!star) continue;
        const auto at = star->star_position();
        const auto size = star->star_dimensions();
        if (!any) {
            left = at.x, top = at.y, right = at.x + size.width, bottom = at.y + size.height;
            any = true;
        } else {
            left = std::min(left, at.x), top = std::min(top, at.y);
            right = std::max(right, at.x + size.width), bottom = std::max(bottom, at.y + size.height);
        }
    }
    // A figure with no star on the sky puts its marker in the middle of the control.
    if (!any) return {get_dimensions().width / 2, get_dimensions().height / 2};
    return {left + (right - left) / 2, top + (bottom - top) / 2};
}

void StarSkyMiniGameControl::show_hint(const StarSkyConstellation& figure) {
    StarSkyConstellation copy(figure.name());
    for (const auto& name : figure.stars()) copy.add_star(name);
    auto marker = std::make_shared<HintRenderable>();
    BrevinorScene* scene = host_ ? host_->owner() : nullptr;
    if (GameResources* resources = game_resources_of_game(scene ? scene->game() : nullptr))
        marker->set_image(resources->get_image("game/hint"));
    marker->set_position(constellation_center(figure));
    layers_.add(marker, hints_layer);
    Lines& lines = hints_[marker];
    Fw::Color clear = line_color_hint_;
    clear.mAlpha = 0;
    for (size_t i = 0; i + 1 < figure.stars_count(); ++i) {
        const std::string& a = figure.star(i);
        const std::string& b = figure.star(i + 1);
        if (copy.is_connected(a, b)) continue;
        copy.connect(a, b);
        auto line = make_line(host_ ? host_->find_star(a) : nullptr, host_ ? host_->find_star(b) : nullptr, 0);
        line->set_color(clear);
        line->change_color(line_color_hint_, hint_fade_seconds);
        layers_.add(line, hints_layer);
        lines.push_back(line);
        bump(hint_fade_seconds);
    }
}

void StarSkyMiniGameControl::fade_hints() {
    for (auto it = hints_.begin(); it != hints_.end();) {
        Lines& lines = it->second;
        for (auto line = lines.begin(); line != lines.end();) {
            if ((*line)->is_changing_color()) {
                ++line;
                continue;
            }
            if ((*line)->color().mAlpha == 0) {
                (*line)->finish();
                line = lines.erase(line);
                continue;
            }
            Fw::Color clear = (*line)->color();
            clear.mAlpha = 0;
            (*line)->change_color(clear, hint_fade_seconds);
            bump(hint_fade_seconds);
            ++line;
        }
        if (lines.empty()) {
            bump(it->first->alpha());
            it->first->disappear();
            it = hints_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kolta::fw_game::lw_engine

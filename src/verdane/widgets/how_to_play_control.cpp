#include "verdane/widgets/how_to_play_control.h"

#include "fw_game/game_helpers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/small_widgets.h"

namespace kolta::verdane {

namespace {

constexpr const char* kGroup = "how_to_play";

std::string kind_of(const std::string& name) {
    std::string kind = name;
    fw_game::remove_number_suffix(kind);
    return kind;
}

}  // namespace

HowToPlayControl::HowToPlayControl(const std::string& path, const std::string& manager_id,
                                   std::shared_ptr<VDResourceManager> resources)
    : fw::Control(path, manager_id), path_(path), manager_id_(manager_id),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    holder_ = std::make_unique<fw::FwPropertyHolder>(path, manager_id);
    holder_->int_value("pages_count", 0,
                       properties::make_property_value_updater<int>([this](int count) { on_pages_count_changed(count); }));
    on_update(0.0f);
}

HowToPlayControl::~HowToPlayControl() {
    holder_.reset();
    pages_.clear();
}

void HowToPlayControl::on_pages_count_changed(int count) {
    if (count < 1) return;
    if (count > kMaxPages) {
        channels::warning().stream() << "How to play: " << count << " pages asked at " << path_ << ", "
                                     << kMaxPages << " built\n";
        count = kMaxPages;
    }
    for (int i = 0; i < count; ++i) {
        Page& page = pages_[i];
        page.page_holder =
            std::make_shared<fw::FwPropertyHolder>(path_ + "/pages/page_" + std::to_string(i + 1), manager_id_);
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(page.page_holder->path(), "spots",
                           properties::StringsContainerPropertyValueSelecter::create("text; image; a3d", true, false,
                                                                                     false));
        page.page_holder->value("spots", "",
                                properties::make_property_value_updater<const std::string&>(
                                    [this, i](const std::string& list) { on_page_spots_changed(i, list); }));
    }
}

HowToPlayControl::Element HowToPlayControl::make_element(const std::string& kind, const std::string& path) {
    Element element;
    if (kind == "text") {
        auto text = std::make_shared<VDStaticTextMarkup>(path, manager_id_, resources_);
        element.control = text;
        element.holder = std::make_shared<fw::FwPropertyHolder>(path, manager_id_);
        std::weak_ptr<VDStaticTextMarkup> weak = text;
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(path, "text_key", fw::SkinTextPropertyValueSelecter::create([weak](const std::wstring& shown) {
                               if (auto alive = weak.lock()) alive->set_text(shown);
                           }));
        element.holder->value("text_key", "",
                              properties::make_property_value_updater<const std::string&>(
                                  [weak](const std::string& key) {
                                      auto alive = weak.lock();
                                      fw::Skin* skin = fw::skin();
                                      if (alive) alive->set_text(skin && !key.empty() ? skin->get_text(key) : L"");
                                  }));
    } else if (kind == "image") {
        auto image = std::make_shared<fw::StaticImage>(path, manager_id_);
        element.control = image;
        element.holder = std::make_shared<fw::FwPropertyHolder>(path, manager_id_);
        std::weak_ptr<fw::StaticImage> weak = image;
        auto resources = resources_;
        element.holder->value("image_name", "",
                              properties::make_property_value_updater<const std::string&>(
                                  [weak, resources](const std::string& name) {
                                      auto alive = weak.lock();
                                      if (!alive || name.empty()) return;
                                      if (auto picture = resources->image(kGroup, name)) alive->set_image(picture);
                                  }));
    } else if (kind == "a3d") {
        // Made under this control so that it is built active, then kept apart until shown.
        auto a3d = std::make_shared<AnimationRenderControl>(*this, path, std::string(), true, manager_id_, resources_);
        a3d->detach();
        a3d->set_editable(true);
        element.control = a3d;
        element.holder = std::make_shared<fw::FwPropertyHolder>(path, manager_id_);
        std::weak_ptr<AnimationRenderControl> weak = a3d;
        auto resources = resources_;
        element.holder->value("a3d_name", "",
                              properties::make_property_value_updater<const std::string&>(
                                  [weak, resources](const std::string& name) {
                                      auto alive = weak.lock();
                                      if (!alive || name.empty()) return;
                                      auto animation = resources->animation(kGroup, name);
                                      if (!animation) return;
                                      auto& render = alive->get_render();
                                      if (!render) render = std::make_shared<fw::a3d::AnimationRender>();
                                      render->set_time(0.0f);
                                      render->set_animation(animation);
                                  }));
    }
    return element;
}

void HowToPlayControl::on_page_spots_changed(int page, const std::string& list) {
    // The shown page goes off the screen first, so that no element of it stays behind
    // when the next update attaches another page.
    if (shown_page_ != -1) {
        const auto shown = pages_.find(shown_page_);
        if (shown != pages_.end())
            for (auto& [name, element] : shown->second.elements) element.control->detach();
    }
    Page& record = pages_[page];
    record.elements.clear();
    shown_page_ = -1;
    const std::string page_path = record.page_holder ? record.page_holder->path() : std::string();
    for (const std::string& name : split_semicolon_list(list)) {
        Element element = make_element(kind_of(name), page_path + "/" + name);
        if (element.control) record.elements[name] = std::move(element);
    }
}

void HowToPlayControl::on_update(float seconds) {
    ProfileBlock scope("HowToPlayControl::on_update");
    if (pages_.empty() || shown_page_ == current_page_) return;
    if (shown_page_ != -1) {
        const auto shown = pages_.find(shown_page_);
        if (shown != pages_.end())
            for (auto& [name, element] : shown->second.elements) element.control->detach();
    }
    const auto current = pages_.find(current_page_);
    if (current != pages_.end())
        for (auto& [name, element] : current->second.elements) add_child(*element.control);
    shown_page_ = current_page_;
}

}  // namespace kolta::verdane

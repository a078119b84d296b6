#include "kolta/fw/dialogs/dialog_page_button_spot.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::gui {

namespace {

// Fonts of the button's text spots, from the dialog's resources.
class DialogPageButtonSpotFontLoader : public fw::FontLoader {
public:
    DialogPageButtonSpotFontLoader(DialogResources* resources, bool common) : resources_(resources), common_(common) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        return resources_ ? resources_->font(name, common_) : nullptr;
    }

private:
    DialogResources* resources_;
    bool common_;
};

// Images of the button's image spots, from the dialog's resources.
class DialogPageButtonSpotImageLoader : public fw::ImageLoader {
public:
    DialogPageButtonSpotImageLoader(DialogResources* resources, bool common) : resources_(resources), common_(common) {}
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        return resources_ ? resources_->image(name, common_) : nullptr;
    }

private:
    DialogResources* resources_;
    bool common_;
};

}  // namespace

DialogPageButtonSpot::DialogPageButtonSpot(DialogResources* resources, DialogPageActionDispatcher* dispatcher,
                                           const ReadActionsFunction& read_actions, fw::Control* parent,
                                           const std::string& path, std::string manager_id)
    : resources_(resources),
      dispatcher_(dispatcher),
      read_actions_(read_actions),
      parent_(parent),
      button_(std::make_unique<ButtonWithSpots>()),
      self_(std::make_shared<DialogPageButtonSpot*>(this)) {
    auto control_holder = std::make_shared<fw::PropertyControlHolder>(*button_, path, manager_id);
    spots_base_ = control_holder->path();
    manager_id_ = control_holder->manager_id();
    button_->set_holder(control_holder);
    button_->use_hand_cursor();
    button_->set_on_click([weak = std::weak_ptr<DialogPageButtonSpot*>(self_)] {
        if (const auto self = weak.lock()) (*self)->on_click();
    });
    if (parent_) parent_->add_child(*button_);
    actions_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/actions", manager_id);

    auto& holder = *control_holder;
    holder.int_value("die_on_page", 1, bind_setter<int>([this](int page) { die_on_page_ = uint32_t(page); }));
    holder.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    holder.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
    holder.value("button_spots", "",
                 bind_setter<const std::string&>([this](const std::string& list) { set_button_spots(list); }));
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(holder.path(), "button_spots",
                       properties::StringsContainerPropertyValueSelecter::create("text; image", false, true, true));
    actions_holder_->value("actions", "",
                           bind_setter<const std::string&>([this](const std::string& ids) { set_actions(ids); }));
}

DialogPageButtonSpot::~DialogPageButtonSpot() {
    self_.reset();
    image_.reset();
    actions_holder_.reset();
    actions_.clear();
    if (button_->get_parent()) button_->detach();
    button_.reset();
}

void DialogPageButtonSpot::set_position(const Point& position) {
    DialogPageSpot::set_position(position);
    button_->set_position(position);
}

void DialogPageButtonSpot::set_button_spots(const std::string& list) {
    button_->clear_spots();
    for (const std::string& name : split_semicolon_list(list)) {
        if (name.empty()) continue;
        const std::string path = spots_base_ + "/spots/" + name;
        std::string kind = name;
        remove_number_suffix(kind);
        if (kind == "text") {
            button_->add_spot(TextButtonSpot::create(path, manager_id_,
                                                     std::make_shared<DialogPageButtonSpotFontLoader>(resources_, true)));
        } else if (kind == "image") {
            fw::FwPropertyHolder spot_holder(path, manager_id_);
            const bool common = spot_holder.bool_value("common_resource", true);
            button_->add_spot(ImageButtonSpot::create(
                path, manager_id_, std::make_shared<DialogPageButtonSpotImageLoader>(resources_, common)));
        }
    }
    image_.reset();
}

void DialogPageButtonSpot::set_actions(const std::string& ids) {
    if (read_actions_) read_actions_(ids, actions_holder_->path(), actions_holder_->manager_id(), actions_);
}

void DialogPageButtonSpot::on_click() {
    if (!dispatcher_) return;
    // Copies: the actions may drop the page and this spot while they run.
    DialogPageActionDispatcher* dispatcher = dispatcher_;
    const DialogActions actions = actions_;
    dispatcher->dispatch(actions);
}

void DialogPageButtonSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (get_alpha() < 1) {
        if (button_->get_parent()) button_->detach();
    } else if (!button_->get_parent() && parent_) {
        parent_->add_child(*button_);
    }
}

void DialogPageButtonSpot::render_image() {
    const bool borrowed = !button_->get_parent() && parent_;
    if (borrowed) parent_->add_child(*button_);
    const math::Dimensions2<int> size = button_->get_dimensions();
    image_ = make_clear_image(size.width, size.height);
    if (image_) {
        Fw::Graphics g(image_.get());
        button_->draw_at(g, 0, 0);
    }
    if (borrowed) button_->detach();
}

void DialogPageButtonSpot::on_draw(Fw::Graphics* g) {
    if (!image_) render_image();
    if (button_->get_parent() || !image_ || !g) return;
    fw::draw_image_alpha(image_.get(), g, get_position().x, get_position().y, get_alpha());
}

bool DialogPageButtonSpot::inside(const Point& point) {
    Point screen = point;
    // A detached button has no screen origin: it lies in the dialog control's frame.
    if (parent_ && button_->get_parent()) {
        const math::Point2<int> origin = parent_->get_absolute_position();
        screen = {point.x + origin.x, point.y + origin.y};
    }
    return button_->inside(screen);
}

}  // namespace kolta::fw_game::gui

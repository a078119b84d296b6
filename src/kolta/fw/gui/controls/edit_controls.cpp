#include "kolta/fw/gui/controls/edit_controls.h"

#include <map>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/widgets/widget_container.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw {

namespace impl {

// Ids by kind: counted up from 1, never reused.
template <class T>
class Registry {
public:
    int next_id() { return ++count_; }
    void set(int id, T* item) { items_[id] = item; }
    void remove(int id) { items_.erase(id); }
    T* find(int id) const {
        const auto it = items_.find(id);
        return it == items_.end() ? nullptr : it->second;
    }

private:
    int count_ = 0;
    std::map<int, T*> items_;
};

Registry<EditBox>& edit_boxes() {
    static Registry<EditBox> registry;
    return registry;
}

Registry<Slidebar>& slide_bars() {
    static Registry<Slidebar> registry;
    return registry;
}

class EBListener : public Fw::EditListener {
public:
    void EditWidgetText(int id, const std::wstring&) override {
        if (EditBox* box = edit_boxes().find(id)) box->submit();
    }
    bool AllowKey(int id, int key) override {
        EditBox* box = edit_boxes().find(id);
        return box && box->allow_key(key);
    }
    bool AllowChar(int id, wchar_t ch) override {
        EditBox* box = edit_boxes().find(id);
        return box && box->allow_char(ch);
    }
    bool AllowText(int id, const std::wstring& text) override {
        EditBox* box = edit_boxes().find(id);
        return box && box->allow_text(text);
    }
};

class Listener : public Fw::SliderListener {
public:
    void SliderValueChanged(int id, double value) override {
        if (Slidebar* bar = slide_bars().find(id)) bar->changed(value);
    }
};

EBListener& edit_listener() {
    static EBListener listener;
    return listener;
}

Listener& slider_listener() {
    static Listener listener;
    return listener;
}

}  // namespace impl

struct EditBox::Impl {
    std::string path;
    std::shared_ptr<Fw::Image> background;
    std::function<void(const std::wstring&)> on_submit;
    std::function<void()> on_change;
    std::wstring last_text;
    std::function<bool(wchar_t)> char_filter;
    Fw::WidgetContainer* parent = nullptr;
};

EditBox::EditBox(Fw::WidgetContainer* parent, const std::string& path)
    : Fw::EditWidget(impl::edit_boxes().next_id(), &impl::edit_listener()), impl_(std::make_unique<Impl>()) {
    impl::edit_boxes().set(mId, this);
    impl_->path = path;
    impl_->parent = parent;
    configure();
}

EditBox::EditBox(Fw::WidgetContainer* parent)
    : Fw::EditWidget(impl::edit_boxes().next_id(), &impl::edit_listener()), impl_(std::make_unique<Impl>()) {
    impl::edit_boxes().set(mId, this);
    impl_->parent = parent;
    if (parent) parent->AddWidget(this);
}

EditBox::~EditBox() {
    impl::edit_boxes().remove(mId);
    if (impl_->parent && mParent == impl_->parent) impl_->parent->RemoveWidget(this);
}

void EditBox::configure() {
    Skin* main = skin();
    const std::string& p = impl_->path;
    if (main) {
        const math::Point2<int> at = main->position(p);
        const math::Dimensions2<int> size = main->dimensions(p);
        Resize(at.x, at.y, size.width, size.height);
        if (auto font = main->find_font(p + "/font")) SetFont(font);
        impl_->background = main->find_image(p);
    }
    SetColor(COLOR_BKG, Fw::Color(0, 0, 0, 0));
    SetColor(COLOR_OUTLINE, Fw::Color(0, 0, 0, 0));
    if (main) {
        const auto colour_from = [&](const std::string& part, int index) {
            const std::string at = p + "/" + part;
            if (main->value_exist(at, "color")) SetColor(index, main->color(at));
        };
        // A background picture stands for the field's own background and border.
        if (!impl_->background) {
            colour_from("background", COLOR_BKG);
            colour_from("border", COLOR_OUTLINE);
        }
        colour_from("text", COLOR_TEXT);
        colour_from("hilite", COLOR_HILITE);
        colour_from("hilite_text", COLOR_HILITE_TEXT);
    }
    if (impl_->parent) impl_->parent->AddWidget(this);
}

void EditBox::Update() {
    Fw::EditWidget::Update();
    if (mString == impl_->last_text) return;
    // The text is stored before the callback runs: the callback may close the screen
    // and with it this box.
    impl_->last_text = mString;
    if (impl_->on_change) {
        const std::function<void()> callback = impl_->on_change;
        callback();
    }
}

void EditBox::Draw(Fw::Graphics* g) {
    if (impl_->background) draw_image(impl_->background, g, 0, 0);
    Fw::EditWidget::Draw(g);
}

bool EditBox::allow_char(wchar_t ch) { return impl_->char_filter ? impl_->char_filter(ch) : true; }

void EditBox::set_text(const std::wstring& text) { SetText(text); }
const std::wstring& EditBox::get_text() const { return mString; }

void EditBox::set_max_chars(int count) {
    mMaxChars = count;
    if (count >= 0 && int(mString.size()) > count) SetText(mString.substr(0, std::size_t(count)));
}

void EditBox::set_max_pixels(int pixels) {
    mMaxPixels = pixels;
    SetText(mString);
}

void EditBox::set_font(std::shared_ptr<Fw::Font> font) { SetFont(std::move(font)); }
void EditBox::set_background_color(const Fw::Color& color) { SetColor(COLOR_BKG, color); }
void EditBox::set_border_color(const Fw::Color& color) { SetColor(COLOR_OUTLINE, color); }
void EditBox::set_text_color(const Fw::Color& color) { SetColor(COLOR_TEXT, color); }
void EditBox::set_hilite_color(const Fw::Color& color) { SetColor(COLOR_HILITE, color); }
void EditBox::set_hilite_text_color(const Fw::Color& color) { SetColor(COLOR_HILITE_TEXT, color); }
void EditBox::set_background_image(std::shared_ptr<Fw::Image> image) { impl_->background = std::move(image); }
void EditBox::set_on_submit(std::function<void(const std::wstring&)> callback) { impl_->on_submit = std::move(callback); }
void EditBox::set_on_change(std::function<void()> callback) { impl_->on_change = std::move(callback); }
void EditBox::set_char_filter(std::function<bool(wchar_t)> filter) { impl_->char_filter = std::move(filter); }

void EditBox::set_focus() {
    if (mWidgetManager) mWidgetManager->SetFocus(this);
}

void EditBox::submit() {
    if (!impl_->on_submit) return;
    // A copy: the callback may destroy the box.
    const auto callback = impl_->on_submit;
    const std::wstring text = mString;
    callback(text);
}

struct Slidebar::Impl {
    std::string path;
    std::function<void(float)> on_change;
    Fw::WidgetContainer* parent = nullptr;
};

Slidebar::Slidebar(Fw::WidgetContainer* parent, std::shared_ptr<Fw::Image> track, std::shared_ptr<Fw::Image> thumb)
    : Fw::Slider(std::move(track), std::move(thumb), impl::slide_bars().next_id(), &impl::slider_listener()),
      impl_(std::make_unique<Impl>()) {
    impl::slide_bars().set(mId, this);
    impl_->parent = parent;
    if (parent) parent->AddWidget(this);
}

namespace {

Skin& main_skin_for(const std::string& path) {
    Skin* main = skin();
    if (!main) throw std::runtime_error("Image resource not found: " + path + "/thumb");
    return *main;
}

}  // namespace

Slidebar::Slidebar(Fw::WidgetContainer* parent, const std::string& path)
    : Fw::Slider(main_skin_for(path).find_image(path + "/track"), main_skin_for(path).image(path + "/thumb"),
                 impl::slide_bars().next_id(), &impl::slider_listener()),
      impl_(std::make_unique<Impl>()) {
    impl::slide_bars().set(mId, this);
    impl_->path = path;
    impl_->parent = parent;
    Skin& main = main_skin_for(path);
    const math::Point2<int> at = main.position(path);
    const math::Dimensions2<int> size = main.dimensions(path);
    Resize(at.x, at.y, size.width, size.height);
    if (parent) parent->AddWidget(this);
}

Slidebar::~Slidebar() {
    impl::slide_bars().remove(mId);
    if (impl_->parent && mParent == impl_->parent) impl_->parent->RemoveWidget(this);
}

void Slidebar::set_value(float value) { SetValue(value); }
void Slidebar::set_percent(int percent) { SetValue(double(percent) / 100.0); }
int Slidebar::get_percent() const { return int(mVal * 100.0); }
void Slidebar::set_on_change(std::function<void(float)> callback) { impl_->on_change = std::move(callback); }

void Slidebar::changed(double value) {
    if (!impl_->on_change) return;
    const auto callback = impl_->on_change;
    callback(float(value * 100.0));
}

void reset_edit_control_ids_for_tests() {
    impl::edit_boxes() = {};
    impl::slide_bars() = {};
}

}  // namespace kolta::fw

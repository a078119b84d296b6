#include "kolta/fw/gui/text/text_spot_prop.h"

#include <algorithm>

#include "framework/images/color.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "platform/clipboard.h"
#include "platform/text.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "resources/visual_holders_manager.h"

namespace kolta::fw {

namespace {

constexpr wchar_t kCursorMark = L'_';
constexpr int kBackspace = 0x08;
constexpr int kReturn = 0x0D;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kRight = 0x27;
constexpr int kDelete = 0x2E;
constexpr int kKeyV = 'V';
constexpr int kKeyZ = 'Z';

std::shared_ptr<properties::PropertyValueSelecter>& font_selecter() {
    static std::shared_ptr<properties::PropertyValueSelecter> selecter;
    return selecter;
}

bool can_edit_text() { return settings::config_keys().debug_can_edit_text.get(); }

// A written line break: backslash followed by n.
bool escape_at(const std::wstring& text, int at) {
    return at >= 0 && size_t(at) + 1 < text.size() && text[size_t(at)] == L'\\' && text[size_t(at) + 1] == L'n';
}

}  // namespace

void TextSpotProp::UndoRedo::push(const std::wstring& snapshot) {
    undo_.push_back(snapshot);
    redo_.clear();
}

std::wstring TextSpotProp::UndoRedo::undo(const std::wstring& current) {
    std::wstring top = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(current);
    return top;
}

std::wstring TextSpotProp::UndoRedo::redo(const std::wstring& current) {
    std::wstring top = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(current);
    return top;
}

struct TextSpotProp::Impl {
    Control* owner = nullptr;
    std::shared_ptr<TextSpot> spot = std::make_shared<TextSpot>();
    std::shared_ptr<FontLoader> font_loader;
    std::unique_ptr<PropertySpotHolder> rect_holder;
    std::unique_ptr<FwPropertyHolder> look_holder;
    std::string text_path;
    int cursor = -1;
    bool editing = false;
    std::shared_ptr<UndoRedo> undo_redo = std::make_shared<UndoRedo>();
    TextReveal reveal;
    std::shared_ptr<FwVisualHoldersEventListener> editor;
    bool editor_registered = false;

    void init_properties(const std::string& path);
    void reload_text();
    void restart_typewriter() { reveal.restart(*spot); }

    // The skin text as stored (with the mark while editing) and without the mark.
    std::wstring stored() const { return skin() ? skin()->get_text(text_path) : std::wstring(); }
    std::wstring without_mark() const {
        std::wstring text = stored();
        if (editing && cursor >= 0 && size_t(cursor) < text.size()) text.erase(size_t(cursor), 1);
        return text;
    }
    void write(const std::wstring& text) {
        if (!skin()) return;
        skin()->set_text(text_path, text);
        spot->set_text(skin()->get_text(text_path));
    }
    // Writes the text with the mark at the cursor.
    void write_marked(std::wstring text) {
        cursor = std::clamp(cursor, 0, int(text.size()));
        text.insert(size_t(cursor), 1, kCursorMark);
        editing = true;
        write(text);
    }
    void end_editing() {
        if (cursor >= 0) write(without_mark());
        cursor = -1;
        editing = false;
    }
};

namespace {

// The in-place editor: every change is written into the skin with the mark at the cursor.
class TextSpotPropEventListener : public FwVisualHoldersEventListener {
public:
    explicit TextSpotPropEventListener(TextSpotProp::Impl& prop) : prop_(prop) {}

    void on_selected(RectanglePropertyHolderBase*) override {
        TextSpotProp::Impl& p = prop_;
        if (p.cursor == -1 && !p.text_path.empty()) p.cursor = int(p.stored().size());
        if (p.cursor < 0 || p.editing) return;
        if (int(p.spot->get_text().size()) < p.cursor) p.cursor = int(p.stored().size());
        p.write_marked(p.stored());
    }

    void on_deselected(RectanglePropertyHolderBase*) override {
        if (prop_.cursor >= 0) prop_.end_editing();
    }

    void on_key_char(RectanglePropertyHolderBase*, int character) override {
        // Control characters arrive as key presses too (Return, Backspace); only printable
        // ones are typed.
        if (prop_.cursor < 0 || character < 32 || ctrl_held) return;
        insert(std::wstring(1, wchar_t(character)));
    }

    void on_key_down(RectanglePropertyHolderBase*, int key) override {
        TextSpotProp::Impl& p = prop_;
        if (ctrl_held && key == kKeyV) {
            if (p.cursor < 0) return;
            const std::wstring pasted = platform::utf8_to_wide(platform::clipboard_text());
            if (!pasted.empty()) insert(pasted);
            return;
        }
        if (ctrl_held && shift_held && key == kKeyZ) {
            if (p.undo_redo->can_redo()) restore(p.undo_redo->redo(current()));
            return;
        }
        if (p.cursor < 0 || shift_held) return;
        std::wstring text = current();
        const int cursor = p.cursor;
        switch (key) {
            case kKeyZ:
                if (ctrl_held && p.undo_redo->can_undo()) restore(p.undo_redo->undo(text));
                return;
            case kBackspace:
                if (cursor < 1) return;
                p.undo_redo->push(text);
                p.cursor -= escape_at(text, cursor - 2) ? 2 : 1;
                text.erase(size_t(p.cursor), size_t(cursor - p.cursor));
                break;
            case kReturn:
                p.undo_redo->push(text);
                text.insert(size_t(cursor), 1, L'\n');
                ++p.cursor;
                break;
            case kEnd:
                p.cursor = int(text.size());
                break;
            case kHome:
                p.cursor = 0;
                break;
            case kLeft:
                if (cursor < 1) return;
                p.cursor -= escape_at(text, cursor - 2) ? 2 : 1;
                break;
            case kRight:
                if (cursor >= int(text.size())) return;
                p.cursor += escape_at(text, cursor) ? 2 : 1;
                break;
            case kDelete:
                if (cursor >= int(text.size())) return;
                p.undo_redo->push(text);
                text.erase(size_t(cursor), escape_at(text, cursor) ? 2 : 1);
                break;
            default:
                return;
        }
        p.write_marked(text);
    }

private:
    std::wstring current() const { return prop_.editing ? prop_.without_mark() : prop_.stored(); }

    void insert(const std::wstring& inserted) {
        TextSpotProp::Impl& p = prop_;
        std::wstring text = current();
        p.undo_redo->push(text);
        p.cursor = std::min(p.cursor, int(text.size()));
        text.insert(size_t(p.cursor), inserted);
        p.cursor += int(inserted.size());
        p.write_marked(text);
    }

    void restore(const std::wstring& text) {
        prop_.cursor = int(text.size());
        prop_.write_marked(text);
    }

    TextSpotProp::Impl& prop_;
};

}  // namespace

void TextSpotProp::Impl::init_properties(const std::string& path) {
    if (!font_loader) font_loader = create_universal_font_loader();
    FwPropertyHolder& look = *look_holder;
    look.value("font", std::string(), properties::make_property_value_updater<const std::string&>(
                                          [this](const std::string& name) {
                                              if (std::shared_ptr<Fw::Font> font = font_loader->load(name)) {
                                                  spot->set_font(font);
                                              }
                                          }));
    look.color_value("color", Fw::Color(0, 0, 0, 255),
                     properties::make_property_value_updater<const Fw::Color&>(
                         [this](const Fw::Color& color) { spot->set_color(color); }));
    look.value("align", "left", properties::make_property_value_updater<const std::string&>(
                                    [this](const std::string& word) {
                                        int value = spot->get_align();
                                        if (parse_hor_alignment(word, value)) spot->set_align(value);
                                    }));
    look.value("rect_alignment_hor", "left",
               properties::make_property_value_updater<const std::string&>([this](const std::string& word) {
                   int value = 0;
                   if (parse_hor_alignment(word, value)) spot->set_rect_alignment_hor(value);
               }));
    look.value("rect_alignment_ver", "top",
               properties::make_property_value_updater<const std::string&>([this](const std::string& word) {
                   int value = 0;
                   if (parse_ver_alignment(word, value)) spot->set_rect_alignment_ver(value);
               }));
    look.int_value("chars_per_time", 0, properties::make_property_value_updater<int>([this](int count) {
                       reveal.set(count, reveal.time_appear);
                       restart_typewriter();
                   }));
    look.float_value("time_appear", 0, properties::make_property_value_updater<float>([this](float seconds) {
                         reveal.set(reveal.chars_per_time, seconds);
                         restart_typewriter();
                     }));
    if (FwVisualHoldersManager* manager = FwVisualHoldersManager::instance(); manager && can_edit_text()) {
        editor = std::make_shared<TextSpotPropEventListener>(*this);
        manager->add_listener(rect_holder.get(), editor);
        editor_registered = true;
    }
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        if (font_selecter()) selecters->set(path, "font", font_selecter());
        selecters->set(path, "rect_alignment_hor", create_rect_hor_alignment_selecter());
        selecters->set(path, "align", create_rect_hor_alignment_selecter());
        selecters->set(path, "rect_alignment_ver", create_rect_ver_alignment_selecter());
    }
    reload_text();
}

void TextSpotProp::Impl::reload_text() {
    if (text_path.empty() || !skin()) return;
    if (!skin()->exists(text_path)) skin()->set_text(text_path, std::wstring());
    spot->set_text(skin()->get_text(text_path));
}

TextSpotProp::TextSpotProp(Control* owner, const std::string& properties_path, const std::string& text_path,
                           const std::string& rect_manager_id, const std::string& look_manager_id)
    : TextSpotProp(owner, properties_path, text_path, rect_manager_id, look_manager_id, nullptr) {}

TextSpotProp::TextSpotProp(Control* owner, const std::string& properties_path, const std::string& text_path,
                           const std::string& rect_manager_id, const std::string& look_manager_id,
                           std::shared_ptr<FontLoader> font_loader)
    : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.owner = owner;
    d.font_loader = font_loader ? std::move(font_loader) : create_universal_font_loader();
    d.rect_holder = std::make_unique<PropertySpotHolder>(*d.spot, owner, properties_path, rect_manager_id);
    d.look_holder = std::make_unique<FwPropertyHolder>(properties_path, look_manager_id);
    d.text_path = text_path;
    d.spot->set_path(properties_path);
    d.init_properties(properties_path);
}

TextSpotProp::~TextSpotProp() {
    Impl& d = *impl_;
    if (d.editing) d.end_editing();
    if (d.editor_registered) {
        if (FwVisualHoldersManager* manager = FwVisualHoldersManager::instance()) {
            manager->remove_listener(d.rect_holder.get());
        }
    }
}

const std::shared_ptr<TextSpot>& TextSpotProp::spot() const { return impl_->spot; }

void TextSpotProp::set_text_path(const std::string& path) {
    Impl& d = *impl_;
    if (path == d.text_path) return;
    if (d.editing && !d.text_path.empty() && can_edit_text()) {
        d.write(d.without_mark());
        d.editing = false;
    }
    d.cursor = -1;
    d.text_path = path;
    d.reload_text();
    d.restart_typewriter();
}

void TextSpotProp::load_text_path(const std::string& path) {
    impl_->text_path = path;
    impl_->reload_text();
}

const std::string& TextSpotProp::get_text_path() const { return impl_->text_path; }
void TextSpotProp::reload_text() { impl_->reload_text(); }
void TextSpotProp::set_on_text_changed(std::function<void()> callback) {
    impl_->spot->set_on_text_changed(std::move(callback));
}

void TextSpotProp::set_typewriter(int chars_per_time, float time_appear) {
    impl_->reveal.set(chars_per_time, time_appear);
    impl_->restart_typewriter();
}

void TextSpotProp::restart_typewriter() { impl_->restart_typewriter(); }
void TextSpotProp::update(float seconds) { impl_->reveal.update(*impl_->spot, seconds); }
bool TextSpotProp::is_typewriter_finished() const { return impl_->reveal.finished(*impl_->spot); }

PropertySpotHolder& TextSpotProp::get_rect_holder() const { return *impl_->rect_holder; }
FwPropertyHolder& TextSpotProp::get_property_holder() const { return *impl_->look_holder; }
int TextSpotProp::get_cursor() const { return impl_->cursor; }
bool TextSpotProp::is_editing() const { return impl_->editing; }

std::shared_ptr<FwVisualHoldersEventListener> TextSpotProp::editor() {
    if (!impl_->editor) impl_->editor = std::make_shared<TextSpotPropEventListener>(*impl_);
    return impl_->editor;
}

void TextSpotProp::set_font_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter) {
    font_selecter() = std::move(selecter);
}

}  // namespace kolta::fw

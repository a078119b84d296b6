#pragma once
// A text spot for layouts: its text comes from a skin text path, its rectangle, font,
// colour, alignments and reveal speed are editable properties at a properties path, and
// with "debug/@can_edit_text" the text is edited in place in design mode (a cursor mark
// "_" stored in the skin text while editing, clipboard paste, undo and redo), every change
// written back into the skin. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kolta::properties {
class PropertyValueSelecter;
}

namespace kolta::fw {

class Control;
class FontLoader;
class FwPropertyHolder;
class FwVisualHoldersEventListener;
class PropertySpotHolder;
class TextSpot;

class TextSpotProp {
public:
    // Snapshots of the text without the cursor mark.
    class UndoRedo {
    public:
        // A new edit: the redo stack is emptied.
        void push(const std::wstring& snapshot);
        bool can_undo() const { return !undo_.empty(); }
        bool can_redo() const { return !redo_.empty(); }
        // The text before the last edit; the current one goes to the redo stack.
        std::wstring undo(const std::wstring& current);
        // The text the last undo replaced; the current one goes back to the undo stack.
        std::wstring redo(const std::wstring& current);

    private:
        std::vector<std::wstring> undo_;
        std::vector<std::wstring> redo_;
    };

    // A universal font loader is made for the "font" property.
    TextSpotProp(Control* owner, const std::string& properties_path, const std::string& text_path,
                 const std::string& rect_manager_id, const std::string& look_manager_id);
    TextSpotProp(Control* owner, const std::string& properties_path, const std::string& text_path,
                 const std::string& rect_manager_id, const std::string& look_manager_id,
                 std::shared_ptr<FontLoader> font_loader);
    // Takes the cursor mark out of the skin text when editing.
    ~TextSpotProp();
    TextSpotProp(const TextSpotProp&) = delete;
    TextSpotProp& operator=(const TextSpotProp&) = delete;

    const std::shared_ptr<TextSpot>& spot() const;

    // Ends editing of the old text, then shows the new path's text.
    void set_text_path(const std::string& path);
    // Stores the path and shows its text, without the editing checks.
    void load_text_path(const std::string& path);
    const std::string& get_text_path() const;
    // A missing skin text is created empty first.
    void reload_text();
    void set_on_text_changed(std::function<void()> callback);

    // Every time_appear seconds chars_per_time more characters become solid while the
    // next chars_per_time fade in; time_appear 0 switches the reveal off.
    void set_typewriter(int chars_per_time, float time_appear);
    void restart_typewriter();
    void update(float seconds);
    bool is_typewriter_finished() const;

    PropertySpotHolder& get_rect_holder() const;
    FwPropertyHolder& get_property_holder() const;
    int get_cursor() const;
    bool is_editing() const;
    // The design-mode editor of this object's text; registered with the visual holders
    // manager for the rectangle holder when text editing is on.
    std::shared_ptr<FwVisualHoldersEventListener> editor();

    // The font choices the property window offers for every "font" property.
    static void set_font_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw

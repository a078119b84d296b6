#pragma once
// Optional design-mode tool libraries, loaded at run time: a shared library named
// "lib<name>.so" in the program's own folder, and only once design mode has allowed them
// (allow_tool_libraries). Players have none; callers then do nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

// Off until design mode starts: no library loads before, whatever asks for one.
void allow_tool_libraries(bool allowed);
bool tool_libraries_allowed();
// "lib" + name + ".so" in the program's folder; empty for a name that is a path.
std::string tool_library_path(const std::string& name);

class ToolLibrary {
public:
    explicit ToolLibrary(const std::string& name);
    ~ToolLibrary();
    ToolLibrary(const ToolLibrary&) = delete;
    ToolLibrary& operator=(const ToolLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // The exported symbol, or null (also when the library is not loaded).
    void* entry(const char* symbol) const;

private:
    void* handle_ = nullptr;
};

// The link to a design-mode window that a tool library's entry function hands back (a
// window with show and hide), or to a window given instead (tests, tools linked in).
// The library is looked for once; without a window, showing and hiding do nothing.
// Main thread only.
template <class Window>
class ToolWindowLink {
public:
    // Called with each window the link takes: the library's once it is loaded, or a
    // window given.
    using Attached = std::function<void(Window&)>;

    ToolWindowLink(std::string library, std::string entry, Attached attached = {})
        : library_name_(std::move(library)), entry_name_(std::move(entry)), attached_(std::move(attached)) {}
    ToolWindowLink(const ToolWindowLink&) = delete;
    ToolWindowLink& operator=(const ToolWindowLink&) = delete;

    // Looks for the library, once per link; a library without the entry is let go.
    void load() {
        if (load_attempted_) return;
        load_attempted_ = true;
        auto library = std::make_unique<ToolLibrary>(library_name_);
        entry_ = reinterpret_cast<Window* (*)()>(library->entry(entry_name_.c_str()));
        if (!entry_) return;
        library_ = std::move(library);
        if (Window* w = window(); w && attached_) attached_(*w);
    }
    // Loads nothing: the given window, else the library's while it is loaded. The entry
    // is asked every time, so that no caller keeps a window pointer of its own.
    Window* window() const {
        if (given_) return given_;
        return entry_ ? entry_() : nullptr;
    }
    // Uses this window instead of the library (unloaded if it was loaded); null leaves
    // the link without a window. The window taken counts as hidden.
    void use_window(Window* window) {
        load_attempted_ = true;
        entry_ = nullptr;
        library_.reset();
        given_ = window;
        shown_ = false;
        if (given_ && attached_) attached_(*given_);
    }
    bool library_loaded() const { return library_ != nullptr; }

    bool is_shown() const { return shown_; }
    // Both load first.
    void show() { set_shown(true); }
    void hide() { set_shown(false); }

private:
    void set_shown(bool shown) {
        load();
        if (Window* w = window()) {
            shown_ = shown;
            if (shown) {
                w->show();
            } else {
                w->hide();
            }
        }
    }

    std::string library_name_;
    std::string entry_name_;
    Attached attached_;
    std::unique_ptr<ToolLibrary> library_;
    Window* (*entry_)() = nullptr;
    Window* given_ = nullptr;
    bool load_attempted_ = false;
    bool shown_ = false;
};

}  // namespace platform

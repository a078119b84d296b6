#pragma once
// What the framework's lower parts (widgets, the Direct3D interface and its images, the
// resource manager, the sound manager) need of the application object. FwAppBase implements it; tests of
// those parts use a fake host instead of a derived application.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Clock;
class WindowSystem;
}

namespace Fw {

class AppImageList;
class D3DInterface;
class DialogListener;
class Image;
class SoundManager;

class AppHost {
public:
    // The logical drawing size, and the window's client size.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetWindowWidth() const = 0;
    virtual int GetWindowHeight() const = 0;
    virtual bool IsMinimised() const = 0;
    virtual platform::WindowSystem* GetWindowSystem() const = 0;
    virtual platform::Clock& GetClock() const = 0;
    virtual void SetCursor(int number) = 0;

    virtual D3DInterface* GetD3DInterface() const = 0;
    virtual AppImageList* GetImageList() const = 0;
    virtual SoundManager* GetSoundManager() const = 0;
    virtual std::shared_ptr<Image> GetSharedImage(const std::string& path, const std::string& variant = {}) = 0;
    // Whether images loaded for resources drop their software pixel copy by default.
    virtual bool GetImageLoadDefault() const = 0;

    // Writes a string under the application's registry key; false when it has none.
    virtual bool RegistryWriteString(const std::string& name, const std::string& text) = 0;

    virtual int GetUpdateCount() const = 0;
    // Milliseconds per update step.
    virtual int GetFramePeriod() const = 0;
    // How long a change that nothing marked may take to show (a still screen, one drawn
    // only where marked, one kept under a dimming dialog are looked at whole this often).
    virtual std::uint32_t LookAgainMs() const = 0;
    // Triangle draws use wireframe fill while set (a debug key).
    virtual bool IsWireframe() const = 0;
    // Drawing passes since the last frame end; the frame end takes them, leaving none.
    virtual int TakeDrawsSinceFrameEnd() = 0;

    // What the stock widgets ask of the application; a host without a part answers as
    // if it had nothing of it.
    // One step of the main loop (messages, updates, drawing); false when the loop should end.
    virtual bool UpdateAppStep(bool& updated) {
        updated = false;
        return false;
    }
    // Removes the dialog with that id from the widget manager and destroys it (later, at
    // the end of the step); false when no dialog has the id.
    virtual bool KillDialog(int dialog_id, bool remove_widget, bool delete_dialog) { return false; }
    // Told of framework dialogs' button presses unless a dialog is given another listener.
    virtual DialogListener* GetDialogListener() { return nullptr; }
    // Narrow text in the system's code page.
    virtual void CopyToClipboard(const std::string& text) {}
    virtual std::string GetClipboard() { return {}; }
    // Set on a Tablet PC: edit widgets then drive the system caret.
    virtual bool IsTabletInput() const { return false; }
    // The application is the system's active one (movies pause while it is not).
    virtual bool IsAppActive() const { return true; }

protected:
    ~AppHost() = default;
};

// The running application's host, or none; the application sets itself on making.
AppHost* GetAppHost();
void SetAppHost(AppHost* host);

}  // namespace Fw

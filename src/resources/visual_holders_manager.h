#pragma once
// The design-mode overlay of editable on-screen rectangles: one full-window widget that
// is in the widget manager only while shown. The application owns one and makes it the
// process-wide instance when the configuration asks for visual holders.
#include <memory>

namespace Fw {
class Widget;
}

namespace kolta::fw {

class FwVisualHoldersManager {
public:
    // Makes the overlay widget, not yet shown.
    FwVisualHoldersManager();
    ~FwVisualHoldersManager();
    FwVisualHoldersManager(const FwVisualHoldersManager&) = delete;
    FwVisualHoldersManager& operator=(const FwVisualHoldersManager&) = delete;

    bool is_shown() const;
    // Sizes the overlay to the application, adds it to the widget manager and brings it
    // to the front; nothing without an application.
    void show();
    // Takes the overlay out of the widget manager.
    void hide();
    Fw::Widget* overlay() const { return overlay_.get(); }

    // The process-wide instance, or none.
    static FwVisualHoldersManager* instance();
    static void set_instance(FwVisualHoldersManager* manager);

private:
    std::unique_ptr<Fw::Widget> overlay_;
};

}  // namespace kolta::fw

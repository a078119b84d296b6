#pragma once
// The tooltip of the farm screens: a wrapped skin text in the framework's framed
// tooltip, its frame picture ("frame_image", common properties) and font ("font",
// language properties) read from the node path + "/" + name. It fades in over 0.2
// seconds whenever it is shown, and may be clicked. Owners hand it to a control as that
// control's tooltip. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/tooltip.h"

namespace kolta::verdane {

class VDResourceManager;

class FarmTooltip : public fw::TextTooltip {
public:
    static constexpr float kFadeSeconds = 0.2f;

    // The text is the skin's text at text_path. The farm's resource manager loads the
    // frame and the font unless resources are given.
    FarmTooltip(const std::string& path, const std::string& name, const std::string& text_path,
                std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmTooltip() override;

    static std::shared_ptr<FarmTooltip> make(const std::string& path, const std::string& name,
                                             const std::string& text_path,
                                             std::shared_ptr<VDResourceManager> resources = nullptr);

    // Shows itself, fading in, once no fade of its own or of an ancestor runs.
    void on_update(float seconds) override;
    void on_visibility_changed() override;
    // Taken off the screen: hidden at once, so that the next showing fades in again.
    void on_hide() override;

private:
    void fade_in_next_time();
};

}  // namespace kolta::verdane

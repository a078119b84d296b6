#pragma once
// The list of the patches the program mounted at start-up, one button per patch in a
// scrolling column, and the description of the patch last clicked, with its size and the
// player's levels put in. It starts no download and applies nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStaticTextMarkup;
class VDStringButton;

inline constexpr const char* kPatchesManagerScreenName = "patches_manager_screen";

// A size in bytes divided by 1024 until it is 1023 or less: the value and how many times.
struct PatchSize {
    std::uint32_t value = 0;
    int unit = 0;
};
PatchSize scale_patch_size(std::uint32_t bytes);

class PatchesManagerScreen : public VDBasicScreen {
public:
    explicit PatchesManagerScreen(std::shared_ptr<ScreenHost> host);
    ~PatchesManagerScreen() override;

    // The last click since the previous update restyles the slots and shows its patch.
    void on_calculate() override;
    void on_escape() override { close(true); }
    void request(int index) { requested_index_ = index; }

    int selected_index() const { return selected_index_; }
    const std::vector<std::shared_ptr<VDStringButton>>& slots() const { return slots_; }
    VDStaticTextMarkup* description() const { return description_.get(); }

private:
    void rebuild_slots();
    std::shared_ptr<VDStringButton> make_slot(int index, bool selected);
    std::wstring description_text(int index) const;

    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    int slots_offset_y_ = 0;
    int selected_index_ = -1;
    int requested_index_ = -1;
    std::unique_ptr<fw::Control> slots_content_;
    std::shared_ptr<VDStaticTextMarkup> description_;
    std::unique_ptr<fw::ScrollablePanel> slots_panel_;
    std::unique_ptr<fw::PropertyControlHolder> slots_panel_holder_;
    std::vector<std::shared_ptr<VDStringButton>> slots_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<VDStringButton> back_button_;
};

}  // namespace kolta::verdane

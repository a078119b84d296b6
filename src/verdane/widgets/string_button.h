#pragma once
// The farm screens' standard text button: a background image spot read from the node
// "/back" under the button's path and a label read from "/text", with the farm's button
// sounds. Unless the owner keeps its size, the button takes the size of its background.
// A double click on a spot reaches the owner through its own callback. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/button_with_spots.h"

namespace kolta::verdane {

class VDResourceManager;
class VDTextButtonSpot;

class VDStringButton : public fw_game::gui::ButtonWithSpots {
public:
    // With free_layout the owner places the button: no "position", "dimensions" or
    // "sounds_path" are read. index names the label's design-mode text (-1: none).
    VDStringButton(fw::Control* parent, const std::string& path, const std::string& manager_id,
                   const std::wstring& text, bool free_layout, int index, bool keep_size,
                   std::shared_ptr<VDResourceManager> resources = nullptr);
    // The label from the skin path text_key; an empty key leaves the label's own "text_key".
    VDStringButton(fw::Control* parent, const std::string& path, const std::string& manager_id,
                   const std::string& text_key, bool free_layout, int index, bool keep_size,
                   std::shared_ptr<VDResourceManager> resources = nullptr);
    ~VDStringButton() override;

    void set_text(const std::wstring& text);
    void set_text_key(const std::string& key);
    void set_on_double_click(std::function<void()> callback) { on_double_click_ = std::move(callback); }
    const std::shared_ptr<VDTextButtonSpot>& text_spot() const { return text_spot_; }

    void on_select_double_down(int x, int y) override;

private:
    void build(fw::Control* parent, const std::string& path, const std::string& manager_id, const std::wstring& text,
               bool text_given, bool free_layout, int index, bool keep_size);

    std::shared_ptr<VDTextButtonSpot> text_spot_;
    std::function<void()> on_double_click_;
    std::shared_ptr<VDResourceManager> resources_;
};

}  // namespace kolta::verdane

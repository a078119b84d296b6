#pragma once
// Property holders that tie a control's rectangle to "position" and "dimensions" at a
// path, so design mode can move and resize the control and the change survives, and the
// selecter through which the property window edits a skin text in place of its path.
#include <functional>
#include <memory>
#include <string>

#include "properties/rectangle_property_holder.h"
#include "properties/value_selecters.h"

namespace kolta::fw {

class BasicSpot;
class Control;

// The holder a control makes for its own layout path: missing properties are created as
// 0; 0 and 50; 50, and the control is placed by them now and on every later change.
class ControlPropertyHolder : public RectanglePropertyHolder {
public:
    ControlPropertyHolder(Control& control, const std::string& path);
    ControlPropertyHolder(Control& control, const std::string& path, const std::string& manager_id);

    // The control's current size.
    math::Dimensions2<int> dimensions() override;
    math::Point2<int> screen_position() override;
    // Editable, visible and on the top screen.
    bool is_visible() override;

    void bind_control();

private:
    Control& control_;
};

// The same for a control and a path chosen by the caller; missing properties are created
// from the control's current rectangle (a side below 1 becomes 50).
class PropertyControlHolder : public RectanglePropertyHolder {
public:
    PropertyControlHolder(Control& control, const std::string& path, bool common);
    PropertyControlHolder(Control& control, const std::string& path, const std::string& manager_id);
    PropertyControlHolder(Control& control, const std::string& path, const char* manager_id)
        : PropertyControlHolder(control, path, std::string(manager_id)) {}
    PropertyControlHolder(Control& control, const std::string& path, const math::Point2<int>& position,
                          const math::Dimensions2<int>& dimensions, bool common);
    PropertyControlHolder(Control& control, const std::string& path, const math::Point2<int>& position,
                          const math::Dimensions2<int>& dimensions, const std::string& manager_id);
    PropertyControlHolder(Control& control, const std::string& path, const math::Point2<int>& position,
                          const math::Dimensions2<int>& dimensions, const char* manager_id)
        : PropertyControlHolder(control, path, position, dimensions, std::string(manager_id)) {}

    math::Point2<int> screen_position() override;
    // Visible and on the top screen.
    bool is_visible() override;

    void bind_control();

private:
    Control& control_;
};

// A spot's rectangle at a path: the spot is placed by "position" and "dimensions" now
// and on every later change, and the owner reads its further keys through the holder.
// The owner control (may be null) says where the spot is on screen.
class PropertySpotHolder : public RectanglePropertyHolderBase {
public:
    // Missing properties are created from the spot's current rectangle, a side below 1
    // becoming 50.
    PropertySpotHolder(BasicSpot& spot, Control* owner, const std::string& path, const std::string& manager_id);
    // Missing properties are created from the spot's rectangle as it is; with
    // position_only, "dimensions" is neither read nor bound.
    PropertySpotHolder(BasicSpot& spot, Control* owner, const std::string& path, bool position_only,
                       const std::string& manager_id);
    ~PropertySpotHolder() override;

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    // Writes the property's text, so every updater bound to it runs.
    void set_position(const math::Point2<int>& position) override;
    void set_dimensions(const math::Dimensions2<int>& dimensions) override;
    math::Point2<int> screen_position() override;
    bool is_visible() override;

private:
    PropertySpotHolder(BasicSpot& spot, Control* owner, const std::string& path, bool position_only,
                       const std::string& manager_id, const math::Dimensions2<int>& default_dimensions);

    BasicSpot& spot_;
    Control* owner_;
    bool position_only_;
};

// Shows a property whose value is a skin text path as the text itself.
class SkinTextPropertyValueSelecter : public properties::TextPropertyValueSelecter {
public:
    using Callback = std::function<void(const std::wstring& text)>;

    static std::shared_ptr<SkinTextPropertyValueSelecter> create(Callback callback);
    explicit SkinTextPropertyValueSelecter(Callback callback) : callback_(std::move(callback)) {}

    // The skin's text at the path, in the system code page.
    std::string text_of(const std::string& value) override;
    // Line breaks are stored as backslash-n; unless flag is set the text is written into
    // the skin and the language file saved. The callback hears of it in any case.
    void apply_text(const std::string& value, const std::string& text, bool flag) override;

private:
    Callback callback_;
    std::string shown_;
};

}  // namespace kolta::fw

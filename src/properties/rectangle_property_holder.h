#pragma once
// Holders of an on-screen rectangle: the properties "position" ("x; y") and
// "dimensions" ("w; h") of one set. Controls, spots and game objects bind their place
// and size through them, and the design-mode rectangle editor (when one is installed)
// lists every live rectangle holder.
#include <string>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw {

class RectanglePropertyHolderBase : public FwPropertyHolder {
public:
    using FwPropertyHolder::FwPropertyHolder;

    virtual math::Point2<int> position() = 0;
    virtual math::Dimensions2<int> dimensions() = 0;
    virtual void set_position(const math::Point2<int>& position) = 0;
    virtual void set_dimensions(const math::Dimensions2<int>& dimensions) = 0;
    // Where the editor draws the rectangle.
    virtual math::Point2<int> screen_position() = 0;
    // Whether the editor offers the rectangle now.
    virtual bool is_visible() = 0;
};

// The design-mode editor's list of rectangle holders; none is installed outside design
// mode, and then holders register nowhere.
class RectangleHolderRegistry {
public:
    virtual ~RectangleHolderRegistry() = default;
    virtual void add(RectanglePropertyHolderBase* holder) = 0;
    virtual void remove(RectanglePropertyHolderBase* holder) = 0;
};
RectangleHolderRegistry* rectangle_holder_registry();
void set_rectangle_holder_registry(RectangleHolderRegistry* registry);

class RectanglePropertyHolder : public RectanglePropertyHolderBase {
public:
    // Defaults 0; 0 and 50; 50.
    RectanglePropertyHolder(const std::string& path, bool common);
    RectanglePropertyHolder(const std::string& path, const std::string& manager_id);
    RectanglePropertyHolder(const std::string& path, const char* manager_id)
        : RectanglePropertyHolder(path, std::string(manager_id)) {}
    // A default width or height below 1 becomes 50.
    RectanglePropertyHolder(const std::string& path, const math::Point2<int>& position,
                            const math::Dimensions2<int>& dimensions, bool common);
    RectanglePropertyHolder(const std::string& path, const math::Point2<int>& position,
                            const math::Dimensions2<int>& dimensions, const std::string& manager_id);
    // A literal id must not pick the bool form.
    RectanglePropertyHolder(const std::string& path, const math::Point2<int>& position,
                            const math::Dimensions2<int>& dimensions, const char* manager_id)
        : RectanglePropertyHolder(path, position, dimensions, std::string(manager_id)) {}
    ~RectanglePropertyHolder() override;

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    // Sets the property's text, so every updater bound to it runs.
    void set_position(const math::Point2<int>& position) override;
    void set_dimensions(const math::Dimensions2<int>& dimensions) override;
    math::Point2<int> screen_position() override { return position(); }
    bool is_visible() override { return true; }

private:
    void declare_rectangle();

    math::Point2<int> default_position_;
    math::Dimensions2<int> default_dimensions_;
};

}  // namespace kolta::fw

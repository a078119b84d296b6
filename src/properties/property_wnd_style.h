#pragma once
// Design-mode styles of the property window's nodes: a caption, a colour and an order
// number per set path, which the window reads when it lists the sets. The registry
// exists only in design mode; outside it instance is null and callers set nothing.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace kolta::properties {

struct PropertyWndStyle {
    PropertyWndStyle() = default;
    PropertyWndStyle(std::string caption, int32_t color, bool flag1, bool flag2, bool flag3, bool flag4,
                     int32_t number, bool flag5)
        : caption(std::move(caption)),
          color(color),
          flag1(flag1),
          flag2(flag2),
          flag3(flag3),
          flag4(flag4),
          number(number),
          flag5(flag5) {}
    bool operator==(const PropertyWndStyle&) const = default;

    std::string caption;
    int32_t color = 0;
    bool flag1 = false, flag2 = false, flag3 = false, flag4 = false;
    int32_t number = 0;
    bool flag5 = false;
};

class PropertyWndStyleHolder {
public:
    virtual ~PropertyWndStyleHolder() = default;

    // A new empty process-wide registry in place of the previous one.
    static PropertyWndStyleHolder& create();
    static void destroy();
    static PropertyWndStyleHolder* instance();

    // Stores a copy, replacing an earlier style of the path.
    void set_style(const std::string& path, const PropertyWndStyle& style) { styles_[path] = style; }
    // Null when the path has none.
    const PropertyWndStyle* style(const std::string& path) const;
    size_t size() const { return styles_.size(); }

private:
    std::map<std::string, PropertyWndStyle> styles_;
};

// Through the process-wide registry; null without one.
const PropertyWndStyle* find_wnd_style(const std::string& path);

}  // namespace kolta::properties

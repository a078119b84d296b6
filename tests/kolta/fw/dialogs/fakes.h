#pragma once
// Stand-ins for what the dialog engine reaches outside itself: a property database of
// dialogs written by the test, resources that hand out solid images by name and record
// releases, a recording action dispatcher and a spot whose hooks write a journal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "fw_game/named_properties.h"
#include "kolta/factory.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"

namespace dialogs_test {

inline constexpr const char* kDialogs = "dialogs_property_manager_id";

// The common and language databases and one of dialogs, from the XML the test gives
// (children of <root>).
class Databases {
public:
    explicit Databases(const std::string& dialogs_xml, const std::string& name = "dialogs")
        : scratch_(name), databases_(scratch_) {
        const std::string file = scratch_.write("dialogs.xml", "<root>" + dialogs_xml + "</root>");
        databases_.selecter().register_property_manager(kDialogs, file);
    }
    ~Databases() { databases_.selecter().unregister_property_manager(kDialogs); }

    kolta::properties::PropertyManager* dialogs() { return databases_.selecter().manager(kDialogs); }
    // Sets a property of the node at path (which must exist), running its updaters.
    void set(const std::string& path, const std::string& name, const std::string& value) {
        auto* node = dialogs()->properties(path);
        ASSERT_NE(node, nullptr) << path;
        auto* property = node->property(name);
        ASSERT_NE(property, nullptr) << path << " " << name;
        property->set_value(value);
    }

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
};

// A solid image of the size, every pixel argb.
inline std::shared_ptr<Fw::MemoryImage> solid_image(int width, int height, uint32_t argb = 0xFFFF0000u) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->OnBitsChanged();
    return image;
}

// Images by name from a table; saved as a version and nothing else.
class Resources : public kolta::fw_game::gui::DialogResources {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    std::shared_ptr<Fw::Image> image(const std::string& name, bool common) override {
        requests.push_back(name + (common ? " common" : ""));
        const auto found = images.find(name);
        return found == images.end() ? nullptr : found->second;
    }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, bool) override { return nullptr; }
    std::shared_ptr<Fw::Font> font(const std::string& name, bool common) override {
        requests.push_back("font " + name + (common ? " common" : ""));
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }
    void release_resource(const std::string& name, bool common) override { released.push_back(name); }

    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
    std::vector<std::string> requests;
    std::vector<std::string> released;
};

class Dispatcher : public kolta::fw_game::gui::DialogPageActionDispatcher {
public:
    void save(kolta::io::OStream& s) const override { s << uint32_t{0}; }
    void load(kolta::io::IStream& s) override {
        uint32_t version = 0;
        s >> version;
    }
    void dispatch(const kolta::fw_game::gui::DialogActions& actions) override {
        dispatched.push_back(dispatching ? "dispatching" : "idle");
        for (const auto& action : actions) dispatched.push_back(action->name);
        if (on_dispatch) on_dispatch();
    }
    std::vector<std::string> dispatched;
    std::function<void()> on_dispatch;
};

// A spot of kind "probe" that writes its hooks into a journal: "die", "select x y",
// "context x y", "action <name>". It reads "die_on_page" (default 1) and is inside the
// rectangle "position" .. + "dimensions" (default 0; 0 and 10; 10).
class ProbeSpot : public kolta::fw_game::gui::DialogPageSpot {
public:
    ProbeSpot(const std::string& path, const std::string& manager_id, std::vector<std::string>& journal)
        : journal_(journal) {
        kolta::fw::FwPropertyHolder holder(path, manager_id);
        die_on_page_ = uint32_t(holder.int_value("die_on_page", 1));
        at_ = holder.point_value("position", {0, 0});
        size_ = holder.dimensions_value("dimensions", {10, 10});
        take_presses_ = holder.bool_value("take_presses", false);
    }
    void on_draw(Fw::Graphics*) override { journal_.push_back("draw"); }
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point& p) override {
        return p.x >= at_.x && p.y >= at_.y && p.x < at_.x + size_.width && p.y < at_.y + size_.height;
    }
    bool on_select_press(const Point& p) override {
        journal_.push_back("select " + std::to_string(p.x) + " " + std::to_string(p.y));
        return take_presses_;
    }
    bool on_context_press(const Point& p) override {
        journal_.push_back("context " + std::to_string(p.x) + " " + std::to_string(p.y));
        return take_presses_;
    }
    void on_die() override { journal_.push_back("die"); }
    void on_page_action(const kolta::fw_game::NamedProperties& action) override {
        journal_.push_back("action " + action.name);
    }

private:
    std::vector<std::string>& journal_;
    uint32_t die_on_page_ = 1;
    Point at_;
    kolta::math::Dimensions2<int> size_;
    bool take_presses_ = false;
};

class ProbeFactory : public kolta::fw_game::gui::DialogSpotFactory {
public:
    std::shared_ptr<kolta::fw_game::gui::DialogPageSpot> create(const std::string& kind, const std::string& path,
                                                                std::string manager_id,
                                                                kolta::fw_game::gui::DialogControl*,
                                                                kolta::fw_game::gui::DialogResources*, bool) override {
        if (kind != "probe") return nullptr;
        auto spot = std::make_shared<ProbeSpot>(path, manager_id, journal);
        made[path] = spot;
        return spot;
    }
    std::string kinds() override { return "probe"; }
    std::string action_names(const std::string&) override { return "wave"; }
    void read_action_params(kolta::fw_game::NamedProperties& action, kolta::properties::PropertyHolder& holder) override {
        action.parameters["how"] = holder.value("how", "gently");
    }

    std::vector<std::string> journal;
    std::map<std::string, std::shared_ptr<ProbeSpot>> made;
};

// The saved class names of the fakes, registered once.
inline void register_fakes() {
    static kolta::Factory<Resources, 2> resources("class dialogs_test::Resources");
    static kolta::Factory<Dispatcher, 2> dispatcher("class dialogs_test::Dispatcher");
}

// Reads a page's actions list as records named by each entry.
inline kolta::fw_game::gui::ReadActionsFunction names_as_actions() {
    return [](const std::string& value, const std::string&, const std::string&,
              kolta::fw_game::gui::DialogActions& out) {
        out.clear();
        for (const std::string& name : kolta::split_semicolon_list(value))
            if (!name.empty()) out.push_back(std::make_shared<kolta::fw_game::NamedProperties>(name));
    };
}

}  // namespace dialogs_test

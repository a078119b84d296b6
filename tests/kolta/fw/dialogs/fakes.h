#pragma once
// Stand-ins for what the dialog engines reach outside themselves: a property database of
// dialogs written by the test, resources that hand out solid images by name and record
// releases, a recording action dispatcher and a spot whose hooks write a journal; for the
// control-based engine, a small game of its own (control, page, manager, an event
// dispatcher onto an action bus that writes a journal, and a reader that marks every
// event it reads for).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "fw_game/named_properties.h"
#include "kolta/factory.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/fw/dialogs/base_dialog_control.h"
#include "kolta/fw/dialogs/dialog_actions.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_object_controllers.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/controls/control_impl.h"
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

namespace control_dialogs_test {

namespace dialogs = kolta::fw::dialogs;

// Solid images by name (any group); every request is written as "group|name".
class Resources : public dialogs::BaseDialogResources {
public:
    std::shared_ptr<Fw::Image> image(const std::string& group, const std::string& name) override {
        requests.push_back(group + "|" + name);
        const auto found = images.find(name);
        return found == images.end() ? nullptr : found->second;
    }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string&, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Fw::Font> font(const std::string&, const std::string&) override { return nullptr; }

    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::vector<std::string> requests;
};

// The game's reader as the tests use it: when marking, one record "mark" for every event
// read, whose "at" is the event's path below the dialog (its "/actions" left off), before
// the records of any reader after it; ids "game_action..." give records of their kind,
// and on pages and objects it reads "change_page" as the engine's reader does on the
// control.
struct Marks {
    bool on = true;
    std::string dialog_path;
};

inline dialogs::ActionsReader marking_reader(std::shared_ptr<Marks> marks) {
    return [marks](const std::string& text, const std::string& path, const std::string& manager_id,
                   dialogs::ActionRecords& out) {
        std::string at = path.substr(0, path.size() - std::string("/actions").size());
        if (at.rfind(marks->dialog_path + "/", 0) == 0) at = at.substr(marks->dialog_path.size() + 1);
        if (marks->on) {
            auto mark = std::make_shared<kolta::fw_game::NamedProperties>("mark");
            mark->parameters["at"] = at;
            out.push_back(mark);
        }
        for (const std::string& id : kolta::split_semicolon_list(text))
            if (dialogs::kind_of(id) == "game_action")
                out.push_back(std::make_shared<kolta::fw_game::NamedProperties>("game_action"));
        if (at.rfind("pages/", 0) == 0) dialogs::read_change_page_actions(text, path, manager_id, out);
    };
}

// Hands every action to the bus; "mark" records go to the journal as their "at", the
// others as "<type> <record name>".
class BusDispatcher : public dialogs::BaseDialogEventDispatcher {
public:
    explicit BusDispatcher(kolta::fw_game::logic::ActionDispatcher& bus) : bus_(bus) {}
    void dispatch(const dialogs::ActionPtr& action) override {
        const kolta::fw_game::NamedProperties* record = properties_of(*action);
        if (record && record->name == "mark") journal.push_back(record->parameters.at("at"));
        else journal.push_back(action->type.str() + " " + (record ? record->name : std::string("?")));
        bus_.dispatch(*action);
    }
    static const kolta::fw_game::NamedProperties* properties_of(const kolta::fw_game::logic::BaseAction& action) {
        if (action.type == dialogs::dialogs_control_action_type())
            return &static_cast<const dialogs::DialogControlAction&>(action).properties;
        if (action.type == dialogs::dialogs_page_action_type())
            return &static_cast<const dialogs::DialogPageAction&>(action).properties;
        if (action.type == dialogs::dialogs_object_action_type())
            return &static_cast<const dialogs::DialogObjectAction&>(action).properties;
        if (action.type == dialogs::dialogs_controller_action_type())
            return &static_cast<const dialogs::DialogControllerAction&>(action).properties;
        return nullptr;
    }
    std::vector<std::string> journal;

private:
    kolta::fw_game::logic::ActionDispatcher& bus_;
};

class Page : public dialogs::BaseDialogPage {
public:
    using BaseDialogPage::BaseDialogPage;
    std::vector<std::string> event_kinds() const override { return {"on_page_extra"}; }
};

class Control : public dialogs::BaseDialogControl {
public:
    Control(const std::string& path, const std::string& manager_id, dialogs::ActionsReader reader,
            std::shared_ptr<dialogs::BaseDialogEventDispatcher> dispatcher,
            std::shared_ptr<dialogs::BaseDialogObjectsFactory> objects_factory,
            std::shared_ptr<dialogs::BaseDialogResources> resources, bool design_mode,
            std::shared_ptr<dialogs::BaseDialogObjectControllerFactory> controller_factory)
        : BaseDialogControl(path, manager_id, std::move(reader), std::move(dispatcher), std::move(objects_factory),
                            std::move(resources), design_mode, std::move(controller_factory)) {
        init_events();
    }
    ~Control() override { ++destroyed; }
    std::vector<std::string> event_kinds() const override { return {"on_game_event"}; }
    std::shared_ptr<dialogs::BaseDialogPage> create_page(const std::string& name, const std::string& pages_path,
                                                         const dialogs::ActionsReader& reader,
                                                         const std::shared_ptr<dialogs::BaseDialogEventDispatcher>& d,
                                                         const std::string& manager_id) override {
        ++pages_made;
        return std::make_shared<Page>(*this, name, pages_path, manager_id, reader, d);
    }
    int pages_made = 0;
    static inline int destroyed = 0;
};

class Manager : public dialogs::BaseDialogsManager {
public:
    Manager(kolta::fw_game::logic::ActionDispatcher& bus, Settings settings, bool& created)
        : BaseDialogsManager(bus, std::move(settings)), created_(created) {}
    std::shared_ptr<dialogs::BaseDialogControl> create_control(
        const std::string& path, const std::string& manager_id, const dialogs::ActionsReader& reader,
        const std::shared_ptr<dialogs::BaseDialogEventDispatcher>& dispatcher,
        const std::shared_ptr<dialogs::BaseDialogObjectsFactory>& objects_factory,
        const std::shared_ptr<dialogs::BaseDialogResources>& resources, bool design_mode) override {
        created_ = true;
        return std::make_shared<Control>(path, manager_id, reader, dispatcher, objects_factory, resources,
                                         design_mode,
                                         std::make_shared<dialogs::BaseDialogObjectControllerFactory>());
    }

private:
    bool& created_;
};

// A dialog at "root/dlg" of the XML (children of <root>), its game around it: the bus,
// the manager subscribed on it, the dispatcher's journal and a parent to attach it to.
class Game {
public:
    static constexpr const char* kPath = "root/dlg";

    explicit Game(const std::string& xml, bool design_mode = false, bool marks = true)
        : databases_(xml, "control_dialogs"),
          marks_(std::make_shared<Marks>(Marks{marks, kPath})),
          dispatcher_(std::make_shared<BusDispatcher>(bus_)),
          resources_(std::make_shared<Resources>()),
          manager_(bus_, dialogs::BaseDialogsManager::Settings{}, created_) {
        control_ = std::make_shared<Control>(kPath, dialogs_test::kDialogs, marking_reader(marks_), dispatcher_,
                                             nullptr, resources_, design_mode,
                                             std::make_shared<dialogs::BaseDialogObjectControllerFactory>());
    }
    ~Game() {
        control_.reset();
        parent_.reset();
    }

    Control& control() { return *control_; }
    std::shared_ptr<Control>& control_ptr() { return control_; }
    // The dialog becomes the child of a parent as large as a screen: its "on_attached" fires.
    void attach() {
        parent_->set_dimensions({1024, 768});
        parent_->add_child(*control_);
    }
    dialogs_test::Databases& databases() { return databases_; }
    kolta::fw_game::logic::ActionDispatcher& bus() { return bus_; }
    std::vector<std::string>& journal() { return dispatcher_->journal; }
    Marks& marks() { return *marks_; }
    Resources& resources() { return *resources_; }
    const std::shared_ptr<BusDispatcher>& dispatcher() { return dispatcher_; }
    // The object of that id (the first of several).
    std::shared_ptr<dialogs::BaseDialogObject> object(const std::string& name) {
        for (const auto& object : control_->objects())
            if (object->name() == name) return object;
        return nullptr;
    }
    // The names of the current page's children, in the order the page holds them.
    std::vector<std::string> children() {
        std::vector<std::string> names;
        const auto& page = control_->current_page();
        if (!page) return names;
        for (Fw::Widget* widget : page->get_widget()->GetWidgets())
            if (auto* object = dynamic_cast<dialogs::BaseDialogObject*>(kolta::fw::Control::from_widget(widget)))
                names.push_back(object->name());
        return names;
    }

private:
    dialogs_test::Databases databases_;
    kolta::fw_game::logic::ActionDispatcher bus_;
    std::shared_ptr<Marks> marks_;
    std::shared_ptr<BusDispatcher> dispatcher_;
    std::shared_ptr<Resources> resources_;
    bool created_ = false;
    Manager manager_;
    std::unique_ptr<kolta::fw::Control> parent_ = std::make_unique<kolta::fw::Control>();
    std::shared_ptr<Control> control_;
};

}  // namespace control_dialogs_test

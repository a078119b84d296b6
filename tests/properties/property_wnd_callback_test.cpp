#include "properties/property_wnd_callback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_view.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"

namespace {

using namespace kolta::fw;
using kolta::properties::Properties;
using kolta::properties::PropertyHolder;
using kolta::properties::PropertyViewHolder;

// A window that records what the game tells it.
class RecordingWindow : public PropertyWndInterface {
public:
    void show() override { ++shows; }
    void hide() override {}
    void show_context_menu(const PropertySets& sets, int, int) override { last_sets = sets; }
    const PropertySets* selected_properties() override { return &selection; }
    void select(const PropertySets& sets) override { last_sets = sets; }
    void add_to_selection(const PropertySets& sets) override { last_sets = sets; }
    void clear_selection() override {}
    void refresh(const std::string& path) override { refreshed.push_back(path); }
    void set_callback(kolta::prop_wnd::PropertyWndCallback* given) override { callback = given; }
    void on_properties_added(Properties* set) override { added.push_back(set->path()); }
    void on_holder_added(kolta::properties::PropertyHolder*) override { ++holders_added; }

    int shows = 0;
    int holders_added = 0;
    PropertySets selection;
    PropertySets last_sets;
    std::vector<std::string> refreshed;
    std::vector<std::string> added;
    kolta::prop_wnd::PropertyWndCallback* callback = nullptr;
};

class WndCallback : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::string("wndcb_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ + "/common.xml")
            << "<root><a v=\"1\" u=\"5\"><x w=\"2\"/></a><ab q=\"3\"/><b v=\"9\"/></root>";
        std::ofstream(folder_ + "/lang.xml") << "<root><a t=\"text\"/></root>";
        PropertyManagerSelecter::set_instance(&selecter_);
        selecter_.register_property_manager(common_property_manager_id, folder_ + "/common.xml");
        selecter_.register_property_manager(lang_property_manager_id, folder_ + "/lang.xml");
    }
    void TearDown() override {
        destroy_property_wnd();
        PropertyViewHolder::destroy();
        selecter_.unregister_property_manager(lang_property_manager_id);
        selecter_.unregister_property_manager(common_property_manager_id);
        PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::remove_all(folder_);
    }
    kolta::properties::PropertyManager* common() { return common_property_manager(); }
    kolta::properties::PropertyManager* lang() { return lang_property_manager(); }
    std::vector<std::string> known_paths(const PropertyWndCallback& callback) {
        std::vector<std::string> paths;
        for (size_t i = 0; i < callback.properties_count(); ++i) paths.push_back(callback.properties_at(i)->path());
        return paths;
    }

    std::string folder_;
    PropertyManagerSelecter selecter_;
};

TEST_F(WndCallback, ReadsRecordTheirViewsInDesignModeOnly) {
    PropertyWndCallback callback;
    {
        PropertyHolder holder(common(), "root/a");
        holder.int_value("u", 0);
        EXPECT_EQ(kolta::properties::property_view("root/a", "u"), nullptr);
    }
    PropertyViewHolder::create();
    PropertyHolder holder(common(), "root/a");
    EXPECT_EQ(holder.int_value("u", 0), 5);
    ASSERT_NE(callback.property_view("root/a", "u"), nullptr);
    EXPECT_EQ(callback.property_view("root/a", "u")->type(), "integer");
    holder.value("u", "0");
    EXPECT_EQ(callback.property_view("root/a", "u")->type(), "string");
    holder.float_value("v", 0.f);
    EXPECT_EQ(kolta::properties::property_view("root/a", "v")->type(), "float");
    FwPropertyHolder framework("root/a", true);
    framework.point_value("p", {1, 2});
    EXPECT_EQ(kolta::properties::property_view("root/a", "p")->type(), "position");
    EXPECT_EQ(callback.property_view("root/a", "none"), nullptr);

    PropertyViewHolder::destroy();
    EXPECT_EQ(kolta::properties::property_view("root/a", "u"), nullptr);
    EXPECT_EQ(callback.properties_style("root/a"), nullptr);
    EXPECT_EQ(kolta::properties::find_wnd_style("root/a"), nullptr);
    EXPECT_EQ(callback.value_selecter("root/a", "u"), nullptr);
    EXPECT_EQ(callback.property_style("root/a", "u"), nullptr);
}

TEST_F(WndCallback, RebuildListsEverySetAndFollowsNewOnes) {
    PropertyWndCallback callback;
    callback.rebuild();
    const size_t expected = common()->all_properties().size() + lang()->all_properties().size();
    EXPECT_EQ(callback.properties_count(), expected);
    EXPECT_THROW(callback.properties_at(expected), std::out_of_range);
    PropertyHolder made(common(), "root/new");
    EXPECT_EQ(callback.properties_count(), expected + 1);
    EXPECT_EQ(callback.properties_at(expected)->path(), "root/new");
}

TEST_F(WndCallback, HolderCountsFollowHolders) {
    PropertyWndCallback callback;
    callback.rebuild();
    Properties* set = common()->properties("root/b");
    EXPECT_FALSE(callback.has_holders(set));
    {
        PropertyHolder first(common(), "root/b");
        PropertyHolder second(common(), "root/b");
        EXPECT_TRUE(callback.has_holders(set));
    }
    EXPECT_FALSE(callback.has_holders(set));
}

TEST_F(WndCallback, CopiesANodeWithWhatLiesBelowIt) {
    PropertyWndCallback callback;
    callback.rebuild();
    callback.copy_properties("root/a", "root/b");
    ASSERT_NE(common()->properties("root/b"), nullptr);
    EXPECT_EQ(common()->properties("root/b")->property("v")->value(), "1");  // overwritten
    EXPECT_EQ(common()->properties("root/b")->property("u")->value(), "5");  // created
    ASSERT_NE(common()->properties("root/b/x"), nullptr);
    EXPECT_EQ(common()->properties("root/b/x")->property("w")->value(), "2");
    EXPECT_EQ(common()->properties("root/bb"), nullptr);
    // The language set goes to the language database.
    ASSERT_NE(lang()->properties("root/b"), nullptr);
    EXPECT_EQ(lang()->properties("root/b")->property("t")->value(), "text");
    // The source stays.
    EXPECT_EQ(common()->properties("root/a")->property("v")->value(), "1");
}

TEST_F(WndCallback, RemovesExactlyTheNode) {
    PropertyWndCallback callback;
    callback.rebuild();
    callback.remove_properties("root/a");
    EXPECT_EQ(common()->properties("root/a"), nullptr);
    EXPECT_EQ(lang()->properties("root/a"), nullptr);
    EXPECT_NE(common()->properties("root/a/x"), nullptr);
    for (const std::string& path : known_paths(callback)) EXPECT_NE(path, "root/a");
}

// Sets that leave their database, or whose database goes, are no longer offered.
TEST_F(WndCallback, SetsThatGoAreNeverHandedOut) {
    PropertyWnd& link = property_wnd();
    PropertyWndCallback& callback = link.callback();
    callback.rebuild();
    const size_t before = callback.properties_count();
    common()->remove_properties("root/ab");
    EXPECT_EQ(callback.properties_count(), before - 1);
    for (const std::string& path : known_paths(callback)) EXPECT_NE(path, "root/ab");
    const size_t lang_sets = lang()->all_properties().size();
    selecter_.unregister_property_manager(lang_property_manager_id);
    EXPECT_EQ(callback.properties_count(), before - 1 - lang_sets);
    for (size_t i = 0; i < callback.properties_count(); ++i)
        EXPECT_EQ(callback.properties_at(i)->manager(), common());
}

TEST_F(WndCallback, AnswersTheWindowsOtherQuestions) {
    EXPECT_FALSE(PropertyWndCallback::is_wide(1024, 768));
    EXPECT_TRUE(PropertyWndCallback::is_wide(1280, 720));
    EXPECT_FALSE(PropertyWndCallback::is_wide(800, 600));
    PropertyWndCallback callback;
    EXPECT_TRUE(callback.commands("root/a").empty());
    callback.run_command("none", "root/a");
    std::vector<std::string> ran;
    callback.set_command_callbacks([](const std::string& path, std::vector<std::string>& names) {
        names.push_back("Reload " + path);
    },
                                   [&](const std::string& command, const std::string& path) {
                                       ran.push_back(command + "@" + path);
                                   });
    EXPECT_EQ(callback.commands("root/a"), std::vector<std::string>{"Reload root/a"});
    EXPECT_EQ(callback.commands("root/b"), std::vector<std::string>{"Reload root/b"});
    callback.run_command("Reload", "root/b");
    EXPECT_EQ(ran, std::vector<std::string>{"Reload@root/b"});

    kolta::properties::PropertyValueSelecters selecters;
    selecters.set("root/a", "v", kolta::properties::StringsContainerPropertyValueSelecter::create("a ; b;c", false,
                                                                                                 false, false));
    kolta::properties::set_property_value_selecters(&selecters);
    EXPECT_NE(callback.value_selecter("root/a", "v"), nullptr);
    kolta::properties::set_property_value_selecters(nullptr);
    EXPECT_EQ(callback.value_selecter("root/a", "v"), nullptr);

    callback.rebuild();
    callback.set_value(common()->properties("root/b")->property("v"), "12");
    EXPECT_EQ(common()->properties("root/b")->property("v")->value(), "12");
}

TEST_F(WndCallback, TheLinkHandsItsCallbackToTheWindow) {
    PropertyWnd& link = property_wnd();
    link.show();
    EXPECT_FALSE(link.is_shown());
    RecordingWindow window;
    link.use_window(&window);
    EXPECT_EQ(window.callback, &link.callback());
    link.show();
    EXPECT_TRUE(link.is_shown());
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(link.callback().properties_count(),
              common()->all_properties().size() + lang()->all_properties().size());

    // A common set goes with the language set at its path, when there is one.
    link.select(common()->properties("root/a"));
    ASSERT_EQ(window.last_sets.size(), 2u);
    EXPECT_EQ(window.last_sets[1], lang()->properties("root/a"));
    link.select(common()->properties("root/b"));
    EXPECT_EQ(window.last_sets.size(), 1u);
    link.add_to_selection(lang()->properties("root/a"));
    ASSERT_EQ(window.last_sets.size(), 2u);
    EXPECT_EQ(window.last_sets[1], common()->properties("root/a"));

    PropertyHolder made(common(), "root/fresh");
    EXPECT_EQ(window.added, std::vector<std::string>{"root/fresh"});
    EXPECT_EQ(window.holders_added, 1);
    link.refresh("root/a");
    EXPECT_EQ(window.refreshed, std::vector<std::string>{"root/a"});

    // The commands that game objects register reach the window through the callback.
    const int first = link.register_commands(
        [](const std::string&, std::vector<std::string>& names) { names.push_back("one"); }, nullptr);
    const int second = link.register_commands(
        [](const std::string&, std::vector<std::string>& names) { names.push_back("two"); }, nullptr);
    EXPECT_EQ(second, first + 1);
    link.unregister_commands(first);
    EXPECT_EQ(window.callback->commands("root/a"), std::vector<std::string>{"two"});
    EXPECT_EQ(link.register_commands(nullptr, nullptr), second + 1);

    link.use_window(nullptr);
    EXPECT_EQ(window.callback, nullptr);
}

}  // namespace

#include "scripting/lua_properties.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fw_game/fakes.h"
#include "properties/property.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"

namespace {

using kolta::fw::PropertyManagerSelecter;
using kolta::math::Point2;
namespace fg = kolta::fw_game;

class ScriptProperties : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        write_file("props.xml", R"(<root><script speed_text="fast" list="{{3}{fast}}{{5}{slow}}"/></root>)");
        PropertyManagerSelecter::set_instance(&selecter_);
        manager_ = selecter_.register_property_manager("script_test", "props.xml");
        ASSERT_NE(manager_, nullptr);
    }
    void TearDown() override {
        kolta::properties::set_property_value_selecters(nullptr);
        PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    std::string stored(const std::string& name) {
        kolta::properties::Property* property = manager_->properties("root/script")->property(name);
        return property ? property->value() : "(none)";
    }
    void edit(const std::string& name, const std::string& text) {
        manager_->properties("root/script")->property(name)->set_value(text);
    }

    PropertyManagerSelecter selecter_;
    kolta::fw::FwPropertyManager* manager_ = nullptr;
};

TEST_F(ScriptProperties, GettersCreateTheirPropertyAndFollowEdits) {
    fg::LuaProperties properties("root/script", "script_test");
    EXPECT_EQ(properties.number("speed", 5), 5);
    EXPECT_EQ(stored("speed"), "5");
    EXPECT_EQ(properties.number("speed", 7), 5);
    edit("speed", "8");
    EXPECT_EQ(properties.number("speed", 5), 8);

    EXPECT_EQ(properties.position("p", {1.5f, 2.5f}), Point2<float>(2, 3));
    EXPECT_EQ(stored("p"), "2; 3");
    EXPECT_EQ(properties.dimensions("size", {3, 4}), kolta::math::Dimensions2<int>(3, 4));
    EXPECT_EQ(stored("size"), "3; 4");
    EXPECT_EQ(properties.string("speed_text", "slow"), "fast");
    EXPECT_FALSE(properties.boolean("on", false));
    edit("on", "true");
    EXPECT_TRUE(properties.boolean("on", false));

    const fg::LuaColor tint = properties.color("tint", fg::LuaColor(1, 2, 3));
    EXPECT_EQ(tint, fg::LuaColor(1, 2, 3));
    edit("tint", "10; 20; 30; 40");
    EXPECT_EQ(properties.color("tint", fg::LuaColor(1, 2, 3)), fg::LuaColor(10, 20, 30, 40));
    // One name read as two types: two entries, each parsing the same text its own way.
    EXPECT_EQ(properties.string("speed", "x"), "8");
}

TEST_F(ScriptProperties, ArraysAreLiveTables) {
    fg::LuaProperties properties("root/script", "script_test");
    const fg::LuaPropertiesArray& list = properties.array("list");
    EXPECT_EQ(list.width(), 2);
    EXPECT_EQ(list.height(), 2);
    EXPECT_EQ(list.value(2, 2), "slow");
    EXPECT_EQ(list.value(1, 3), "");
    EXPECT_EQ(list.value(0, 1), "");
    edit("list", "{{a}}");
    EXPECT_EQ(list.width(), 1);
    EXPECT_EQ(list.value(1, 1), "a");
    const fg::LuaPropertiesArray& empty = properties.array("nothing");
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
    EXPECT_EQ(empty.value(1, 1), "");
}

TEST_F(ScriptProperties, SelectersOnlyInDesignMode) {
    fg::LuaProperties properties("root/script", "script_test");
    properties.set_selecter("mode", "a; b");
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    EXPECT_EQ(selecters.find("root/script", "mode"), nullptr);
    properties.set_selecter_multi_value("mode", " a ;b ", false, true);
    auto choice = std::dynamic_pointer_cast<kolta::properties::StringsContainerPropertyValueSelecter>(
        selecters.find("root/script", "mode"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->choices(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(choice->multi_value());
    EXPECT_TRUE(choice->third_flag());
    properties.array("list");
    EXPECT_NE(std::dynamic_pointer_cast<kolta::properties::ArrayPropertyValueSelecter>(
                  selecters.find("root/script", "list")),
              nullptr);
}

TEST(ScriptNamedProperties, MissingKeysAnswerDefaults) {
    kolta::fw_game::NamedProperties record("event");
    record.parameters["speed"] = "2.5";
    record.parameters["on"] = "true";
    record.parameters["off"] = "True";
    const fg::LuaNamedProperties named(record);
    EXPECT_EQ(named.name(), "event");
    EXPECT_EQ(named.string("speed"), "2.5");
    EXPECT_EQ(named.number("speed"), 2.5f);
    EXPECT_TRUE(named.boolean("on"));
    EXPECT_FALSE(named.boolean("off"));
    EXPECT_EQ(named.number("missing"), 0);
    EXPECT_FALSE(named.boolean("missing"));
    EXPECT_EQ(named.string("missing"), "");
}

}  // namespace

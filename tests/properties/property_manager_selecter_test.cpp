#include "properties/property_manager_selecter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_lock.h"
#include "properties/fw_property_holder.h"

namespace {

using namespace kolta::fw;

std::string read_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct TestColor {
    int mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 255;
};

class Selecter : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::string("sel_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(file("common.xml")) << "<root><app title=\"T\"/><shared c=\"1\"/></root>";
        std::ofstream(file("lang.xml")) << "<root><shared k=\"lang-value\" other=\"o\"/></root>";
        PropertyManagerSelecter::set_instance(&selecter_);
    }
    void TearDown() override {
        PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::remove_all(folder_);
    }
    std::string file(const char* name) const { return folder_ + "/" + name; }

    std::string folder_;
    PropertyManagerSelecter selecter_;
};

TEST_F(Selecter, RegistersAndUnregisters) {
    FwPropertyManager* common = selecter_.register_property_manager(common_property_manager_id, file("common.xml"));
    EXPECT_EQ(common_property_manager(), common);
    EXPECT_EQ(property_manager(true), common);
    EXPECT_EQ(lang_property_manager(), nullptr);
    EXPECT_EQ(property_manager(common_property_manager_id), common);
    EXPECT_EQ(property_manager(lang_property_manager_id), nullptr) << "an id as text is not the common flag";
    EXPECT_EQ(property_manager("unknown"), nullptr);
    common->properties("root/app")->property("title")->set_value("Changed");
    selecter_.unregister_property_manager(common_property_manager_id);
    EXPECT_EQ(common_property_manager(), nullptr);
    EXPECT_NE(read_file(file("common.xml")).find("title=\"Changed\""), std::string::npos);
    selecter_.unregister_property_manager("unknown");
}

TEST_F(Selecter, CachedHolders) {
    selecter_.register_property_manager("a", file("common.xml"));
    selecter_.register_property_manager("b", file("lang.xml"));
    const auto& first = selecter_.holder("root/app", "a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), selecter_.holder("root/app", "a").get());
    EXPECT_NE(first.get(), selecter_.holder("root/app", "b").get());
    EXPECT_FALSE(selecter_.holder("root/app", "none"));
    EXPECT_EQ(selecter_.managers().size(), 2u);
    EXPECT_THROW(FwPropertyHolder("root/app", std::string("none")), std::logic_error);
}

TEST_F(Selecter, ReadOnlyWritesNothing) {
    selecter_.set_read_only();
    FwPropertyManager* manager = selecter_.register_property_manager("a", file("common.xml"));
    EXPECT_TRUE(manager->is_read_only());
    EXPECT_FALSE(manager->holds_lock());
    const std::string before = read_file(file("common.xml"));
    manager->properties("root/app")->property("title")->set_value("Changed");
    selecter_.unregister_property_manager("a");
    EXPECT_EQ(read_file(file("common.xml")), before);
}

TEST_F(Selecter, ReRegisteringAnIdLeavesOneWriter) {
    FwPropertyManager* first = selecter_.register_property_manager("a", file("common.xml"));
    first->properties("root/app")->property("title")->set_value("One");
    FwPropertyManager* second = selecter_.register_property_manager("a", file("common.xml"));
    EXPECT_EQ(selecter_.managers().size(), 1u);
    EXPECT_EQ(second->properties("root/app")->property("title")->value(), "One");
    EXPECT_TRUE(second->holds_lock());
    EXPECT_TRUE(platform::is_write_locked(file("common.xml")));
}

TEST_F(Selecter, StandardHoldersMovePropertiesBetweenManagers) {
    selecter_.register_property_manager(common_property_manager_id, file("common.xml"));
    selecter_.register_property_manager(lang_property_manager_id, file("lang.xml"));
    {
        FwPropertyHolder holder("root/shared", true);
        EXPECT_EQ(holder.value("k", "d"), "lang-value");
        EXPECT_EQ(lang_property_manager()->properties("root/shared")->own_property("k"), nullptr);
        FwPropertyHolder lang_holder("root/shared", false);
        EXPECT_EQ(lang_holder.value("other", "d"), "o");
        EXPECT_EQ(lang_holder.value("k", "d"), "lang-value");
        // Read through the language holder, it moves back.
        EXPECT_EQ(lang_property_manager()->properties("root/shared")->own_property("k")->value(), "lang-value");
    }
}

TEST_F(Selecter, ASetAPropertyMovesIntoIsANodeOfItsLayout) {
    std::ofstream(file("lang.xml")) << "<root><only_lang k=\"v\"/></root>";
    selecter_.register_property_manager(common_property_manager_id, file("common.xml"));
    selecter_.register_property_manager(lang_property_manager_id, file("lang.xml"));
    FwPropertyHolder moved("root/only_lang", true);
    FwPropertyHolder nowhere("root/nowhere", true);
    ASSERT_TRUE(common_property_manager()->properties("root/only_lang"));
    EXPECT_TRUE(common_property_manager()->properties("root/only_lang")->made_by_holder());
    EXPECT_EQ(moved.value("k", "d"), "v");
    EXPECT_FALSE(common_property_manager()->properties("root/only_lang")->made_by_holder())
        << "the set now holds a property of the layout";
    EXPECT_EQ(nowhere.value("k", "d"), "d");
    EXPECT_TRUE(common_property_manager()->properties("root/nowhere")->made_by_holder())
        << "a fall-back alone makes no node";
}

TEST_F(Selecter, FrameworkValueTypes) {
    selecter_.register_property_manager("a", file("common.xml"));
    FwPropertyHolder holder("root/w", std::string("a"));
    EXPECT_EQ(holder.point_value("pos", {10, 20}), kolta::math::Point2<int>(10, 20));
    EXPECT_EQ(holder.properties()->own_property("pos")->value(), "10; 20");
    holder.properties()->own_property("pos")->set_value("12");
    EXPECT_EQ(holder.point_value("pos", {1, 1}), kolta::math::Point2<int>(0, 0));
    holder.properties()->own_property("pos")->set_value("3; 4; 5");
    EXPECT_EQ(holder.point_value("pos", {1, 1}), kolta::math::Point2<int>(3, 4));
    const TestColor colour = holder.color_value("colour", TestColor{255, 128, 0, 255});
    EXPECT_EQ(colour.mGreen, 128);
    EXPECT_EQ(holder.properties()->own_property("colour")->value(), "255; 128; 0; 255");
    holder.properties()->own_property("colour")->set_value("1; 2; 3");
    EXPECT_EQ(holder.color_value("colour", TestColor{}).mAlpha, 255);
    EXPECT_EQ(holder.dimensions_value("size", {5, 6}), kolta::math::Dimensions2<int>(5, 6));
    EXPECT_EQ(holder.vector_value("v", {7, 8}).y, 8);
}

TEST_F(Selecter, SubHolderOnLinkedSet) {
    selecter_.register_property_manager("a", file("common.xml"));
    FwPropertyHolder button("root/button", std::string("a"));
    auto style = button.sub_holder("button_style", "root/styles/plain");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->path(), "root/styles/plain");
    EXPECT_EQ(style->manager_id(), "a");
    EXPECT_EQ(style->value("font", "f"), "f");
}

TEST_F(Selecter, LiteralIdIsAnId) {
    selecter_.register_property_manager("a", file("common.xml"));
    FwPropertyHolder holder("root/app", "a");
    EXPECT_EQ(holder.manager_id(), "a");
    EXPECT_EQ(holder.value("title", "x"), "T");
}

TEST_F(Selecter, BaseHolderByPath) {
    selecter_.register_property_manager("a", file("common.xml"));
    FwPropertyHolder base("root/common/flying_text/default", std::string("a"));
    base.value("speed", "4");
    FwPropertyHolder node("root/common/flying_text/one", std::string("a"));
    node.set_base_holder("root/common/flying_text/default", "a");
    EXPECT_EQ(node.value("speed", "1"), "4");
}

}  // namespace

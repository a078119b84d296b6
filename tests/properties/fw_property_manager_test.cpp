#include "properties/fw_property_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fakes.h"
#include "properties/property_holder.h"

namespace {

using kolta::fw::FwPropertyManager;
using kolta::properties::Property;

std::string read_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

class PropertyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::string("pf_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder_);
    }
    std::string file(const char* name) const { return folder_ + "/" + name; }

    std::string folder_;
};

const char* const shop_file =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n\n"
    "<root>\n"
    "  <shop title=\"Shop\">\n"
    "    <item. name=\"rake\" price=\"10\" />\n"
    "    <item. name=\"hoe\" price=\"25\">\n"
    "      <icon x=\"4\" />\n"
    "    </item.>\n"
    "  </shop>\n"
    "</root>\n";

TEST_F(PropertyFiles, ReadsPathsAndIndexes) {
    write_file(file("shop.xml"), shop_file);
    FwPropertyManager manager;
    manager.load(file("shop.xml"));
    std::vector<std::string> paths;
    for (const auto& [path, set] : manager.all_properties()) paths.push_back(path);
    EXPECT_EQ(paths, (std::vector<std::string>{"root/shop", "root/shop/item.00001", "root/shop/item.00002",
                                               "root/shop/item.00002/icon"}));
    EXPECT_EQ(manager.properties("root/shop/item.00002")->property("price")->value(), "25");
    EXPECT_FALSE(manager.is_modified());
}

TEST_F(PropertyFiles, RoundTripIsByteExact) {
    write_file(file("shop.xml"), shop_file);
    {
        FwPropertyManager manager;
        manager.load(file("shop.xml"));
        manager.set_modified();
        manager.save();
    }
    EXPECT_EQ(read_file(file("shop.xml")), shop_file);
    EXPECT_EQ(read_file(file("shop.xml.bak")), shop_file);
    EXPECT_FALSE(std::filesystem::exists(file("shop.xml.tmp")));
}

TEST_F(PropertyFiles, CountersPerParentAndFirstElementWins) {
    write_file(file("c.xml"),
               "<r><a><i. v=\"1\"/><i. v=\"2\"/><i. v=\"3\"/></a><b><i. v=\"x\"/></b>"
               "<button v=\"first\"><k z=\"1\"/></button><button v=\"second\"><m y=\"2\"/></button>"
               "<only><child q=\"1\"/></only></r>");
    FwPropertyManager manager;
    manager.load(file("c.xml"));
    EXPECT_EQ(manager.properties("r/a/i.00003")->property("v")->value(), "3");
    EXPECT_EQ(manager.properties("r/b/i.00001")->property("v")->value(), "x");
    EXPECT_EQ(manager.properties("r/button")->property("v")->value(), "first");
    EXPECT_EQ(manager.properties("r/button")->property_order().size(), 1u);
    EXPECT_TRUE(manager.properties("r/button/m"));
    EXPECT_FALSE(manager.properties("r/only"));
    EXPECT_EQ(kolta::fw::property_file_text(manager).find("<only>") != std::string::npos, true);
}

TEST_F(PropertyFiles, SaveFilterAndOrder) {
    FwPropertyManager manager;
    manager.load(file("filter.xml"));
    auto base = std::make_shared<kolta::properties::PropertyHolder>(&manager, "root/base");
    base->value("speed", "1");
    kolta::properties::PropertyHolder node(&manager, "root/node");
    node.set_base_holder(base);
    node.value("speed", "9");
    node.value("def", "same");
    node.value("gone", "t");
    node.properties()->own_property("gone")->set_transient(true);
    manager.create_properties("root/hidden")->add_property(std::make_shared<Property>("x", "1"));
    manager.properties("root/hidden")->set_transient();
    manager.create_properties("root/empty");
    manager.create_properties("root/list/item.00001")->add_property(std::make_shared<Property>("n", "1"));
    manager.create_properties("root/list/item.00003")->add_property(std::make_shared<Property>("n", "3"));
    manager.create_properties("root//bad")->add_property(std::make_shared<Property>("n", "1"));
    manager.create_properties("/lead")->add_property(std::make_shared<Property>("n", "1"));
    manager.create_properties("root/zero/item.00000")->add_property(std::make_shared<Property>("n", "0"));
    manager.create_properties("root/bad name.00001")->add_property(std::make_shared<Property>("n", "1"));
    manager.create_properties("root/esc")->add_property(
        std::make_shared<Property>("v", "a\"b&c<d>e\tf\ng"));
    manager.save();
    const std::string saved = read_file(file("filter.xml"));
    EXPECT_EQ(saved,
              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n\n"
              "<root>\n"
              "  <base speed=\"1\" />\n"
              "  <esc v=\"a&quot;b&amp;c&lt;d&gt;e&#09;f&#10;g\" />\n"
              "  <list>\n"
              "    <item. n=\"1\" />\n"
              "    <item. />\n"
              "    <item. n=\"3\" />\n"
              "  </list>\n"
              "  <node def=\"same\" />\n"
              "</root>\n");
    FwPropertyManager again;
    again.load(file("filter.xml"));
    EXPECT_TRUE(again.properties("root/list/item.00001"));
    EXPECT_FALSE(again.properties("root/list/item.00002"));
    EXPECT_EQ(again.properties("root/list/item.00003")->property("n")->value(), "3");
    EXPECT_EQ(again.properties("root/esc")->property("v")->value(), "a\"b&c<d>e\tf\ng");
    again.set_read_only();
}

TEST_F(PropertyFiles, ALargeIndexIsSavedInOnePass) {
    // A short file whose element name reads as index 51615 when saved: the writer makes the
    // 51,614 empty siblings before it at once.
    write_file(file("big.xml"), "<root><list><item.51615 n=\"last\"/></list></root>");
    {
        FwPropertyManager manager;
        manager.load(file("big.xml"));
        manager.set_modified();
        manager.save();
    }
    FwPropertyManager again;
    again.load(file("big.xml"));
    ASSERT_TRUE(again.properties("root/list/item.51615"));
    EXPECT_EQ(again.properties("root/list/item.51615")->property("n")->value(), "last");
    EXPECT_EQ(again.all_properties().size(), 1u);
    again.set_read_only();
}

TEST_F(PropertyFiles, MissingFileIsEmptyAndMalformedThrows) {
    FwPropertyManager manager;
    manager.load(file("none.xml"));
    EXPECT_TRUE(manager.all_properties().empty());
    EXPECT_FALSE(manager.holds_lock());
    write_file(file("bad.xml"), "<a><b></a>");
    FwPropertyManager broken;
    EXPECT_THROW(broken.load(file("bad.xml")), std::exception);
    EXPECT_TRUE(broken.all_properties().empty());
}

TEST_F(PropertyFiles, ReadOnlyFileIsSavedAndMadeWritable) {
    write_file(file("ro.xml"), shop_file);
    std::filesystem::permissions(file("ro.xml"), std::filesystem::perms::owner_read);
    FwPropertyManager manager;
    manager.load(file("ro.xml"));
    manager.properties("root/shop")->property("title")->set_value("Store");
    manager.save();
    EXPECT_NE(read_file(file("ro.xml")).find("title=\"Store\""), std::string::npos);
    EXPECT_EQ(read_file(file("ro.xml.bak")), shop_file);
    const auto perms = std::filesystem::status(file("ro.xml")).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    // Unchanged: the second save writes nothing.
    std::filesystem::remove(file("ro.xml.bak"));
    manager.save();
    EXPECT_FALSE(std::filesystem::exists(file("ro.xml.bak")));
}

TEST_F(PropertyFiles, FailedSaveKeepsTheGoodCopies) {
    write_file(file("keep.xml"), shop_file);
    std::string reported;
    FwPropertyManager::set_save_failure_report([&](const std::string& text) { reported = text; });
    {
        FwPropertyManager manager;
        manager.load(file("keep.xml"));
        manager.set_modified();
        // The temporary file cannot be made: a folder stands in its place.
        std::filesystem::create_directories(file("keep.xml.tmp/x"));
        manager.save();
        EXPECT_EQ(reported, "Properties was not saved: " + file("keep.xml"));
        EXPECT_FALSE(manager.is_modified());
    }
    FwPropertyManager::set_save_failure_report(nullptr);
    EXPECT_EQ(read_file(file("keep.xml")), shop_file);
}

// A save killed at any step leaves the file complete, old or new, never missing.
TEST_F(PropertyFiles, KilledWriterLeavesOneCompleteVersion) {
    write_file(file("killed.xml"), shop_file);
    FwPropertyManager writer;
    writer.load(file("killed.xml"));
    const auto write = [&](int n) {
        writer.properties("root/shop")->property("title")->set_value(n % 2 ? std::string(5000, 'x') : "Shop");
        writer.set_modified();
        writer.save();
    };
    write(1);
    const std::string longer = read_file(file("killed.xml"));
    write(0);
    ASSERT_EQ(read_file(file("killed.xml")), shop_file);
    const auto seen = platform_test::kill_while_saving(file("killed.xml"), write, 60);
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == shop_file || bytes == longer) << bytes.size();
}

// Loaded sets and properties live in memory of the load; they stay usable after their
// manager is gone, and a reload tells listeners of every set once, in file order.
TEST_F(PropertyFiles, LoadedSetsOutliveTheirManagerAndListenersHearEachOnce) {
    write_file(file("shop.xml"), shop_file);
    kolta::properties::PropertiesPtr kept;
    kolta::properties::PropertyPtr price;
    {
        struct Listener : kolta::properties::PropertyManagerEvents {
            void on_properties_added(kolta::properties::Properties* set) override {
                heard.push_back(set->path() + " " + std::to_string(set->property_order().size()));
            }
            std::vector<std::string> heard;
        } listener;
        FwPropertyManager manager;
        manager.add_listener(&listener);
        manager.load(file("shop.xml"));
        manager.load(file("shop.xml"));
        EXPECT_EQ(listener.heard,
                  (std::vector<std::string>{"root/shop 1", "root/shop/item.00001 2", "root/shop/item.00002 2",
                                            "root/shop/item.00002/icon 1", "root/shop 1", "root/shop/item.00001 2",
                                            "root/shop/item.00002 2", "root/shop/item.00002/icon 1"}));
        kept = manager.shared_properties("root/shop/item.00002");
        price = kept->property_order().back();
        manager.set_read_only();
        manager.remove_listener(&listener);
    }
    EXPECT_EQ(kept->path(), "root/shop/item.00002");
    EXPECT_EQ(kept->own_property("name")->value(), "hoe");
    kept.reset();
    EXPECT_EQ(price->value(), "25");
}

// A loaded set reads its properties at its first use: reading them changes nothing that
// is saved, and a set taken out of its manager keeps its path.
TEST_F(PropertyFiles, LoadedSetsReadTheirPropertiesWhenFirstUsed) {
    write_file(file("shop.xml"), shop_file);
    FwPropertyManager manager;
    manager.load(file("shop.xml"));
    kolta::properties::Properties* item = manager.properties("root/shop/item.00002");
    ASSERT_NE(item, nullptr);
    std::vector<std::string> read;
    for (const auto& property : item->property_order()) read.push_back(property->name() + "=" + property->value());
    EXPECT_EQ(read, (std::vector<std::string>{"name=hoe", "price=25"}));
    EXPECT_EQ(item->property("price")->owner(), item);
    EXPECT_FALSE(manager.is_modified());

    const kolta::properties::PropertiesPtr taken = manager.shared_properties("root/shop/item.00001");
    manager.remove_properties("root/shop/item.00001");
    EXPECT_EQ(taken->path(), "root/shop/item.00001");
    EXPECT_EQ(taken->own_property("name")->value(), "rake");

    FwPropertyManager other;
    other.add_properties(manager.shared_properties("root/shop"));
    EXPECT_EQ(manager.properties("root/shop"), nullptr);
    ASSERT_NE(other.properties("root/shop"), nullptr);
    EXPECT_EQ(other.properties("root/shop")->path(), "root/shop");
    EXPECT_EQ(other.properties("root/shop")->own_property("title")->value(), "Shop");
    other.set_read_only();
    manager.set_read_only();
}

}  // namespace

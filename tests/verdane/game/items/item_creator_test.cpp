// The item creator: configured kinds in their order, a location's bug items, quest items
// registered at run time and the saved registry.
#include "verdane/game/items/item_creator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {
namespace {

class ItemCreatorTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_factories();
        use_databases(R"(<root>
  <vegetations vegetations="rose; daisy"/>
  <products products="rose; tulip"/>
  <locations>
    <loc_a><dropped_bug_items dropped_bug_items="wing"/></loc_a>
    <loc_b><dropped_bug_items dropped_bug_items="claw"/></loc_b>
  </locations>
</root>)");
    }
};

TEST_F(ItemCreatorTest, ANameThatIsBothAPlantAndAProductIsTheProduct) {
    ItemCreator creator;
    creator.register_kinds(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<Product>(creator.create_item("rose")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Vegetation>(creator.create_item("daisy")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Water>(creator.create_item("water")));
    EXPECT_FALSE(creator.create_item("nothing"));
    EXPECT_FALSE(creator.prototype("nothing"));
    // A fresh clone each time, never the prototype.
    const auto tulip = creator.create_item("tulip");
    EXPECT_NE(tulip, creator.prototype("tulip"));
    EXPECT_NE(tulip, creator.create_item("tulip"));
}

TEST_F(ItemCreatorTest, AfterALocationChangeOldAndNewBugItemsAreMade) {
    ItemCreator creator;
    creator.register_kinds(nullptr);
    creator.set_location("loc_a");
    creator.set_location("loc_b");
    const auto wing = std::dynamic_pointer_cast<DroppedBugItem>(creator.create_item("wing"));
    const auto claw = std::dynamic_pointer_cast<DroppedBugItem>(creator.create_item("claw"));
    ASSERT_TRUE(wing);
    ASSERT_TRUE(claw);
    EXPECT_EQ(wing->location(), "loc_a");
    EXPECT_EQ(claw->location(), "loc_b");
}

TEST_F(ItemCreatorTest, ASavedPrototypeWinsOverTheConfiguredOne) {
    ItemCreator saved;
    saved.register_item(std::make_shared<QuestItem>("tulip", "loc_a"));
    saved.register_item(std::make_shared<QuestItem>("key", "loc_a"));
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        saved.write(out);
        ASSERT_TRUE(out.ok());
    }
    ItemCreator creator;
    creator.register_kinds(nullptr);
    io::IStream in(&buffer);
    creator.read(in);
    ASSERT_TRUE(in.ok());
    // The same record with the count marker before its count.
    std::string marked = buffer.str();
    marked.insert(4, std::string("\xfe\xff\xff\xff", 4));
    std::stringbuf marked_buffer(marked);
    io::IStream marked_in(&marked_buffer);
    ItemCreator again;
    again.read(marked_in);
    ASSERT_TRUE(marked_in.ok());
    EXPECT_EQ(again.registry().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<QuestItem>(creator.create_item("tulip")));
    EXPECT_TRUE(std::dynamic_pointer_cast<QuestItem>(creator.create_item("key")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Product>(creator.create_item("rose"))) << "configured names stay";
}

TEST_F(ItemCreatorTest, ADamagedRecordFailsAndLeavesTheRegistry) {
    ItemCreator creator;
    creator.register_kinds(nullptr);
    const std::size_t before = creator.registry().size();
    for (const std::int32_t count : {-1, 1000000, 2}) {
        std::stringbuf buffer;
        {
            io::OStream out(&buffer);
            out << std::uint32_t(0) << count;
            io::write_string(out, "rose");
        }
        io::IStream in(&buffer);
        creator.read(in);
        EXPECT_FALSE(in.ok()) << count;
        EXPECT_EQ(creator.registry().size(), before) << count;
        EXPECT_TRUE(std::dynamic_pointer_cast<Product>(creator.create_item("rose"))) << count;
    }
}

}  // namespace
}  // namespace kolta::verdane

// Inventories and their managers: adding, removing by count, cleaning, regrouping,
// listeners and the saved form.
#include "verdane/game/items/inventory_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "kolta/exception.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/items.h"

namespace kolta::verdane {
namespace {

using farm_fakes::FakeGame;
using farm_fakes::text;
using farm_fakes::u32;

// An item of a settable name; a non-empty id makes it exclusive (as weapons are).
class TestItem : public InventoryItem {
public:
    TestItem(std::string name, std::string id = {}) : name_(std::move(name)), id_(std::move(id)) {}
    int base_buy_price() const override { return 0; }
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "test"; }
    std::shared_ptr<InventoryItem> clone() const override { return std::make_shared<TestItem>(name_, id_); }
    const char* exclusive_id() const override { return id_.empty() ? nullptr : id_.c_str(); }
    void on_added(Game* game) override { added_to.push_back(game); }
    void on_start_day(Game* game) override {
        started_with.push_back(game);
        if (on_day) on_day();
    }
    void set_name(std::string name) { name_ = std::move(name); }

    std::vector<Game*> added_to;
    std::vector<Game*> started_with;
    std::function<void()> on_day;

private:
    std::string name_;
    std::string id_;
};

int count_of(const Inventory& inventory, const std::string& name) {
    const auto found = inventory.items().find(name);
    return found == inventory.items().end() ? -1 : static_cast<int>(found->second.size());
}

TEST(Inventory, RemovingMoreThanThereAreTakesWhatThereIsAndMarksEachRemoved) {
    Inventory inventory;
    std::vector<std::shared_ptr<TestItem>> pears;
    for (int i = 0; i < 3; ++i) {
        pears.push_back(std::make_shared<TestItem>("pear"));
        inventory.add(pears.back());
    }
    inventory.add(std::make_shared<TestItem>("plum"));
    EXPECT_EQ(inventory.items_count(), 4);
    EXPECT_EQ(inventory.remove(TestItem("pear"), 5), 3);
    for (const auto& pear : pears) EXPECT_TRUE(pear->is_removed());
    EXPECT_EQ(inventory.items_count(), 1);
    EXPECT_EQ(count_of(inventory, "pear"), 0) << "the name keeps an empty list until a clean";
    EXPECT_EQ(inventory.remove(TestItem("pear"), 5), 0);
    EXPECT_EQ(inventory.remove(TestItem("fig"), 1), 0);
    EXPECT_EQ(count_of(inventory, "fig"), 0);
    EXPECT_FALSE(inventory.clean()) << "nothing was marked";
    EXPECT_EQ(count_of(inventory, "pear"), -1);
    EXPECT_EQ(count_of(inventory, "fig"), -1);
    EXPECT_EQ(count_of(inventory, "plum"), 1);
}

TEST(Inventory, RemovingTakesTheOldestFirst) {
    Inventory inventory;
    auto first = std::make_shared<TestItem>("pear");
    auto second = std::make_shared<TestItem>("pear");
    inventory.add(first);
    inventory.add(second);
    EXPECT_EQ(inventory.remove(*second, 1), 1);
    EXPECT_TRUE(first->is_removed());
    EXPECT_FALSE(second->is_removed());
    EXPECT_EQ(inventory.find(*second), second);
    EXPECT_FALSE(inventory.find(*first));
}

TEST(Inventory, AMarkedItemIsCountedUntilTheClean) {
    Inventory inventory;
    auto apple = std::make_shared<TestItem>("apple");
    inventory.add(apple);
    inventory.add(std::make_shared<TestItem>("apple"));
    apple->mark_removed();
    EXPECT_EQ(inventory.items_count(), 2);
    EXPECT_TRUE(inventory.clean());
    EXPECT_EQ(inventory.items_count(), 1);
    EXPECT_FALSE(inventory.clean());
    // Adding it again clears its flag.
    inventory.add(apple);
    EXPECT_FALSE(apple->is_removed());
    EXPECT_EQ(inventory.items_count(), 2);
}

// Weapons live in the game-wide inventory and say "weapon": one per name is kept.
TEST(Inventory, AnExclusiveItemReplacesItsNamesakeAndOthersAreAppended) {
    Inventory inventory;
    auto old_sword = std::make_shared<TestItem>("sword", "weapon");
    auto new_sword = std::make_shared<TestItem>("sword", "weapon");
    inventory.add(old_sword);
    inventory.add(std::make_shared<TestItem>("sword"));
    inventory.add(new_sword);
    EXPECT_EQ(count_of(inventory, "sword"), 2) << "the plain one stays beside the newest weapon";
    EXPECT_EQ(inventory.find(*new_sword), new_sword);
    EXPECT_FALSE(inventory.find(*old_sword));
    EXPECT_FALSE(old_sword->is_removed()) << "the replaced one keeps its flag";
    inventory.add(std::make_shared<TestItem>("axe", "weapon"));
    EXPECT_EQ(count_of(inventory, "axe"), 1);
    EXPECT_EQ(inventory.items_count(), 3);
}

TEST(Inventory, RegroupFilesRenamedItemsUnderTheirNewName) {
    InventoryManager manager(nullptr);
    auto daisy = std::make_shared<TestItem>("daisy");
    manager.add(daisy);
    manager.add(std::make_shared<TestItem>("daisy"));
    daisy->set_name("rose");
    EXPECT_EQ(manager.items_count(TestItem("rose")), 0) << "not before the regroup";
    EXPECT_EQ(manager.items_count(TestItem("daisy")), 2);
    manager.items("test")->regroup();
    EXPECT_EQ(manager.items_count(TestItem("rose")), 1);
    EXPECT_EQ(manager.items_count(TestItem("daisy")), 1);
    EXPECT_EQ(manager.find(*daisy), daisy);
    EXPECT_EQ(manager.items("test")->items_count(), 2);
}

TEST(InventoryManager, UnknownKindsAndNamesGiveNothing) {
    InventoryManager manager(nullptr);
    EXPECT_EQ(manager.items("test"), nullptr);
    EXPECT_EQ(manager.items_count(TestItem("pear")), 0);
    EXPECT_EQ(manager.remove(TestItem("pear"), 3), 0);
    EXPECT_FALSE(manager.find(TestItem("pear")));
    manager.reset_kind("test");
    ASSERT_NE(manager.items("test"), nullptr);
    EXPECT_EQ(manager.items_count(TestItem("pear")), 0) << "a kind without the name";
    manager.add(std::make_shared<TestItem>("pear"));
    manager.reset_kind("test");
    EXPECT_EQ(manager.items("test")->items_count(), 0) << "a fresh inventory";
}

TEST(InventoryManager, InventoriesHandedOutBelongToTheManagersGame) {
    FakeGame game;
    InventoryManager manager(&game);
    auto pear = std::make_shared<TestItem>("pear");
    manager.add(pear);
    EXPECT_EQ(pear->added_to, std::vector<Game*>{&game});
    EXPECT_EQ(manager.items("test")->owner(), &game);

    // An inventory of its own hears of no game.
    Inventory loose;
    auto plum = std::make_shared<TestItem>("plum");
    loose.add(plum);
    EXPECT_TRUE(plum->added_to.empty());
}

TEST(InventoryManager, StartDayReachesEveryItemWithTheGameEvenWhenAHookAddsOne) {
    FakeGame game;
    InventoryManager manager(&game);
    auto a = std::make_shared<TestItem>("a");
    auto b = std::make_shared<TestItem>("b");
    manager.add(a);
    manager.add(b);
    manager.add(std::make_shared<Water>());
    a->on_day = [&] { manager.add(std::make_shared<TestItem>("late")); };
    manager.start_day();
    EXPECT_EQ(a->started_with, std::vector<Game*>{&game});
    EXPECT_EQ(b->started_with, std::vector<Game*>{&game});
    EXPECT_EQ(manager.items_count(TestItem("late")), 1);
}

TEST(InventoryManager, ListenersHearOfChangesInTheOrderTheyCame) {
    InventoryManager manager(nullptr);
    std::vector<int> heard;
    int third = -1;
    const int first = manager.add_listener([&](InventoryManager& m) {
        EXPECT_EQ(&m, &manager);
        heard.push_back(0);
    });
    const int second = manager.add_listener([&](InventoryManager&) {
        heard.push_back(1);
        // Removed during a change: not called for it.
        manager.remove_listener(third);
    });
    third = manager.add_listener([&](InventoryManager&) { heard.push_back(2); });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 2);

    auto pear = std::make_shared<TestItem>("pear");
    manager.add(pear);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));

    heard.clear();
    EXPECT_EQ(manager.remove(TestItem("plum"), 1), 0);
    manager.clean();
    EXPECT_TRUE(heard.empty()) << "no change, no call";

    manager.remove_listener(first);
    manager.add(std::make_shared<TestItem>("pear"));
    pear->mark_removed();
    manager.clean();
    EXPECT_EQ(heard, (std::vector<int>{1, 1})) << "the add and the clean";
    heard.clear();
    EXPECT_EQ(manager.remove(TestItem("pear"), 9), 1);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(manager.add_listener([](InventoryManager&) {}), 3);
}

TEST(InventoryManager, CopyingIsRefused) {
    InventoryManager manager(nullptr);
    try {
        InventoryManager copy(manager);
        FAIL() << "copied";
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
}

class InventoryManagerRecord : public ::testing::Test {
protected:
    void SetUp() override { register_farm_classes(); }

    static std::string bytes_of(const InventoryManager& manager) {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        out << manager;
        EXPECT_TRUE(out.ok());
        return buffer.str();
    }
    static std::string header() {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        return buffer.str();
    }
    // True when the record read whole into the manager.
    static bool read(const std::string& bytes, InventoryManager& manager) {
        std::stringbuf buffer(bytes);
        io::IStream in(&buffer);
        in.read_header();
        in >> manager;
        return in.ok();
    }
    // A manager's record of one inventory "water" with one name "water" whose items are
    // written by the function.
    template <class WriteItems>
    static std::string water_record(std::uint32_t kinds_count, WriteItems write_items) {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        out << std::uint32_t(0) << kinds_count;
        io::write_string(out, "water");
        out << std::uint32_t(0) << std::uint32_t(1);
        io::write_string(out, "water");
        write_items(out);
        return buffer.str();
    }

    FakeGame game;
};

TEST_F(InventoryManagerRecord, AManagerReadsBackWholeWithItsPrototypesAndItsListeners) {
    InventoryManager manager(nullptr);
    manager.reset_kind("product");
    auto pear = std::make_shared<Product>("pear", "loc");
    manager.add(pear);
    manager.add(std::make_shared<Product>("pear", "loc"));
    manager.add(std::make_shared<Product>("apple", "loc"));
    manager.add(std::make_shared<Water>());
    manager.reset_kind("bug_item");
    pear->mark_removed();
    const std::string saved = bytes_of(manager);

    InventoryManager loaded(&game);
    loaded.add(std::make_shared<DroppedItem>("coins"));
    int heard = 0;
    loaded.add_listener([&](InventoryManager&) { ++heard; });
    ASSERT_TRUE(read(saved, loaded));
    EXPECT_EQ(bytes_of(loaded), saved) << "byte for byte";
    EXPECT_EQ(loaded.items("dropped_item"), nullptr) << "the read inventories replace the old ones";
    ASSERT_NE(loaded.items("bug_item"), nullptr);
    EXPECT_EQ(loaded.items("bug_item")->items_count(), 0);
    EXPECT_EQ(loaded.items("product")->items_count(), 3);
    EXPECT_EQ(loaded.items_count(Product("pear", "")), 2);
    EXPECT_EQ(loaded.items_count(Water()), 1);
    const auto& pears = loaded.items("product")->items().at("pear");
    EXPECT_TRUE(pears.front()->is_removed()) << "the flag is saved";
    EXPECT_FALSE(pears.back()->is_removed());

    // The first of every name is its prototype in the game's catalogue.
    ASSERT_EQ(game.prototypes.size(), 3u);
    EXPECT_EQ(game.prototypes.at("pear"), pears.front());
    EXPECT_TRUE(std::dynamic_pointer_cast<Water>(game.prototypes.at("water")));
    // The listener stayed and later additions reach the reading game.
    loaded.add(std::make_shared<Water>());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(loaded.items("water")->owner(), &game);
}

TEST_F(InventoryManagerRecord, TheRecordIsVersionKindsNamesAndItemReferences) {
    InventoryManager manager(nullptr);
    manager.reset_kind("bug_item");
    manager.add(std::make_shared<Water>());
    const std::string bytes = bytes_of(manager);
    const std::string start = header() + u32(0) + u32(2) + text("bug_item") + u32(0) + u32(0) + text("water") +
                              u32(0) + u32(1) + text("water") + u32(1);
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    EXPECT_NE(bytes.find(text("class kolta::verdane::Water")), std::string::npos);

    // A count may come after the list marker.
    const std::string marked = water_record(1, [](io::OStream& out) {
        out << std::uint32_t(0xFFFFFFFEu) << std::uint32_t(2);
        out << std::shared_ptr<InventoryItem>(std::make_shared<Water>())
            << std::shared_ptr<InventoryItem>(std::make_shared<Water>());
    });
    InventoryManager loaded(nullptr);
    ASSERT_TRUE(read(marked, loaded));
    EXPECT_EQ(loaded.items_count(Water()), 2);
}

TEST_F(InventoryManagerRecord, ADamagedRecordFailsAndLeavesTheManagerAsItWas) {
    InventoryManager manager(nullptr);
    manager.add(std::make_shared<Product>("pear", "loc"));
    manager.add(std::make_shared<Water>());
    const std::string saved = bytes_of(manager);

    auto untouched = [&](InventoryManager& m) {
        return m.items_count(TestItem("keep")) == 1 && m.items("product") == nullptr;
    };
    for (std::size_t cut = header().size(); cut < saved.size(); ++cut) {
        InventoryManager loaded(&game);
        loaded.add(std::make_shared<TestItem>("keep"));
        EXPECT_FALSE(read(saved.substr(0, cut), loaded)) << cut;
        EXPECT_TRUE(untouched(loaded)) << cut;
    }
    EXPECT_TRUE(game.prototypes.empty());

    // Counts larger than the bytes left fail at once, whatever their level.
    const std::string huge_kinds = header() + u32(0) + u32(0x10000000) + text("water");
    const std::string huge_names = header() + u32(0) + u32(1) + text("water") + u32(0) + u32(0x7FFFFFFF);
    const std::string huge_items = water_record(1, [](io::OStream& out) { out << std::uint32_t(0x7FFFFFFF); });
    // An entry that is no item.
    const std::string null_item =
        water_record(1, [](io::OStream& out) { out << std::uint32_t(1) << std::shared_ptr<InventoryItem>(); });
    for (const std::string& bytes : {huge_kinds, huge_names, huge_items, null_item}) {
        InventoryManager loaded(&game);
        loaded.add(std::make_shared<TestItem>("keep"));
        EXPECT_FALSE(read(bytes, loaded));
        EXPECT_TRUE(untouched(loaded));
    }
}

}  // namespace
}  // namespace kolta::verdane

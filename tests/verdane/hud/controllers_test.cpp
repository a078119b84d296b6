// The controller manager's walk and the saved controller list: byte layout, the count
// marker, loading that lands every item, and damaged lists that fail.
#include "verdane/hud/controllers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/drop_product_controller.h"
#include "verdane/hud/effect_controllers.h"
#include "verdane/hud/flying_item_controllers.h"

namespace {

using namespace farm_fakes;

struct Counting : Controller {
    explicit Counting(int updates_to_finish) : left(updates_to_finish) {}
    void update(float) override {
        ++updates;
        if (--left == 0) finish();
    }
    void draw(Fw::Graphics&) override { ++draws; }
    int left;
    int updates = 0;
    int draws = 0;
};

void draw(const ControllerManager& manager) {
    Fw::MemoryImage target;
    target.Create(4, 4);
    Fw::Graphics g(&target);
    manager.draw(g);
}

std::string bytes_of(const ControllerManager& manager) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << manager;
    EXPECT_TRUE(out.ok());
    return buffer.str();
}

std::size_t header_size() {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    return buffer.str().size();
}

// Reads bytes written by bytes_of; false when the stream failed.
bool read(const std::string& bytes, ControllerManager& manager) {
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    in.read_header();
    in >> manager;
    return in.ok();
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

TEST(ControllerManagerTest, AControllerFinishingInItsUpdateIsNotDrawnAndGoesAtTheNextUpdate) {
    ControllerManager manager;
    auto once = std::make_shared<Counting>(1);
    auto twice = std::make_shared<Counting>(2);
    manager.add(once);
    manager.add(nullptr);
    manager.add(twice);
    EXPECT_EQ(manager.size(), 2u) << "an empty pointer is not taken";
    manager.update(0.1f);
    EXPECT_TRUE(once->is_finished());
    EXPECT_EQ(manager.size(), 2u);
    draw(manager);
    EXPECT_EQ(once->draws, 0);
    EXPECT_EQ(twice->draws, 1);
    manager.update(0.1f);
    EXPECT_EQ(once->updates, 1) << "a finished controller is not updated";
    EXPECT_EQ(manager.size(), 1u);
    manager.update(0.1f);
    EXPECT_TRUE(manager.empty());
}

class ControllerListTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
    }
    // A list of one of each saved kind, each at the end of its flight.
    ControllerManager landed_list() {
        ControllerManager manager;
        auto quest = std::make_shared<QuestItem>("key", "loc");
        auto drop = std::make_shared<DropBugItemController>(PointI{100, 100}, PointI{300, 200}, quest);
        drop->update(10.0f);
        manager.add(drop);
        auto prize = std::make_shared<DropBugPrizeController>(PointI{10, 10}, PointI{60, 10},
                                                              std::make_shared<DroppedItem>("coins"));
        prize->update(1.0f);
        manager.add(prize);
        auto product = std::make_shared<DropProductController>(PointF{0.0f, 0.0f}, PointI{40, 0});
        product->update(1.0f);
        manager.add(product);
        auto gather = std::make_shared<GatherBugItemEffectController>(PointI{5, 5}, nullptr, nullptr);
        gather->update(0.1f);
        manager.add(gather);
        manager.add(std::make_shared<HelperFireController>());
        for (const auto& c : manager.controllers()) EXPECT_TRUE(c->is_finished());
        return manager;
    }
};

TEST_F(ControllerListTest, AListRoundTripsByteExactlyUnderItsClassNames) {
    const std::string saved = bytes_of(landed_list());
    const std::size_t h = header_size();
    EXPECT_EQ(u32_at(saved, h), 0u) << "version";
    EXPECT_EQ(u32_at(saved, h + 4), 5u) << "count";
    for (const char* name : {"class kolta::verdane::DropBugItemController", "class kolta::verdane::DropBugPrizeController",
                             "class kolta::verdane::DropProductController",
                             "class kolta::verdane::GatherBugItemEffectController",
                             "class kolta::verdane::HelperFireController", "class kolta::verdane::QuestItem", "long"})
        EXPECT_NE(saved.find(name), std::string::npos) << name;

    ControllerManager read_back;
    ASSERT_TRUE(read(saved, read_back));
    ASSERT_EQ(read_back.size(), 5u);
    auto it = read_back.controllers().begin();
    EXPECT_TRUE(std::dynamic_pointer_cast<DropBugItemController>(*it++));
    EXPECT_TRUE(std::dynamic_pointer_cast<DropBugPrizeController>(*it++));
    EXPECT_TRUE(std::dynamic_pointer_cast<DropProductController>(*it++));
    EXPECT_TRUE(std::dynamic_pointer_cast<GatherBugItemEffectController>(*it++));
    EXPECT_TRUE(std::dynamic_pointer_cast<HelperFireController>(*it++));
    EXPECT_EQ(bytes_of(read_back), saved) << "byte for byte";

    // The count marker: 0xFFFFFFFE followed by the real count.
    std::string marked = saved;
    const std::uint32_t marker = 0xFFFFFFFEu;
    marked.insert(h + 4, reinterpret_cast<const char*>(&marker), 4);
    ControllerManager from_marked;
    ASSERT_TRUE(read(marked, from_marked));
    EXPECT_EQ(bytes_of(from_marked), saved);
}

TEST_F(ControllerListTest, LoadingPutsEveryItemAtItsEndAndTheListEmptiesAfterOneUpdate) {
    ControllerManager manager;
    auto quest = std::make_shared<QuestItem>("key", "loc");
    auto prize = std::make_shared<DroppedItem>("coins");
    manager.add(std::make_shared<DropBugItemController>(PointI{100, 100}, PointI{300, 200}, quest));
    manager.add(std::make_shared<DropBugPrizeController>(PointI{10, 10}, PointI{600, 10}, prize));
    auto product = std::make_shared<DropProductController>(PointF{0.0f, 0.0f}, PointI{900, 0});
    manager.add(product);
    manager.update(0.05f);
    EXPECT_EQ(quest->position().x < 300, true) << "in flight";
    EXPECT_FALSE(quest->landed());

    // The items are written after the list, as the farm writes its field after it.
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << manager << quest << prize << product;
    std::stringbuf in_buffer(buffer.str());
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    ControllerManager loaded;
    std::shared_ptr<QuestItem> quest_read;
    std::shared_ptr<DroppedItem> prize_read;
    std::shared_ptr<DropProductController> product_read;
    in >> loaded >> quest_read >> prize_read >> product_read;
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(loaded.size(), 3u);
    for (const auto& c : loaded.controllers()) EXPECT_TRUE(c->is_finished());
    EXPECT_EQ(quest_read->position(), (PointI{300, 200}));
    EXPECT_TRUE(quest_read->landed()) << "it can be picked up at once";
    EXPECT_EQ(prize_read->position(), (PointI{600, 10}));
    EXPECT_EQ(product_read->position(), (PointF{900.0f, 0.0f}));
    EXPECT_EQ(product_read, loaded.controllers().back()) << "one controller for both owners";
    loaded.update(0.01f);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(ControllerListTest, ASavedFarmShowsItsDropsLanded) {
    use_sample_farm();
    FakeGame game;
    Farm farm(&game, kolta::verdane::sample_location);
    game.farm = &farm;
    farm.drop_bug_items({{"wing", 1.0f}}, {300, 300});
    ASSERT_EQ(farm.controllers().size(), 1u);
    const PointI end = std::dynamic_pointer_cast<DropBugItemController>(farm.controllers().controllers().front())->end();
    farm.controllers().update(0.5f);
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << farm;
    std::stringbuf in_buffer(buffer.str());
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    Farm loaded(&game);
    in >> loaded;
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(loaded.dropped_items().size(), 1u);
    EXPECT_EQ(loaded.dropped_items().begin()->second->position(), end);
    ASSERT_EQ(loaded.controllers().size(), 1u);
    loaded.controllers().update(0.01f);
    EXPECT_TRUE(loaded.controllers().empty());
}

TEST_F(ControllerListTest, AShortOrDamagedListFailsTheLoadAndLeavesTheListEmpty) {
    const std::string saved = bytes_of(landed_list());
    const std::size_t h = header_size();
    // Every cut of the record fails.
    for (std::size_t cut = h; cut < saved.size(); ++cut) {
        ControllerManager manager;
        manager.add(std::make_shared<Counting>(1));
        EXPECT_FALSE(read(saved.substr(0, cut), manager)) << cut;
        EXPECT_TRUE(manager.empty()) << cut;
    }
    struct Case {
        const char* what;
        std::uint32_t count;
        bool marker;
    };
    for (const Case& c : {Case{"a count beyond the bytes", 1000000u, false},
                          Case{"the largest count", 0xFFFFFFFFu, false},
                          Case{"a marked count beyond the bytes", 0xFFFFFFF0u, true}}) {
        std::string bytes = saved;
        std::uint32_t count = c.marker ? 0xFFFFFFFEu : c.count;
        std::memcpy(bytes.data() + h + 4, &count, 4);
        if (c.marker) bytes.insert(h + 8, reinterpret_cast<const char*>(&c.count), 4);
        ControllerManager manager;
        EXPECT_FALSE(read(bytes, manager)) << c.what;
        EXPECT_TRUE(manager.empty()) << c.what;
    }
}

}  // namespace

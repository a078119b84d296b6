// The farm's town: dialogs waiting for their screen, the quest commands for its location,
// decorations from the list, the person clocks, and the town block read back byte for
// byte, older versions included and a later one refused.
#include "verdane/bouquets/game_town.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/hidden_items.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/vd_quest.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;
namespace pq = kolta::fw::properties_quests;

class NamedScreen : public kolta::screens::Screen {
public:
    explicit NamedScreen(const std::string& name) { set_name(name); }
};

class TownTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_factories();
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        write_file("decorations.xml", R"(<root><locations><location_1><town><decorations decorations="flag; well">
            <flag draw_priority="2"/><well/></decorations></town></location_1></locations></root>)");
        register_database("town_decoration_location_1", "decorations.xml");
        write_file("quests.xml", R"(<root><quests><location_1><quests><q1/></quests></location_1></quests></root>)");
        register_database("quests_location_1", "quests.xml");
        TownScreens screens;
        screens.make_dialog = [this](Game&, const std::string& dialog, const std::string& quest) {
            opened.push_back(dialog + "|" + quest);
            return std::make_shared<NamedScreen>("quest_dialog");
        };
        screens.current_screen_name = [this](Game&) { return top; };
        set_town_screens(screens);
        set_shop_screen_pusher([this](Game&, const std::shared_ptr<kolta::screens::Screen>&) { ++pushed; });
        register_town();
        game = std::make_unique<Game>("champing");
    }
    void TearDown() override {
        game.reset();
        Game::set_town_factory(nullptr);
        set_town_screens({});
        set_shop_screen_pusher(nullptr);
        FarmDataTest::TearDown();
    }
    Town& town(const std::string& location = "location_1") {
        return dynamic_cast<Town&>(*game->town(location));
    }

    std::unique_ptr<Game> game;
    std::string top = "game_screen";
    std::vector<std::string> opened;
    int pushed = 0;
};

std::string bytes_of(const SimpleTown& t) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    t.save(out);
    return buffer.str();
}

bool read_into(SimpleTown& t, const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        t.load(in);
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

TEST_F(TownTest, ADialogForAnotherScreenWaitsThenOpensOnePerUpdateInOrder) {
    Town& t = town();
    t.start_dialog("d/now", "q", "");
    t.start_dialog("d/top", "q", "game_screen");
    EXPECT_EQ(opened, (std::vector<std::string>{"d/now|q", "d/top|q"}));
    t.start_dialog("d/1", "q1", "town_screen");
    t.start_dialog("d/2", "q2", "town_screen");
    t.update(0.1f);
    EXPECT_EQ(opened.size(), 2u) << "the town screen is not on top";
    top = "town_screen";
    t.update(0.1f, false);
    EXPECT_EQ(opened.size(), 2u) << "a screen is queued over the town: the dialog waits";
    t.update(0.1f);
    EXPECT_EQ(opened.back(), "d/1|q1");
    EXPECT_EQ(t.pending_dialogs().count("town_screen"), 1u);
    t.update(0.1f);
    EXPECT_EQ(opened.back(), "d/2|q2");
    EXPECT_TRUE(t.pending_dialogs().empty());
    EXPECT_EQ(pushed, 4);
    EXPECT_EQ(t.open_dialogs().size(), 4u);
}

TEST_F(TownTest, CommandsRunOnlyInTheTownOfTheirLocation) {
    Town& one = town("location_1");
    Town& two = town("location_2");
    VDQuest quest(game.get(), "location_1");
    quest.load("q1", "root/quests/location_1/quests", "quests_location_1");
    auto send = [&](const std::string& command, std::map<std::string, std::string> values) {
        kolta::fw_game::NamedProperties record(command);
        record.parameters = std::move(values);
        game->action_dispatcher().dispatch(QuestNamedAction(record, &quest));
    };
    send("start_dialog", {{"location", "location_2"}, {"name", "hello"}});
    EXPECT_EQ(opened, (std::vector<std::string>{"root/quests/location_1/quests/q1/dialogs/hello|q1"}));
    send("reg_quest_on_holder", {{"location", "location_2"}, {"holder_name", "baker; well"}});
    send("reg_quest_on_holder", {{"location", "location_2"}, {"holder_name", "baker"}});
    EXPECT_TRUE(one.quest_holders().empty());
    ASSERT_EQ(two.quest_holders().size(), 2u);
    EXPECT_EQ(two.quest_holders().at("baker").size(), 2u);
    EXPECT_EQ(two.quest_holders().at("well").size(), 1u);
    two.clear_quest_holders();
    EXPECT_TRUE(two.quest_holders().empty());

    quest.set_status(pq::quest_status_active);
    send("set_this_quest_status", {{"location", "location_1"}, {"quest_status", "quest_status_later"}});
    EXPECT_EQ(quest.status(), pq::quest_status_none) << "an unknown word sets 0";
    send("start_dialog", {{"name", "hello"}});
    EXPECT_EQ(opened.size(), 1u) << "no location: no town";
}

TEST_F(TownTest, DecorationsFollowTheListAndPersonsKeepTheirClocks) {
    Town& t = town();
    ASSERT_EQ(t.decorations().size(), 2u);
    EXPECT_EQ(t.decorations().at("flag")->draw_priority(), 2);
    t.show_decoration("flag", 1.0f);
    EXPECT_EQ(t.decorations().at("flag")->fades().size(), 1u);
    t.show_decoration("nothing", 1.0f);
    EXPECT_FLOAT_EQ(t.person_time("farmer"), 0.0f);
    t.set_person_time("farmer", 2.5f);
    EXPECT_FLOAT_EQ(t.person_time("farmer"), 2.5f);
}

TEST_F(TownTest, TheTownBlockReadsBackByteForByte) {
    Town& t = town();
    t.start_dialog("d/1", "q1", "town_screen");
    t.day_delays()["rest"] = 4;
    t.bouquet_counts()["sold"] = 7;
    t.save_money("pocket");
    t.set_bouquets_requested(true);
    t.show_decoration("flag", 2.0f);
    t.update(0.5f);
    for (const auto& [name, decoration] : t.decorations()) decoration->update(0.5f);
    const std::string bytes = bytes_of(t);
    Town loaded(game.get(), "");
    ASSERT_TRUE(read_into(loaded, bytes));
    EXPECT_EQ(loaded.location(), "location_1");
    EXPECT_EQ(loaded.day_delays().at("rest"), 4);
    EXPECT_TRUE(loaded.bouquets_requested());
    EXPECT_EQ(loaded.pending_dialogs().at("town_screen").size(), 1u);
    EXPECT_FLOAT_EQ(loaded.decorations().at("flag")->fades()[0].remaining, 1.5f);
    EXPECT_EQ(bytes_of(loaded), bytes);
}

// The town's record with an older block: the version, the location, empty quest and task
// managers and empty tables up to the pending dialogs, then what the version holds.
std::string old_town(std::uint32_t version, const std::string& location = "location_1") {
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << std::uint32_t(1) << version;
        kolta::io::write_string(out, location);
        out << std::uint32_t(0);
        kolta::io::write_string(out, "");
        kolta::io::write_string(out, "");
        out << std::uint32_t(0);
        kolta::io::write_string(out, "");
        out << 0.0f << std::uint32_t(0) << std::int32_t(0);
        for (int i = 0; i < 6; ++i) out << std::uint32_t(0);
        kolta::io::write_byte(out, false);
        if (version >= 1) out << std::uint32_t(0);
        if (version >= 2 && version <= 5) {
            out << std::uint32_t(1);
            for (int i = 0; i < 3; ++i) kolta::io::write_string(out, "old");
        }
        if (version >= 3) {
            out << std::uint32_t(1);
            kolta::io::write_string(out, "farmer");
            out << std::uint32_t(1);
            kolta::io::write_string(out, "q1");
        }
        if (version >= 4) {
            out << std::uint32_t(0);
            kolta::io::write_string(out, "location_1");
            out << std::uint32_t(0);
        }
        if (version >= 5) out << std::uint32_t(0);
    }
    return buffer.str();
}

TEST_F(TownTest, OlderBlocksReadAndALaterOneFails) {
    Town v4(game.get(), "");
    ASSERT_TRUE(read_into(v4, old_town(4)));
    EXPECT_EQ(v4.decorations().size(), 2u) << "from the list";
    EXPECT_EQ(v4.persons().at("farmer").count("q1"), 1u);
    Town v2(game.get(), "");
    ASSERT_TRUE(read_into(v2, old_town(2)));
    EXPECT_TRUE(v2.persons().empty());
    Town v0(game.get(), "");
    EXPECT_TRUE(read_into(v0, old_town(0)));
    // The location names the town's databases and folders: one that leaves them fails.
    Town v6(game.get(), "");
    ASSERT_TRUE(read_into(v6, old_town(6)));
    for (const char* location : {"../location_1", "a/b", "a\\b", ".."}) {
        Town climbing(game.get(), "");
        EXPECT_FALSE(read_into(climbing, old_town(6, location))) << location;
    }

    Town v7(game.get(), "");
    std::string seven = old_town(6);
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
    }
    // The block's version follows the header and the town's own u32.
    const std::size_t header = buffer.str().size();
    seven[header + 4] = 7;
    EXPECT_FALSE(read_into(v7, seven));
}

}  // namespace

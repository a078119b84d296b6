#include "fw_game/lw_engine/actions/skipable_blocks_manager.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "kolta/config/config_keys.h"

namespace {

using namespace lw_engine_fakes;

const char* const stored = R"(<stored_actions><skipable_blocks>
  <puzzle actions="set_mark_1"><set_mark_1 name="solved"/></puzzle>
</skipable_blocks></stored_actions>)";

class SkipableBlocksTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        set_usage_statistics_hook([this](const std::string& text) { statistics.push_back(text); });
    }
    void TearDown() override {
        set_usage_statistics_hook({});
        set_unlimit_hint(false);
        seen.reset();
        SceneObjectsTest::TearDown();
    }
    void open(bool expert = false) {
        write_level("", stored);
        auto engine_game = std::make_shared<BrevinorGame>();
        auto rules = std::make_shared<LWGameDifficultRules>();
        rules->mode = expert ? LWGameDifficultRules::expert : LWGameDifficultRules::casual;
        engine_game->set_difficulty_rules(rules);
        open_scene(engine_game);
        seen = std::make_unique<ActionsByType>(session.action_dispatcher(),
                                               std::initializer_list<kolta::fw_game::logic::ActionType>{
                                                   custom_action_action(), skipable_block_skipped_action()},
                                               std::initializer_list<kolta::fw_game::logic::ActionType>{
                                                   skipable_block_skipped_action()});
        blocks().attach();
    }
    SkipableBlocksManager& blocks() { return scene->skipable_blocks(); }
    static void set_unlimit_hint(bool on) {
        kolta::fw::app_config().set("debug/@unlimit_hint", on);
        kolta::fw::settings::config_keys().demo_debug_unlimit_hint.read();
    }
    void pass(float seconds, float step = 1.0f) {
        for (float t = 0; t < seconds; t += step) blocks().update(step);
    }

    std::vector<std::string> statistics;
    std::unique_ptr<ActionsByType> seen;
};

TEST_F(SkipableBlocksTest, ExpertDoublesTheLimitAndProgressReachesExactlyOne) {
    open(true);
    blocks().enter("puzzle", 120.0f);
    EXPECT_EQ(blocks().time_limit("puzzle"), 240.0f);
    pass(239.0f);
    EXPECT_FALSE(blocks().is_ready("puzzle"));
    pass(5.0f);
    EXPECT_EQ(blocks().progress("puzzle"), 1.0f) << "elapsed is clamped to the limit";
    EXPECT_TRUE(blocks().is_ready("puzzle"));
}

TEST_F(SkipableBlocksTest, ZeroTimeIsReadyAtOnceAndUnknownNamesAnswerNothing) {
    open();
    blocks().enter("now", 0.0f);
    EXPECT_TRUE(blocks().is_ready("now"));
    EXPECT_EQ(blocks().progress("ghost"), 0.0f);
    EXPECT_EQ(blocks().time_limit("ghost"), 0.0f);
    EXPECT_FALSE(blocks().is_entered("ghost"));
    blocks().leave("ghost");
    blocks().skip("ghost");
    EXPECT_EQ(statistics, (std::vector<std::string>{"skipable_block:now&action=enter"}));
}

TEST_F(SkipableBlocksTest, LeaveKeepsElapsedCloseStartsAgain) {
    open();
    blocks().enter("puzzle", 10.0f);
    pass(4.0f);
    blocks().leave("puzzle");
    pass(4.0f);
    EXPECT_FLOAT_EQ(blocks().progress("puzzle"), 0.4f) << "no time accrues while left";
    blocks().enter("puzzle", 99.0f);
    EXPECT_EQ(blocks().time_limit("puzzle"), 10.0f) << "a known block keeps its limit";
    EXPECT_FLOAT_EQ(blocks().progress("puzzle"), 0.4f);
    blocks().close("puzzle");
    blocks().enter("puzzle", 10.0f);
    EXPECT_EQ(blocks().progress("puzzle"), 0.0f);
}

TEST_F(SkipableBlocksTest, EnteringTwiceReportsOnceAndTheLastEnteredIsCurrent) {
    open();
    blocks().enter("outer", 10.0f);
    blocks().enter("inner", 10.0f);
    blocks().enter("outer", 10.0f);
    EXPECT_EQ(blocks().current_block(), "inner");
    blocks().leave("inner");
    EXPECT_EQ(blocks().current_block(), "outer");
    blocks().leave("outer");
    EXPECT_EQ(blocks().current_block(), "");
    EXPECT_EQ(statistics, (std::vector<std::string>{"skipable_block:outer&action=enter",
                                                    "skipable_block:inner&action=enter",
                                                    "skipable_block:inner&action=leave",
                                                    "skipable_block:outer&action=leave"}));
}

TEST_F(SkipableBlocksTest, SkippingALeftBlockRunsItsActionsAnnouncesAndReportsOnlyTheSkip) {
    open();
    blocks().enter("puzzle", 1.0f);
    blocks().leave("puzzle");
    statistics.clear();
    blocks().skip("puzzle");
    EXPECT_EQ(statistics, (std::vector<std::string>{"skipable_block:puzzle&action=skip"}));
    ASSERT_EQ(seen->seen.size(), 2u);
    EXPECT_EQ(seen->seen[0].rfind("custom_action:set_mark", 0), 0u) << seen->seen[0];
    EXPECT_EQ(seen->seen[1], "skipable_block_skipped:puzzle");
    EXPECT_TRUE(blocks().blocks().empty());
}

TEST_F(SkipableBlocksTest, CatalogueActionsMapToTheBlocks) {
    open();
    auto run = [&](const std::string& kind, std::map<std::string, std::string> parameters) {
        kolta::fw_game::NamedProperties block(kind);
        block.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(block));
    };
    run("enter_skipable_block", {{"name", "door"}, {"time", "2"}});
    run("enter_skipable_block", {{"name", ""}, {"time", "2"}});
    EXPECT_TRUE(blocks().is_entered("door"));
    EXPECT_EQ(blocks().blocks().size(), 1u) << "an empty name is ignored";
    run("skip_block", {{"name", "door"}});
    EXPECT_TRUE(blocks().is_entered("door")) << "not ready, not forced";
    run("leave_skipable_block", {{"name", "door"}});
    EXPECT_FALSE(blocks().is_entered("door"));
    EXPECT_EQ(blocks().blocks().count("door"), 1u);
    run("close_skipable_block", {{"name", "door"}});
    EXPECT_EQ(blocks().blocks().count("door"), 0u);
    run("enter_skipable_block", {{"name", "gate"}});
    EXPECT_EQ(blocks().time_limit("gate"), 120.0f) << "the common default";
    run("skip_block", {{"name", "gate"}, {"forced", "true"}});
    EXPECT_EQ(blocks().blocks().count("gate"), 0u);
}

TEST_F(SkipableBlocksTest, UnlimitHintReadiesEveryBlock) {
    open();
    set_unlimit_hint(true);
    blocks().enter("slow", 1000.0f);
    EXPECT_TRUE(blocks().is_ready("slow"));
}

TEST_F(SkipableBlocksTest, SavedBlocksRoundTripByteForByte) {
    open(true);
    blocks().enter("b", 5.0f);
    blocks().enter("a", 3.0f);
    pass(2.0f);
    blocks().leave("b");
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    blocks().save(out);
    const std::string bytes = buffer.str();

    SkipableBlocksManager loaded;
    std::stringbuf in_buffer{bytes, std::ios::in};
    kolta::io::IStream in(&in_buffer);
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_EQ(loaded.time_limit("b"), 10.0f);
    EXPECT_EQ(loaded.time_limit("a"), 6.0f);
    EXPECT_FALSE(loaded.is_entered("b"));
    EXPECT_TRUE(loaded.is_entered("a"));
    EXPECT_FLOAT_EQ(loaded.progress("a"), 2.0f / 6.0f);
    EXPECT_EQ(loaded.current_block(), "a");
    std::stringbuf again{std::ios::in | std::ios::out};
    kolta::io::OStream again_out(&again);
    loaded.save(again_out);
    EXPECT_EQ(again.str(), bytes);
}

// Every shortened copy of a saved block fails the stream, and a count larger than the
// bytes left reserves nothing.
TEST_F(SkipableBlocksTest, ShortOrOversizedBlocksFailTheLoad) {
    open();
    blocks().enter("puzzle", 5.0f);
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    blocks().save(out);
    const std::string bytes = buffer.str();
    for (size_t size = 0; size < bytes.size(); ++size) {
        SkipableBlocksManager loaded;
        std::stringbuf in_buffer{bytes.substr(0, size), std::ios::in};
        kolta::io::IStream in(&in_buffer);
        loaded.load(in);
        EXPECT_FALSE(in.ok()) << size;
    }
    std::stringbuf huge{std::ios::in | std::ios::out};
    kolta::io::OStream huge_out(&huge);
    huge_out << uint32_t(0) << uint32_t(0x7FFFFFFF);
    SkipableBlocksManager loaded;
    kolta::io::IStream in(&huge);
    loaded.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(loaded.blocks().empty());
}

TEST_F(SkipableBlocksTest, EnteredNamesOfUnknownBlocksAreDroppedOnLoad) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    out << uint32_t(0) << uint32_t(1);
    kolta::io::write_string(out, "real");
    out << uint32_t(0) << 4.0f << 1.0f;
    kolta::io::write_byte(out, false);
    out << uint32_t(3);
    for (const char* name : {"ghost", "real", "real"}) kolta::io::write_string(out, name);
    SkipableBlocksManager loaded;
    kolta::io::IStream in(&buffer);
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.entered(), (std::vector<std::string>{"real"}));
    EXPECT_TRUE(loaded.is_entered("real"));
}

TEST_F(SkipableBlocksTest, SecondsLeftOfOlderSavesBecomeLeftBlocks) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    out << uint32_t(0) << uint32_t(1);
    kolta::io::write_string(out, "old");
    out << 7.5f;
    SkipableBlocksManager loaded;
    kolta::io::IStream in(&buffer);
    loaded.load_seconds_left(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.time_limit("old"), 7.5f);
    EXPECT_EQ(loaded.progress("old"), 0.0f);
    EXPECT_FALSE(loaded.is_entered("old"));
}

}  // namespace

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;

std::string record_bytes(const BaseMiniGameSceneObject& host) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    host.save(out);
    return buffer.str();
}

std::string u32(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
std::string text(const std::string& value) { return u32(uint32_t(value.size())) + value; }

// Loads the bytes into a fresh host; false when the stream failed.
bool load(BaseMiniGameSceneObject& host, const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in};
    kolta::io::IStream in(&buffer);
    host.load(in);
    return in.ok();
}

TEST(MiniGameRecordTest, WrittenAtVersionFourAfterTheSceneObjectPart) {
    BaseMiniGameSceneObject host("m1");
    host.set_complete(true);
    host.set_ready(false);
    EXPECT_EQ(record_bytes(host), u32(4) + u32(0) + text("m1") + text("m1") + std::string("\0\1\0\0", 4));
}

TEST(MiniGameRecordTest, OlderVersionsRestoreTheirFieldsOnly) {
    struct Case {
        const char* what;
        std::string bytes;
        bool leave, complete, ready, shown;
    };
    const std::string flags("\1\1\0\1", 4);
    const Case cases[] = {
        {"version 0: the name", u32(0) + text("m2"), false, false, true, false},
        {"version 1: the flags", u32(1) + text("m2") + flags.substr(0, 2), true, true, true, false},
        {"version 2: the scene-object part", u32(2) + u32(0) + text("x") + text("m2") + flags.substr(0, 2), true, true,
         true, false},
        {"version 3: ready", u32(3) + u32(0) + text("x") + text("m2") + flags.substr(0, 3), true, true, false, false},
        {"version 4: shown", u32(4) + u32(0) + text("x") + text("m2") + flags, true, true, false, true},
    };
    for (const Case& c : cases) {
        BaseMiniGameSceneObject host("old");
        ASSERT_TRUE(load(host, c.bytes)) << c.what;
        EXPECT_EQ(host.name(), "m2") << c.what;
        EXPECT_EQ(host.is_leaving(), c.leave) << c.what;
        EXPECT_EQ(host.is_complete(), c.complete) << c.what;
        EXPECT_EQ(host.is_ready(), c.ready) << c.what;
        EXPECT_EQ(host.is_shown(), c.shown) << c.what;
    }
}

TEST(MiniGameRecordTest, ShortNewerOrHugeRecordsFailAndChangeNothing) {
    BaseMiniGameSceneObject source("m1");
    source.set_leave(true);
    const std::string bytes = record_bytes(source);
    for (size_t length = 0; length < bytes.size(); ++length) {
        BaseMiniGameSceneObject host("kept");
        EXPECT_FALSE(load(host, bytes.substr(0, length))) << length;
        EXPECT_EQ(host.name(), "kept") << length;
        EXPECT_FALSE(host.is_leaving()) << length;
    }
    BaseMiniGameSceneObject newer("kept");
    EXPECT_FALSE(load(newer, u32(5) + bytes.substr(4)));
    BaseMiniGameSceneObject huge("kept");
    EXPECT_FALSE(load(huge, u32(0) + u32(0x7FFFFFFF) + "m1")) << "a name longer than the bytes left";
    EXPECT_EQ(huge.name(), "kept");
}

class MiniGameHostTest : public MiniGameSceneTest {};

TEST_F(MiniGameHostTest, ConfigurationAndOveredObjectsFollowTheGame) {
    open(R"(<m1 time_to_skip="45" overed_objects="curtain" attached_mini_game_type="bee_rondo">
  <not_ready actions="say"><say/></not_ready></m1>)");
    scene->start_mini_game("no_such_game", "m1");
    const auto game = scene->active_mini_game();
    ASSERT_TRUE(game && game->config());
    EXPECT_FLOAT_EQ(game->time_to_skip(), 45.0f);
    EXPECT_EQ(game->attached_mini_game_type(), "bee_rondo");
    EXPECT_EQ(game->overed_objects(), "curtain");
    EXPECT_EQ(actions, (std::vector<std::string>{"show_object:curtain"}));
    game->not_ready();
    EXPECT_EQ(actions.back(), "say:");
    while (game->transition()) frame();
    game->set_leave(true);
    frame();
    EXPECT_EQ(actions.back(), "hide_object:curtain");

    scene->remove_object(game.get());
    EXPECT_FALSE(game->config()) << "the configuration is dropped with the game";
    EXPECT_FALSE(game->is_shown());
}

TEST_F(MiniGameHostTest, WithoutACommonPropertyFileTheGamesOwnSectionStillConfiguresIt) {
    open(R"(<m1 time_to_skip="45"><on_complete actions="won"><won/></on_complete></m1>)");
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    scene->start_mini_game("no_such_game", "m1");
    const auto game = scene->active_mini_game();
    ASSERT_TRUE(game && game->config());
    EXPECT_FLOAT_EQ(game->time_to_skip(), 45.0f);
    EXPECT_EQ(game->on_complete_actions().size(), 1u);
}

}  // namespace

#include "fw_game/lw_engine/mini_games/mini_game_callback.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using namespace lw_engine_fakes;

// A host that records its offers and answers as told.
class OfferHost : public BaseMiniGameSceneObject {
public:
    using BaseMiniGameSceneObject::BaseMiniGameSceneObject;
    bool offer_item(const std::string& item_name, const kolta::math::Point2<int>& point) override {
        offers.push_back(item_name + "@" + std::to_string(point.x) + "," + std::to_string(point.y));
        return answer;
    }
    std::shared_ptr<MiniGameCallback> callback() { return create_callback(); }
    std::vector<std::string> offers;
    bool answer = true;
};

class MiniGameCallbackTest : public MiniGameSceneTest {
protected:
    void open_with(const std::string& game_xml) {
        open(game_xml);
        scene->set_active_mini_game(host);
        scene->add_object(host);
        callback = host->callback();
    }
    bool move(int x, int y) {
        input.set_cursor_position({x, y});
        return callback->process_event(kolta::fw::PositionEvent(input, 0, 0));
    }
    bool press(int x, int y) {
        input.set_cursor_position({x, y});
        return callback->process_event(kolta::fw::SelectPressEvent(input));
    }

    kolta::fw::Input input;
    std::shared_ptr<OfferHost> host = std::make_shared<OfferHost>("m1");
    std::shared_ptr<MiniGameCallback> callback;
};

const char* const exit_game = R"(<m1 exit_rect_pos="100; 50" exit_rect_dim="20; 10" exit_rect_cursor="door">
  <not_ready actions="say"><say/></not_ready></m1>)";

TEST_F(MiniGameCallbackTest, TheExitRectangleLeavesAndItsRightAndBottomEdgesAreOutside) {
    open_with(exit_game);
    EXPECT_EQ(callback->exit_cursor(), "door");
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{100, 50, true}, {119, 59, true}, {120, 55, false}, {110, 60, false}, {99, 55, false}};
    for (const Case& c : cases) {
        host->set_leave(false);
        EXPECT_TRUE(press(c.x, c.y));
        EXPECT_EQ(host->is_leaving(), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(MiniGameCallbackTest, TheCursorChangesOnlyWithItsNameAndNotWhileLeaving) {
    open_with(exit_game);
    cursors.clear();
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {105, 55}, {106, 55}, {0, 0}}) move(x, y);
    EXPECT_EQ(cursors, (std::vector<std::string>{"normal", "door", "normal"}));
    hold_item(*scene, "key", {105, 55});
    move(105, 55);
    EXPECT_EQ(cursors.back(), "normal") << "with an item in the hand the exit shows no exit cursor";
    EXPECT_EQ(cursors.size(), 3u);

    host->set_complete(true);
    EXPECT_TRUE(move(105, 55)) << "still processed";
    EXPECT_TRUE(press(105, 55));
    EXPECT_TRUE(host->offers.empty()) << "a solved game changes nothing";
    EXPECT_EQ(callback->current_cursor(), "");
}

TEST_F(MiniGameCallbackTest, AnEmptyExitCursorSwitchesTheExitOff) {
    open_with(R"(<m1 exit_rect_pos="0; 0" exit_rect_dim="50; 50" exit_rect_cursor=""/>)");
    cursors.clear();
    move(10, 10);
    press(10, 10);
    EXPECT_FALSE(host->is_leaving());
    EXPECT_EQ(cursors, (std::vector<std::string>{"normal"}));
}

TEST_F(MiniGameCallbackTest, AHeldItemGoesToTheHostEvenOnTheExit) {
    open_with(exit_game);
    auto& handler = hold_item(*scene, "key", {7, 8});
    press(105, 55);
    EXPECT_EQ(host->offers, (std::vector<std::string>{"key@7,8"})) << "at the hand's position";
    EXPECT_FALSE(host->is_leaving());
    EXPECT_EQ(handler.hand_item(), nullptr) << "dealt with: it leaves the hand";
    EXPECT_EQ(cursors.back(), "normal");

    hold_item(*scene, "coin", {7, 8});
    host->answer = false;
    press(105, 55);
    ASSERT_NE(handler.hand_item(), nullptr) << "not dealt with: it stays in the hand";
    EXPECT_EQ(handler.hand_item()->name(), "coin");
    EXPECT_FALSE(host->is_leaving());
}

TEST_F(MiniGameCallbackTest, ClicksWhileNotReadyRunTheNotReadyActionsOncePerClick) {
    open_with(exit_game);
    host->set_ready(false);
    actions.clear();
    press(10, 10);
    press(11, 10);
    press(105, 55);
    EXPECT_EQ(actions, (std::vector<std::string>{"say:", "say:"})) << "the exit click leaves instead";
    EXPECT_TRUE(host->is_leaving());
}

TEST_F(MiniGameCallbackTest, ACallbackWhoseHostLetGoAnswersProcessedAndDoesNothing) {
    open_with(exit_game);
    scene->remove_object(host.get());
    EXPECT_EQ(callback->host(), nullptr) << "the host cut it loose when it dropped its control";
    EXPECT_TRUE(press(105, 55));
    callback->set_complete(true);
    EXPECT_FALSE(host->is_complete());
    EXPECT_FALSE(callback->is_ready());
    EXPECT_EQ(callback->config(), nullptr);
    EXPECT_EQ(callback->name(), "");

    auto other = std::make_shared<OfferHost>("m9");
    auto kept = other->callback();
    other.reset();
    EXPECT_EQ(kept->host(), nullptr) << "a host going away cuts its callback loose too";
    EXPECT_TRUE(press(1, 1));
}

}  // namespace

#include "kolta/fw/mini_games/bee_rondo_mini_game_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/fakes.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

namespace {

using kolta::fw::mini_games::BeeRondoMiniGameControl;
using Data = BeeRondoMiniGameControl::SaveableData;

std::shared_ptr<Fw::MemoryImage> picture(int w, int h, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(w, h);
    for (int i = 0; i < w * h; ++i) image->GetBits()[i] = argb;
    return image;
}

std::string saved(const Data& data) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        data.save(out);
    }
    return buffer.str();
}

// The rondo of the host "test" with the section "mg" (attributes and children given).
struct BeeRondoTest : ::testing::Test {
    void open(const std::string& attributes = "", const std::string& children = "") {
        databases = std::make_unique<gui_test::PropertyDatabases>(
            scratch, "<root><mg " + attributes + ">" + children + "</mg></root>");
        config = std::make_unique<kolta::fw::FwPropertyHolder>("root/mg", kolta::fw::common_property_manager_id);
        callback->map().images["circle"] = picture(200, 200, 0xFF806040u);
        callback->map().images["roll"] = picture(20, 10, 0xFFF0E0A0u);
        callback->holder = config.get();
        control.set_saveable_data(data);
        control.set_callback(callback);
    }
    BeeRondoMiniGameControl::CircleControl& circle() { return *control.circle(); }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) circle().on_update(0.05f);
    }

    gui_test::Scratch scratch{"bee_rondo"};
    std::unique_ptr<gui_test::PropertyDatabases> databases;
    std::unique_ptr<kolta::fw::FwPropertyHolder> config;
    std::shared_ptr<mini_games_fakes::RecordingCallback> callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    BeeRondoMiniGameControl control;
};

TEST_F(BeeRondoTest, AFreshGameIsReadyWithEightRollsOnTheCircle) {
    callback->ready = false;
    open();
    EXPECT_TRUE(callback->ready);
    EXPECT_EQ(data->circle_rolls, std::vector<bool>(8, true));
    EXPECT_EQ(data->bee_rolls, std::vector<bool>(8, false));
    EXPECT_EQ(circle().buttons().size(), 8u);
    EXPECT_TRUE(circle().all_placed());
    EXPECT_FALSE(circle().is_solved());
}

TEST_F(BeeRondoTest, ABeeTakesItsRollOutwardsThenTheCircleTurnsOneStep) {
    open();
    circle().on_bee_click(2);
    EXPECT_FALSE(data->circle_rolls[2]);
    EXPECT_TRUE(data->bee_rolls[2]);
    EXPECT_EQ(circle().rolling_index(), 2);
    EXPECT_EQ(circle().roll_distance(2), 100);
    circle().on_update(0.5f);
    EXPECT_EQ(circle().roll_distance(2), 110);
    EXPECT_FLOAT_EQ(circle().target_angle(), 6.2831855f / 8);
    circle().on_bee_click(5);
    EXPECT_TRUE(data->circle_rolls[5]) << "ignored while the roll moves";
    circle().on_update(0.5f);
    EXPECT_EQ(circle().rolling_index(), -1);
    EXPECT_FLOAT_EQ(circle().angle(), 0.0f) << "the circle turns only after the roll has arrived";
    circle().on_update(0.3f);
    circle().on_bee_click(5);
    EXPECT_TRUE(data->circle_rolls[5]) << "ignored while the circle turns";
    circle().on_update(0.6f);
    EXPECT_FLOAT_EQ(circle().angle(), circle().target_angle());
    EXPECT_FALSE(data->circle_rolls[3]);
    EXPECT_TRUE(data->circle_rolls[2]) << "its roll came from place 1";

    const std::vector<bool> before = data->circle_rolls;
    circle().on_bee_click(3);
    EXPECT_EQ(data->circle_rolls, before) << "an empty place in front of an empty bee changes nothing";
    EXPECT_FLOAT_EQ(circle().target_angle(), circle().angle());
}

TEST_F(BeeRondoTest, CompletionComesAfterTheLastTurn) {
    open(R"(roll_speed="10" rotate_speed="10")");
    for (int guard = 0; guard < 100 && !callback->complete; ++guard) {
        // A bee before an empty place gives its roll back when no bee can take one.
        int chosen = -1;
        for (uint32_t i = 0; i < 8 && chosen < 0; ++i)
            if (data->circle_rolls[i] && !data->bee_rolls[i]) chosen = int(i);
        for (uint32_t i = 0; i < 8 && chosen < 0; ++i)
            if (data->circle_rolls[i] != data->bee_rolls[i]) chosen = int(i);
        ASSERT_GE(chosen, 0);
        circle().on_bee_click(uint32_t(chosen));
        circle().on_update(0.2f);
        EXPECT_FALSE(callback->complete) << "not when the roll arrives";
        run(0.2f);
    }
    EXPECT_TRUE(callback->complete);
    EXPECT_TRUE(circle().is_solved());
    const std::vector<bool> bees = data->bee_rolls;
    circle().on_bee_click(0);
    EXPECT_EQ(data->bee_rolls, bees) << "clicks are ignored once complete";
}

TEST_F(BeeRondoTest, MissingRollsAndBeesComeFromTheInventory) {
    open("", R"(<bee_buttons><button_5 item_placed="false"/><button_2 button_placed="false"/></bee_buttons>)");
    EXPECT_FALSE(callback->ready);
    EXPECT_FALSE(circle().buttons()[1]->button->is_visible());
    EXPECT_EQ(circle().roll_distance(4), -1) << "no roll at an unplaced place";
    circle().on_bee_click(0);
    EXPECT_TRUE(data->circle_rolls[0]) << "bees wait for the set-up";
    for (const char* refused : {"test_item_0", "test_item", "test_item_9", "other_item_5", "test_roll_5"})
        EXPECT_FALSE(control.place(refused)) << refused;
    EXPECT_TRUE(control.place("test_item_5"));
    EXPECT_FALSE(control.place("test_item_5")) << "already placed";
    EXPECT_FALSE(callback->ready);
    EXPECT_TRUE(control.place("test_button_2"));
    EXPECT_TRUE(circle().buttons()[1]->button->is_visible());
    EXPECT_TRUE(callback->ready);
}

TEST_F(BeeRondoTest, APressOnASeeThroughPixelLeavesWhenAsked) {
    auto background = picture(100, 100, 0xFFFFFFFFu);
    background->GetBits()[10 * 100 + 10] = 0xFEFFFFFFu;
    callback->map().images["background"] = background;
    open(R"(leave_on_transparent_pixel_click="true")");
    kolta::fw::Input input;
    for (const auto& [at, leaves] : std::vector<std::pair<kolta::math::Point2<int>, bool>>{
             {{50, 50}, false}, {{10, 10}, true}, {{150, 50}, true}}) {
        callback->leave = false;
        input.set_cursor_position(at);
        control.process_event(kolta::fw::SelectPressEvent(input));
        EXPECT_EQ(callback->leave, leaves) << at.x << ", " << at.y;
    }
}

TEST(BeeRondoDataTest, TheStateRoundTripsAndADamagedRecordStartsAfresh) {
    Data data;
    data.circle_rolls = {true, false, true};
    data.bee_rolls = {false, true, false};
    data.item_placed = std::vector<bool>(8, true);
    data.button_placed = std::vector<bool>(8, false);
    const std::string bytes = saved(data);
    Data loaded;
    {
        std::stringbuf buffer{bytes, std::ios::in};
        kolta::io::IStream in(&buffer);
        loaded.load(in);
        ASSERT_TRUE(in.ok());
    }
    EXPECT_EQ(saved(loaded), bytes);
    std::string huge = bytes;
    huge.replace(4, 4, std::string("\0\0\0\x40", 4));
    std::stringbuf buffer{huge, std::ios::in};
    kolta::io::IStream in(&buffer);
    loaded.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(loaded.item_placed.empty());
}

}  // namespace

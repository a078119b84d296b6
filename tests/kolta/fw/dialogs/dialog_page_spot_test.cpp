#include "kolta/fw/dialogs/dialog_page_spot.h"

#include <gtest/gtest.h>

#include "fw_game/named_properties.h"

namespace {

using kolta::fw_game::NamedProperties;
using kolta::fw_game::gui::DialogPageSpot;

class PlainSpot : public DialogPageSpot {
public:
    void on_draw(Fw::Graphics*) override {}
    uint32_t get_die_on_page() override { return 1; }
    bool inside(const Point&) override { return true; }
    void on_page_action(const NamedProperties& action) override { other.push_back(action.name); }
    std::vector<std::string> other;
};

NamedProperties action(const std::string& name, std::map<std::string, std::string> parameters) {
    NamedProperties record(name);
    record.parameters = std::move(parameters);
    return record;
}

TEST(DialogPageSpot, ShowFadesLinearlyToExactlyItsAlphaAndStops) {
    PlainSpot spot;
    EXPECT_EQ(spot.get_alpha(), 1.0f);
    spot.update(1.0f);
    EXPECT_EQ(spot.get_alpha(), 1.0f);
    spot.set_alpha(0);
    spot.read_show_hide(action("show", {{"show_time", "2"}, {"alpha", "1"}}));
    for (const float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        spot.update(0.5f);
        EXPECT_FLOAT_EQ(spot.get_alpha(), expected);
    }
    EXPECT_EQ(spot.get_alpha(), 1.0f);
    EXPECT_FALSE(spot.is_fading());
    // A step past the end stops at the target, never beyond.
    spot.read_show_hide(action("hide", {{"hide_time", "1"}, {"alpha", "0.2"}}));
    spot.update(5.0f);
    EXPECT_EQ(spot.get_alpha(), 0.2f);
}

TEST(DialogPageSpot, ActionsByNameAndMissingKeys) {
    struct Case {
        NamedProperties action;
        float alpha;
        bool fading;
        std::vector<std::string> other;
    };
    const Case cases[] = {
        {action("hide", {{"hide_time", "0"}, {"alpha", "0"}}), 0.0f, false, {}},
        {action("show", {{"show_time", "1"}}), 0.5f, false, {}},
        {action("show", {{"alpha", "1"}}), 0.5f, false, {}},
        {action("show", {{"show_time", "-1"}, {"alpha", "x"}}), 0.0f, false, {}},
        {action("Show", {{"show_time", "1"}, {"alpha", "1"}}), 0.5f, false, {"Show"}},
        {action("showing", {{"show_time", "1"}, {"alpha", "1"}}), 0.5f, false, {"showing"}},
        {action("show", {{"show_time", "1"}, {"alpha", "1"}}), 0.5f, true, {}},
    };
    for (const Case& c : cases) {
        PlainSpot spot;
        spot.set_alpha(0.5f);
        spot.read_show_hide(c.action);
        EXPECT_EQ(spot.get_alpha(), c.alpha) << c.action.name;
        EXPECT_EQ(spot.is_fading(), c.fading) << c.action.name;
        EXPECT_EQ(spot.other, c.other);
    }
}

TEST(DialogPageSpot, ZeroTimeFadeLeavesTheRunningFadeAndANewOneRestartsFromTheCurrentAlpha) {
    PlainSpot spot;
    spot.set_alpha(0);
    spot.fade_alpha(0, 1, 2);
    spot.update(1);
    spot.fade_alpha(0.5f, 0, 0);
    EXPECT_EQ(spot.get_alpha(), 0.0f);
    spot.update(0.5f);
    EXPECT_FLOAT_EQ(spot.get_alpha(), 0.75f);
    spot.read_show_hide(action("hide", {{"hide_time", "1"}, {"alpha", "0"}}));
    EXPECT_FLOAT_EQ(spot.get_alpha(), 0.75f);
    spot.update(0.5f);
    EXPECT_FLOAT_EQ(spot.get_alpha(), 0.375f);
}

}  // namespace

// The saved form of the user's skill events and the hand-over of what they earned.
#include "verdane/game/skill_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "kolta/io/stream.h"

namespace {

using kolta::verdane::SkillEvents;

template <class T>
std::string bytes_of(const T& value) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out << value;
    return buffer.str();
}

std::string u32(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string f32(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST(SkillEventsForm, EmptyEventsAreThreeZerosAndAStepIsVersionValueAndRewards) {
    EXPECT_EQ(bytes_of(SkillEvents{}), u32(0) + u32(0) + u32(0));
    SkillEvents::Step step;
    step.value = 2.0f;
    step.rewards["hungry"] = 0.5f;
    EXPECT_EQ(bytes_of(step), u32(0) + f32(2.0f) + u32(1) + u32(6) + "hungry" + f32(0.5f));
}

TEST(SkillEventsForm, EventsRoundTripAndAMarkedStepCountReads) {
    SkillEvents events;
    events.earned()["attack_specific_beetle"] = 1.5f;
    SkillEvents::Step first;
    first.value = 3.0f;
    first.rewards["gather_product"] = 0.25f;
    SkillEvents::Step second;
    second.value = 1.0f;
    events.steps()["gather_product"] = {first, second};
    events.steps()["kill_bugs_specific"] = {};

    std::stringbuf buffer(bytes_of(events));
    kolta::io::IStream in(&buffer);
    SkillEvents loaded;
    in >> loaded;
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.earned(), events.earned());
    ASSERT_EQ(loaded.steps().size(), 2u);
    const auto& list = loaded.steps().at("gather_product");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().value, 3.0f);
    EXPECT_EQ(list.front().rewards, first.rewards);
    EXPECT_EQ(list.back().value, 1.0f);

    // A step count given after the 0xFFFFFFFE marker.
    const std::string marked = u32(1) + u32(1) + "k" + u32(0xFFFFFFFEu) + u32(1) + bytes_of(second);
    std::stringbuf marked_buffer(marked);
    kolta::io::IStream marked_in(&marked_buffer);
    SkillEvents::StepTable table;
    marked_in >> table;
    ASSERT_TRUE(marked_in.ok());
    EXPECT_EQ(table.at("k").size(), 1u);
}

TEST(SkillEventsForm, ADamagedCountFailsTheStreamWithoutReadingOn) {
    std::stringbuf buffer(u32(0) + u32(0x7FFFFFFFu));
    kolta::io::IStream in(&buffer);
    SkillEvents events;
    in >> events;
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(events.earned().empty());
}

TEST(SkillEventsEarned, TakingHandsOverOnceAndNothingLeavesTheTarget) {
    SkillEvents events;
    std::map<std::string, float> out{{"kept", 1.0f}};
    EXPECT_FALSE(events.take_earned(out));
    EXPECT_EQ(out.size(), 1u);
    events.earned()["new_product_specific_apple"] = 0.5f;
    EXPECT_TRUE(events.take_earned(out));
    EXPECT_EQ(out, (std::map<std::string, float>{{"new_product_specific_apple", 0.5f}}));
    EXPECT_TRUE(events.earned().empty());
}

}  // namespace

// The saved form of the user's skill events and the hand-over of what they earned.
#include "verdane/game/progress/skill_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kolta/io/stream.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/creatures/bug.h"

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
    SkillEvents::Entry step;
    step.countdown = 2.0f;
    step.bonuses["hungry"] = 0.5f;
    EXPECT_EQ(bytes_of(step), u32(0) + f32(2.0f) + u32(1) + u32(6) + "hungry" + f32(0.5f));
}

TEST(SkillEventsForm, EventsRoundTripAndAMarkedStepCountReads) {
    SkillEvents events;
    events.pending()["attack_specific_beetle"] = 1.5f;
    SkillEvents::Entry first;
    first.countdown = 3.0f;
    first.bonuses["gather_product"] = 0.25f;
    SkillEvents::Entry second;
    second.countdown = 1.0f;
    events.events()["gather_product"] = {first, second};
    events.events()["kill_bugs_specific"] = {};

    std::stringbuf buffer(bytes_of(events));
    kolta::io::IStream in(&buffer);
    SkillEvents loaded;
    in >> loaded;
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.pending(), events.pending());
    ASSERT_EQ(loaded.events().size(), 2u);
    const auto& list = loaded.events().at("gather_product");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().countdown, 3.0f);
    EXPECT_EQ(list.front().bonuses, first.bonuses);
    EXPECT_EQ(list.back().countdown, 1.0f);

    // A step count given after the 0xFFFFFFFE marker.
    const std::string marked = u32(1) + u32(1) + "k" + u32(0xFFFFFFFEu) + u32(1) + bytes_of(second);
    std::stringbuf marked_buffer(marked);
    kolta::io::IStream marked_in(&marked_buffer);
    SkillEvents::EventTable table;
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
    EXPECT_TRUE(events.pending().empty());
}

TEST(SkillEventsPending, TakingHandsOverOnceAndNothingLeavesTheTarget) {
    SkillEvents events;
    std::map<std::string, float> out{{"kept", 1.0f}};
    EXPECT_FALSE(events.take_pending(out));
    EXPECT_EQ(out.size(), 1u);
    events.pending()["new_product_specific_apple"] = 0.5f;
    EXPECT_TRUE(events.take_pending(out));
    EXPECT_EQ(out, (std::map<std::string, float>{{"new_product_specific_apple", 0.5f}}));
    EXPECT_TRUE(events.pending().empty());
}

}  // namespace

namespace {

// Each bug kind works through its own copy of the "kill_bugs_specific" list, one kill at
// a time; a used-up copy starts again at the next kill.
TEST(SkillEventsCounting, KillsCountDownEachKindsOwnCopyOfTheList) {
    const char* path = "skill_events_counting.xml";
    std::ofstream(path) << R"(<character><events>
        <kill_bugs_specific>
            <step value="2"><attack k="0.1"/><attack_more k="0.05"/></step>
            <step value="1"><attack k="0.2"/></step>
        </kill_bugs_specific>
    </events></character>)";
    kolta::fw::xml::XmlNodeReader skills;
    ASSERT_TRUE(skills.load(path));
    SkillEvents events;
    events.pending()["kept"] = 1.0f;
    events.load_config(skills);
    EXPECT_EQ(events.pending().size(), 1u) << "loading keeps what is pending";
    ASSERT_EQ(events.events().at("kill_bugs_specific").size(), 2u);

    kolta::verdane::Bug beetle("beetle", {}, nullptr);
    kolta::verdane::Bug ant("ant", {}, nullptr);
    events.on_bug_die(beetle);
    EXPECT_FALSE(events.pending().count("attack_specific_beetle"));
    events.on_bug_die(ant);
    events.on_bug_die(beetle);
    EXPECT_FLOAT_EQ(events.pending().at("attack_specific_beetle"), 0.15f);
    EXPECT_FALSE(events.pending().count("attack_specific_ant"));
    events.on_bug_die(beetle);
    EXPECT_FLOAT_EQ(events.pending().at("attack_specific_beetle"), 0.35f);
    EXPECT_FALSE(events.events().count("attack_specific_beetle")) << "used up";
    events.on_bug_die(beetle);
    EXPECT_EQ(events.events().at("attack_specific_beetle").size(), 2u) << "a new copy";

    std::map<std::string, float> out;
    EXPECT_TRUE(events.take_pending(out));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_TRUE(events.pending().empty());
    std::remove(path);
}

}  // namespace

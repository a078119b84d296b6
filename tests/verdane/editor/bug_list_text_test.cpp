#include "verdane/editor/bug_list_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verdane/creatures/bug_arriver.h"
#include "verdane/farm/aura.h"

namespace {

using namespace kolta::verdane;

std::vector<std::string> names_of(const BugListText& list) {
    std::vector<std::string> names;
    for (const auto& bug : list.entries()) names.push_back(bug->name);
    return names;
}

const SelectedBug& only(const BugListText& list) {
    EXPECT_EQ(list.entries().size(), 1u);
    return *list.entries().front();
}

TEST(BugListText, EntriesAreSplitAtSemicolons) {
    struct Case {
        const char* value;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"A;;B", {"A", "", "B"}}, Case{"A; ", {"A"}}, Case{"", {}},
                          Case{"ant; bee@2; wasp!", {"ant", "bee", "wasp"}}}) {
        BugListText list(c.value);
        EXPECT_TRUE(list.read_value());
        EXPECT_EQ(names_of(list), c.names) << c.value;
        // The last entry is current.
        EXPECT_EQ(list.current(), c.names.empty() ? nullptr : list.entries().back().get());
        EXPECT_FALSE(list.read_value()) << "an unchanged value is not read again";
    }
}

TEST(BugListText, AnEntryReadsItsPrefixMarksAndFlagAndComposesBack) {
    BugListText list("casual-X+1.5!");
    list.read_value();
    const SelectedBug& bug = only(list);
    EXPECT_EQ(bug.name, "X");
    EXPECT_TRUE(bug.only_casual);
    EXPECT_FALSE(bug.only_hardcore);
    EXPECT_FLOAT_EQ(bug.modifiers->attack_k(), 1.5f);
    EXPECT_TRUE(bug.move_on_hit);
    EXPECT_EQ(bug.text, "casual-X+1.5!");
    list.compose_value();
    EXPECT_EQ(list.value(), "casual-X+1.5!");
}

TEST(BugListText, OnlyTheFirstFieldOfAMarkCountsAndEmptyMarksVanish) {
    struct Case {
        const char* entry;
        const char* name;
        const char* composed;
    };
    for (const Case& c : {Case{"X*2*3", "X", "X*2"}, Case{"X@", "X", "X"}, Case{"X+1", "X", "X"},
                          Case{"hardcore-X@2+1.5#0.8!", "X", "hardcore-X@2+1.5#0.8!"},
                          Case{"X$3#0.5*2", "X", "X*2#0.5$3"}, Case{"big-bee", "big-bee", "big-bee"},
                          Case{"casual-fire-ant#2", "fire-ant", "casual-fire-ant#2"},
                          Case{"X+1e+06", "X", "X"}}) {
        BugListText list(c.entry);
        list.read_value();
        EXPECT_EQ(only(list).name, c.name) << c.entry;
        list.compose_value();
        EXPECT_EQ(list.value(), c.composed) << c.entry;
    }
    // One million in exponent form reads its mantissa.
    BugListText million("X+1e+06");
    million.read_value();
    EXPECT_FLOAT_EQ(only(million).modifiers->attack_k(), 1.0f);
    BugListText health("X*2*3");
    health.read_value();
    EXPECT_FLOAT_EQ(only(health).modifiers->life_k(), 2.0f);
}

// The first composing may tidy a list; composing what it wrote changes nothing more.
TEST(BugListText, ComposingWhatWasComposedChangesNothing) {
    struct Case {
        std::string value;
        const char* composed;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"A;;", "A; ;", {"A", ""}},
        {";B", "; B", {"", "B"}},
        {";", ";", {""}},
        {"; ;", "; ;", {"", ""}},
        {"A;;B", "A; ; B", {"A", "", "B"}},
        {"big-bee; casual-fire-ant*2!", "big-bee; casual-fire-ant*2!", {"big-bee", "fire-ant"}},
        {std::string("\0A\0;\0casual-B\x01", 14), "A; casual-B", {"A", "B"}},
        {"X+0.00001", "X+0.00001", {"X"}},
        {"X*1000000", "X*1000000", {"X"}},
        {"X+1.0000001", "X", {"X"}},
        {"X@3000000000$99999999999", "X@2147483647$2147483647", {"X"}},
        {"X#" + std::string(45, '9'), "X#340282000000000000000000000000000000000", {"X"}},
    };
    for (const Case& c : cases) {
        BugListText first(c.value);
        first.read_value();
        first.compose_value();
        EXPECT_EQ(first.value(), c.composed);
        BugListText second(first.value());
        second.read_value();
        EXPECT_EQ(names_of(second), c.names) << c.composed;
        second.compose_value();
        EXPECT_EQ(second.value(), first.value());
    }
}

TEST(BugListText, TinyAndHugeMultipliersAreWrittenSoTheyReadBack) {
    BugListText list("X");
    list.read_value();
    list.apply_numeric_edit({{"attack_k", "0.00001"}, {"health_k", "2500000"}});
    EXPECT_EQ(only(list).text, "X+0.00001*2500000");
    list.compose_value();
    ASSERT_EQ(list.value(), "X+0.00001*2500000");
    list.read_value();
    EXPECT_FLOAT_EQ(only(list).modifiers->attack_k(), 1e-5f);
    EXPECT_FLOAT_EQ(only(list).modifiers->life_k(), 2.5e6f);
}

TEST(BugListText, BothPrefixesComposeCasualFirstAndApplyHardcoreFirst) {
    BugListText list("X");
    list.read_value();
    SelectedBug& bug = *list.entries().front();
    bug.only_casual = true;
    bug.only_hardcore = true;
    list.compose_value();
    EXPECT_EQ(list.value(), "casual-hardcore-X");
    list.apply_numeric_edit({{"attack_k", "2"}});
    EXPECT_EQ(bug.text, "hardcore-casual-X+2");
}

TEST(BugListText, NumericEditsGoToTheCurrentEntryOnly) {
    BugListText list("ant; bee!");
    list.read_value();
    list.apply_numeric_edit({{"attack_k", "1.5"}, {"health_k", "2"}, {"speed_k", "0.5F"}, {"garant_prizes", "3"}});
    const SelectedBug& bee = *list.entries().back();
    EXPECT_EQ(bee.text, "bee+1.5*2#0.5$3!");
    EXPECT_EQ(list.value(), "ant; bee!") << "the value changes only when composed";
    list.apply_numeric_edit({{"garant_prizes", ""}, {"attack_k", "x"}});
    EXPECT_EQ(bee.modifiers->prizes_count(), 0);
    EXPECT_EQ(bee.modifiers->attack_k(), 0.0f);
    list.set_current(nullptr);
    list.apply_numeric_edit({{"attack_k", "9"}});
    EXPECT_EQ(bee.modifiers->attack_k(), 0.0f);
}

TEST(BugListText, MarkedEntriesLeaveAndTheValueIsWrittenAgain) {
    BugListText list("ant; bee; wasp");
    list.read_value();
    list.entries().back()->marked_for_deletion = true;
    list.remove_marked();
    EXPECT_EQ(list.value(), "ant; bee");
    EXPECT_EQ(list.current(), nullptr);
    list.read_value();
    EXPECT_EQ(list.current(), list.entries().back().get());
    EXPECT_EQ(list.current()->name, "bee");
}

TEST(BugListText, TheHelpersCutNameAndPrefix) {
    EXPECT_EQ(bare_bug_name("hardcore-beetle@2"), "beetle");
    EXPECT_EQ(bare_bug_name("a-b-c"), "a-b-c");
    EXPECT_EQ(bare_bug_name("casual-a-b"), "a-b");
    EXPECT_EQ(bare_bug_name("hardcore-casual-x"), "casual-x");
    EXPECT_EQ(bare_bug_name("-x"), "-x");
    EXPECT_EQ(bare_bug_name("x!@2"), "x");
    EXPECT_EQ(difficulty_prefix("casual-x"), "casual-");
    EXPECT_EQ(difficulty_prefix("hardcore-x"), "hardcore-");
    EXPECT_EQ(difficulty_prefix("casualx"), "");
}

TEST(BugListText, TheEditorShowsAComposedListAsTheArrivalSpawnsIt) {
    BugListText list("casual-X*2; Y");
    list.read_value();
    list.entries().back()->only_hardcore = true;
    list.entries().back()->move_on_hit = true;
    list.compose_value();
    ASSERT_EQ(list.value(), "casual-X*2; hardcore-Y!");
    list.read_value();
    std::vector<std::string> spawned;
    for (const std::string& entry : {std::string("casual-X*2"), std::string("hardcore-Y!")}) {
        const BugEntryReading reading = read_bug_entry(entry);
        spawned.push_back(reading.kind);
    }
    EXPECT_EQ(names_of(list), spawned);
    const BugEntryReading x = read_bug_entry("casual-X*2");
    EXPECT_EQ(x.difficulty, "casual");
    EXPECT_FLOAT_EQ(x.aura->life_k(), list.entries().front()->modifiers->life_k());
    const BugEntryReading y = read_bug_entry("hardcore-Y!");
    EXPECT_EQ(y.difficulty, "hardcore");
    EXPECT_TRUE(y.exclamation);
    EXPECT_TRUE(list.entries().back()->move_on_hit);
    EXPECT_TRUE(list.entries().back()->only_hardcore);
}

}  // namespace

#include "kolta/log_levels.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using kolta::LogLevelTables;

struct Limits {
    int error, warning, information;
    bool operator==(const Limits&) const = default;
};

Limits limits(const kolta::LogLevels& table) { return {table.limits[0], table.limits[1], table.limits[2]}; }

std::ostream& operator<<(std::ostream& out, const Limits& l) {
    return out << "{" << l.error << ", " << l.warning << ", " << l.information << "}";
}

constexpr int M = INT_MAX;

TEST(LogLevels, PassesByKindLevelAndSuspension) {
    kolta::LogLevels table;
    EXPECT_TRUE(table.passes(0, M));
    table.limits[1] = 3;
    EXPECT_TRUE(table.passes(1, 3));
    EXPECT_FALSE(table.passes(1, 4));
    table.suspend = 1;
    EXPECT_FALSE(table.passes(0, 0));
}

TEST(LogLevels, RaiseAndLowerByMask) {
    kolta::LogLevels table;
    table.lower(7, INT_MIN + 1);
    EXPECT_EQ(limits(table), (Limits{INT_MIN, INT_MIN, INT_MIN}));
    table.raise(1 | 4, 10);
    EXPECT_EQ(limits(table), (Limits{10, INT_MIN, 10}));
    table.raise(1, 5);  // raising never lowers
    EXPECT_EQ(limits(table).error, 10);
    table.lower(4, 3);  // at most 2
    EXPECT_EQ(limits(table), (Limits{10, INT_MIN, 2}));
}

// The table of "sel" after applying the text to fresh tables.
struct SectionCase {
    const char* text;
    Limits expected;
};

TEST(LogSettings, ValuesOfOneSection) {
    const SectionCase cases[] = {
        {"[sel] i=-5", {M, M, 4}},
        {"[sel] -*", {-1, -1, -1}},
        {"[sel] =-* ", {-1, -1, -1}},
        {"[sel] w=0", {M, 0, M}},
        {"[sel] =-3 e=5", {5, 2, 2}},
        {"[sel] -3 =+*", {M, M, M}},
        {"[sel] -3 *", {M, M, M}},
        {"[sel] -3 +7", {7, 7, 7}},
        {"[sel] error=-3", {2, M, M}},
        {"[sel] warnings=-3", {M, 2, M}},
        {"[sel] info=-1", {M, M, 0}},
        // "=" followed by anything but a sign, digits or "*" is the value 0.
        {"[sel] e=x", {0, M, M}},
        {"[sel] e= 5", {0, M, M}},
        // A sign without digits means all or nothing.
        {"[sel] w=-x", {M, -1, M}},
        {"[sel] -3 w+x", {2, M, 2}},
        // Upper-case letters are no kind word, and a skipped token breaks the reach.
        {"[sel] E=-3", {2, 2, 2}},
        {"[sel] e x=-3", {2, 2, 2}},
        // Digits not introduced by "=" or a sign are skipped.
        {"[sel] e 5 =-3", {2, 2, 2}},
        // ";" and "//" comments are passed over; "#" comments count as a token.
        {"[sel] e ; note\n =-3", {2, M, M}},
        {"[sel] e // note\n =-3", {2, M, M}},
        {"[sel] e # note\n =-3", {2, 2, 2}},
        // A kind word reaches the next value only.
        {"[sel] e=-3 =-5", {2, 4, 4}},
        // Quoted names and escapes.
        {"['sel'] i=-2", {M, M, 1}},
        {"[\"sel\"] i=-2", {M, M, 1}},
        {"[s\\el] i=-2", {M, M, 1}},
        // Tabs, CR LF and blanks between tokens.
        {"\r\n[sel]\r\n\te=-2\r\n", {1, M, M}},
        // Huge numbers are clamped.
        {"[sel] =-99999999999999999999", {M - 1, M - 1, M - 1}},
    };
    for (const SectionCase& c : cases) {
        LogLevelTables tables;
        kolta::apply_log_settings(c.text, tables);
        ASSERT_NE(tables.find("sel"), nullptr) << c.text;
        EXPECT_EQ(limits(*tables.find("sel")), c.expected) << c.text;
        EXPECT_EQ(limits(tables.defaults), (Limits{M, M, M})) << c.text;
        EXPECT_EQ(limits(tables.master), (Limits{M, M, M})) << c.text;
    }
}

TEST(LogSettings, PlusEqualsAndMinusEqualsAreSkipped) {
    for (const char* text : {"[sel] += e=-3", "[sel] - = e=-3", "[sel] e=-3 +=", "[sel]-=\ne=-3"}) {
        LogLevelTables tables;
        EXPECT_NO_THROW(kolta::apply_log_settings(text, tables)) << text;
        EXPECT_EQ(limits(tables.named("sel")), (Limits{2, M, M})) << text;
    }
}

TEST(LogSettings, SectionSwitchesOffOnlyItsChannels) {
    LogLevelTables tables;
    kolta::apply_log_settings("[kolta.io] -*", tables);
    EXPECT_EQ(limits(tables.named("kolta.io")), (Limits{-1, -1, -1}));
    EXPECT_FALSE(tables.named("kolta.io").passes(2, 0));
    EXPECT_TRUE(tables.defaults.passes(2, 0));
    EXPECT_EQ(tables.find("other"), nullptr);
}

TEST(LogSettings, DefaultSectionReachesEveryNamedTableAndLaterOnes) {
    LogLevelTables tables;
    tables.named("existing").limits[2] = 7;
    kolta::apply_log_settings("[*] w=-1", tables);
    EXPECT_EQ(limits(tables.defaults), (Limits{M, 0, M}));
    // A named table takes all of the default table's values.
    EXPECT_EQ(limits(tables.named("existing")), (Limits{M, 0, M}));
    EXPECT_EQ(limits(tables.named("registered.later")), (Limits{M, 0, M}));
}

TEST(LogSettings, MasterSection) {
    LogLevelTables tables;
    kolta::apply_log_settings("[!] e=-1 [sel] i=-1", tables);
    EXPECT_EQ(limits(tables.master), (Limits{0, M, M}));
    EXPECT_EQ(limits(tables.named("sel")), (Limits{M, M, 0}));
    EXPECT_EQ(tables.find("!"), nullptr);
}

TEST(LogSettings, ValuesBeforeAnySectionGoToTheEmptyName) {
    LogLevelTables tables;
    kolta::apply_log_settings("i=-3", tables);
    ASSERT_NE(tables.find(""), nullptr);
    EXPECT_EQ(limits(*tables.find("")), (Limits{M, M, 2}));
    EXPECT_EQ(limits(tables.defaults), (Limits{M, M, M}));
}

TEST(LogSettings, NewSectionStartsFromTheDefaultOfThatMoment) {
    LogLevelTables tables;
    kolta::apply_log_settings("[*] e=-4 [fresh] [*] e=+*", tables);
    EXPECT_EQ(limits(tables.named("fresh")), (Limits{M, M, M}));
    LogLevelTables second;
    kolta::apply_log_settings("[*] e=-4 [fresh] i=-2", second);
    EXPECT_EQ(limits(second.named("fresh")), (Limits{3, M, 1}));
}

TEST(LogSettings, EmptyAndGarbageTextsChangeNothingHarmful) {
    for (const char* text : {"", "   \n\n", "[", "[unterminated", "['open", "\\", "]]]", "#", ";", "/"}) {
        LogLevelTables tables;
        EXPECT_NO_THROW(kolta::apply_log_settings(text, tables)) << text;
        EXPECT_EQ(limits(tables.defaults), (Limits{M, M, M})) << text;
    }
}

TEST(LogSettings, ReadFromAFile) {
    const std::string path = (std::filesystem::current_path() / "settings.log.ini").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "; levels\r\n[kolta.io]\r\ni=-5\r\n";
    }
    LogLevelTables tables;
    EXPECT_TRUE(kolta::read_log_settings_file(path, tables));
    EXPECT_EQ(limits(tables.named("kolta.io")), (Limits{M, M, 4}));
    LogLevelTables untouched;
    EXPECT_FALSE(kolta::read_log_settings_file(path + ".missing", untouched));
    EXPECT_EQ(untouched.find("kolta.io"), nullptr);
}

}  // namespace

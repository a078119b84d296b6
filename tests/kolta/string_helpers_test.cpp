#include "kolta/string_helpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/rand.h"

namespace {

struct SplitCase {
    std::string text;
    char delimiter;
    std::vector<std::string> pieces;
};

TEST(Split, Table) {
    const SplitCase cases[] = {
        {";a;;b;", ';', {"", "a", "b", ""}},
        {"", ';', {""}},
        {"one", ';', {"one"}},
        {"a,b,c", ',', {"a", "b", "c"}},
        {";;;", ';', {"", ""}},
        {"a;;;b", ';', {"a", "b"}},
        {" a ; b ", ';', {" a ", " b "}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> pieces{"left", "over"};
        kolta::split(c.text, c.delimiter, pieces);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << '"';
    }
}

TEST(FormatIndex, Table) {
    const std::pair<int, const char*> cases[] = {
        {0, "00000"}, {3, "00003"}, {12345, "12345"}, {123456, "123456"}, {-3, "000-3"}, {-12345, "-12345"},
    };
    for (const auto& [index, text] : cases) EXPECT_EQ(kolta::format_index(index), text) << index;
}

class RandomRanges : public ::testing::Test {
protected:
    void SetUp() override { kolta::crt_srand(1); }  // next values: 41, 18467, 6334, 26500
};

TEST_F(RandomRanges, IntegerFollowsTheFormula) {
    EXPECT_EQ(kolta::random_int_between(10, 19), 10 + 41 % 10);
    EXPECT_EQ(kolta::random_int_between(3, 3), 3);
    EXPECT_EQ(kolta::random_int_between(0, 1), 6334 % 2);
    // The generator advanced even for low == high.
    EXPECT_EQ(kolta::crt_rand(), 26500);
}

TEST_F(RandomRanges, IntegerWithBoundsReversedStaysBetweenThem) {
    EXPECT_EQ(kolta::random_int_between(19, 10), 10 + 41 % 10);
    EXPECT_EQ(kolta::random_int_between(5, 4), 4 + 18467 % 2);
    for (int i = 0; i < 200; ++i) {
        const int value = kolta::random_int_between(-5, -9);
        EXPECT_GE(value, -9);
        EXPECT_LE(value, -5);
    }
}

TEST_F(RandomRanges, IntegerOverTheWholeRangeDoesNotOverflow) {
    EXPECT_EQ(kolta::random_int_between(INT32_MIN, INT32_MAX), INT32_MIN + 41);
}

TEST_F(RandomRanges, FloatFollowsTheFormulaAndNeverReachesHigh) {
    EXPECT_FLOAT_EQ(kolta::random_between(1.0f, 2.0f), 1.0f + (41.0f / 32767.0f));
    // 32767 % 32767 is 0 and 32766 is the largest fraction.
    Fw::SeedRand(1);
    for (int i = 0; i < 1000; ++i) {
        const float value = kolta::random_between(-1.0f, 1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LT(value, 1.0f);
    }
}

TEST_F(RandomRanges, InsideTheDrawingPassTheSeededGeneratorIsUsed) {
    Fw::SeedRand(12345);  // first value 1845187042
    Fw::SetRandAllowed(false);
    const int value = kolta::random_int_between(0, 99);
    Fw::SetRandAllowed(true);
    EXPECT_EQ(value, 1845187042 % 100);
    EXPECT_EQ(kolta::crt_rand(), 41);
}

}  // namespace

namespace {

TEST(SplitSemicolonList, TrimsItemsAndGivesNothingForEmptyText) {
    using List = std::vector<std::string>;
    EXPECT_EQ(kolta::split_semicolon_list(""), List{});
    EXPECT_EQ(kolta::split_semicolon_list("point_2; point_3"), (List{"point_2", "point_3"}));
    EXPECT_EQ(kolta::split_semicolon_list(" a ;\tb;c "), (List{"a", "b", "c"}));
    EXPECT_EQ(kolta::split_semicolon_list("a;;b;"), (List{"a", "", "b"}));
    // The edges the configuration files rely on.
    EXPECT_EQ(kolta::split_semicolon_list("   "), List{""});
    EXPECT_EQ(kolta::split_semicolon_list("x;;"), (List{"x", ""}));
    EXPECT_EQ(kolta::split_semicolon_list(";x;"), (List{"", "x"}));
    EXPECT_EQ(kolta::split_semicolon_list("x; \t"), List{"x"});
    EXPECT_EQ(kolta::split_semicolon_list(" a ; b "), (List{"a", "b"}));
}

TEST(TextConversions, AnsiCodePageAndNumbers) {
    EXPECT_EQ(kolta::to_ansi_string(L"\u0416ar"), "\xC6" "ar");
    EXPECT_EQ(kolta::to_wstring("\xC6" "ar"), L"\u0416ar");
    EXPECT_EQ(kolta::to_string(-42), "-42");
    EXPECT_EQ(kolta::to_string(kolta::math::Point2<int>{10, -5}), "10; -5");
}

TEST(TextConversions, PairTextsInTheCLocaleWhateverTheProcessLocale) {
    using namespace kolta::math;
    // A locale with a decimal comma must not reach the pair texts.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(kolta::to_string(Point2<float>(0.5f, 100)), "0.5; 100");
    EXPECT_EQ(kolta::to_string(Vector2<float>(1.5f, -2)), "1.5; -2");
    EXPECT_EQ(kolta::to_string(Point2<float>(1.0f / 3, 1234567)), "0.333333; 1.23457e+06");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(kolta::to_string(Dimensions2<int>(10, -3)), "10; -3");
    EXPECT_EQ(kolta::to_string(Vector2<int>(-1, 2)), "-1; 2");
}

}  // namespace

#include "properties/value_text.h"

#include <gtest/gtest.h>

#include "properties/value_updater.h"

namespace {

using namespace kolta::properties;
using kolta::math::Dimensions2;
using kolta::math::Point2;
using kolta::math::Vector2;

struct TestColor {
    int mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 255;
};

TEST(ParseIntList, Separators) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"10; 20", {10, 20}}, {"10;20", {10, 20}}, {"10 ;20", {10, 20}}, {"10,20", {10, 20}},
        {"1 2 3", {1, 2, 3}}, {"10; x", {10}},     {"", {}},            {"abc", {}},
        {"-5;+6", {-5, 6}},   {"10 20", {10, 20}}, {" 7 ", {7}},         {"99999999999", {}},
        {"5 -3", {5, -3}},    {"5-3", {5, 3}},     {"1;2;", {1, 2}},     {"5 - 3", {5, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> values{42};
        kolta::parse_int_list(c.text, values);
        EXPECT_EQ(values, c.expected) << c.text;
    }
}

TEST(ParseBracedLists, Forms) {
    std::vector<std::string> list;
    EXPECT_TRUE(parse_braced_list("{a}{b c}", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b c"}));
    parse_braced_list("{x{y}", list);
    EXPECT_EQ(list, (std::vector<std::string>{"y"}));
    std::vector<std::vector<std::string>> lists;
    EXPECT_TRUE(parse_braced_lists("{{a}{b}}{{c}}}", lists));
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"c"}));
}

TEST(ValueText, Defaults) {
    EXPECT_EQ(property_value_text(true), "true");
    EXPECT_EQ(property_value_text(-5), "-5");
    EXPECT_EQ(property_value_text(0.3f), "0.3");
    EXPECT_EQ(property_value_text(1.5f), "1.5");
    EXPECT_EQ(property_value_text(1e-7f), "1e-007");
    EXPECT_EQ(property_value_text(2e10f), "2e+010");
    EXPECT_EQ(property_value_text(Point2<int>(10, 20)), "10; 20");
    EXPECT_EQ(property_value_text(TestColor{255, 128, 0, 255}), "255; 128; 0; 255");
}

TEST(ValueText, PairsAndColours) {
    std::pair<int, int> pair{5, 6};
    EXPECT_FALSE(kolta::fw::parse_int_pair("12", pair));
    EXPECT_EQ(pair, std::make_pair(5, 6));
    EXPECT_EQ(kolta::fw::parse_point("3; 4; 5"), Point2<int>(3, 4));
    EXPECT_EQ(kolta::fw::parse_point("12"), Point2<int>(0, 0));
    EXPECT_EQ(kolta::fw::parse_dimensions("8;9"), Dimensions2<int>(8, 9));
    const TestColor c = kolta::fw::parse_color<TestColor>("1; 2; 3");
    EXPECT_EQ(c.mRed + c.mGreen + c.mBlue, 6);
    EXPECT_EQ(c.mAlpha, 255);
    const TestColor black = kolta::fw::parse_color<TestColor>("1; 2");
    EXPECT_EQ(black.mRed, 0);
    EXPECT_EQ(black.mAlpha, 255);
    EXPECT_EQ(kolta::fw::parse_color<TestColor>("300; 0; 0").mRed, 300);
}

TEST(ValueUpdaters, PlainTypes) {
    bool flag = true;
    int number = 0;
    unsigned int big = 0;
    float real = 0;
    std::string text;
    int notified = 0;
    make_value_updater(&flag, [&] { ++notified; })->update("TRUE");
    EXPECT_FALSE(flag);
    make_value_updater(&number)->update("  -12abc");
    EXPECT_EQ(number, -12);
    make_value_updater(&big)->update("-1");
    EXPECT_EQ(big, 4294967295u);
    make_value_updater(&real)->update("2.5e1");
    EXPECT_FLOAT_EQ(real, 25.0f);
    make_value_updater(&text)->update("x y");
    EXPECT_EQ(text, "x y");
    EXPECT_EQ(notified, 1);
    std::string seen;
    make_property_value_updater<const std::string&>([&](const std::string& s) { seen = s; })->update("v");
    EXPECT_EQ(seen, "v");
}

TEST(ValueUpdaters, EmptySetterRaises) {
    auto updater = make_property_value_updater<int>(std::function<void(int)>());
    try {
        updater->update("1");
        FAIL();
    } catch (const std::bad_function_call& e) {
        EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
}

TEST(ValueUpdaters, PointsAcceptExactlyTwo) {
    struct Case {
        const char* text;
        bool accepted;
        int x, y;
    };
    const Case cases[] = {{"10; 20", true, 10, 20}, {"10;20", true, 10, 20}, {"10 ;20", true, 10, 20},
                          {"10", false, 0, 0},       {"10; 20; 30", false, 0, 0}, {"10 20", true, 10, 20},
                          {"abc", false, 0, 0}};
    for (const Case& c : cases) {
        Point2<int> point(-1, -1);
        int notified = 0;
        make_value_updater(&point, [&] { ++notified; })->update(c.text);
        EXPECT_EQ(notified, c.accepted ? 1 : 0) << c.text;
        if (c.accepted) EXPECT_EQ(point, Point2<int>(c.x, c.y)) << c.text;
        else EXPECT_EQ(point, Point2<int>(-1, -1)) << c.text;
    }
    Vector2<int> vector;
    make_value_updater(&vector)->update("4; 5");
    EXPECT_EQ(vector.x, 4);
    Dimensions2<int> size;
    make_property_value_updater<const Dimensions2<int>&>([&](const Dimensions2<int>& d) { size = d; })
        ->update("7; 8");
    EXPECT_EQ(size, Dimensions2<int>(7, 8));
}

TEST(ValueUpdaters, Colours) {
    TestColor bound{1, 1, 1, 1};
    int notified = 0;
    auto variable = make_value_updater(&bound, [&] {
        EXPECT_EQ(bound.mRed, 255);  // the value is stored before the callback
        ++notified;
    });
    variable->update("255; 0; 0");
    EXPECT_EQ(bound.mAlpha, 255);
    variable->update("255; 0; 0; 128; 7");
    EXPECT_EQ(bound.mAlpha, 255);
    EXPECT_EQ(notified, 1);

    TestColor set{};
    auto setter = make_property_value_updater<const TestColor&>([&](const TestColor& c) { set = c; });
    setter->update("255; 0; 0; 128; 7");
    EXPECT_EQ(set.mAlpha, 128);
    setter->update("256; 0; 0");
    EXPECT_EQ(set.mRed, 0);
    setter->update("-1; 0; 0");
    EXPECT_EQ(set.mRed, 255);
    setter->update("abc");
    EXPECT_EQ(set.mRed, 255);
}

}  // namespace

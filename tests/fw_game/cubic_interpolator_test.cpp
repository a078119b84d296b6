#include "fw_game/cubic_interpolator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/stream.h"

using kolta::g::CubicInterpolator;
using Vector = kolta::math::Vector2<float>;

namespace {

template <class T>
void reload(const CubicInterpolator<T>& from, CubicInterpolator<T>& to, std::string* bytes = nullptr) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    from.save(out);
    if (bytes) *bytes = buffer.str();
    kolta::io::IStream in(&buffer);
    to.load(in);
    ASSERT_TRUE(in.ok());
}

TEST(CubicInterpolator, StraightLineAndEaseInOut) {
    CubicInterpolator<float> line;
    line.add_key(0, 0);
    line.add_key(10, 1);
    EXPECT_FLOAT_EQ(line.value(0.5f), 5);
    EXPECT_FLOAT_EQ(line.value(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(line.value(-1), 0);
    EXPECT_FLOAT_EQ(line.value(1), 10);
    EXPECT_FLOAT_EQ(line.value(7), 10);

    CubicInterpolator<float> eased;
    eased.add_key(0, 0);
    eased.add_key(10, 1);
    eased.set_ra(0);
    eased.set_rb(0);
    EXPECT_FLOAT_EQ(eased.value(0.5f), 5);
    EXPECT_FLOAT_EQ(eased.value(0.25f), 1.5625f);

    CubicInterpolator<float> loaded;
    std::string bytes;
    reload(eased, loaded, &bytes);
    EXPECT_EQ(bytes.size(), 4u * 5 + 2 * 16 + 3 + 8);
    EXPECT_TRUE(loaded.tangents_ready());
    EXPECT_FLOAT_EQ(loaded.value(0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(loaded.value(0.75f), eased.value(0.75f));
}

TEST(CubicInterpolator, KeysInAnyOrderAndLateKeys) {
    CubicInterpolator<float> shuffled, sorted;
    for (auto [value, time] : {std::pair{4.0f, 2.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}}) shuffled.add_key(value, time);
    for (auto [value, time] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {4.0f, 2.0f}}) sorted.add_key(value, time);
    for (float t : {0.3f, 1.0f, 1.6f}) EXPECT_FLOAT_EQ(shuffled.value(t), sorted.value(t)) << t;
    // The middle key's tangents are (P2 - P0) / 2 = 2.
    EXPECT_FLOAT_EQ(sorted.keys()[1].out_tangent, 2);
    EXPECT_FLOAT_EQ(sorted.keys()[1].in_tangent, 2);
    const float before = sorted.value(2.5f);
    sorted.add_key(-4, 3);
    EXPECT_NE(sorted.value(2.5f), before);

    CubicInterpolator<float> single;
    EXPECT_EQ(single.value(1), 0);
    single.add_key(7, 5);
    EXPECT_EQ(single.value(-3), 7);
    EXPECT_EQ(single.value(9), 7);
}

TEST(CubicInterpolator, VectorKeysAndParameters) {
    CubicInterpolator<Vector> curve;
    curve.bias = 0.5f;
    curve.tension = 0.25f;
    curve.continuity = -0.5f;
    curve.add_key({0, 0}, 0);
    curve.add_key({10, -10}, 1);
    curve.add_key({20, 0}, 2);
    curve.calculate_tangents();
    // (1 - t)[(1 + b)(1 - c)/2 (P1 - P0) + (1 - b)(1 + c)/2 (P2 - P1)] for x: 0.75 (11.25 + 1.25).
    EXPECT_FLOAT_EQ(curve.keys()[1].out_tangent.x, 9.375f);
    EXPECT_FLOAT_EQ(curve.keys()[1].in_tangent.x, 5.625f);
    CubicInterpolator<Vector> loaded;
    std::string bytes;
    reload(curve, loaded, &bytes);
    EXPECT_EQ(bytes.size(), 4u * 5 + 3 * 28 + 3 + 16);
    EXPECT_FLOAT_EQ(loaded.value(1.5f).y, curve.value(1.5f).y);
}

TEST(CubicInterpolator, DamagedCountsFailTheLoad) {
    auto with_count = [](std::initializer_list<int32_t> counts) {
        std::string bytes(16, '\0');
        for (int32_t count : counts) bytes.append(reinterpret_cast<const char*>(&count), 4);
        return bytes + std::string(16 + 3 + 8, '\0');
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        size_t keys;
    };
    const Case cases[] = {{"the -2 marker, then one key", with_count({-2, 1}), true, 1},
                          {"a negative count", with_count({-1}), false, 0},
                          {"a negative count after the marker", with_count({-2, -9}), false, 0},
                          {"a count beyond the bytes left", with_count({1000000}), false, 0}};
    for (const Case& c : cases) {
        std::stringbuf buffer(c.bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        CubicInterpolator<float> curve;
        curve.add_key(1, 1);
        curve.load(in);
        EXPECT_EQ(in.ok(), c.ok) << c.what;
        EXPECT_EQ(curve.keys().size(), c.keys) << c.what;
    }
}

}  // namespace

#include "g/keyed_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "g/fakes.h"

namespace {

using namespace g_test;
using kolta::g::DiscreteInterpolator;
using kolta::g::DiscreteKey;
using kolta::g::LinearFloatKey;
using kolta::g::LinearInterpolator;
using kolta::g::LinearKey;
using kolta::math::Quaternion;
using kolta::math::Vector3;

using FloatTrack = LinearInterpolator<LinearKey<float>>;
using StepTrack = DiscreteInterpolator<DiscreteKey<float>>;

FloatTrack float_track(std::initializer_list<std::pair<float, float>> keys) {
    FloatTrack t;
    for (auto [time, value] : keys) t.insert({value, time});
    return t;
}

TEST(KeyedTracks, ValuesAroundAndBetweenKeys) {
    const FloatTrack linear = float_track({{1, 10}, {3, 30}});
    StepTrack step;
    step.insert({10, 1});
    step.insert({30, 3});
    struct Case {
        float t, linear, step;
    } cases[] = {{0, 10, 10}, {1, 10, 10}, {2, 20, 10}, {2.5f, 25, 10}, {3, 30, 30}, {9, 30, 30}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(linear.value(c.t), c.linear) << c.t;
        EXPECT_FLOAT_EQ(step.value(c.t), c.step) << c.t;
    }
    const FloatTrack single = float_track({{2, 5}});
    EXPECT_FLOAT_EQ(single.value(-100), 5);
    EXPECT_FLOAT_EQ(single.value(100), 5);
    EXPECT_FLOAT_EQ(FloatTrack().value(1), 0);
}

TEST(KeyedTracks, BracketsForMorphKeys) {
    LinearInterpolator<LinearKey<std::int32_t>> keys;
    keys.insert({0, 0});
    keys.insert({1, 2});
    auto before = keys.bracket(-1);
    EXPECT_EQ(before.a->value, 0);
    EXPECT_EQ(before.b, nullptr);
    auto between = keys.bracket(1);
    EXPECT_EQ(between.a->value, 0);
    EXPECT_EQ(between.b->value, 1);
    auto after = keys.bracket(2);
    EXPECT_EQ(after.a->value, 1);
    EXPECT_EQ(after.b, nullptr);
}

TEST(KeyedTracks, QuaternionsBlendAlongTheShorterArc) {
    LinearInterpolator<LinearKey<Quaternion<float>>> track;
    track.insert({{0, 0, 0, 1}, 0});
    // The same rotation written negated: the blend stays put instead of turning round.
    track.insert({{0, 0, 0, -1}, 1});
    const auto same = track.value(0.5f);
    EXPECT_NEAR(same.w, 1, 1e-5f);

    LinearInterpolator<LinearKey<Quaternion<float>>> quarter;
    const float s = std::sin(0.7853982f), c = std::cos(0.7853982f);
    quarter.insert({{0, 0, 0, 1}, 0});
    quarter.insert({{0, 0, s, c}, 1});
    const auto half = quarter.value(0.5f);
    EXPECT_NEAR(half.z, std::sin(0.3926991f), 1e-5f);
    EXPECT_NEAR(half.w, std::cos(0.3926991f), 1e-5f);

    // Within 0.01 of each other the weights are linear.
    LinearInterpolator<LinearKey<Quaternion<float>>> near;
    near.insert({{0, 0, 0, 1}, 0});
    near.insert({{0, 0, 0.1f, 0.995f}, 1});
    EXPECT_NEAR(near.value(0.5f).z, 0.05f, 1e-6f);
}

TEST(KeyedTracks, LinearRecordMarkers) {
    const std::string keys = u32(2) + f32(1) + f32(0) + f32(2) + f32(2);
    const std::string unmarked = f32(0.5f) + f32(7) + keys;
    const std::string old_marker = u32(0xFFFFFF00) + unmarked;
    FloatTrack a, b;
    EXPECT_EQ(loaded(a, unmarked), 0u);
    EXPECT_EQ(loaded(b, old_marker), 0u);
    for (FloatTrack* t : {&a, &b}) {
        EXPECT_FLOAT_EQ(t->start_time, 0.5f);
        EXPECT_FLOAT_EQ(t->end_time, 7);
        ASSERT_EQ(t->key_count(), 2u);
        EXPECT_FLOAT_EQ(t->value(1), 1.5f);
    }
    // Written again, the record carries the current marker.
    EXPECT_EQ(saved(a), u32(0xFFFFFF01) + f32(0.5f) + f32(7) + keys);
}

TEST(KeyedTracks, ReadingMergesKeysAndDropsRepeatedTimes) {
    // Two keys at time 1: the first one read stays.
    const std::string body = u32(0xFFFFFF01) + f32(0) + f32(1) + u32(3) + f32(5) + f32(1) + f32(9) + f32(1) +
                             f32(3) + f32(0);
    FloatTrack t = float_track({{4, 40}});
    EXPECT_EQ(loaded(t, body), 0u);
    ASSERT_EQ(t.key_count(), 2u);
    EXPECT_FLOAT_EQ(t.key_at(0).value, 3);
    EXPECT_FLOAT_EQ(t.key_at(1).value, 5);

    // The old marker keeps the keys already held.
    FloatTrack kept = float_track({{4, 40}});
    EXPECT_EQ(loaded(kept, u32(0xFFFFFF00) + f32(0) + f32(1) + u32(1) + f32(5) + f32(1)), 0u);
    EXPECT_EQ(kept.key_count(), 2u);

    StepTrack step;
    EXPECT_EQ(loaded(step, u8(7) + f32(0) + f32(2) + u32(1) + f32(3) + f32(2)), 0u);
    EXPECT_FLOAT_EQ(step.value(5), 3);
    EXPECT_EQ(saved(step), u8(0) + f32(0) + f32(2) + u32(1) + f32(3) + f32(2));
}

TEST(KeyedTracks, StoredTimesAndDamagedRecords) {
    const FloatTrack empty;
    EXPECT_EQ(empty.start_time, std::numeric_limits<float>::max());
    EXPECT_EQ(empty.end_time, std::numeric_limits<float>::min());

    // A count far beyond the bytes left fails at once, without allocating.
    FloatTrack huge;
    EXPECT_NE(loaded(huge, u32(0xFFFFFF01) + f32(0) + f32(1) + u32(0x10000000) + f32(1) + f32(1)) &
                  kolta::io::Stream::failbit,
              0u);
    EXPECT_EQ(huge.key_count(), 0u);

    FloatTrack short_record;
    EXPECT_NE(loaded(short_record, u32(0xFFFFFF01) + f32(0) + f32(1) + u32(2) + f32(1) + f32(1)) &
                  kolta::io::Stream::failbit,
              0u);
    EXPECT_EQ(short_record.key_count(), 1u);
}

TEST(KeyedTracks, StringTrackRoundTrip) {
    DiscreteInterpolator<DiscreteKey<std::string>> names;
    names.insert({"camera_a", 0});
    names.insert({"camera_b", 2});
    DiscreteInterpolator<DiscreteKey<std::string>> copy;
    EXPECT_EQ(loaded(copy, saved(names)), 0u);
    EXPECT_EQ(copy.value(1), "camera_a");
    EXPECT_EQ(copy.value(2), "camera_b");
    EXPECT_EQ(copy.key_at(1).value, "camera_b");
}

TEST(KeyedTracks, Vector3Blend) {
    LinearInterpolator<LinearKey<Vector3<float>>> t;
    t.insert({{0, 0, 0}, 0});
    t.insert({{2, 4, 6}, 2});
    const Vector3<float> v = t.value(0.5f);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 1);
    EXPECT_FLOAT_EQ(v.z, 1.5f);
    LinearInterpolator<LinearFloatKey> f;
    f.insert({1, 0});
    EXPECT_FLOAT_EQ(f.value(3), 1);
}

}  // namespace

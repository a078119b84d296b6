#include "g/controller.h"

#include <gtest/gtest.h>

#include "g/fakes.h"

namespace {

using namespace g_test;
using kolta::g::Controller;

class Probe : public Controller {
public:
    void update(float t) override { seen = local_time(t); }
    float seen = -1;
};

Probe ranged(std::uint32_t cycle, float begin, float end) {
    Probe p;
    p.cycle = cycle;
    p.begin_key_time = begin;
    p.end_key_time = end;
    return p;
}

TEST(Controller, LocalTimeFoldsByCycle) {
    struct Case {
        std::uint32_t cycle;
        float begin, end, t, expected;
    } cases[] = {
        {1, 0, 2, 5, 1},   {1, 0, 2, 1.5f, 1.5f}, {2, 0, 2, 3, 1},       {2, 0, 2, 5, 1},  {2, 0, 2, 2.5f, 1.5f},
        {2, 0, 2, -1, 1},  {1, 0, 2, -0.5f, 1.5f}, {0, 0, 2, 5, 2},       {0, 1, 2, 0, 1},  {1, 3, 3, 7, 3},
        {1, 1, Controller::no_end, 0, 1},           {2, 1, Controller::no_end, 50, 50},
    };
    for (const Case& c : cases) {
        Probe p = ranged(c.cycle, c.begin, c.end);
        EXPECT_FLOAT_EQ(p.local_time(c.t), c.expected) << c.cycle << " " << c.t;
        EXPECT_FLOAT_EQ(p.last_time, c.expected);
    }
}

TEST(Controller, PhaseFrequencyFixedAndInactive) {
    Probe p = ranged(0, 0, 100);
    p.phase = 1;
    p.frequency = 2;
    p.start_time = 3;
    EXPECT_FLOAT_EQ(p.local_time(5), 5);
    p.use_fixed_time = true;
    p.fixed_time = 9;
    EXPECT_FLOAT_EQ(p.local_time(50), 9);
    p.active = false;
    EXPECT_FLOAT_EQ(p.local_time(70), 9);
    // A negative start anchors at the first update.
    Probe anchored = ranged(0, 0, 100);
    anchored.start_time = -1;
    EXPECT_FLOAT_EQ(anchored.local_time(4), 0);
    EXPECT_FLOAT_EQ(anchored.local_time(6), 2);
}

TEST(Controller, BaseRecordVersions) {
    Probe written = ranged(2, 0.5f, 4);
    written.phase = 0.25f;
    written.frequency = 3;
    written.finished = true;
    const std::string current = saved(written);
    EXPECT_EQ(current, u16(0xFF02) + u8(1) + u8(1) + u32(0) + u32(2) + f32(0.5f) + f32(4) + f32(0.25f) + f32(3));
    Probe read;
    EXPECT_EQ(loaded(read, current), 0u);
    EXPECT_EQ(read.cycle, 2u);
    EXPECT_TRUE(read.finished);
    EXPECT_FLOAT_EQ(read.end_key_time, 4);
    EXPECT_FLOAT_EQ(read.frequency, 3);

    // 0xFF01 has no finished byte.
    Probe v1;
    EXPECT_EQ(loaded(v1, u16(0xFF01) + u8(0) + u32(0) + u32(0) + f32(1) + f32(2) + f32(0) + f32(1)), 0u);
    EXPECT_FALSE(v1.active);
    EXPECT_FALSE(v1.finished);
    EXPECT_EQ(v1.cycle, 0u);

    // Below 0xFF00 there is no version: only a u32 active flag and the target.
    std::int64_t left = -1;
    Probe oldest;
    oldest.cycle = 7;
    EXPECT_EQ(loaded(oldest, u32(0x00010000) + u32(0) + u32(0xABCD), &left), 0u);
    EXPECT_TRUE(oldest.active);
    EXPECT_EQ(oldest.cycle, 7u);
    EXPECT_EQ(left, 4);
    Probe oldest_off;
    EXPECT_EQ(loaded(oldest_off, u32(0) + u32(0)), 0u);
    EXPECT_FALSE(oldest_off.active);
}

TEST(Controller, CopyLeavesTheTargetBehind) {
    Probe p = ranged(1, 0, 2);
    p.set_target(reinterpret_cast<kolta::g::ControlledObj*>(&p));
    Probe copy(p);
    EXPECT_EQ(copy.target(), nullptr);
    EXPECT_EQ(copy.cycle, 1u);
    Probe assigned;
    assigned = p;
    EXPECT_EQ(assigned.target(), p.target());
}

}  // namespace

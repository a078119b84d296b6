#include "kolta/vitality.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kolta::VitalityInformer;
using kolta::VitalityWatcher;

struct Control : VitalityInformer {
    virtual ~Control() = default;
    int calls = 0;
};

TEST(Vitality, AnObjectWithoutWatchersLeavesNothing) {
    auto* c = new Control;
    EXPECT_EQ(c->token(), nullptr);
    delete c;
}

TEST(Vitality, OneWatcherSeesTheObjectDie) {
    auto* c = new Control;
    VitalityWatcher w(c);
    ASSERT_NE(w.token(), nullptr);
    EXPECT_EQ(w.token()->count, 2);
    EXPECT_TRUE(w.is_alive());
    delete c;
    EXPECT_FALSE(w.is_alive());
    EXPECT_EQ(w.token()->count, 1);
}

TEST(Vitality, ReleasedWatchersLeaveTheTokenWithTheInformer) {
    Control c;
    { VitalityWatcher w1(&c), w2(&c); EXPECT_EQ(c.token()->count, 3); }
    ASSERT_NE(c.token(), nullptr);
    EXPECT_EQ(c.token()->count, 1);
    EXPECT_TRUE(c.token()->alive);
    const auto* token = c.token();
    VitalityWatcher w3(&c);
    EXPECT_EQ(w3.token(), token);
    EXPECT_EQ(token->count, 2);
}

TEST(Vitality, CopyOfADeadWatcherIsEmpty) {
    auto* c = new Control;
    VitalityWatcher w(c);
    delete c;
    VitalityWatcher copy(w);
    EXPECT_EQ(copy.token(), nullptr);
    EXPECT_EQ(w.token()->count, 1);
    VitalityWatcher empty(nullptr);
    EXPECT_FALSE(empty.is_alive());
}

struct SelfWatching : VitalityInformer {
    explicit SelfWatching(bool* seen) : seen(seen) {}
    ~SelfWatching() {
        VitalityWatcher w(this);
        *seen = w.is_alive();
    }
    bool* seen;
};

TEST(Vitality, AWatcherMadeInTheDestructorBodyStillSeesLife) {
    bool seen = false;
    { SelfWatching s(&seen); }
    EXPECT_TRUE(seen);
}

TEST(Vitality, DispatchSkipsObjectsDestroyedByEarlierCalls) {
    std::vector<Control*> controls = {new Control, new Control, new Control};
    std::vector<std::pair<VitalityWatcher, Control*>> entries;
    for (auto* c : controls) entries.emplace_back(VitalityWatcher(c), c);
    int called = 0;
    for (auto& entry : entries) {
        VitalityWatcher copy(entry.first);
        entry.first = VitalityWatcher();
        if (!copy.is_alive()) continue;
        ++called;
        if (entry.second == controls[0]) {
            delete controls[1];
            controls[1] = nullptr;
        }
    }
    EXPECT_EQ(called, 2);
    delete controls[0];
    delete controls[2];
}

}  // namespace

#include "g/controlled_obj.h"

#include <gtest/gtest.h>

#include <vector>

#include "g/linear_controller.h"
#include "g/fakes.h"
#include "kolta/copy_context.h"
#include "kolta/factory.h"

namespace {

using namespace g_test;
using kolta::Ptr;
using kolta::g::ControlledObj;
using kolta::g::Controller;

class Counter : public Controller {
public:
    void update(float t) override {
        ++updates;
        last = t;
        seen_target = target();
    }
    int updates = 0;
    float last = -1;
    ControlledObj* seen_target = nullptr;
};

class Target : public ControlledObj {
public:
    void set_level(float v) { levels.push_back(v); }
    std::vector<float> levels;
};

using LevelController = kolta::g::MethodLinearController<Target, float, &Target::set_level>;

class ControlledObjTest : public ::testing::Test {
protected:
    kolta::Factory<Counter, 3> counters{"class kolta::test::Counter"};
    kolta::Factory<LevelController, 3> levels{"class kolta::test::LevelController"};
    kolta::Factory<kolta::g::LinearInterpolator<kolta::g::LinearKey<float>>, 3> tracks{
        "class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<float> >"};
};

TEST_F(ControlledObjTest, UpdateSkipsEmptyEntriesAndDropsFinished) {
    Target object;
    Ptr<Controller> a(new Counter()), done(new Counter());
    done->finished = true;
    object.add_controller(a);
    object.add_controller(Ptr<Controller>());
    object.add_controller(done);
    EXPECT_EQ(a->target(), &object);
    object.update(2);
    EXPECT_EQ(static_cast<Counter&>(*a).updates, 1);
    EXPECT_EQ(static_cast<Counter&>(*done).updates, 0);
    EXPECT_EQ(object.controllers().size(), 2u);
    // The target is set again before every update.
    a->set_target(nullptr);
    object.update(3);
    EXPECT_EQ(static_cast<Counter&>(*a).seen_target, &object);
    object.remove_controller(a.get());
    EXPECT_EQ(object.controllers().size(), 1u);
    object.remove_controller(a.get());
    EXPECT_EQ(object.controllers().size(), 1u);
}

TEST_F(ControlledObjTest, ListRecordRoundTripWithEmptyEntry) {
    Target object;
    object.add_controller(Ptr<Controller>(new Counter()));
    object.add_controller(Ptr<Controller>());
    Target read;
    read.add_controller(Ptr<Controller>(new Counter()));
    EXPECT_EQ(loaded(read, saved(object)), 0u);
    // Reading appends.
    ASSERT_EQ(read.controllers().size(), 3u);
    auto it = read.controllers().begin();
    ++it;
    EXPECT_TRUE(*it);
    EXPECT_EQ((*it)->target(), &read);
    ++it;
    EXPECT_FALSE(*it);
}

TEST_F(ControlledObjTest, OneControllerInTwoListsReadsAsOne) {
    Target a, b;
    Ptr<Controller> shared(new Counter());
    a.add_controller(shared);
    b.add_controller(shared);
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        a.save(out);
        b.save(out);
    }
    Target ra, rb;
    {
        std::stringbuf in_buffer(buffer.str(), std::ios::in);
        kolta::io::IStream in(&in_buffer);
        in.read_header();
        ra.load(in);
        rb.load(in);
        EXPECT_TRUE(in.ok());
    }
    EXPECT_EQ(ra.controllers().front().get(), rb.controllers().front().get());
    EXPECT_EQ(ra.controllers().front().use_count(), 2);
}

TEST_F(ControlledObjTest, CopiesCloneControllersAndShareWithinAContext) {
    Target a, b;
    Ptr<Controller> shared(new Counter());
    a.add_controller(shared);
    a.add_controller(Ptr<Controller>());
    b.add_controller(shared);
    {
        kolta::CopyContext context;
        Target ca(a), cb(b);
        ASSERT_EQ(ca.controllers().size(), 2u);
        EXPECT_NE(ca.controllers().front().get(), shared.get());
        EXPECT_EQ(ca.controllers().front().get(), cb.controllers().front().get());
        // One controller serves both copies in turn: the last one attached is its target.
        EXPECT_EQ(cb.controllers().front()->target(), &cb);
        EXPECT_FALSE(ca.controllers().back());
    }
    Target c1(a), c2(a);
    EXPECT_NE(c1.controllers().front().get(), c2.controllers().front().get());
}

TEST_F(ControlledObjTest, LinearControllerValuesAndRanges) {
    Target object;
    Ptr<LevelController> level(new LevelController());
    level->default_value = 0.75f;
    object.add_controller(level);
    object.update(1);
    ASSERT_EQ(object.levels.size(), 1u);
    EXPECT_FLOAT_EQ(object.levels[0], 0.75f);

    Ptr<kolta::g::LinearInterpolator<kolta::g::LinearKey<float>>> track(
        new kolta::g::LinearInterpolator<kolta::g::LinearKey<float>>());
    track->insert({0, 0});
    track->insert({1, 2});
    track->start_time = 0;
    track->end_time = 2;
    level->track = track;
    level->cycle = 0;
    level->end_key_time = 2;
    object.update(0.5f);
    EXPECT_FLOAT_EQ(object.levels.back(), 0.25f);
    level->active = false;
    object.update(1);
    EXPECT_EQ(object.levels.size(), 2u);

    LevelController read;
    EXPECT_EQ(loaded(read, saved(*level)), 0u);
    EXPECT_FLOAT_EQ(read.begin_key_time, 0);
    EXPECT_FLOAT_EQ(read.end_key_time, 2);
    LevelController untracked;
    EXPECT_EQ(loaded(untracked, saved(LevelController())), 0u);
    EXPECT_FLOAT_EQ(untracked.begin_key_time, std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(untracked.end_key_time, 0);
}

}  // namespace

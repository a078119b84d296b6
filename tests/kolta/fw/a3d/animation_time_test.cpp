#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/visibility_controller.h"

namespace {

using namespace a3d_test;
using kolta::Ptr;
using kolta::fw::a3d::Camera;
using kolta::fw::a3d::CameraSwitch;
using kolta::fw::a3d::VisibilityController;

class Counter : public kolta::g::Controller {
public:
    void update(float) override { ++updates; }
    int updates = 0;
};

Ptr<VisibilityController> visibility_track(std::initializer_list<std::pair<float, float>> keys, std::uint32_t cycle) {
    Ptr<VisibilityController> c(new VisibilityController());
    c->track = Ptr<kolta::g::LinearInterpolator<kolta::g::LinearFloatKey>>(new kolta::g::LinearInterpolator<kolta::g::LinearFloatKey>());
    for (auto [t, v] : keys) c->track->insert({v, t});
    c->cycle = cycle;
    c->begin_key_time = keys.begin()->first;
    c->end_key_time = (keys.end() - 1)->first;
    return c;
}

class AnimationTime : public ::testing::Test {
protected:
    void SetUp() override {
        quad = quad_object("q", 0, 0, 10, 10, 0, solid_image(4, 4, 0xFFFFFFFF));
        counter = Ptr<Counter>(new Counter());
        quad->add_controller(counter);
        animation.objects.push_back(quad);
    }
    std::shared_ptr<Object> quad;
    Ptr<Counter> counter;
    Animation animation;
};

TEST_F(AnimationTime, SameTimeEvaluatesOnce) {
    animation.set_time(1);
    animation.set_time(1);
    EXPECT_EQ(counter->updates, 1);
    animation.set_time(2);
    EXPECT_EQ(counter->updates, 2);
    animation.reset_caches();
    animation.set_time(-1);
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(AnimationTime, HiddenTransparentOrUntexturedObjectsKeepTheirPlacement) {
    quad->transformation.set_position({5, 0, 0});
    animation.set_time(0);
    EXPECT_FLOAT_EQ(quad->transformation.transformation.m[3][0], 5);

    quad->add_controller(visibility_track({{0, 1}, {1, 0}, {2, 1}}, 0));
    quad->transformation.set_position({6, 0, 0});
    animation.set_time(1);
    EXPECT_FLOAT_EQ(quad->visibility, 0);
    EXPECT_FLOAT_EQ(quad->transformation.transformation.m[3][0], 5);
    // The visibility controller still runs and brings the object back.
    animation.set_time(2);
    EXPECT_FLOAT_EQ(quad->visibility, 1);
    EXPECT_FLOAT_EQ(quad->transformation.transformation.m[3][0], 6);

    quad->material.set_alpha(0);
    quad->transformation.set_position({7, 0, 0});
    animation.set_time(3);
    EXPECT_FLOAT_EQ(quad->transformation.transformation.m[3][0], 6);
    quad->material.set_alpha(1);
    quad->material.diffuse_map.image.reset();
    animation.set_time(4);
    EXPECT_FLOAT_EQ(quad->transformation.transformation.m[3][0], 6);
}

TEST_F(AnimationTime, CameraSwitchSelectsByName) {
    auto a = std::make_shared<Camera>(), b = std::make_shared<Camera>();
    animation.cameras["A"] = a;
    animation.cameras["B"] = b;
    animation.camera_switch = std::make_shared<CameraSwitch>();
    animation.camera_switch->insert({"A", 0});
    animation.camera_switch->insert({"B", 2});
    animation.camera_switch->insert({"nobody", 4});
    animation.camera_switch->insert({"A", 6});
    animation.set_time(1);
    EXPECT_EQ(animation.camera, a.get());
    animation.set_time(2);
    EXPECT_EQ(animation.camera, b.get());
    animation.set_time(5);
    EXPECT_EQ(animation.camera, nullptr);
    animation.set_time(6);
    EXPECT_EQ(animation.camera, a.get());
}

TEST_F(AnimationTime, CameraUpdateBuildsViewAndProjection) {
    auto camera = std::make_shared<Camera>();
    camera->viewport[2] = 200;
    camera->viewport[3] = 100;
    camera->near_z = 1;
    camera->far_z = 101;
    camera->add_controller(Ptr<kolta::g::Controller>(new kolta::fw::a3d::CameraFovController()));
    static_cast<kolta::fw::a3d::CameraFovController&>(*camera->controllers().front()).default_value = 1.5707964f;
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->fov, 1.5707964f);
    // From the origin looking down -y: a point below the camera lies in front of it.
    const auto ahead = camera->view.transform_point({0, -10, 0});
    EXPECT_NEAR(ahead.z, 10, 1e-5f);
    EXPECT_NEAR(camera->projection.m[0][0], 1, 1e-6f);
    EXPECT_NEAR(camera->projection.m[1][1], 2, 1e-6f);
    EXPECT_FLOAT_EQ(camera->projection.m[2][3], 1);
    camera->orthographic = true;
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->projection.m[0][0], 0.01f);
}

TEST_F(AnimationTime, NodesOnTheScreen) {
    animation.nodes["pivot_point"].set_position({10, 20, 0});
    const auto p = animation.get_object_position("pivot_point", 0);
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, -20);
    const auto none = animation.get_object_position("other", 0);
    EXPECT_EQ(none.x, 0);
    EXPECT_TRUE(animation.get_object_transformation("other", 0).equals(kolta::math::Matrix4<float>()));
    EXPECT_TRUE(animation.has_node("pivot_point"));
    EXPECT_FALSE(animation.has_node("Pivot_Point"));
    EXPECT_FALSE(animation.has_node("pivot_point "));
}

TEST_F(AnimationTime, PlayTimeAndRepetition) {
    // Controllers built in code start with the range 0 to infinity, looping.
    EXPECT_EQ(animation.play_time(), std::numeric_limits<float>::infinity());
    for (kolta::g::Controller* c : {static_cast<kolta::g::Controller*>(&quad->transformation),
                                    static_cast<kolta::g::Controller*>(counter.get())}) {
        c->begin_key_time = c->end_key_time = 0;
        c->cycle = 0;
    }
    EXPECT_EQ(animation.play_time(), 0);
    quad->add_controller(visibility_track({{0.5f, 1}, {3, 0}}, 0));
    EXPECT_FLOAT_EQ(animation.play_time(), 3);
    EXPECT_FALSE(animation.is_animated());
    quad->add_controller(visibility_track({{0, 1}, {1, 0}}, 1));
    EXPECT_TRUE(animation.is_animated());
    counter->begin_key_time = counter->end_key_time = 9;
    EXPECT_FLOAT_EQ(animation.play_time(), 3);
}

}  // namespace

#include "kolta/fw/a3d/animation_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kolta/factory.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/texture_controllers.h"
#include "kolta/fw/a3d/visibility_controller.h"
#include "kolta/io/ptr_io.h"

namespace {

using namespace a3d_test;
using kolta::Ptr;
using kolta::fw::a3d::Camera;
using kolta::fw::a3d::CameraSwitch;
using kolta::fw::a3d::Material;
using kolta::fw::a3d::RecordVersions;

class AnimationReader : public ::testing::Test {
protected:
    void SetUp() override { kolta::fw::a3d::register_a3d_classes(); }

    static std::shared_ptr<Camera> camera_at(float x) {
        auto camera = std::make_shared<Camera>();
        camera->transformation.set_position({x, 0, -100});
        camera->viewport[2] = 320;
        camera->viewport[3] = 240;
        camera->near_z = 1;
        camera->far_z = 1000;
        camera->set_fov(1);
        return camera;
    }

    // Round trip through the writer at the given versions.
    static std::unique_ptr<Animation> round_trip(const Animation& a, const RecordVersions& versions,
                                                 bool* ok = nullptr) {
        auto read = std::make_unique<Animation>();
        const bool good = read_bytes(*read, write_bytes(a, versions));
        if (ok) *ok = good;
        return read;
    }
};

TEST_F(AnimationReader, NewestRecordsRoundTrip) {
    Animation a;
    auto quad = quad_object("leaf", 0, 0, 64, 32, 5);
    quad->depth_bias = 3;
    quad->pivot_node = "stem";
    quad->visibility = 0.5f;
    quad->material.set_draw_mode(1);
    quad->material.set_two_sided(true);
    quad->material.diffuse_map.wrap_u = false;
    quad->material.opacity_map.name = "mask";
    quad->add_controller(Ptr<kolta::g::Controller>(new kolta::fw::a3d::VisibilityController()));
    a.objects.push_back(quad);
    a.nodes["stem"].set_position({1, 2, 3});
    a.cameras["main"] = camera_at(7);
    a.camera_switch = std::make_shared<CameraSwitch>();
    a.camera_switch->insert({"main", 0});
    a.draw_3d = true;
    a.reference_size[0] = 1024;
    a.reference_size[1] = 768;
    a.fog.set_enabled(true);
    a.fog.set_density(0.25f);

    bool ok = false;
    std::int64_t left = -1;
    Animation b;
    ok = read_bytes(b, write_bytes(a), &left);
    ASSERT_TRUE(ok);
    EXPECT_EQ(left, 0);
    ASSERT_EQ(b.objects.size(), 1u);
    const Object& o = *b.objects[0];
    EXPECT_EQ(o.name, "leaf");
    EXPECT_EQ(o.kind, Object::static_mesh);
    EXPECT_EQ(o.mesh.indices.size(), 6u);
    EXPECT_EQ(o.depth_bias, 3);
    EXPECT_EQ(o.pivot_node, "stem");
    EXPECT_FLOAT_EQ(o.visibility, 0.5f);
    EXPECT_EQ(o.controllers().size(), 1u);
    EXPECT_EQ(o.material.draw_mode, 1);
    EXPECT_TRUE(o.material.two_sided);
    EXPECT_FALSE(o.material.diffuse_map.wrap_u);
    EXPECT_EQ(o.material.diffuse_map.name, "leaf.png");
    EXPECT_EQ(o.material.opacity_map.name, "mask");
    EXPECT_EQ(b.nodes.count("stem"), 1u);
    EXPECT_FLOAT_EQ(b.nodes["stem"].default_position.y, 2);
    ASSERT_EQ(b.cameras.count("main"), 1u);
    EXPECT_FLOAT_EQ(b.cameras["main"]->fov_scaled, 0.67f);
    ASSERT_TRUE(b.camera_switch);
    EXPECT_EQ(b.camera_switch->key_at(0).value, "main");
    EXPECT_EQ(b.camera, nullptr);
    EXPECT_TRUE(b.draw_3d);
    EXPECT_EQ(b.reference_size[0], 1024);
    EXPECT_TRUE(b.fog.enabled);
    EXPECT_FLOAT_EQ(b.fog.density, 0.25f);
}

TEST_F(AnimationReader, OldAnimationVersions) {
    Animation a;
    a.objects.push_back(quad_object("q", 0, 0, 1, 1));
    a.nodes["n"];
    a.cameras["camera_1"] = camera_at(0);
    a.draw_3d = true;
    a.fog.set_enabled(true);

    const auto v0 = round_trip(a, {.animation = 0});
    EXPECT_TRUE(v0->nodes.empty());
    EXPECT_TRUE(v0->cameras.empty());
    EXPECT_FALSE(v0->camera_switch);
    EXPECT_FALSE(v0->draw_3d);
    EXPECT_EQ(v0->reference_size[0], -1);
    EXPECT_EQ(v0->reference_size[1], -1);
    EXPECT_FALSE(v0->fog.enabled);

    const auto v2 = round_trip(a, {.animation = 2});
    ASSERT_EQ(v2->cameras.size(), 1u);
    EXPECT_EQ(v2->cameras.begin()->first, "camera_1");
    ASSERT_TRUE(v2->camera_switch);
    ASSERT_EQ(v2->camera_switch->key_count(), 1u);
    EXPECT_EQ(v2->camera_switch->key_at(0).value, "camera_1");
    EXPECT_EQ(v2->camera_switch->key_at(0).time, 0);
    EXPECT_EQ(v2->camera_switch->start_time, 0);
    EXPECT_EQ(v2->camera_switch->end_time, 0);
    EXPECT_EQ(v2->nodes.size(), 1u);

    Animation no_camera;
    no_camera.objects.push_back(quad_object("q", 0, 0, 1, 1));
    const auto v2_bare = round_trip(no_camera, {.animation = 2});
    EXPECT_TRUE(v2_bare->cameras.empty());
    EXPECT_FALSE(v2_bare->camera_switch);
}

TEST_F(AnimationReader, ObjectVersionsDeriveKindAndVisibility) {
    auto with_mesh = quad_object("a", 0, 0, 1, 1);
    with_mesh->visibility = 0.3f;
    auto with_morph = quad_object("b", 0, 0, 1, 1);
    with_morph->morph.frames = {with_morph->mesh.vertices};
    with_morph->morph.indices = with_morph->mesh.indices;
    with_morph->morph.centers = {{0, 0, 0}};
    with_morph->morph.keys.insert({0, 0});
    with_morph->mesh.indices.clear();
    auto bare = quad_object("c", 0, 0, 1, 1);
    bare->mesh.indices.clear();
    Animation a;
    a.objects = {with_mesh, with_morph, bare};
    const auto v4 = round_trip(a, {.object = 4});
    ASSERT_EQ(v4->objects.size(), 3u);
    EXPECT_EQ(v4->objects[0]->kind, Object::static_mesh);
    EXPECT_EQ(v4->objects[1]->kind, Object::morph_mesh);
    EXPECT_EQ(v4->objects[2]->kind, Object::nothing);
    EXPECT_EQ(v4->objects[0]->name, "a");
    EXPECT_FLOAT_EQ(v4->objects[0]->visibility, 1.0f);
    const auto v2 = round_trip(a, {.object = 2});
    EXPECT_EQ(v2->objects[0]->name, "");
    EXPECT_EQ(v2->objects[0]->depth_bias, 0);
}

TEST_F(AnimationReader, MeshAndMorphVersions) {
    auto object = quad_object("m", 0, 0, 4, 2);
    object->mesh.center = {9, 9, 9};
    object->morph.frames = {object->mesh.vertices, object->mesh.vertices};
    for (MeshVertex& v : object->morph.frames[1]) v.x += 10;
    object->morph.indices = {0, 1, 2};
    object->morph.keys.insert({0, 0});
    object->morph.keys.insert({1, 1});
    object->morph.centers = {{0, 0, 0}, {0, 0, 0}};
    Animation a;
    a.objects = {object};

    const auto mesh0 = round_trip(a, {.mesh = 0});
    EXPECT_FLOAT_EQ(mesh0->objects[0]->mesh.center.x, 2);
    EXPECT_FLOAT_EQ(mesh0->objects[0]->mesh.center.y, 1);
    const auto mesh1 = round_trip(a, {.mesh = 1});
    EXPECT_FLOAT_EQ(mesh1->objects[0]->mesh.center.x, 9);
    EXPECT_EQ(mesh1->objects[0]->mesh.indices, object->mesh.indices);

    const auto morph1 = round_trip(a, {.morph = 1});
    const auto& m1 = morph1->objects[0]->morph;
    ASSERT_EQ(m1.centers.size(), 2u);
    EXPECT_FLOAT_EQ(m1.centers[0].x, 2);
    EXPECT_FLOAT_EQ(m1.centers[1].x, 12);
    EXPECT_EQ(m1.indices.size(), 3u);

    // A version-0 morph is four bytes and leaves the morph empty.
    std::int64_t left = -1;
    Animation morph0;
    ASSERT_TRUE(read_bytes(morph0, write_bytes(a, {.morph = 0}), &left));
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(morph0.objects[0]->morph.frames.empty());
    EXPECT_EQ(morph0.objects[0]->morph.keys.key_count(), 0u);
    EXPECT_TRUE(morph0.objects[0]->morph.controllers().empty());
}

TEST_F(AnimationReader, MaterialVersions) {
    auto object = quad_object("m", 0, 0, 1, 1);
    object->material.set_draw_mode(7);
    object->material.diffuse_color = Fw::Color(200, 30, 40, 255);
    object->material.set_two_sided(false);
    Animation a;
    a.objects = {object};
    struct Case {
        std::uint32_t version;
        std::int32_t draw_mode;
        Fw::Color color;
        bool two_sided;
    } cases[] = {
        {0, 0, Fw::Color(255, 255, 255, 255), true},
        {3, 0, Fw::Color(255, 255, 255, 255), true},
        {4, 7, Fw::Color(200, 30, 40, 255), true},
        {5, 7, Fw::Color(200, 30, 40, 255), false},
        {6, 7, Fw::Color(200, 30, 40, 255), false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        const auto read = round_trip(a, {.material = c.version}, &ok);
        ASSERT_TRUE(ok) << c.version;
        const Material& m = read->objects[0]->material;
        EXPECT_EQ(m.draw_mode, c.draw_mode) << c.version;
        EXPECT_EQ(m.diffuse_color, c.color) << c.version;
        EXPECT_EQ(m.two_sided, c.two_sided) << c.version;
        EXPECT_EQ(m.diffuse_map.name, "m.png") << c.version;
    }
}

TEST_F(AnimationReader, OldMaterialsGiveTextureControllersToTheDiffuseMap) {
    auto object = quad_object("m", 0, 0, 1, 1);
    object->material.add_controller(Ptr<kolta::g::Controller>(new kolta::fw::a3d::TextureTransformationController()));
    object->material.add_controller(Ptr<kolta::g::Controller>(new kolta::fw::a3d::MaterialAlphaController()));
    Animation a;
    a.objects = {object};
    const auto v5 = round_trip(a, {.material = 5});
    const Material& m = v5->objects[0]->material;
    ASSERT_EQ(m.controllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<kolta::fw::a3d::MaterialAlphaController*>(m.controllers().front().get()));
    ASSERT_EQ(m.diffuse_map.controllers().size(), 1u);
    EXPECT_EQ(m.diffuse_map.controllers().front()->target(), &m.diffuse_map);
    const auto v6 = round_trip(a, {.material = 6});
    EXPECT_EQ(v6->objects[0]->material.controllers().size(), 2u);
}

TEST_F(AnimationReader, CameraRecordsAndSetters) {
    Camera camera;
    camera.orthographic = true;
    camera.set_fov(1.0f);
    EXPECT_FLOAT_EQ(camera.fov, 1.0f);
    EXPECT_FLOAT_EQ(camera.fov_scaled, 0.67f);

    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        camera.save(out);
    }
    std::string bytes = buffer.str();
    Camera read;
    {
        std::stringbuf in_buffer(bytes, std::ios::in);
        kolta::io::IStream in(&in_buffer);
        in.read_header();
        read.load(in);
        EXPECT_TRUE(in.ok());
    }
    EXPECT_TRUE(read.orthographic);
    // Version 0 has no orthographic byte.
    bytes[21] = 0;
    bytes.pop_back();
    Camera v0;
    v0.orthographic = true;
    std::stringbuf v0_buffer(bytes, std::ios::in);
    kolta::io::IStream in(&v0_buffer);
    in.read_header();
    v0.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_FALSE(v0.orthographic);

    Material m;
    m.set_diffuse_color({0.5f, 0.5f, 0.5f, 0.0f});
    EXPECT_EQ(m.diffuse_color, Fw::Color(128, 128, 128, 255));
    kolta::fw::a3d::Fog fog;
    fog.set_color({1, 0.5f, 0, 0.3f});
    EXPECT_EQ(fog.color, Fw::Color(255, 128, 0, 255));
}

TEST_F(AnimationReader, CamerasSharedBetweenNamesReadAsOne) {
    Animation a;
    auto camera = camera_at(3);
    a.cameras["first"] = camera;
    a.cameras["second"] = camera;
    const auto b = round_trip(a, {});
    ASSERT_EQ(b->cameras.size(), 2u);
    EXPECT_EQ(b->cameras.at("first").get(), b->cameras.at("second").get());
}

TEST_F(AnimationReader, OlderAndSixtyFourBitClassNamesResolve) {
    const char* names[] = {
        "class kolta::g::VisibilityController",
        "class kolta::g::DiscreteVisibilityController",
        "class kolta::g::MethodLinearController<class kolta::fw::a3d::Material,struct kolta::fw::a3d::RgbaF,{public: "
        "void __cdecl kolta::fw::a3d::Material::set_diffuse_color(struct kolta::fw::a3d::RgbaF) __ptr64,0}>",
        "class kolta::g::MethodLinearController<class kolta::fw::a3d::Material,struct kolta::g::RgbaF,{public: void "
        "__thiscall kolta::fw::a3d::Material::set_diffuse_color(struct kolta::g::RgbaF),0}>",
        "class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<struct kolta::g::RgbaF> >",
        "class kolta::g::MethodLinearController<class kolta::fw::a3d::Camera,float,{public: void __cdecl "
        "kolta::fw::a3d::Camera::set_fov(float) __ptr64,0}>",
    };
    for (const char* name : names) EXPECT_NE(kolta::AbstractFactory::find(name), nullptr) << name;
    auto* made = static_cast<kolta::io::Object*>(kolta::AbstractFactory::find(names[0])->create_obj());
    EXPECT_TRUE(dynamic_cast<kolta::fw::a3d::VisibilityController*>(made));
    delete made;
    EXPECT_STREQ(kolta::saved_class_name(typeid(kolta::fw::a3d::VisibilityController)),
                 "class kolta::fw::a3d::VisibilityController");
}

TEST_F(AnimationReader, DamagedFilesFailWithoutHalfObjects) {
    Animation a;
    a.objects.push_back(quad_object("q", 0, 0, 1, 1));
    const std::string good = write_bytes(a);

    // An index past the vertices.
    Animation bad_index_source;
    auto broken = quad_object("q", 0, 0, 1, 1);
    broken->mesh.indices[4] = 40;
    bad_index_source.objects.push_back(broken);
    Animation bad_index;
    EXPECT_FALSE(read_bytes(bad_index, write_bytes(bad_index_source)));

    // A morph key naming a frame that is not there.
    Animation bad_key_source;
    auto morph = quad_object("q", 0, 0, 1, 1);
    morph->morph.frames = {morph->mesh.vertices};
    morph->morph.indices = {0, 1, 2};
    morph->morph.centers = {{0, 0, 0}};
    morph->morph.keys.insert({3, 0});
    bad_key_source.objects.push_back(morph);
    Animation bad_key;
    EXPECT_FALSE(read_bytes(bad_key, write_bytes(bad_key_source)));

    // An object count far past the bytes left fails before anything is allocated.
    std::string huge = good;
    const std::size_t count_at = 21 + 4;
    huge[count_at + 3] = 0x7F;
    Animation too_many;
    EXPECT_FALSE(read_bytes(too_many, huge));
    EXPECT_TRUE(too_many.objects.empty());

    // A cut file fails; every prefix ends in a failed stream, never a crash.
    for (std::size_t cut = 21; cut < good.size(); cut += 7) {
        Animation cut_short;
        EXPECT_FALSE(read_bytes(cut_short, good.substr(0, cut))) << cut;
    }

    // A class no factory knows.
    std::string unknown = good;
    const std::size_t at = unknown.find("class kolta::fw::a3d::Map");
    if (at != std::string::npos) {
        unknown[at + 22] = 'X';
        Animation strange;
        EXPECT_FALSE(read_bytes(strange, unknown));
    }
}

}  // namespace

#include "kolta/fw/a3d/map.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "g/fakes.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/image_provider.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/a3d/video_texture.h"

namespace {

using namespace g_test;
using kolta::fw::a3d::Map;
using kolta::fw::a3d::MapVideoTextureController;
using kolta::fw::a3d::VideoTexture;

// A video that records what the map asks of it.
class FakeVideo : public VideoTexture {
public:
    explicit FakeVideo(bool theora) : theora(theora), picture(a3d_test::solid_image(4, 4, 0xFF00FF00)) {}
    std::shared_ptr<Fw::Image> image() override { return picture; }
    void set_play_mode(int mode) override { play_mode = mode; }
    void set_alpha_mode(bool on) override { alpha = on; }
    bool open(const std::string& file) override {
        opened = file;
        return true;
    }
    void set_time(float t) override { times.push_back(t); }
    float duration() override { return 2.5f; }

    bool theora;
    std::shared_ptr<Fw::Image> picture;
    int play_mode = VideoTexture::play_once;
    bool alpha = false;
    std::string opened;
    std::vector<float> times;
};

// Images by file name, counting the requests.
class Provider : public kolta::fw::a3d::AnimationLoaderBase {
public:
    std::shared_ptr<Fw::Image> get_image(const std::string& file) override {
        requests.push_back(file);
        auto it = images.find(file);
        return it == images.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::vector<std::string> requests;
};

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (std::filesystem::current_path() / "map_test_data").string() + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kolta::fw::a3d::TextureCache::instance().clear();
        kolta::fw::a3d::set_video_texture_maker([this](bool theora) {
            auto video = std::make_shared<FakeVideo>(theora);
            videos.push_back(video);
            return video;
        });
    }
    void TearDown() override {
        kolta::fw::a3d::set_video_texture_maker(nullptr);
        kolta::fw::a3d::TextureCache::instance().clear();
    }
    void touch(const std::string& name) { std::ofstream(folder + name) << "x"; }
    static std::size_t video_controllers(const Map& map) {
        std::size_t n = 0;
        for (const auto& c : map.controllers()) n += dynamic_cast<MapVideoTextureController*>(c.get()) != nullptr;
        return n;
    }

    std::string folder;
    std::vector<std::shared_ptr<FakeVideo>> videos;
    Provider provider;
};

TEST_F(MapTest, VideosWinOverStillImages) {
    struct Case {
        std::vector<std::string> files;
        std::string name;
        bool theora;
        int mode;
    } cases[] = {
        {{"grass.ogv"}, "grass.png", true, VideoTexture::play_once},
        {{"water_loop.ogv"}, "water_loop", true, VideoTexture::play_loop},
        {{"Water_LOOP.ivf"}, "Water_LOOP.tga", false, VideoTexture::play_loop},
        {{"both.ogv", "both.ivf"}, "both", true, VideoTexture::play_once},
    };
    for (const Case& c : cases) {
        for (const std::string& f : c.files) touch(f);
        videos.clear();
        Map map;
        map.name = c.name;
        map.set_alpha_map(true);
        map.load_textures(&provider, folder, kolta::fw::a3d::TextureCache::report_nothing);
        ASSERT_EQ(videos.size(), 1u) << c.name;
        EXPECT_EQ(videos[0]->theora, c.theora) << c.name;
        EXPECT_EQ(videos[0]->play_mode, c.mode) << c.name;
        EXPECT_TRUE(videos[0]->alpha);
        EXPECT_EQ(map.image, videos[0]->picture);
        EXPECT_EQ(videos[0]->opened, folder + map.video_file);
        EXPECT_EQ(map.name.find('.'), std::string::npos);
        ASSERT_EQ(video_controllers(map), 1u);
        const auto& controller = *map.controllers().front();
        EXPECT_FLOAT_EQ(controller.end_key_time, 2.5f);
        EXPECT_EQ(controller.cycle, c.mode == VideoTexture::play_loop ? 1u : 0u) << c.name;
        map.update(1.5f);
        EXPECT_EQ(videos[0]->times.back(), 1.5f);
        map.attach_video_controller(false);
        EXPECT_EQ(video_controllers(map), 1u);
    }
}

TEST_F(MapTest, StillImagesAndFramesComeThroughTheCache) {
    provider.images[folder + "Leaf"] = a3d_test::solid_image(8, 8, 0xFFFF0000);
    provider.images[folder + "f1"] = a3d_test::solid_image(8, 4, 0xFF0000FF);
    provider.images[folder + "f2"] = a3d_test::solid_image(16, 4, 0xFF00FF00);
    Map leaf;
    leaf.name = "Leaf.png";
    leaf.load_textures(&provider, folder, 2);
    EXPECT_EQ(leaf.name, "Leaf");
    EXPECT_EQ(leaf.image, provider.images[folder + "Leaf"]);
    EXPECT_EQ(leaf.find_image("leaf"), leaf.image);
    EXPECT_TRUE(leaf.replace_image("LEAF", nullptr));
    EXPECT_FALSE(leaf.image);
    // A second map of the same texture shares the cached image.
    Map again;
    again.name = "leaf.PNG";
    again.load_textures(&provider, folder, 2);
    EXPECT_EQ(provider.requests.size(), 1u);

    Map frames;
    frames.add_frame("f1.png");
    frames.add_frame("f2");
    frames.load_textures(&provider, folder, 2);
    ASSERT_EQ(frames.frame_images.size(), 2u);
    EXPECT_EQ(frames.image, frames.frame_images[0]);
    frames.select_frame(1);
    EXPECT_EQ(frames.image, frames.frame_images[1]);
    // An index outside the frame images changes nothing.
    frames.select_frame(5);
    EXPECT_EQ(frames.frame_index, 1);
    EXPECT_EQ(frames.image, frames.frame_images[1]);
    EXPECT_FALSE(frames.find_image("f1"));
    EXPECT_FALSE(frames.replace_image("f1", nullptr));
    EXPECT_EQ(frames.memory_size(), 218);
}

// A loader thread decoding a large texture leaves the main thread's own textures free to
// load: the cache is not held while a picture is decoded.
TEST_F(MapTest, ATextureBeingDecodedDoesNotHoldUpAnotherThreadsTextures) {
    struct SlowProvider : kolta::fw::a3d::AnimationLoaderBase {
        std::promise<void> started;
        std::shared_future<void> release;
        bool released = false;
        std::shared_ptr<Fw::Image> get_image(const std::string&) override {
            started.set_value();
            released = release.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
            return a3d_test::solid_image(4, 4, 0xFF808080);
        }
    } slow;
    std::promise<void> release;
    slow.release = release.get_future().share();
    std::future<void> started = slow.started.get_future();
    Map slow_map;
    slow_map.name = "slow.png";
    std::thread loader([&] { slow_map.load_textures(&slow, folder, 2); });
    started.wait();

    provider.images[folder + "quick"] = a3d_test::solid_image(2, 2, 0xFF00FF00);
    Map quick;
    quick.name = "quick.png";
    quick.load_textures(&provider, folder, 2);
    release.set_value();
    loader.join();
    EXPECT_EQ(quick.image, provider.images[folder + "quick"]);
    EXPECT_TRUE(slow.released) << "the quick texture waited for the slow one's decoding";
    ASSERT_TRUE(slow_map.image);
    // What the slow thread decoded is the one image of its key.
    Map again;
    again.name = "SLOW";
    again.load_textures(&provider, folder, 2);
    EXPECT_EQ(again.image, slow_map.image);
}

TEST_F(MapTest, NameLookupsBeforeLoading) {
    Map map;
    map.name = "grass.png";
    map.image = a3d_test::solid_image(1, 1, 0);
    EXPECT_EQ(map.find_image("Grass"), map.image);
    EXPECT_EQ(map.find_image("grass.png"), map.image);
    EXPECT_FALSE(map.find_image("grass.p"));
    EXPECT_FALSE(map.replace_image("other", nullptr));
    EXPECT_TRUE(map.image);
    EXPECT_EQ(map.memory_size(), 218 + 9);
}

TEST_F(MapTest, FrameQuads) {
    Map map;
    map.add_frame("whole");
    map.frame_images = {a3d_test::solid_image(20, 10, 0)};
    std::vector<Fw::TriVertex> v;
    ASSERT_TRUE(map.build_frame_quad(v));
    ASSERT_EQ(v.size(), 6u);
    // The whole image centred on the origin, y up.
    EXPECT_FLOAT_EQ(v[0].x, -10);
    EXPECT_FLOAT_EQ(v[0].y, 5);
    EXPECT_FLOAT_EQ(v[3].x, 10);
    EXPECT_FLOAT_EQ(v[3].y, -5);
    EXPECT_FLOAT_EQ(v[3].u, 1);
    EXPECT_FLOAT_EQ(v[3].v2, 1);
    EXPECT_EQ(v[4].x, v[2].x);
    EXPECT_EQ(v[5].y, v[1].y);

    Map::Frame part;
    part.name = "part";
    part.uv[0] = 0.5f;
    part.uv[1] = 0;
    part.uv[2] = 1;
    part.uv[3] = 0.5f;
    part.position[0] = 4;
    part.position[1] = 2;
    part.size[0] = 10;
    part.size[1] = 6;
    map.frames.push_back(part);
    map.frame_images.push_back(a3d_test::solid_image(20, 10, 0));
    map.select_frame(1);
    ASSERT_TRUE(map.build_frame_quad(v));
    EXPECT_FLOAT_EQ(v[0].x, -1);
    EXPECT_FLOAT_EQ(v[0].y, 1);
    EXPECT_FLOAT_EQ(v[3].x, 9);
    EXPECT_FLOAT_EQ(v[3].y, -4);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);

    // No frame at the index: nothing is built.
    Map still;
    still.image = a3d_test::solid_image(4, 4, 0);
    EXPECT_FALSE(still.build_frame_quad(v));
}

TEST_F(MapTest, RecordVersions) {
    Map map;
    map.name = "bark";
    map.add_frame("a");
    map.frames[0].uv[2] = 1;
    map.frames[0].size[0] = 3;
    map.wrap_v = false;
    Map read;
    EXPECT_EQ(loaded(read, saved(map)), 0u);
    EXPECT_EQ(read.name, "bark");
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_FLOAT_EQ(read.frames[0].uv[2], 1);
    EXPECT_EQ(read.frames[0].size[0], 3);
    EXPECT_TRUE(read.wrap_u);
    EXPECT_FALSE(read.wrap_v);

    // Version 1: frame names only; an entry of version 1 carries 16 more bytes.
    Map v1;
    EXPECT_EQ(loaded(v1, u32(1) + u32(4) + "bark" + u32(0xFFFFFFFE) + u32(2) + u32(1) + "a" + u32(1) + "b" + u8(0) +
                             u8(1) + u32(0)),
              0u);
    ASSERT_EQ(v1.frames.size(), 2u);
    EXPECT_EQ(v1.frames[1].name, "b");
    EXPECT_FALSE(v1.wrap_u);
    Map v0;
    v0.wrap_u = v0.wrap_v = false;
    EXPECT_EQ(loaded(v0, u32(0) + u32(0) + u32(0) + u32(0)), 0u);
    EXPECT_TRUE(v0.wrap_u && v0.wrap_v);
    Map entry1;
    std::string entry = u32(1) + u32(1) + "e" + f32(0) + f32(0) + f32(1) + f32(1) + u32(2) + u32(2) + u32(0) + u32(0);
    entry += std::string(16, '\0');
    std::int64_t left = -1;
    EXPECT_EQ(loaded(entry1, u32(2) + u32(0) + u32(1) + entry + u8(1) + u8(1) + u32(0), &left), 0u);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(entry1.frames[0].size[0], 2);
}

TEST_F(MapTest, MissingTexturesAreReportedByFlags) {
    std::vector<std::string> boxes;
    kolta::fw::a3d::TextureCache::instance().set_message_box(
        [&](const std::string& caption, const std::string& text) { boxes.push_back(caption + ": " + text); });
    Map map;
    map.name = "Missing.png";
    map.load_textures(&provider, "Data\\Anim", 1);
    EXPECT_FALSE(map.image);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error: File :data/anim/missing not found!");
    a3d_test::CapturedChannel log(kolta::fw::a3d::animation_log(), "missing_texture.log");
    map.name = "Missing.png";
    map.load_textures(&provider, "Data\\Anim", 2);
    EXPECT_EQ(log.text().find("not found"), std::string::npos);
    map.load_textures(&provider, "Data\\Anim", 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_NE(log.text().find("[animationA3d] "), std::string::npos);
    EXPECT_NE(log.text().find("File :data/anim/missing not found!"), std::string::npos);
    kolta::fw::a3d::TextureCache::instance().set_message_box(nullptr);
}

}  // namespace

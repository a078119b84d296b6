#pragma once
// Animations built in code for tests: solid and two-colour images, textured quads and
// morph meshes, animations written by our writer and read back, and a recording sound
// back end installed for a test's scope.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <functional>

#include "d3d/d3d.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/io/stream.h"
#include "kolta/log.h"

namespace a3d_test {

using kolta::fw::a3d::Animation;
using kolta::fw::a3d::MeshVertex;
using kolta::fw::a3d::Object;

// w × h pixels of one colour (0xAARRGGBB).
inline std::shared_ptr<Fw::MemoryImage> solid_image(int w, int h, std::uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    std::vector<std::uint32_t> bits(std::size_t(w) * std::size_t(h), argb);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

// Left half one colour, right half another.
inline std::shared_ptr<Fw::MemoryImage> split_image(int w, int h, std::uint32_t left, std::uint32_t right) {
    auto image = std::make_shared<Fw::MemoryImage>();
    std::vector<std::uint32_t> bits(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bits[std::size_t(y) * std::size_t(w) + std::size_t(x)] = x < w / 2 ? left : right;
    image->SetBits(bits.data(), w, h, true);
    return image;
}

// Two triangles covering (x0, y0)..(x1, y1) in scene space (y up), texture (0, 0) at
// the top-left corner, at depth z; the vertex colour 0 lets the draw colour through.
inline std::shared_ptr<Object> quad_object(const std::string& name, float x0, float y0, float x1, float y1,
                                           float z = 0, std::shared_ptr<Fw::Image> image = nullptr) {
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::static_mesh);
    object->mesh.set_vertices({MeshVertex{x0, y1, z, 0, 0, 0}, MeshVertex{x1, y1, z, 1, 0, 0},
                               MeshVertex{x0, y0, z, 0, 1, 0}, MeshVertex{x1, y0, z, 1, 1, 0}});
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->mesh.center = {(x0 + x1) / 2, (y0 + y1) / 2, z};
    object->material.set_alpha(1);
    object->material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object->material.diffuse_map.name = name + ".png";
    object->material.diffuse_map.image = std::move(image);
    return object;
}

// An animation of one 4 x 4 white quad of that name that plays for the given seconds.
inline std::shared_ptr<Animation> timed_animation(const std::string& name, float seconds) {
    auto animation = std::make_shared<Animation>();
    auto quad = quad_object(name, 0, -16, 16, 0, 0, solid_image(4, 4, 0xFFFFFFFFu));
    quad->transformation.begin_key_time = 0;
    quad->transformation.end_key_time = seconds;
    quad->transformation.cycle = 0;
    animation->objects.push_back(quad);
    return animation;
}

// The bytes of the animation as a header stream.
inline std::string write_bytes(const Animation& animation, const kolta::fw::a3d::RecordVersions& versions = {}) {
    kolta::fw::a3d::register_a3d_classes();
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    kolta::fw::a3d::write_animation(out, animation, versions);
    return buffer.str();
}

// Reads bytes written by write_bytes; whether the stream stayed ok.
inline bool read_bytes(Animation& animation, const std::string& bytes, std::int64_t* left = nullptr) {
    kolta::fw::a3d::register_a3d_classes();
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    animation.read(in);
    if (left) *left = in.bytes_left();
    return in.ok();
}

// A recording sound back end in place of the real one for the scope.
class ScopedSounds {
public:
    ScopedSounds() { kolta::fw::a3d::set_sound_backend(&backend); }
    ~ScopedSounds() { kolta::fw::a3d::set_sound_backend(nullptr); }
    ScopedSounds(const ScopedSounds&) = delete;
    ScopedSounds& operator=(const ScopedSounds&) = delete;

    kolta::fw::a3d::RecordingSoundBackend backend;
};

// Points a log channel at a file of the test's own for the scope.
class CapturedChannel {
public:
    CapturedChannel(kolta::LogChannel& channel, const std::string& file_name)
        : channel_(channel),
          path_((std::filesystem::current_path() / file_name).string()),
          stream_(buffer_, path_, kolta::mode::out | kolta::mode::trunc) {
        std::filesystem::remove(path_);
        buffer_.set_debugger_echo(false);
        channel_.set_sink(&stream_);
    }
    ~CapturedChannel() { channel_.set_sink(nullptr); }
    CapturedChannel(const CapturedChannel&) = delete;
    CapturedChannel& operator=(const CapturedChannel&) = delete;

    std::string text() {
        stream_.flush();
        std::ifstream file(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    kolta::LogChannel& channel_;
    std::string path_;
    kolta::LogFileBuf buffer_;
    kolta::LogStream stream_;
};

// The game's path: the software device draws the screen image; what reaches the window
// is read back.
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kolta::g::d3d::set_direct3d_create([](kolta::g::d3d::UINT) -> std::shared_ptr<kolta::g::d3d::dev::Api> {
            return std::make_shared<kolta::g::d3d::soft::SoftApi>();
        });
        app = std::make_unique<fw_test::TestApp>("A3dDraw");
        app->width_ = 320;
        app->height_ = 240;
        d3d = app->GetD3DInterface();
        ASSERT_TRUE(d3d->AttachWindow(1, false));
    }
    void TearDown() override { app.reset(); }

    // Draws on a black screen and returns the frame the window got.
    std::vector<std::uint32_t> frame(const std::function<void(Fw::Graphics&)>& draw) {
        {
            Fw::Graphics g(d3d->GetScreenImage());
            g.SetColor(Fw::Color(0, 0, 0, 255));
            g.FillRect(0, 0, 320, 240);
            draw(g);
        }
        d3d->PresentWithCursor();
        return app->windows.shown_frame;
    }
    static int covered(const std::vector<std::uint32_t>& pixels) {
        int n = 0;
        for (std::uint32_t p : pixels) n += (p & 0xFFFFFF) != 0;
        return n;
    }

    std::unique_ptr<fw_test::TestApp> app;
    Fw::D3DInterface* d3d = nullptr;
};

}  // namespace a3d_test

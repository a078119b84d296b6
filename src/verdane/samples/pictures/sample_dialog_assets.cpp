#include "verdane/samples/pictures/sample_dialog_assets.h"

#include <algorithm>
#include <cmath>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/method_controllers.h"
#include "kolta/fw/a3d/registry.h"
#include "platform/file_io.h"
#include "verdane/samples/pictures/sample_animations.h"

namespace kolta::verdane {

namespace {

using kolta::fw::a3d::Animation;
using kolta::fw::a3d::MeshVertex;
using kolta::fw::a3d::Object;

constexpr const char* kFaceTexture = "talker_face.png";
constexpr const char* kMouthTexture = "talker_mouth.png";

std::shared_ptr<Object> face() {
    auto object = std::make_shared<Object>();
    object->set_name("face");
    object->set_kind(Object::static_mesh);
    const float size = float(kTalkerSize);
    object->mesh.set_vertices(flat_square(0, -size, size, 0));
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    textured(*object, kFaceTexture);
    return object;
}

// Closed, a thin line; open, a wide oval's box; back to closed over the play time.
std::shared_ptr<Object> mouth() {
    auto object = std::make_shared<Object>();
    object->set_name("mouth");
    object->set_kind(Object::morph_mesh);
    auto& morph = object->morph;
    morph.frames = {flat_square(22, -46, 42, -43), flat_square(22, -52, 42, -40)};
    morph.indices = {0, 1, 2, 2, 1, 3};
    morph.centers = {{32, -44, 0}, {32, -46, 0}};
    morph.keys.insert({0, 0});
    morph.keys.insert({1, 1});
    auto talk = Ptr<fw::a3d::MorphTimeController>(new fw::a3d::MorphTimeController());
    talk->track = Ptr<fw::a3d::FloatTrack>(new fw::a3d::FloatTrack());
    talk->track->insert({0, 0});
    talk->track->insert({1, kTalkerPlayTime / 2});
    talk->track->insert({0, kTalkerPlayTime});
    talk->track->start_time = 0;
    talk->track->end_time = kTalkerPlayTime;
    morph.add_controller(talk);
    textured(*object, kMouthTexture);
    return object;
}

bool save_png(const std::string& file, const ImageLib::Image& image, std::string& error) {
    for (std::size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        platform::make_directory(file.substr(0, at));
    if (ImageLib::SavePng(file, image)) return true;
    error = "cannot write " + file;
    return false;
}

}  // namespace

std::unique_ptr<Animation> make_talker_animation() {
    auto animation = std::make_unique<Animation>();
    animation->objects = {face(), mouth()};
    animation->reference_size[0] = kTalkerSize;
    animation->reference_size[1] = kTalkerSize;
    return animation;
}

std::unique_ptr<ImageLib::Image> make_talker_face_picture() {
    auto image = std::make_unique<ImageLib::Image>(kTalkerSize, kTalkerSize);
    const int r = kTalkerSize / 2;
    for (int y = 0; y < kTalkerSize; ++y) {
        for (int x = 0; x < kTalkerSize; ++x) {
            const int dx = x - r, dy = y - r;
            const int d2 = dx * dx + dy * dy;
            const bool eye = (y >= 20 && y < 28) && ((x >= 18 && x < 26) || (x >= 38 && x < 46));
            uint32_t colour = 0x00000000u;
            if (d2 < (r - 2) * (r - 2)) colour = eye ? 0xFF302010u : 0xFFF0C060u;
            else if (d2 < r * r) colour = 0xFF806020u;
            image->Row(y)[x] = colour;
        }
    }
    return image;
}

std::unique_ptr<ImageLib::Image> make_talker_mouth_picture() {
    auto image = std::make_unique<ImageLib::Image>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image->Row(y)[x] = 0xFF802020u;
    return image;
}

std::unique_ptr<ImageLib::Image> make_dialog_button_picture() {
    auto image = std::make_unique<ImageLib::Image>(kDialogButtonWidth, kDialogButtonHeight);
    for (int y = 0; y < kDialogButtonHeight; ++y) {
        for (int x = 0; x < kDialogButtonWidth; ++x) {
            const bool rim = x < 2 || y < 2 || x >= kDialogButtonWidth - 2 || y >= kDialogButtonHeight - 2;
            // Lighter at the top, like wood in daylight.
            const uint32_t shade = uint32_t(0x90 - y * 2);
            image->Row(y)[x] = rim ? 0xFF3A2410u : 0xFF000000u | (shade + 0x30) << 16 | shade << 8 | (shade / 2);
        }
    }
    return image;
}

std::unique_ptr<ImageLib::Image> make_control_dialog_meadow_picture() {
    auto image = std::make_unique<ImageLib::Image>(kControlDialogMeadowWidth, kControlDialogMeadowHeight);
    for (int y = 0; y < kControlDialogMeadowHeight; ++y) {
        for (int x = 0; x < kControlDialogMeadowWidth; ++x) {
            // A hill whose crest rises towards the middle.
            const int dx = x - kControlDialogMeadowWidth / 2;
            const int crest = 60 + dx * dx / 80;
            uint32_t colour;
            if (y >= crest) {
                const uint32_t green = uint32_t(150 - (y - crest));
                colour = 0xFF000000u | 0x30u << 16 | green << 8 | 0x20u;
            } else {
                const uint32_t blue = uint32_t(255 - y);
                colour = 0xFF000000u | (blue / 2) << 16 | (blue * 3 / 4) << 8 | blue;
            }
            const bool rim = x == 0 || y == 0 || x == kControlDialogMeadowWidth - 1 || y == kControlDialogMeadowHeight - 1;
            image->Row(y)[x] = rim ? 0xFF202020u : colour;
        }
    }
    return image;
}

std::unique_ptr<ImageLib::Image> make_control_dialog_sun_picture() {
    auto image = std::make_unique<ImageLib::Image>(kControlDialogSunSize, kControlDialogSunSize);
    const int r = kControlDialogSunSize / 2;
    for (int y = 0; y < kControlDialogSunSize; ++y) {
        for (int x = 0; x < kControlDialogSunSize; ++x) {
            const int dx = x - r, dy = y - r;
            const int d2 = dx * dx + dy * dy;
            uint32_t colour = 0x00000000u;
            if (d2 < (r / 2) * (r / 2)) colour = 0xFFFFD040u;
            // Rays: the diagonals and the axes, out to the edge.
            else if (d2 < r * r && (dx == 0 || dy == 0 || dx == dy || dx == -dy)) colour = 0xFFFFB020u;
            image->Row(y)[x] = colour;
        }
    }
    return image;
}

std::unique_ptr<ImageLib::Image> make_tutorial_hole_picture() {
    auto image = std::make_unique<ImageLib::Image>(kTutorialHoleSize, kTutorialHoleSize);
    const float r = float(kTutorialHoleSize) / 2.0f;
    for (int y = 0; y < kTutorialHoleSize; ++y) {
        for (int x = 0; x < kTutorialHoleSize; ++x) {
            const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque inside, fading over the last four pixels of the radius.
            const float a = std::clamp((r - d) / 4.0f, 0.0f, 1.0f);
            image->Row(y)[x] = (uint32_t(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    return image;
}

bool write_sample_dialog_assets(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::string animation_file = folder + "/" + kTalkerAnimationPath;
    const std::string animation_folder = animation_file.substr(0, animation_file.rfind('/'));
    if (!save_png(animation_folder + "/" + kFaceTexture, *make_talker_face_picture(), error)) return false;
    if (!save_png(animation_folder + "/" + kMouthTexture, *make_talker_mouth_picture(), error)) return false;
    if (!fw::a3d::save_animation_file(animation_file, *make_talker_animation(), error)) return false;
    if (!save_png(folder + "/" + kDialogButtonPath, *make_dialog_button_picture(), error)) return false;
    if (!save_png(folder + "/" + kControlDialogMeadowPath, *make_control_dialog_meadow_picture(), error)) return false;
    if (!save_png(folder + "/" + kTutorialHoleName + ".png", *make_tutorial_hole_picture(), error)) return false;
    return save_png(folder + "/" + kControlDialogSunPath, *make_control_dialog_sun_picture(), error);
}

}  // namespace kolta::verdane

#include "verdane/samples/pictures/sample_images.h"

#include <algorithm>
#include <cmath>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/animation_data.h"
#include "platform/file_io.h"

namespace kolta::verdane {

namespace {

constexpr const char* kChecker = "images/test/checker.png";
constexpr const char* kSunPath = "images/test/sun.png";
constexpr const char* kArrowPath = "images/test/arrow.png";
constexpr const char* kSkinPicturePath = "data/gui/skin_picture.png";
constexpr const char* kSkinBadgePath = "data/gui/skin_badge.png";
constexpr const char* kMeadowPath = "data/gui/screen_meadow.png";
constexpr const char* kPondPath = "data/gui/screen_pond.png";
constexpr const char* kLilyPath = "data/gui/pond_lily.png";
constexpr const char* kTooltipFramePath = "data/gui/tooltip_frame.png";
constexpr const char* kLogoFarmPath = "data/logo/01_farm.png";
constexpr const char* kLogoStudioPath = "data/logo/02_studio.png";

std::unique_ptr<ImageLib::Image> checker() {
    auto image = std::make_unique<ImageLib::Image>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image->Row(y)[x] = ((x / 8 + y / 8) % 2 == 0) ? sample_colors::kCheckerLight : sample_colors::kCheckerDark;
    return image;
}

// A disc of radius 32 that fades out over the next 12 pixels.
std::unique_ptr<ImageLib::Image> sun() {
    auto image = std::make_unique<ImageLib::Image>(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            double r = std::hypot(x + 0.5 - 48.0, y + 0.5 - 48.0);
            double a = std::clamp((44.0 - r) / 12.0, 0.0, 1.0);
            unsigned alpha = unsigned(std::lround(a * 255.0));
            image->Row(y)[x] = alpha << 24 | (sample_colors::kSun & 0xFFFFFFu);
        }
    return image;
}

// A shaft along the middle rows and a head on the right half.
std::unique_ptr<ImageLib::Image> arrow() {
    auto image = std::make_unique<ImageLib::Image>(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            int dy = std::abs(2 * y + 1 - 32);  // distance from the middle, in half pixels
            bool shaft = x >= 4 && x < 40 && dy <= 10;
            bool head = x >= 36 && x < 62 && dy <= 2 * (62 - x) + 1 && dy <= 30;
            image->Row(y)[x] = shaft || head ? sample_colors::kArrow : 0x00000000u;
        }
    return image;
}

// The flame's frames: (width, height) of each, packed left to right.
constexpr int kFlameFrames[6][2] = {{14, 30}, {16, 36}, {18, 42}, {20, 46}, {18, 40}, {16, 34}};
constexpr int kFlameBoxWidth = 32, kFlameBoxHeight = 48;

// A tongue of fire filling a w x h box: yellow inside, orange rim, clear outside.
void draw_flame(ImageLib::Image& image, int left, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w * 2 - 1;        // -1..1 across
            const double v = (y + 0.5) / h;                // 0 top .. 1 bottom
            const double half = std::sqrt(v) * (1 - 0.35 * v * v);  // narrow tip, round base
            const double d = std::abs(u) / std::max(half, 0.01);
            uint32_t pixel = 0;
            if (d <= 0.55) pixel = sample_colors::kFlameCore;
            else if (d <= 1.0) pixel = 0xFFF07818u;
            image.Row(y)[left + x] = pixel;
        }
}

std::unique_ptr<ImageLib::Image> flame() {
    int width = 0, height = 0;
    for (const auto& frame : kFlameFrames) {
        width += frame[0];
        height = std::max(height, frame[1]);
    }
    auto image = std::make_unique<ImageLib::Image>(width, height);
    int left = 0;
    for (const auto& frame : kFlameFrames) {
        draw_flame(*image, left, frame[0], frame[1]);
        left += frame[0];
    }
    return image;
}

// A field under a sky, in a light frame.
std::unique_ptr<ImageLib::Image> skin_picture() {
    auto image = std::make_unique<ImageLib::Image>(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const bool frame = x < 2 || y < 2 || x >= 94 || y >= 62;
            const unsigned sky = 0xFF000000u | unsigned(60 + y * 2) << 16 | unsigned(120 + y * 2) << 8 | 230u;
            image->Row(y)[x] = frame ? sample_colors::kSkinFrame : y < 40 ? sky : sample_colors::kSkinField;
        }
    return image;
}

// A tooltip's frame: a dark note with a light rim two pixels wide and corners cut round,
// cut by borders of 6 into nine pieces.
std::unique_ptr<ImageLib::Image> tooltip_frame() {
    constexpr int kSize = 24;
    auto image = std::make_unique<ImageLib::Image>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double cx = std::clamp(x + 0.5, 6.0, kSize - 6.0);
            const double cy = std::clamp(y + 0.5, 6.0, kSize - 6.0);
            const double outside = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - 5.5;
            uint32_t pixel = 0;
            if (outside <= -2) pixel = sample_colors::kTooltipFill;
            else if (outside <= 0) pixel = sample_colors::kTooltipRim;
            image->Row(y)[x] = pixel;
        }
    return image;
}

// A diamond whose edge fades out over two pixels.
std::unique_ptr<ImageLib::Image> skin_badge() {
    auto image = std::make_unique<ImageLib::Image>(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const double distance = std::abs(x + 0.5 - 24.0) + std::abs(y + 0.5 - 24.0);
            const double a = std::clamp((23.0 - distance) / 2.0, 0.0, 1.0);
            image->Row(y)[x] = unsigned(std::lround(a * 255.0)) << 24 | (sample_colors::kSkinBadge & 0xFFFFFFu);
        }
    return image;
}

// The meadow screen's background: a sky over a field, a sun in the upper right.
std::unique_ptr<ImageLib::Image> meadow() {
    auto image = std::make_unique<ImageLib::Image>(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool sun = std::hypot(x + 0.5 - 260.0, y + 0.5 - 50.0) < 22.0;
            const unsigned sky = 0xFF000000u | unsigned(70 + y / 2) << 16 | unsigned(130 + y / 2) << 8 | 235u;
            const unsigned field = 0xFF000000u | 60u << 16 | unsigned(140 + (y - 150) / 3) << 8 | 50u;
            image->Row(y)[x] = sun ? sample_colors::kSun : y < 150 ? sky : field;
        }
    return image;
}

// The pond screen's background: water in bands that darken downwards.
std::unique_ptr<ImageLib::Image> pond() {
    auto image = std::make_unique<ImageLib::Image>(320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int ripple = int(12.0 * std::sin((x + 2.0 * y) / 18.0));
            const unsigned blue = unsigned(std::clamp(200 - y / 3 + ripple, 0, 255));
            image->Row(y)[x] = 0xFF000000u | 20u << 16 | unsigned(blue / 2 + 40) << 8 | blue;
        }
    return image;
}

// The first logo: a barn-red disc rising over three rows of green hills on deep blue.
std::unique_ptr<ImageLib::Image> logo_farm() {
    auto image = std::make_unique<ImageLib::Image>(256, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            unsigned pixel = 0xFF102040u;
            if (std::hypot(x + 0.5 - 128.0, y + 0.5 - 96.0) < 40.0) pixel = 0xFFB03828u;
            for (int row = 0; row < 3; ++row) {
                const double top = 120.0 + 18.0 * row + 10.0 * std::sin((x + 40.0 * row) / 30.0);
                if (y >= top) pixel = 0xFF000000u | unsigned(40 + 30 * row) << 16 | unsigned(120 + 30 * row) << 8 | 50u;
            }
            image->Row(y)[x] = pixel;
        }
    return image;
}

// The second logo: golden diagonal bands on dark brown with a pale frame.
std::unique_ptr<ImageLib::Image> logo_studio() {
    auto image = std::make_unique<ImageLib::Image>(256, 192);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool frame = x < 8 || y < 8 || x >= 248 || y >= 184;
            const bool band = (x + y) % 48 < 16 && std::abs(x - 128) < 80 && std::abs(y - 96) < 50;
            image->Row(y)[x] = frame ? 0xFFE8E0C8u : band ? 0xFFE0B040u : 0xFF302010u;
        }
    return image;
}

// A lily pad with a notch and a pink flower.
std::unique_ptr<ImageLib::Image> lily() {
    auto image = std::make_unique<ImageLib::Image>(64, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const double u = (x + 0.5 - 32.0) / 31.0, v = (y + 0.5 - 20.0) / 19.0;
            const bool pad = u * u + v * v <= 1.0 && !(x > 32 && std::abs(y + 0.5 - 20.0) < (x - 32) * 0.3);
            const bool flower = std::hypot(x + 0.5 - 22.0, y + 0.5 - 16.0) < 6.0;
            image->Row(y)[x] = flower ? sample_colors::kLilyFlower : pad ? sample_colors::kLilyPad : 0u;
        }
    return image;
}

// The slider's track: three 16 x 8 cells side by side, a rounded left end, a groove to
// repeat and a rounded right end.
std::unique_ptr<ImageLib::Image> slider_track() {
    auto image = std::make_unique<ImageLib::Image>(48, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 48; ++x) {
            const double dy = y + 0.5 - 4.0;
            double inside = 4.0 - std::abs(dy);
            if (x < 16) inside = std::min(inside, 4.0 - std::hypot(std::max(0.0, 12.0 - (x + 0.5)), dy));
            if (x >= 32) inside = std::min(inside, 4.0 - std::hypot(std::max(0.0, x + 0.5 - 36.0), dy));
            const unsigned alpha = unsigned(std::lround(std::clamp(inside, 0.0, 1.0) * 255.0));
            image->Row(y)[x] = alpha << 24 | (sample_colors::kSliderTrack & 0xFFFFFFu);
        }
    return image;
}

// The slider's thumb: a light knob with a darker rim.
std::unique_ptr<ImageLib::Image> slider_thumb() {
    auto image = std::make_unique<ImageLib::Image>(12, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool rim = x == 0 || y == 0 || x == 11 || y == 17;
            image->Row(y)[x] = rim ? 0xFF5A4630u : sample_colors::kSliderThumb;
        }
    return image;
}

// A figure of eight across 200 x 120: pixel i of the route has the value 0xFF000001 + i,
// so that reading the picture in pixel-value order walks the route. A pixel met twice
// keeps the later value.
std::unique_ptr<ImageLib::Image> path_picture() {
    auto image = std::make_unique<ImageLib::Image>(200, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) image->Row(y)[x] = 0u;
    for (int i = 0; i < kPathPositions; ++i) {
        const double t = 2.0 * 3.14159265358979 * i / kPathPositions;
        const int x = int(std::lround(100.0 + 90.0 * std::sin(t)));
        const int y = int(std::lround(60.0 + 50.0 * std::sin(t) * std::cos(t)));
        image->Row(y)[x] = 0xFF000001u + unsigned(i);
    }
    return image;
}

}  // namespace

std::unique_ptr<kolta::fw::AnimationOptimizedData> make_sample_flame_animation() {
    std::vector<kolta::fw::AnimationFrame> frames;
    int left = 0;
    for (const auto& frame : kFlameFrames) {
        // Centred across the box, standing on its bottom.
        frames.push_back({(kFlameBoxWidth - frame[0]) / 2, kFlameBoxHeight - frame[1], left, 0, left + frame[0], frame[1]});
        left += frame[0];
    }
    auto data = std::make_unique<kolta::fw::AnimationOptimizedData>();
    data->set_frames(std::move(frames), {kFlameBoxWidth, kFlameBoxHeight});
    return data;
}

const std::vector<std::string>& sample_image_paths() {
    static const std::vector<std::string> paths = {kChecker, kSunPath, kArrowPath, kFlamePath, kSkinPicturePath,
                                                   kSkinBadgePath, kMeadowPath,      kPondPath, kLilyPath,
                                                   kSliderTrackPath, kSliderThumbPath, kTooltipFramePath,
                                                   kPathPicturePath, kLogoFarmPath,  kLogoStudioPath};
    return paths;
}

std::unique_ptr<ImageLib::Image> make_sample_image(const std::string& path) {
    if (path == kChecker)
        return checker();
    if (path == kSunPath)
        return sun();
    if (path == kArrowPath)
        return arrow();
    if (path == kFlamePath)
        return flame();
    if (path == kSkinPicturePath)
        return skin_picture();
    if (path == kSkinBadgePath)
        return skin_badge();
    if (path == kMeadowPath)
        return meadow();
    if (path == kPondPath)
        return pond();
    if (path == kLilyPath)
        return lily();
    if (path == kSliderTrackPath)
        return slider_track();
    if (path == kSliderThumbPath)
        return slider_thumb();
    if (path == kTooltipFramePath)
        return tooltip_frame();
    if (path == kPathPicturePath)
        return path_picture();
    if (path == kLogoFarmPath)
        return logo_farm();
    if (path == kLogoStudioPath)
        return logo_studio();
    return nullptr;
}

bool write_sample_images(const std::string& folder, std::string& error) {
    for (const std::string& path : sample_image_paths()) {
        const std::string file = folder + "/" + path;
        // Every folder on the way; existing ones are fine.
        for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
            platform::make_directory(file.substr(0, at));
        if (!ImageLib::SavePng(file, *make_sample_image(path))) {
            error = "cannot write " + file;
            return false;
        }
    }
    const std::string animation = folder + "/" + kFlameAnimationPath;
    if (!make_sample_flame_animation()->save(animation)) {
        error = "cannot write " + animation;
        return false;
    }
    return true;
}

}  // namespace kolta::verdane

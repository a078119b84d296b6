#include "verdane/game/frame_references.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "framework/image_files/image_lib.h"

namespace verdane_game_fakes {

namespace fs = std::filesystem;

namespace {

ImageLib::Image as_image(const Frame& frame) {
    ImageLib::Image image(frame.width, frame.height);
    image.bits = frame.pixels;
    for (auto& pixel : image.bits) pixel |= 0xFF000000u;
    return image;
}

int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

}  // namespace

Frame shrunk(const Frame& frame) {
    Frame small{std::vector<std::uint32_t>(std::size_t(kReferenceWidth) * kReferenceHeight), kReferenceWidth,
                kReferenceHeight};
    if (frame.width <= 0 || frame.height <= 0) return small;
    for (int y = 0; y < kReferenceHeight; ++y)
        for (int x = 0; x < kReferenceWidth; ++x) {
            const int x0 = x * frame.width / kReferenceWidth, x1 = std::max(x0 + 1, (x + 1) * frame.width / kReferenceWidth);
            const int y0 = y * frame.height / kReferenceHeight,
                      y1 = std::max(y0 + 1, (y + 1) * frame.height / kReferenceHeight);
            std::uint64_t sums[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t p = frame.pixels[std::size_t(sy) * std::size_t(frame.width) + std::size_t(sx)];
                    for (int c = 0; c < 3; ++c) sums[c] += std::uint64_t(channel(p, c * 8));
                }
            const std::uint64_t count = std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
            std::uint32_t mean = 0xFF000000u;
            for (int c = 0; c < 3; ++c) mean |= std::uint32_t(sums[c] / count) << (c * 8);
            small.pixels[std::size_t(y) * kReferenceWidth + std::size_t(x)] = mean;
        }
    return small;
}

double mean_difference(const Frame& a, const Frame& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 255.0;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16}) total += std::uint64_t(std::abs(channel(a.pixels[i], shift) - channel(b.pixels[i], shift)));
    return double(total) / double(a.pixels.size() * 3);
}

fs::path reference_folder() { return fs::path(KOLTA_TEST_DATA_DIR) / "verdane" / "frames"; }

double compare_with_reference(const Frame& frame, const std::string& name, const fs::path& folder) {
    fs::create_directories(folder);
    ImageLib::SavePng((folder / (name + ".png")).string(), as_image(frame));
    const Frame small = shrunk(frame);
    const fs::path reference = reference_folder() / (name + ".png");
    if (std::getenv("VERDANE_UPDATE_FRAME_REFERENCES")) {
        fs::create_directories(reference_folder());
        ImageLib::SavePng(reference.string(), as_image(small));
    }
    std::unique_ptr<ImageLib::Image> kept = ImageLib::LoadPng(reference.string());
    if (!kept) return -1.0;
    return mean_difference(small, Frame{kept->bits, kept->width, kept->height});
}

void save_contact_sheet(const std::vector<Frame>& frames, const fs::path& file) {
    constexpr int columns = 4, scale = 4, gap = 8;
    int cell_width = 0, cell_height = 0;
    for (const Frame& frame : frames) {
        cell_width = std::max(cell_width, frame.width / scale);
        cell_height = std::max(cell_height, frame.height / scale);
    }
    if (frames.empty() || cell_width == 0 || cell_height == 0) return;
    const int rows = (int(frames.size()) + columns - 1) / columns;
    Frame sheet{{}, gap + columns * (cell_width + gap), gap + rows * (cell_height + gap)};
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height), 0xFF303030u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const int left = gap + int(i % columns) * (cell_width + gap), top = gap + int(i / columns) * (cell_height + gap);
        for (int y = 0; y < frame.height / scale; ++y)
            for (int x = 0; x < frame.width / scale; ++x)
                sheet.pixels[std::size_t(top + y) * std::size_t(sheet.width) + std::size_t(left + x)] =
                    frame.pixels[std::size_t(y * scale) * std::size_t(frame.width) + std::size_t(x * scale)];
    }
    fs::create_directories(file.parent_path());
    ImageLib::SavePng(file.string(), as_image(sheet));
}

}  // namespace verdane_game_fakes

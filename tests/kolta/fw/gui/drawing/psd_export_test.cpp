#include "kolta/fw/gui/drawing/psd_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/images/memory_image.h"

namespace {

using namespace kolta::fw;

std::shared_ptr<Fw::MemoryImage> solid(int w, int h, std::uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    image->Create(w, h);
    std::fill(image->GetBits(), image->GetBits() + w * h, argb);
    image->OnBitsChanged();
    return image;
}

std::shared_ptr<PSDLayer> layer(const std::string& name, std::shared_ptr<Fw::MemoryImage> image = nullptr,
                                kolta::math::Point2<int> at = {}) {
    auto l = std::make_shared<PSDLayer>();
    l->set_name(name);
    l->set_image(std::move(image));
    l->set_position(at);
    return l;
}

// Follows every length field of a written document; what it read is kept for checks.
struct Walk {
    struct Layer {
        std::string name;
        std::uint8_t flags = 0;
        std::uint32_t section = 0;
        int w = 0, h = 0;
    };
    const std::vector<std::uint8_t>& b;
    std::size_t at = 0;
    int width = 0, height = 0;
    std::int16_t count = 0;
    std::vector<Layer> layers;
    std::size_t merged = 0;

    std::uint32_t u(int n) {
        if (at + std::size_t(n) > b.size()) throw std::runtime_error("past the end");
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | b[at++];
        return v;
    }
    std::string tag() {
        std::string s(b.begin() + long(at), b.begin() + long(at) + 4);
        at += 4;
        return s;
    }

    explicit Walk(const std::vector<std::uint8_t>& bytes) : b(bytes) {
        EXPECT_EQ(tag(), "8BPS");
        EXPECT_EQ(u(2), 1u);
        at += 6;
        EXPECT_EQ(u(2), 4u);
        height = int(u(4));
        width = int(u(4));
        EXPECT_EQ(u(2), 8u);
        EXPECT_EQ(u(2), 3u);
        at += u(4);
        at += u(4);
        const std::uint32_t section = u(4);
        const std::uint32_t info = u(4);
        EXPECT_EQ(section, info + 8);
        const std::size_t info_start = at;
        count = std::int16_t(u(2));
        std::vector<std::uint32_t> data_lengths;
        for (int i = 0; i < -count; ++i) {
            Layer l;
            const int top = int(u(4)), left = int(u(4)), bottom = int(u(4)), right = int(u(4));
            l.w = right - left;
            l.h = bottom - top;
            EXPECT_EQ(u(2), 4u);
            for (int c = 0; c < 4; ++c) {
                u(2);
                data_lengths.push_back(u(4));
            }
            EXPECT_EQ(tag(), "8BIM");
            EXPECT_EQ(tag(), "norm");
            u(1);
            u(1);
            l.flags = std::uint8_t(u(1));
            u(1);
            const std::uint32_t extra = u(4);
            const std::size_t extra_end = at + extra;
            EXPECT_EQ(u(4), 0u);
            at += u(4);
            const std::size_t name_start = at;
            const std::uint32_t n = u(1);
            l.name.assign(b.begin() + long(at), b.begin() + long(at + n));
            at = name_start + n / 4 * 4 + 4;
            if (at < extra_end) {
                EXPECT_EQ(tag(), "8BIM");
                EXPECT_EQ(tag(), "lsct");
                EXPECT_EQ(u(4), 4u);
                l.section = u(4);
            }
            EXPECT_EQ(at, extra_end);
            layers.push_back(l);
        }
        for (std::uint32_t length : data_lengths) {
            EXPECT_EQ(u(2), 0u);
            at += length - 2;
        }
        EXPECT_EQ(at - info_start, info);
        EXPECT_EQ(u(4), 0u);
        EXPECT_EQ(u(2), 0u);
        merged = at;
        at += std::size_t(width) * std::size_t(height) * 4;
    }
    // Red, green, blue or transparency at (x, y) of the merged image.
    std::uint8_t pixel(int plane, int x, int y) const {
        return b[merged + std::size_t(plane) * std::size_t(width * height) + std::size_t(y * width + x)];
    }
};

TEST(PSDExportTest, AGroupWritesItsDividerLayersAndFolder) {
    auto group = std::make_shared<PSDLayersGroup>("crates");
    group->add(layer("abc", solid(2, 3, 0xFF102030u)));
    group->add(layer("four"));
    group->set_visible(false);
    const auto bytes = psd_bytes(4, 4, {group});
    Walk walk(bytes);
    EXPECT_EQ(walk.at, bytes.size());
    EXPECT_EQ(walk.count, -4);
    ASSERT_EQ(walk.layers.size(), 4u);
    EXPECT_EQ(walk.layers[0].name, "__layer_group_");
    EXPECT_EQ(walk.layers[0].section, 3u);
    EXPECT_EQ(walk.layers[1].name, "abc");
    EXPECT_EQ(walk.layers[1].w, 2);
    EXPECT_EQ(walk.layers[1].h, 3);
    EXPECT_EQ(walk.layers[2].name, "four");
    EXPECT_EQ(walk.layers[3].name, "crates");
    EXPECT_EQ(walk.layers[3].section, 2u);
    EXPECT_EQ(walk.layers[3].flags, 10);
    EXPECT_THROW(group->child(2), std::out_of_range);
}

TEST(PSDExportTest, BlendsVisibleLayersInsideTheDocumentOnly) {
    auto red = layer("", solid(2, 2, 0x80FF0000u), {-1, 0});
    auto hidden = layer("hidden", solid(4, 4, 0xFF0000FFu));
    hidden->set_visible(false);
    const auto bytes = psd_bytes(3, 3, {red, hidden});
    Walk walk(bytes);
    EXPECT_EQ(walk.at, bytes.size());
    EXPECT_EQ(walk.layers[0].name, "Unnamed");
    EXPECT_EQ(walk.layers[0].w, 2);
    EXPECT_EQ(walk.layers[1].flags, 10);
    EXPECT_EQ(walk.pixel(0, 0, 0), 255);
    EXPECT_EQ(walk.pixel(1, 0, 0), 127);
    EXPECT_EQ(walk.pixel(2, 0, 1), 127);
    EXPECT_EQ(walk.pixel(1, 1, 0), 255);
    EXPECT_EQ(walk.pixel(3, 0, 0), 255);
}

TEST(PSDExportTest, NamesTakeWholeFieldsAndLongNamesAreCut) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    for (const Case c : {Case{3, 3}, Case{4, 4}, Case{255, 255}, Case{300, 255}}) {
        const auto bytes = psd_bytes(1, 1, {layer(std::string(c.length, 'n'))});
        Walk walk(bytes);
        EXPECT_EQ(walk.at, bytes.size()) << c.length;
        EXPECT_EQ(walk.layers.at(0).name.size(), c.kept);
    }
}

TEST(PSDExportTest, SavingReportsAFileThatCannotBeWritten) {
    EXPECT_TRUE(psd_bytes(2, 2, {}).empty());
    EXPECT_TRUE(psd_bytes(2, 2, {std::make_shared<BasePSDLayer>()}).empty());
    const auto folder = std::filesystem::temp_directory_path() / "psd_export_test";
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "scene.psd").string();
    EXPECT_TRUE(save_psd(2, 2, {layer("a")}, good));
    EXPECT_EQ(std::filesystem::file_size(good), psd_bytes(2, 2, {layer("a")}).size());
    EXPECT_FALSE(save_psd(2, 2, {layer("a")}, (folder / "missing" / "scene.psd").string()));
    std::filesystem::remove_all(folder);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "framework/fakes.h"
#include "framework/fonts/image_font.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "kolta/fakes.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace {

void write_png(const std::string& path, int w, int h, uint32_t argb) {
    ImageLib::Image image(w, h);
    for (auto& p : image.bits) p = argb;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

// Moves the file's write time on, as an editor saving it would.
void touch(const std::string& path, int seconds) {
    auto t = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, t + std::chrono::seconds(seconds));
}

std::string utf16(const std::wstring& text) {
    std::string out = "\xFF\xFE";
    for (wchar_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return out;
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Media : ::testing::Test {
    fixtures::ScratchFolder folder{"media"};
    kolta::resources::GroupResourceManager manager;
    Media() {
        Fw::RegisterMediaLoaders(manager);
        Fw::SetMediaResourceManager(&manager);
    }
    ~Media() override { Fw::SetMediaResourceManager(nullptr); }
};

TEST_F(Media, TheSameImageTwiceIsOneObject) {
    const std::string path = folder / "pic.png";
    write_png(path, 4, 3, 0xFF102030);
    auto first = Fw::load_shared_image(path);
    auto second = Fw::load_shared_image(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetWidth(), 4);
    EXPECT_EQ(first->GetHeight(), 3);
    auto* memory = dynamic_cast<Fw::MemoryImage*>(first.get());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->mName, path);
    EXPECT_TRUE(memory->HasBits());
}

TEST_F(Media, AnUnreadableImageGivesNothingAndAnEmptyResource) {
    const std::string path = folder / "broken.png";
    write_file(path, "not a picture");
    EXPECT_EQ(Fw::load_shared_image(path), nullptr);
    EXPECT_EQ(Fw::load_shared_image(folder / "missing.png"), nullptr);
    Fw::ResourceImage resource(path, "");
    EXPECT_TRUE(resource.is_empty());
    EXPECT_TRUE(resource.is_data_used());
    EXPECT_EQ(resource.memory_size(), 0u);
}

TEST_F(Media, WithoutAManagerTheLookupsGiveNothing) {
    Fw::SetMediaResourceManager(nullptr);
    const std::string path = folder / "pic.png";
    write_png(path, 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(Fw::load_shared_image(path), nullptr);
    EXPECT_EQ(Fw::load_shared_font(path), nullptr);
}

TEST_F(Media, AChangedAlphaFileReloadsTheSameImageOnce) {
    const std::string path = folder / "pic.png";
    const std::string alpha = folder / "_pic.png";
    write_png(path, 4, 4, 0xFF102030);
    write_png(alpha, 4, 4, 0xFF808080);
    Fw::ResourceImage resource(path, "");
    auto image = resource.image();
    ASSERT_NE(image, nullptr);
    int reloads = 0;
    resource.add_reload_listener([&] { ++reloads; });
    resource.reload_if_changed();
    EXPECT_EQ(reloads, 0);

    // New pixels in both files, but only the alpha file's time moves.
    const auto colour_time = std::filesystem::last_write_time(path);
    write_png(path, 6, 5, 0xFF102030);
    write_png(alpha, 6, 5, 0xFF808080);
    std::filesystem::last_write_time(path, colour_time);
    touch(alpha, 5);
    resource.reload_if_changed();
    EXPECT_EQ(reloads, 1);
    resource.reload_if_changed();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(resource.image(), image);
    EXPECT_EQ(image->GetWidth(), 6);
}

TEST_F(Media, ACheckThroughTheManagerReloadsInPlaceOnce) {
    const std::string path = folder / "pic.png";
    write_png(path, 4, 4, 0xFF102030);
    auto image = Fw::load_shared_image(path);
    auto resource = std::dynamic_pointer_cast<Fw::ResourceImage>(manager.load("fw::image", path, ""));
    ASSERT_NE(resource, nullptr);
    int reloads = 0;
    resource->add_reload_listener([&] { ++reloads; });
    write_png(path, 8, 2, 0xFF405060);
    touch(path, 10);
    manager.check_and_reload();
    manager.check_and_reload();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Fw::load_shared_image(path), image);
    EXPECT_EQ(image->GetWidth(), 8);
    EXPECT_EQ(image->GetHeight(), 2);
    EXPECT_TRUE(resource->is_data_used());
}

TEST_F(Media, AFailedReloadLeavesTheImageAsItWas) {
    const std::string path = folder / "pic.png";
    write_png(path, 4, 4, 0xFF102030);
    Fw::ResourceImage resource(path, "");
    int reloads = 0;
    resource.add_reload_listener([&] { ++reloads; });
    write_file(path, "garbage");
    touch(path, 10);
    resource.reload_if_changed();
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(resource.image()->GetWidth(), 4);
}

TEST_F(Media, ThePurgeSettingDropsTheSoftwareCopy) {
    const std::string path = folder / "flat.png";
    write_png(path, 64, 64, 0xFF336699);
    for (bool purge : {false, true}) {
        fw_test::TestApp app;
        app.purge_bits_ = purge;
        Fw::ResourceImage resource(path, "");
        auto* memory = dynamic_cast<Fw::MemoryImage*>(resource.image().get());
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(memory->HasBits(), !purge) << purge;
        EXPECT_EQ(memory->mPurgeRequested, purge) << purge;
    }
}

TEST_F(Media, TheSameFontTwiceIsOneObjectAndAnEditReloadsItOnce) {
    const std::string path = folder / "font.txt";
    write_file(path, utf16(L"Define x 5;\n"));
    auto first = Fw::load_shared_font(path);
    auto second = Fw::load_shared_font(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    auto* font = dynamic_cast<Fw::ImageFont*>(first.get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Fw::DescParserW::ElementToText(font->data()->LookupDefine(L"x")), L"5");

    auto resource = std::dynamic_pointer_cast<Fw::ResourceFont>(manager.load("fw::font", path, ""));
    int reloads = 0;
    resource->add_reload_listener([&] { ++reloads; });
    write_file(path, utf16(L"Define x 7;\n"));
    touch(path, 10);
    manager.check_and_reload();
    manager.check_and_reload();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Fw::load_shared_font(path), first);
    EXPECT_EQ(Fw::DescParserW::ElementToText(font->data()->LookupDefine(L"x")), L"7");
}

TEST_F(Media, AMissingFontGivesNothing) {
    EXPECT_EQ(Fw::load_shared_font(folder / "nofont.txt"), nullptr);
    Fw::ResourceFont resource(folder / "nofont.txt", "");
    EXPECT_TRUE(resource.is_empty());
    EXPECT_FALSE(resource.is_data_used());
}

TEST_F(Media, TheManagersThreadSizesImagesWhileTheMainThreadChangesThem) {
    const std::string path = folder / "pic.png";
    write_png(path, 64, 32, 0xFF102030);
    manager.start("", "", 0);
    auto image = std::dynamic_pointer_cast<Fw::MemoryImage>(Fw::load_shared_image(path));
    ASSERT_NE(image, nullptr);
    // The image is held here, so the manager's thread keeps counting memory in use while
    // the pixels are packed, unpacked, replaced and given texture bytes.
    std::vector<uint32_t> pixels(64 * 33, 0xFF405060);
    for (int round = 0; round < 200; ++round) {
        image->PurgeBits();
        image->GetBits();
        image->SetTextureBytes(round % 2 ? 4096 : 0);
        image->SetBits(pixels.data(), 64, 32 + round % 2, true);
        std::this_thread::yield();
    }
    EXPECT_GE(manager.memory_usage().in_use, uint64_t(64 * 32 * 4));
}

}  // namespace

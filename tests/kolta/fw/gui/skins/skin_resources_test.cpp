#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/memory_image.h"
#include "framework/resource_manager.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/animation_data.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using gui_test::CountedImages;
using gui_test::Scratch;
using gui_test::Skins;

// Files below the working folder, where the skin's "data/" paths lead; removed afterwards.
class WorkingFiles {
public:
    ~WorkingFiles() {
        std::error_code ignored;
        for (const std::string& path : paths_) std::filesystem::remove(path, ignored);
    }
    const std::string& png(const std::string& path, int width) {
        gui_test::write_png(path, width, 2, 0xFF00FF00u);
        return paths_.emplace_back(path);
    }
    const std::string& text(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return paths_.emplace_back(path);
    }

private:
    std::vector<std::string> paths_;
};

struct SkinResources : ::testing::Test {
    Scratch scratch{"resources"};
    Skins skins{scratch, "<root><tree path=\"tree_%n%.png\"/><pic path=\"gui_skin_pic.png\"/>"
                         "<nothing/><font id=\"FONT_NONE\"/></root>"};
    kolta::fw::Skin& skin = skins.main();
    CountedImages images;
    WorkingFiles files;
};

TEST_F(SkinResources, AMissingImageLoadsOnceUnlessNotCached) {
    const std::string path = "data/gui_skin_missing.png";
    EXPECT_EQ(skin.get_image(path), nullptr);
    EXPECT_EQ(images.loads["data/en/gui_skin_missing.png"], 1);
    EXPECT_EQ(images.loads[path], 1);
    EXPECT_EQ(skin.get_image(path), nullptr);
    EXPECT_EQ(images.loads[path], 1);
    const std::string uncached = "data/gui_skin_uncached.png";
    EXPECT_EQ(skin.get_image(uncached, true), nullptr);
    EXPECT_EQ(skin.get_image(uncached, true), nullptr);
    EXPECT_EQ(images.loads[uncached], 2);
    skin.get_image(uncached);
    skin.get_image(uncached);
    EXPECT_EQ(images.loads[uncached], 3);
    skin.clear_image_cache();
    skin.get_image(path);
    EXPECT_EQ(images.loads[path], 2);
}

TEST_F(SkinResources, TheLanguageCopyComesFirstUnderTheGivenKey) {
    files.png("data/gui_skin_pic.png", 3);
    files.png("data/en/gui_skin_pic.png", 5);
    std::shared_ptr<Fw::Image> image = skin.image_from_path("root/pic");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 5);
    EXPECT_EQ(skin.get_image("data/gui_skin_pic.png"), image);
    EXPECT_EQ(images.loads["data/gui_skin_pic.png"], 0);
}

TEST_F(SkinResources, PathAttributes) {
    EXPECT_EQ(skin.resource_path("root/tree", {{"%n%", "3"}}), "data/tree_3.png");
    EXPECT_EQ(skin.resource_path("root/nothing"), "data/");
    EXPECT_EQ(skin.image_from_path("root/nothing"), nullptr);
    EXPECT_TRUE(images.loads.empty());
    EXPECT_FALSE(skin.a3d_animation("root/nothing")->has_animation());
    EXPECT_EQ(skin.particles("root/nothing").image, nullptr);
    EXPECT_THROW(skin.font_from_id("root/font"), std::runtime_error);
    EXPECT_EQ(skin.font_from_id("root/nothing"), nullptr);
}

TEST_F(SkinResources, FontsShareOneEntryWhateverTheSpelling) {
    files.text("gui_skin_fonts/face.txt", "CreateLayer main;\n");
    std::shared_ptr<Fw::Font> font = skin.get_font("GUI_SKIN_FONTS\\Face.TXT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(skin.get_font("gui_skin_fonts/face.txt"), font);
    EXPECT_EQ(skin.get_font("gui_skin_fonts/missing.txt"), nullptr);
    EXPECT_EQ(skin.get_font(""), nullptr);
    skin.clear_font_cache();
    EXPECT_NE(skin.get_font("gui_skin_fonts/face.txt"), font);
}

TEST_F(SkinResources, FrameAnimationsByImagePath) {
    auto loose = std::make_shared<Fw::MemoryImage>();
    loose->Create(64, 32);
    loose->mNumCols = 2;
    auto data = skin.get_frame_animation(loose);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->frame_count(), 2);
    EXPECT_NE(skin.get_frame_animation(loose), data);
    loose->mName = "data/fx/spark.png";
    auto cached = skin.get_frame_animation(loose);
    EXPECT_EQ(skin.get_frame_animation(loose), cached);
    EXPECT_EQ(skin.get_frame_animation(nullptr), nullptr);
}

TEST(SkinResourceIds, DeclaredButNotLoadedIsNotFound) {
    Scratch scratch("ids");
    Fw::ResourceManager manager(nullptr);
    const std::string manifest = scratch.write(
        "resource.xml",
        "<ResourceManifest><Resources id=\"G\"><Image id=\"IMAGE_X\" path=\"no_such_image.png\"/>"
        "</Resources></ResourceManifest>");
    kolta::fw::set_resource_list(manifest);
    kolta::fw::set_skin_file(std::string());
    kolta::fw::set_language_file(std::string());
    kolta::fw::create_skin(&manager);
    kolta::fw::Skin& skin = *kolta::fw::skin();
    EXPECT_EQ(skin.find_image("IMAGE_X"), nullptr);
    try {
        skin.image("IMAGE_X");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Image resource not found: IMAGE_X");
    }
    EXPECT_THROW(skin.font("FONT_X"), std::runtime_error);
    EXPECT_THROW(skin.load_resources("G"), std::runtime_error);
    kolta::fw::destroy_skin();
    kolta::fw::set_resource_list(std::string());
}

}  // namespace

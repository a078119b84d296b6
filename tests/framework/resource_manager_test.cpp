#include "framework/resource_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/fakes.h"
#include "framework/images/memory_image.h"
#include "framework/sound/dsound_manager.h"

namespace fs = std::filesystem;

namespace {

// Images load for every path that does not contain "missing"; the paths asked for are kept.
class ImageApp : public fw_test::TestApp {
public:
    ImageApp() { SetSoundManager(std::make_unique<Fw::SilentSoundManager>()); }
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string& path, const std::string&) override {
        requested.push_back(path);
        if (path.find("missing") != std::string::npos) return nullptr;
        return std::make_shared<Fw::MemoryImage>();
    }
    std::vector<std::string> requested;
};

class FakeFont {};

class Fonts : public Fw::FontMaker {
public:
    std::shared_ptr<Fw::Font> MakeSysFont(const std::string& face, int, bool, bool, bool) override {
        ++made;
        return std::shared_ptr<Fw::Font>(reinterpret_cast<Fw::Font*>(new FakeFont), [](Fw::Font* f) {
            delete reinterpret_cast<FakeFont*>(f);
        });
    }
    std::shared_ptr<Fw::Font> MakeImageFont(const std::shared_ptr<Fw::Image>&, const std::string& d) override {
        return MakeSysFont(d, 0, false, false, false);
    }
    bool IsIncompleteImageFont(Fw::Font&) override { return false; }
    void ActivateFontTags(Fw::Font&, const std::vector<std::string>& t) override { tags = t; }
    int made = 0;
    std::vector<std::string> tags;
};

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = "rm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        manager().SetFontMaker(&fonts);
    }
    void TearDown() override { fs::remove_all(folder_); }
    Fw::ResourceManager& manager() { return *app.GetResourceManager(); }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    Fw::ResourceManager::ImageRes* image_entry(const std::string& id) {
        auto it = manager().ImageEntries().find(id);
        return it == manager().ImageEntries().end() ? nullptr : static_cast<Fw::ResourceManager::ImageRes*>(it->second);
    }

    std::string folder_;
    ImageApp app;
    Fonts fonts;
};

TEST_F(ResourceManagerTest, DefaultsPrefixPathsAndIds) {
    std::string file = write("m.xml",
                             "<?xml version=\"1.0\"?>\n<ResourceManifest>\n<Resources id=\"Main\">\n"
                             "<SetDefaults path=\"images\\\" idprefix=\"IMG_/\"/>\n"
                             "<Image path=\"a/b.png\"/>\n"
                             "<Image path=\"c.png\" id=\"named\"/>\n"
                             "<SetDefaults path=\"\"/>\n"
                             "<Image path=\"root.png\"/>\n"
                             "<Image path=\"!program\" id=\"prog\"/>\n"
                             "</Resources>\n</ResourceManifest>\n");
    ASSERT_TRUE(manager().ReadManifest(file)) << manager().ErrorText();
    ASSERT_NE(image_entry("IMG_b"), nullptr);
    EXPECT_EQ(image_entry("IMG_b")->path, "images/a/b.png");
    EXPECT_EQ(image_entry("IMG_named")->path, "images/c.png");
    EXPECT_EQ(image_entry("IMG_root")->path, "/root.png");
    EXPECT_TRUE(image_entry("IMG_prog")->from_program);
    EXPECT_EQ(manager().GetNumResources("Main"), 3);
}

TEST_F(ResourceManagerTest, ErrorsCarryTheLineAndTheFile) {
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"x.png\"/>\n</Resources>\n<Resources id=\"B\">\n"
         "<Image path=\"y/x.png\"/>\n</Resources>\n</ResourceManifest>",
         "Resource already defined. on Line 6"},
        {"<ResourceManifest>\n<Resources>\n</Resources>\n</ResourceManifest>", "No id specified. on Line 2"},
        {"<ResourceManifest>\n\n<Resources id=\"A\">\n<Image/>\n</Resources>\n</ResourceManifest>",
         "No path specified. on Line 4"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Picture path=\"x\"/>\n</Resources>\n</ResourceManifest>",
         "Invalid Section 'Picture' on Line 3"},
        {"<ResourceManifest>\n<Resources id=\"A\">\nstray words\n</Resources>\n</ResourceManifest>",
         "Element Not Expected 'stray words' on Line 4"},
        {"<Manifest>\n</Manifest>", "Expecting ResourceManifest tag on Line 1"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"x.png\" anim=\"sometimes\"/>\n</Resources>\n</ResourceManifest>",
         "Invalid animation type. on Line 3"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"x.png\" cols=\"2147483647\" anim=\"loop\" enddelay=\"5\"/>\n"
         "</Resources>\n</ResourceManifest>",
         "Too many animation frames: 1 rows, 2147483647 cols on Line 3"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"x.png\" rows=\"65536\" anim=\"once\"/>\n"
         "</Resources>\n</ResourceManifest>",
         "Too many animation frames: 65536 rows, 1 cols on Line 3"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"x.png\" rows=\"9000\" cols=\"9000\" anim=\"pingpong\"/>\n"
         "</Resources>\n</ResourceManifest>",
         "Too many animation frames: 9000 rows, 9000 cols on Line 3"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Font path=\"!sys:Arial\" size=\"0\"/>\n</Resources>\n</ResourceManifest>",
         "SysFont needs point size on Line 3"},
        {"<ResourceManifest>\n<Resources id=\"A\">\n<Image path=\"x.png\"><Image path=\"y.png\"/></Image>\n</Resources>\n</ResourceManifest>",
         "Unexpected element found. on Line 3"},
    };
    int n = 0;
    for (const auto& c : cases) {
        ImageApp local;
        std::string file = write("case" + std::to_string(n++) + ".xml", c.body);
        EXPECT_FALSE(local.GetResourceManager()->ReadManifest(file)) << c.body;
        EXPECT_EQ(local.GetResourceManager()->ErrorText(), std::string(c.error) + " in File '" + file + "'") << c.body;
    }
}

TEST_F(ResourceManagerTest, MissingOrEmptyManifests) {
    EXPECT_FALSE(manager().ReadManifest(folder_ + "/none.xml"));
    EXPECT_EQ(manager().ErrorText(), "Resource file not found: " + folder_ + "/none.xml");
    ImageApp other;
    std::string file = write("blank.xml", "   \n<!-- only a comment -->\n");
    EXPECT_FALSE(other.GetResourceManager()->ReadManifest(file));
    EXPECT_TRUE(other.GetResourceManager()->HasFailed());
}

TEST_F(ResourceManagerTest, GroupLoadCountsAndUnloads) {
    std::string file = write("g.xml",
                             "<ResourceManifest><Resources id=\"Menu\">"
                             "<Image path=\"a.png\"/><Image path=\"!program\" id=\"p\"/><Sound path=\"s\" volume=\"0.5\"/>"
                             "</Resources></ResourceManifest>");
    write("s.ogg", "x");
    ASSERT_TRUE(manager().ReadManifest(file)) << manager().ErrorText();
    // The sound path resolves against the working folder.
    static_cast<Fw::ResourceManager::SoundRes*>(manager().SoundEntries().at("s"))->path = folder_ + "/s";
    ASSERT_TRUE(manager().LoadGroup("Menu")) << manager().ErrorText();
    EXPECT_TRUE(manager().GroupIsLoaded("menu"));
    EXPECT_NE(manager().FindImage("a"), nullptr);
    EXPECT_EQ(manager().FindImage("p"), nullptr);
    EXPECT_EQ(manager().FindOrLoadImage("p"), nullptr);
    EXPECT_THROW(manager().RequireImage("p"), Fw::ResourceManagerException);
    int sound = manager().RequireSound("s");
    EXPECT_GE(sound, 0);

    ASSERT_TRUE(manager().LoadGroup("Menu"));
    EXPECT_EQ(manager().LoadCount("Menu"), 2);
    EXPECT_TRUE(manager().LoadGroup("MENU"));  // already loaded under another spelling
    EXPECT_EQ(manager().LoadCount("MENU"), 1);
    EXPECT_EQ(manager().LoadCount("Menu"), 2);

    manager().UnloadGroup("Menu");
    EXPECT_TRUE(manager().GroupIsLoaded("Menu"));
    EXPECT_NE(manager().FindImage("a"), nullptr);
    manager().UnloadGroup("Menu");
    EXPECT_FALSE(manager().GroupIsLoaded("Menu"));
    EXPECT_EQ(manager().FindImage("a"), nullptr);
    EXPECT_EQ(app.GetSoundManager()->GetNumSounds(), 0);
}

TEST_F(ResourceManagerTest, UnloadOfAGroupNeverStartedReleasesAtOnce) {
    std::string file = write("u.xml", "<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\"/></Resources></ResourceManifest>");
    ASSERT_TRUE(manager().ReadManifest(file));
    ASSERT_NE(manager().FindOrLoadImage("a"), nullptr);
    manager().UnloadGroup("G");
    EXPECT_EQ(manager().FindImage("a"), nullptr);
    EXPECT_EQ(manager().LoadCount("G"), 0);
}

TEST_F(ResourceManagerTest, AFailedLoadIsRetriedOnlyForUnloadedEntries) {
    std::string file = write("f.xml",
                             "<ResourceManifest><Resources id=\"G\"><Image path=\"a.png\"/><Image path=\"missing.png\"/>"
                             "<Image path=\"c.png\"/></Resources></ResourceManifest>");
    ASSERT_TRUE(manager().ReadManifest(file));
    EXPECT_FALSE(manager().LoadGroup("G"));
    EXPECT_EQ(manager().ErrorText(), "Failed to load image: missing.png");
    EXPECT_FALSE(manager().GroupIsLoaded("G"));
    app.requested.clear();
    EXPECT_FALSE(manager().LoadGroup("G"));
    EXPECT_EQ(app.requested, std::vector<std::string>{"missing.png"});
    EXPECT_THROW(
        {
            try {
                manager().RequireImage("c");
            } catch (const Fw::ResourceManagerException& e) {
                EXPECT_EQ(e.text, "Failed to load image: missing.png");
                throw;
            }
        },
        Fw::ResourceManagerException);
}

TEST_F(ResourceManagerTest, ImageOptionsAndAnimations) {
    std::string file = write("i.xml",
                             "<ResourceManifest><Resources id=\"G\">"
                             "<Image path=\"a.png\" rows=\"4\" cols=\"2\" anim=\"Loop\" framedelay=\"3\" alphacolor=\"ff00ff\" noalpha=\"false\" a4r4g4b4=\"\"/>"
                             "<Image path=\"b.png\" anim=\"pingpong\"/>"
                             "<Image path=\"c.png\" alphacolor=\"zz\"/>"
                             "<Image path=\"d.png\" cols=\"65535\" anim=\"loop\" enddelay=\"7\"/>"
                             "</Resources></ResourceManifest>");
    ASSERT_TRUE(manager().ReadManifest(file)) << manager().ErrorText();
    auto* a = image_entry("a");
    EXPECT_EQ(a->anim.mAnimType, 3);
    EXPECT_EQ(a->anim.mNumCels, 4);
    EXPECT_EQ(a->anim.mFrameDelay, 3);
    EXPECT_EQ(a->alpha_color, 0xFF00FFu);
    EXPECT_FALSE(a->auto_find_alpha);
    EXPECT_TRUE(a->a4r4g4b4);
    EXPECT_EQ(image_entry("b")->anim.mNumCels, 1);
    EXPECT_EQ(image_entry("c")->alpha_color, 0xFFFFFFu);
    // The widest grid an image can hold is still an animation.
    EXPECT_EQ(image_entry("d")->anim.mNumCels, 65535);
    EXPECT_EQ(image_entry("d")->anim.mPerFrameDelay.back(), 7);
    auto image = std::dynamic_pointer_cast<Fw::MemoryImage>(manager().FindOrLoadImage("a"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mNumRows, 4);
    EXPECT_EQ(image->mNumCols, 2);
    ASSERT_NE(image->mAnimInfo, nullptr);
    EXPECT_EQ(image->mAnimInfo->mAnimType, 3);
}

TEST_F(ResourceManagerTest, SameIdForAnImageAndASoundIsAccepted) {
    std::string file = write("s.xml",
                             "<ResourceManifest><Resources id=\"G\"><Image path=\"x.png\"/><Sound path=\"x\" pan=\"-20\"/>"
                             "</Resources></ResourceManifest>");
    ASSERT_TRUE(manager().ReadManifest(file)) << manager().ErrorText();
    EXPECT_EQ(manager().ImageEntries().count("x"), 1u);
    EXPECT_EQ(manager().SoundEntries().count("x"), 1u);
    EXPECT_EQ(static_cast<Fw::ResourceManager::SoundRes*>(manager().SoundEntries().at("x"))->pan, -20);
}

TEST_F(ResourceManagerTest, FontsShareByNormalisedPathAndByReference) {
    std::string file = write("fonts.xml",
                             "<ResourceManifest><Resources id=\"F\">"
                             "<Font path=\"fonts\\Main.txt\" id=\"one\" tags=\"bold, shadow\"/>"
                             "<Font path=\"FONTS/main.txt\" id=\"two\"/>"
                             "<Font path=\"!ref:one\" id=\"three\"/>"
                             "<Font path=\"!sys:Arial\" id=\"sys\" size=\"12\" bold=\"false\"/>"
                             "<Font path=\"!ref:nothing\" id=\"bad\"/>"
                             "</Resources></ResourceManifest>");
    ASSERT_TRUE(manager().ReadManifest(file)) << manager().ErrorText();
    auto one = manager().FindOrLoadFont("one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(fonts.tags, (std::vector<std::string>{"bold", "shadow"}));
    EXPECT_EQ(manager().FindOrLoadFont("two"), one);
    EXPECT_EQ(manager().FindOrLoadFont("three"), one);
    auto* sys = static_cast<Fw::ResourceManager::FontRes*>(manager().FontEntries().at("sys"));
    EXPECT_TRUE(sys->sys_font);
    EXPECT_TRUE(sys->bold);
    EXPECT_EQ(sys->path, "Arial");
    EXPECT_EQ(manager().FindOrLoadFont("bad"), nullptr);
    EXPECT_EQ(manager().ErrorText(), "Ref font not found: nothing");
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kolta/xml/xml_node_reader.h"
#include "resources/app_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::fw;

class AppPaths : public ::testing::Test {
protected:
    void SetUp() override {
        reset_paths_for_tests();
        folder_ = fs::current_path() / ("paths_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        saved_ = fs::current_path();
        fs::current_path(folder_);
        setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
    }
    void TearDown() override {
        fs::current_path(saved_);
        reset_paths_for_tests();
    }
    fs::path folder_, saved_;
};

TEST_F(AppPaths, PostfixSetBeforeTheFirstUseMakesTheProductFolder) {
    set_path_postfix("Koltrane93/Verdane/koltrane93/");
    EXPECT_EQ(user_file_path("grm.dat"), (folder_ / "xdg").string() + "/Koltrane93/Verdane/koltrane93/grm.dat");
    EXPECT_TRUE(fs::is_directory(folder_ / "xdg/Koltrane93/Verdane/koltrane93"));
    // A later postfix is stored but moves nothing.
    set_path_postfix("Other/Place");
    EXPECT_EQ(user_file_path("x"), (folder_ / "xdg").string() + "/Koltrane93/Verdane/koltrane93/x");
}

TEST_F(AppPaths, WithoutAPostfixFilesStayInTheProgramFolder) {
    const std::string path = user_file_path("grm.dat");
    set_path_postfix("Koltrane93/Verdane");
    EXPECT_EQ(user_file_path("grm.dat"), path);
    EXPECT_EQ(path, process_folder() + "grm.dat");
    EXPECT_TRUE(product_folder().empty());
}

TEST_F(AppPaths, ResourceLocalPathsAreLowerCasedUnderTheLanguage) {
    set_current_language("de");
    EXPECT_EQ(resource_local_path("Data/Sounds/Click.ogg"), "data/de/sounds/click.ogg");
    set_current_language("en");
    EXPECT_EQ(resource_local_path("data/x.png"), "data/en/x.png");
}

TEST_F(AppPaths, LanguageIdDefaultsToEnglishAndWritesTheFile) {
    EXPECT_EQ(language_id(), "en");
    EXPECT_EQ(current_language(), "en");
    kolta::fw::xml::XmlNodeReader reader;
    ASSERT_TRUE(reader.load("language_id.xml"));
    ASSERT_TRUE(reader.node("root/language"));
    EXPECT_EQ(reader.node("root/language")->find_attribute("lang")->value, L"en");

    reset_paths_for_tests();
    {
        std::ofstream out("language_id.xml");
        out << "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root><language lang=\"ru\"/></root>\r\n";
    }
    EXPECT_EQ(language_id(), "ru");
    set_language_id("fr");
    EXPECT_EQ(language_id(), "fr");
}

TEST_F(AppPaths, LocalizerUsesTheFirstLanguageFolderThatExists) {
    PathLocalizer none("de");
    EXPECT_EQ(none.localize("data/images/a.png"), "data/images/a.png");

    fs::create_directories("data-fr");
    fs::create_directories("data_fr");
    PathLocalizer fr("fr");
    EXPECT_EQ(fr.localised_folder(), "data_fr");
    EXPECT_EQ(fr.localize("data/images/a.png"), "data_fr/images/a.png");
    EXPECT_EQ(fr.localize("Data/x.png"), "Data/x.png");
    EXPECT_EQ(fr.localize("data\\x.png"), "data_fr/x.png");

    fs::create_directories("data/it");
    EXPECT_EQ(PathLocalizer("it").localize("data/a/b.png"), "data/it/a/b.png");
}

}  // namespace

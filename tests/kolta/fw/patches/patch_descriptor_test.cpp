#include "kolta/fw/patches/patch_descriptor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kolta/fw/patches/fakes.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/web_statistics.h"

namespace kolta::fw::patches {
namespace {

using namespace patches_fixtures;

class PatchDescriptorTest : public InScratchFolder {};

TEST_F(PatchDescriptorTest, DescriptorEntryIsFoundByItsLastBackslashComponent) {
    struct Case {
        Entries entries;
        const char* expected;
    };
    const Case cases[] = {
        {{{"p\\x\\PATCH.DAT ", "a"}, {"p\\b.xml", "b"}}, "p\\x\\PATCH.DAT "},
        {{{"a/patch.dat", "a"}}, ""},
        {{{"patch.dat", "a"}}, "patch.dat"},
        // Two descriptors: the one whose upper-cased name sorts first.
        {{{"z\\patch.dat", "a"}, {"b\\Patch.dat", "b"}}, "b\\Patch.dat"},
        {{}, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string pak = path("case" + std::to_string(i++) + ".pak");
        write_pak(pak, c.entries);
        EXPECT_EQ(find_patch_descriptor(pak), c.expected) << pak;
    }
    write_file(path("junk.pak"), "not a pak at all");
    EXPECT_EQ(find_patch_descriptor(path("junk.pak")), "");
    EXPECT_EQ(find_patch_descriptor(path("missing.pak")), "");
}

TEST_F(PatchDescriptorTest, GameVersionReadsAsTheCRuntimeWould) {
    const std::pair<const char*, float> cases[] = {
        {"game_version=\"2.036\"", 2.036f},
        {"game_version=\"12ab\"", 12.0f},
        {"game_version=\"abc\"", 0.0f},
        {"id=\"x\"", 0.0f},
    };
    for (const auto& [attributes, expected] : cases) {
        write_file(path("patch.dat"), descriptor(attributes));
        EXPECT_EQ(read_patch_game_version(path("patch.dat")), expected) << attributes;
    }
    write_file(path("other.dat"), "<root><nopatch/></root>");
    EXPECT_EQ(read_patch_game_version(path("other.dat")), no_patch_version);
    EXPECT_EQ(read_patch_game_version(""), no_patch_version);
    write_file(path("broken.dat"), "<root><patch");
    EXPECT_THROW(read_patch_game_version(path("broken.dat")), std::exception);
}

TEST_F(PatchDescriptorTest, RegisteredRecordTakesTheLanguageAndTheRecordedDigest) {
    clear_installed_patches_for_tests();
    write_file(path("patch.dat"),
               descriptor("id=\"sample\" patch_size=\"77kb\" url=\"http://example.invalid/p.pak\" "
                          "name_en=\"Sample\" desc_en=\"Changes a text\" name_de=\"Muster\""));
    patch_digests()["/u/patches/sample.pak"] = "0123456789abcdef";
    register_patch(path("patch.dat"), "/u/patches/sample.pak", "en");
    register_patch(path("patch.dat"), "/u/patches/never_hashed.pak", "en");
    const auto patches = installed_patches();
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0].id, "sample");
    EXPECT_EQ(patches[0].size, 77u);
    EXPECT_EQ(patches[0].url, "http://example.invalid/p.pak");
    EXPECT_EQ(patches[0].name, L"Sample");
    EXPECT_EQ(patches[0].description, L"Changes a text");
    EXPECT_EQ(patches[0].md5, "0123456789abcdef");
    EXPECT_EQ(patches[0].file_name, "sample.pak");
    EXPECT_EQ(patches[1].md5, "");
    EXPECT_EQ(patches[1].file_name, "");
    // The same patch twice: two records, one event.
    const auto lines = WebStatistics::instance().queue();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.ends_with("&value=patch_sample"); }),
              1);
}

TEST_F(PatchDescriptorTest, EmptyIdRegistersWithoutAnEventAndNoElementRegistersNothing) {
    clear_installed_patches_for_tests();
    const std::size_t before = WebStatistics::instance().queue().size();
    write_file(path("patch.dat"), descriptor("game_version=\"2.036\""));
    register_patch(path("patch.dat"), "", "en");
    write_file(path("none.dat"), "<root/>");
    register_patch(path("none.dat"), "", "en");
    ASSERT_EQ(installed_patches().size(), 1u);
    EXPECT_EQ(installed_patches()[0].size, 0u);
    EXPECT_EQ(WebStatistics::instance().queue().size(), before);
}

TEST(PatchId, OnlyShortPlainIdsAreAcceptable) {
    for (const char* good : {"sample", "p-1.2_b", "A"}) EXPECT_TRUE(is_acceptable_patch_id(good)) << good;
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                  std::string("a b"), std::string("x&y=z"), std::string(65, 'a')})
        EXPECT_FALSE(is_acceptable_patch_id(bad)) << bad;
    EXPECT_TRUE(is_acceptable_patch_id(std::string(64, 'a')));
}

}  // namespace
}  // namespace kolta::fw::patches

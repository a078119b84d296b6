#include "kolta/fw/patches/mount_patches.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "crypt/hash.h"
#include "crypt/md5.h"
#include "kolta/data_files.h"
#include "kolta/fw/patches/fakes.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/xml/pugi_xml_node_reader.h"

namespace kolta::fw::patches {
namespace {

using namespace patches_fixtures;

Entries patch_pak(const std::string& id, const std::string& version, const std::string& value) {
    return {{"patches\\" + id + "\\patch.dat", descriptor("id=\"" + id + "\" game_version=\"" + version + "\"")},
            {"patches\\" + id + "\\xml\\text.xml", "<root><text who=\"" + id + "\"/></root>"},
            {"data\\value.txt", value}};
}

std::string md5_text(const std::string& path) {
    crypt::Md5 md5;
    crypt::calculate_hash(path, md5, 0);
    return crypt::to_hex(md5.digest(), 8);
}

class MountPatchesTest : public InScratchFolder {
protected:
    MountPatchesTest() {
        folders.installation = std::filesystem::current_path().string();
        folders.user_patches = path("user/patches/");
        folders.version = "2.036";
        clear_installed_patches_for_tests();
        write_file(path("xml/text.xml"), "<root><text who=\"base\"/></root>");
    }

    std::vector<std::string> registered_ids() const {
        std::vector<std::string> ids;
        for (const auto& patch : installed_patches()) ids.push_back(patch.id);
        return ids;
    }

    std::string text_who() const {
        xml::PugiXmlNodeReader reader;
        EXPECT_TRUE(reader.load("xml/text.xml"));
        return reader.document().first_element_by_path("root/text").attribute("who").value();
    }

    PatchFolders folders;
};

TEST_F(MountPatchesTest, UserPaksThenInstallationPaksThenFolders) {
    write_pak(path("user/patches/a.pak"), patch_pak("a", "2.036", "user a"));
    write_pak(path("user/patches/shared.pak"), patch_pak("shared", "1", "user shared"));
    write_pak(path("patches/shared.pak"), patch_pak("shared", "1", "installation shared"));
    write_pak(path("patches/newer.pak"), patch_pak("newer", "2.037", "newer"));
    write_file(path("patches/zfolder/patch.dat"), descriptor("id=\"zfolder\""));
    write_file(path("patches/zfolder/text.xml"), "<root><text who=\"zfolder\"/></root>");
    mount_patches("en", folders);

    const std::string user_shared = path("user/patches/shared.pak");
    EXPECT_EQ(patch_digests().size(), 2u);
    EXPECT_EQ(patch_digests()[user_shared], md5_text(user_shared));
    EXPECT_EQ(registered_ids(), (std::vector<std::string>{"a", "shared", "shared"}));
    for (const auto& patch : installed_patches()) {
        if (patch.id != "shared") continue;
        EXPECT_EQ(patch.md5, md5_text(user_shared));
        EXPECT_EQ(patch.file_name, "shared.pak");
    }
    // Every pak is mounted, the rejected one too; the installation's copy was mounted last.
    EXPECT_EQ(data_files().read("data/value.txt").value_or(""), "installation shared");
    EXPECT_TRUE(data_files().exists("patches/newer/patch.dat"));
    EXPECT_EQ(text_who(), "zfolder");
}

TEST_F(MountPatchesTest, OverlaysFollowTheOrderOfPaks) {
    write_pak(path("user/patches/a.pak"), patch_pak("a", "2.0", "a"));
    write_pak(path("patches/b.pak"), patch_pak("b", "2.0", "b"));
    mount_patches("en", folders);
    EXPECT_EQ(text_who(), "b");
}

TEST_F(MountPatchesTest, DamagedPaksAndDescriptorsAreSkippedAndTheNextOneMounted) {
    write_file(path("patches/a_corrupt.pak"), "PAK? not really an archive");
    write_pak(path("patches/b_broken.pak"), {{"patches\\b\\patch.dat", "<root><patch"}});
    write_pak(path("patches/c_badid.pak"), patch_pak("..", "1", "bad id"));
    write_pak(path("patches/d_good.pak"), patch_pak("good", "1", "good"));
    std::filesystem::create_directories(path("patches/e_folder.pak"));
    std::filesystem::create_directories(path("user/patches"));
    std::filesystem::create_symlink(path("nowhere.pak"), path("user/patches/unreadable.pak"));
    mount_patches("en", folders);
    EXPECT_EQ(registered_ids(), (std::vector<std::string>{"good"}));
    EXPECT_EQ(data_files().read("data/value.txt").value_or(""), "good");
    EXPECT_EQ(text_who(), "good");
}

TEST_F(MountPatchesTest, NoPatchFoldersChangeNothing) {
    mount_patches("en", folders);
    EXPECT_TRUE(installed_patches().empty());
    EXPECT_TRUE(patch_digests().empty());
    EXPECT_EQ(text_who(), "base");
}

}  // namespace
}  // namespace kolta::fw::patches

#include "verdane/game/startup/patches_startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/paks/pak_interface.h"
#include "kolta/fakes.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/mount_patches.h"

namespace {

// The game's packed data and its sample patch, as the build writes them.
TEST(PatchesStartup, SamplePatchRewritesTheTextPanelParagraph) {
    const std::string game = std::string(KOLTA_BUILD_DIR) + "/game/";
    fixtures::ScratchFolder scratch("patched");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    ASSERT_TRUE(GlobalPakInterface().MountPak(game + "xml.pak"));
    const std::wstring before = kolta::verdane::test_screen_text("text_panel", "paragraph", L"none");
    EXPECT_NE(before.find(L"Sunflowers"), std::wstring::npos);
    EXPECT_EQ(kolta::verdane::test_screen_text("text_panel", "missing", L"fallback"), L"fallback");

    kolta::fw::patches::PatchFolders folders;
    folders.installation = scratch.path();
    folders.user_patches = scratch / "user/";
    folders.installation_patches = game + "patches/";
    folders.version = "2.036";
    kolta::fw::patches::mount_patches("en", folders);
    const auto patches = kolta::fw::patches::installed_patches();
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].id, "sample");
    EXPECT_EQ(patches[0].name, L"Sample patch");
    const std::wstring after = kolta::verdane::test_screen_text("text_panel", "paragraph", L"none");
    EXPECT_NE(after.find(L"sample patch"), std::wstring::npos);
    std::filesystem::current_path(previous);
    // The game's data and the patch leave the process for the tests that follow.
    GlobalPakInterface().UnmountAll();
    kolta::fw::patches::clear_installed_patches_for_tests();
}

}  // namespace

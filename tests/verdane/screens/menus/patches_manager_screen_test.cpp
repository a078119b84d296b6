// The patches list: sizes in whole units, one slot per patch, a click taken over at the
// next update with the description filled in, the selected slot clicked again changing
// nothing, and an empty list showing nothing.
#include "verdane/screens/menus/patches_manager_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/patches/installed_patches.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::PatchesManagerScreen;

class PatchesManagerScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>", R"(<root><size_postfixs value_0="B" value_1="KB" value_2="MB"/></root>)");
        kolta::fw::patches::clear_installed_patches_for_tests();
    }
    void TearDown() override {
        system().clear();
        kolta::fw::patches::clear_installed_patches_for_tests();
    }
    static void add(const std::wstring& name, std::uint32_t size) {
        kolta::fw::patches::PatchesDownloader::Patch patch;
        patch.name = name;
        patch.description = L"%size_of_path% %size_postfix%, hero %current_hero_level%";
        patch.size = size;
        kolta::fw::patches::add_installed_patch(patch);
    }
};

TEST_F(PatchesManagerScreenTest, SizesAreTruncatedToWholeUnits) {
    struct Case {
        std::uint32_t bytes, value;
        int unit;
    };
    for (const Case c : {Case{1023, 1023, 0}, Case{1024, 1, 1}, Case{1048575, 1023, 1}, Case{1500000, 1, 2}}) {
        const auto size = kolta::verdane::scale_patch_size(c.bytes);
        EXPECT_EQ(size.value, c.value) << c.bytes;
        EXPECT_EQ(size.unit, c.unit) << c.bytes;
    }
}

TEST_F(PatchesManagerScreenTest, AClickShowsThePatchAtTheNextUpdateAndAgainChangesNothing) {
    add(L"first", 1023);
    add(L"second", 1024);
    auto screen = std::make_shared<PatchesManagerScreen>(host());
    ASSERT_EQ(screen->slots().size(), 2u);
    system().push(screen);
    frame();
    screen->request(0);
    screen->request(1);
    EXPECT_EQ(screen->selected_index(), -1);
    frame();
    EXPECT_EQ(screen->selected_index(), 1);
    ASSERT_NE(screen->description(), nullptr);
    EXPECT_EQ(screen->description()->get_text(), L"1 KB, hero 1");
    const auto* shown = screen->description();
    screen->request(1);
    frame();
    EXPECT_EQ(screen->description(), shown);
}

TEST_F(PatchesManagerScreenTest, AnEmptyListShowsNoSlotsAndNoDescription) {
    auto screen = std::make_shared<PatchesManagerScreen>(host());
    system().push(screen);
    frames(2);
    EXPECT_TRUE(screen->slots().empty());
    EXPECT_EQ(screen->description(), nullptr);
}

}  // namespace

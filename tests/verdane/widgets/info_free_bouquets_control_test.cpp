// The free-bouquet hint: shown on its first update, hidden once its time runs below 0.
#include "verdane/widgets/info_free_bouquets_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"
#include "properties/property_manager_selecter.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::InfoFreeBouquetsControl;

struct Case {
    const char* layout;
    float seconds;
    bool visible;
};

class FreeBouquetsHint : public ::testing::TestWithParam<Case> {};

TEST_P(FreeBouquetsHint, FadesInAndOutAfterItsTime) {
    const Case& c = GetParam();
    gui_test::Scratch scratch("free_bouquets_hint");
    const std::string layout = std::string("<root><bouquets_screen><info_free_bouqets_control position='10; 10' "
                                           "dimensions='200; 50' color='FF102030' ") +
                               c.layout + "/></bouquets_screen></root>";
    gui_test::PropertyDatabases databases(scratch, layout, layout);
    gui_test::Skins skins(scratch, "<root/>", "<root><hint><bouquet_hint text='Free today'/></hint></root>");
    widgets_test::Resources resources;
    InfoFreeBouquetsControl hint(InfoFreeBouquetsControl::kPath, resources.manager());
    EXPECT_FALSE(hint.is_visible());
    EXPECT_EQ(hint.markup().get_text(), L"Free today");
    hint.on_update(0.0f);
    EXPECT_TRUE(hint.is_visible());
    for (float t = 0.0f; t < c.seconds; t += 0.5f) hint.on_update(0.5f);
    if (c.visible) {
        EXPECT_TRUE(hint.is_visible()) << c.layout;
    } else {
        // Hidden, or fading out.
        EXPECT_TRUE(!hint.is_visible() || hint.has_running_visibility_effect()) << c.layout;
        EXPECT_EQ(hint.time_left(), 0.0f);
    }
    EXPECT_GE(hint.time_left(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Times, FreeBouquetsHint,
                         ::testing::Values(Case{"", 4.5f, true}, Case{"", 5.5f, false},
                                           Case{"showing_time='0'", 60.0f, true},
                                           Case{"showing_time='1'", 1.5f, false}));

}  // namespace

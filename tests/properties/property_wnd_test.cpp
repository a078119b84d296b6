#include "properties/property_wnd.h"

#include <gtest/gtest.h>

namespace {

using kolta::fw::property_wnd;

// No property window library ships with the game: the link stays inert.
TEST(PropertyWnd, WithoutTheLibraryNothingShows) {
    kolta::fw::PropertyWnd& window = property_wnd();
    EXPECT_FALSE(window.is_visible());
    window.show();
    EXPECT_FALSE(window.is_visible());
    EXPECT_FALSE(window.is_available());
    window.hide();
    EXPECT_FALSE(window.is_visible());
}

TEST(PropertyWnd, TheLinkIsOneObjectUntilDestroyed) {
    kolta::fw::PropertyWnd* first = &property_wnd();
    EXPECT_EQ(&property_wnd(), first);
    kolta::fw::destroy_property_wnd();
    kolta::fw::destroy_property_wnd();
    property_wnd().show();
    EXPECT_FALSE(property_wnd().is_visible());
    kolta::fw::destroy_property_wnd();
}

}  // namespace

#include "kolta/fw/gui/controls/edit_controls.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using namespace gui_test;
using kolta::fw::EditBox;
using kolta::fw::Slidebar;

const char* const kSkin =
    "<root>\n"
    "  <name position=\"10;20\" dimensions=\"120;18\">\n"
    "    <background color=\"10,20,30\"/><border color=\"40,50,60\"/><text color=\"200,210,220\"/>\n"
    "  </name>\n"
    "  <plain position=\"1;2\" dimensions=\"30;10\"/>\n"
    "  <volume position=\"5;6\" dimensions=\"100;12\"/>\n"
    "</root>\n";

struct EditControls : ::testing::Test {
    // Ids count per process; each test counts from 1.
    EditControls() { kolta::fw::reset_edit_control_ids_for_tests(); }

    Scratch scratch{"edit_controls"};
    PropertyDatabases databases{scratch};
    Skins skins{scratch, kSkin};
    Fw::WidgetManager parent{nullptr};
};

TEST_F(EditControls, BoxesAndBarsCountTheirIdsApartAndTakeTheSkinsPlaces) {
    EditBox name(&parent, "root/name");
    EditBox plain(&parent, "root/plain");
    Slidebar bar(&parent, std::make_shared<Fw::MemoryImage>(nullptr), std::make_shared<Fw::MemoryImage>(nullptr));
    EXPECT_EQ(name.mId, 1);
    EXPECT_EQ(plain.mId, 2);
    EXPECT_EQ(bar.mId, 1);
    EXPECT_EQ(name.mX, 10);
    EXPECT_EQ(name.mWidth, 120);
    EXPECT_EQ(name.GetColor(EditBox::COLOR_BKG), Fw::Color(10, 20, 30, 255));
    EXPECT_EQ(name.GetColor(EditBox::COLOR_OUTLINE), Fw::Color(40, 50, 60, 255));
    EXPECT_EQ(name.GetColor(EditBox::COLOR_TEXT), Fw::Color(200, 210, 220, 255));
    EXPECT_EQ(plain.GetColor(EditBox::COLOR_BKG), Fw::Color(0, 0, 0, 0)) << "no background without a colour";
    EXPECT_EQ(plain.mParent, &parent);

    bar.set_percent(55);
    EXPECT_DOUBLE_EQ(bar.mVal, 0.55);
    bar.set_value(0.549f);
    EXPECT_EQ(bar.get_percent(), 54);
    float reported = -1;
    bar.set_on_change([&](float value) { reported = value; });
    bar.mListener->SliderValueChanged(bar.mId, 0.25);
    EXPECT_FLOAT_EQ(reported, 25.0f);
}

TEST_F(EditControls, TheFilterKeepsCharactersOutAndChangesAreReportedOnce) {
    EditBox box(&parent);
    box.set_char_filter([](wchar_t ch) { return !(ch >= L'0' && ch <= L'9'); });
    for (wchar_t ch : std::wstring(L"a1b2")) box.ProcessKey(0, ch);
    EXPECT_EQ(box.get_text(), L"ab");
    int changes = 0;
    box.set_on_change([&] { ++changes; });
    box.Update();
    box.Update();
    EXPECT_EQ(changes, 1);
    std::wstring submitted;
    box.set_on_submit([&](const std::wstring& text) { submitted = text; });
    box.mEditListener->EditWidgetText(box.mId, L"");
    EXPECT_EQ(submitted, L"ab");
    // An id no longer registered answers no.
    EXPECT_FALSE(box.mEditListener->AllowChar(999, L'x'));
}

TEST_F(EditControls, AChangeCallbackMayDestroyItsBox) {
    auto box = std::make_unique<EditBox>(&parent);
    box->set_text(L"bye");
    box->set_on_change([&] { box.reset(); });
    box->Update();
    EXPECT_EQ(box, nullptr);
}

TEST_F(EditControls, ASlideBarFromTheSkinNeedsItsThumb) {
    EXPECT_ANY_THROW(Slidebar(&parent, "root/volume"));
}

}  // namespace

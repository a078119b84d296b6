#include "verdane/editor/bug_select_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/fakes.h"
#include "kolta/fakes.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/log_channels.h"
#include "verdane/editor/bug_previews.h"
#include "verdane/editor/bugs_property_value_selecter.h"
#include "verdane/editor/sample_editor.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/sample_bugs.h"
#include "verdane/samples/fakes.h"
#include "verdane/widgets/fakes.h"

namespace {

using namespace kolta::verdane;

class EditorApp : public Fw::FwAppBase {
public:
    EditorApp() {
        width_ = 1024;
        height_ = 768;
    }
};

// Bugs of "xml/bugs.xml", each with a cached picture but the one named "shy", and the
// helper.
class BugEditor : public fw_game_fakes::MediaScratchFolderTest {
protected:
    void SetUp() override {
        MediaScratchFolderTest::SetUp();
        write_file("xml/bugs.xml", "<root><bugs><ant/><bee/><helper/><shy/><wasp/></bugs></root>");
        for (const char* name : {"ant", "bee", "helper", "wasp"}) picture(name, 40, 30);
    }
    static void picture(const std::string& folder, int width, int height) {
        std::filesystem::create_directories("editor/data/bug_cached");
        ImageLib::Image image(width, height);
        for (auto& pixel : image.bits) pixel = 0xFF336699u;
        ASSERT_TRUE(ImageLib::SavePng("editor/data/bug_cached/" + folder + ".png", image));
    }
    // Draws once, so that the catalogue and the buttons have their places.
    static void draw(BugSelectControl& editor) {
        Fw::MemoryImage canvas;
        canvas.Create(1024, 768);
        Fw::Graphics g(&canvas);
        editor.on_draw(&g);
    }
    void click(BugSelectControl& editor, int x, int y) {
        input_.set_cursor_position({x, y});
        EXPECT_TRUE(editor.process_event(kolta::fw::PositionEvent(input_, 0, 0)));
        EXPECT_TRUE(editor.process_event(kolta::fw::SelectPressEvent(input_)));
    }
    void click_catalogue(BugSelectControl& editor, const std::string& name) {
        for (const auto& bug : editor.catalogue())
            if (bug.name == name) return click(editor, bug.x + 1, bug.y + 1);
        ADD_FAILURE() << name << " is not offered";
    }
    void click_button(BugSelectControl& editor, const std::string& name) {
        for (const auto& button : editor.buttons())
            if (button.name == name) return click(editor, button.x + 1, button.y + 1);
        ADD_FAILURE() << name;
    }
    void click_check(BugSelectControl& editor, const std::string& name) {
        for (const auto& box : editor.check_boxes())
            if (box.name == name)
                return click(editor, editor.numeric_panel_position().x + box.x + 1,
                             editor.numeric_panel_position().y + box.y + 1);
        ADD_FAILURE() << name;
    }
    kolta::fw::Input input_;
};

TEST_F(BugEditor, WithoutANameListEveryBugButTheHelperWithAPictureIsOffered) {
    BugSelectControl editor("", "location_1");
    std::vector<std::string> offered;
    for (const auto& bug : editor.catalogue()) offered.push_back(bug.name);
    EXPECT_EQ(offered, (std::vector<std::string>{"ant", "bee", "wasp"}));
    EXPECT_TRUE(editor.list().entries().empty());
    EXPECT_EQ(editor.value_text(), "");
}

TEST_F(BugEditor, TheSampleSettingsOfferTheLocationsListAndPlaceThePanel) {
    std::string error;
    ASSERT_TRUE(write_sample_editor(".", error)) << error;
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(BugSelectControl::kEditorManagerId, kSampleEditorPath);
    {
        BugSelectControl editor("", "location_1");
        EXPECT_EQ(editor.bug_names(), (std::set<std::string>{"beetle", "snail", "wasp"}));
        std::vector<std::string> offered;
        for (const auto& bug : editor.catalogue()) offered.push_back(bug.name);
        EXPECT_EQ(offered, (std::vector<std::string>{"wasp"})) << "beetle and snail have no picture here";
        EXPECT_EQ(editor.panel_position(), (kolta::math::Point2<int>{2, 80}));
        EXPECT_EQ(editor.numeric_panel_position(), (kolta::math::Point2<int>{620, 420}));
        // Another location without a list is offered every configured bug.
        BugSelectControl other("", "location_2");
        EXPECT_EQ(other.catalogue().size(), 3u);
    }
    registry.unregister_property_manager(BugSelectControl::kEditorManagerId);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}

TEST_F(BugEditor, CataloguePicksAddToTheListAndTheButtonsAct) {
    BugSelectControl editor("", "location_1");
    draw(editor);
    click_catalogue(editor, "ant");
    EXPECT_EQ(editor.value_text(), "ant") << "no leading separator on an empty list";
    click_catalogue(editor, "ant");
    EXPECT_EQ(editor.value_text(), "ant; ant") << "the same bug twice is added twice";
    click_catalogue(editor, "wasp");
    editor.on_update(0);
    ASSERT_EQ(editor.list().entries().size(), 3u);
    EXPECT_EQ(editor.current()->name, "wasp");
    EXPECT_TRUE(editor.numeric_panel_shown());
    ASSERT_EQ(editor.numeric_editors().size(), 4u);
    EXPECT_EQ(editor.info_lines().back(), "bug_arriver: wasp");

    click_button(editor, "delete");
    editor.on_update(0);
    EXPECT_EQ(editor.value_text(), "ant; ant");
    ASSERT_EQ(editor.list().entries().size(), 2u);
    EXPECT_EQ(editor.current(), editor.list().entries().back().get());

    click_button(editor, "clear");
    editor.on_update(0);
    EXPECT_TRUE(editor.list().entries().empty());
    EXPECT_FALSE(editor.numeric_panel_shown());
    EXPECT_FALSE(editor.is_applied());
    click_button(editor, "apply");
    EXPECT_TRUE(editor.is_applied());
    EXPECT_FALSE(editor.is_cancelled());
    click_button(editor, "cancel");
    EXPECT_TRUE(editor.is_cancelled());
}

TEST_F(BugEditor, TheOnlyFlagsExcludeEachOtherAndApplyWritesThem) {
    BugSelectControl editor("bee", "location_1");
    editor.on_update(0);
    draw(editor);
    click_check(editor, "only_hardcore");
    EXPECT_TRUE(editor.current()->only_hardcore);
    click_check(editor, "only_casual");
    EXPECT_TRUE(editor.current()->only_casual);
    EXPECT_FALSE(editor.current()->only_hardcore);
    click_check(editor, "only_casual");
    EXPECT_FALSE(editor.current()->only_casual);
    EXPECT_FALSE(editor.current()->only_hardcore);
    click_check(editor, "only_casual");
    click_check(editor, "move_on_hit");
    click_button(editor, "apply");
    EXPECT_EQ(editor.value_text(), "casual-bee!");
}

TEST_F(BugEditor, EscapeCancels) {
    BugSelectControl editor("", "location_1");
    editor.process_event(kolta::fw::KeyPressEvent(input_, 27));
    EXPECT_TRUE(editor.is_cancelled());
}

TEST(BugEditorLayout, ANewRowStartsWhereTheNextPictureWouldLeaveTheWindow) {
    int lowest = 0;
    const auto places = BugSelectControl::lay_out_catalogue({{100, 40}, {100, 60}, {100, 20}}, 10, 214, &lowest);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], (kolta::math::Point2<int>{5, 15}));
    EXPECT_EQ(places[1], (kolta::math::Point2<int>{5, 15 + 10 + 40 + 5})) << "100 + 110 + 5 > 214";
    EXPECT_EQ(places[2], (kolta::math::Point2<int>{5, 70 + 10 + 60 + 5}));
    EXPECT_EQ(lowest, 145 + 20);
    const auto wide = BugSelectControl::lay_out_catalogue({{100, 40}, {100, 60}}, 10, 215, nullptr);
    EXPECT_EQ(wide[1], (kolta::math::Point2<int>{110, 15})) << "exactly 215 fits in 215";
}

TEST(NumericBox, TakesDigitsPointsAndFOnly) {
    for (const wchar_t ch : {L'0', L'7', L'.', L'F', L'f'}) EXPECT_TRUE(EditNumericBox::accepts(ch)) << int(ch);
    for (const wchar_t ch : {L'-', L'e', L'a', L'+', L' ', L','}) EXPECT_FALSE(EditNumericBox::accepts(ch)) << int(ch);
}

TEST(BugPictures, FolderNamesThatWouldLeaveTheCacheGetNone) {
    for (const char* folder : {"", "a/b", "a\\b", "..", "up..", "/etc", "c:x", "bad\nname", "tab\tname"})
        EXPECT_FALSE(BugPreviews::is_safe_folder(folder)) << folder;
    for (const char* folder : {"ant", "big_beetle", "bee.2"}) EXPECT_TRUE(BugPreviews::is_safe_folder(folder));
    BugPreviews previews("unused_cache");
    EXPECT_EQ(previews.preview("../ant"), nullptr);
    EXPECT_EQ(previews.rendered(), 0);
    EXPECT_FALSE(std::filesystem::exists("unused_cache"));
}

// A bug without a cached picture is drawn from its standing animation, written into the
// cache and shown; where the cache folder cannot be made the failure is logged and the
// bug gets no picture.
TEST_F(BugEditor, APictureDrawnFromTheAnimationIsCachedAndAFailedWriteShowsNone) {
    std::string error;
    ASSERT_TRUE(write_sample_bugs(".", error)) << error;
    widgets_test::Resources resources;
    samples_fakes::PngTextures textures;
    const std::string standing = "data/bugs/beetle/stand_down.a3d";
    resources.animations[standing] = kolta::fw::a3d::load_animation_shared(standing, 0, textures);
    ASSERT_TRUE(resources.animations[standing]);

    BugPreviews previews("fresh_cache", resources.manager());
    Fw::Image* picture = previews.preview("beetle");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->GetWidth(), 0);
    EXPECT_EQ(previews.rendered(), 1);
    EXPECT_TRUE(std::filesystem::exists("fresh_cache/beetle.png")) << "the folder is made before the write";
    EXPECT_EQ(previews.preview("beetle"), picture) << "drawn once";
    EXPECT_EQ(previews.rendered(), 1);

    write_file("blocked", "a file where the cache folder would be");
    kolta::testing::CapturedLog log("bug_previews.log");
    BugPreviews blocked("blocked/cache", resources.manager());
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        EXPECT_EQ(blocked.preview("beetle"), nullptr);
    }
    EXPECT_EQ(blocked.rendered(), 1);
    EXPECT_NE(log.text().find("could not be written"), std::string::npos) << log.text();
}

TEST_F(BugEditor, TheSelecterOpensAppliesAndGivesTheCursorsBack) {
    EditorApp app;
    app.SetCustomCursorsEnabled(true);
    BugsPropertyValueSelecter selecter("location_1");
    EXPECT_TRUE(selecter.is_closed());
    EXPECT_FALSE(selecter.is_accepted());
    EXPECT_STREQ(selecter.value(), "");
    selecter.open_editor("ant");
    ASSERT_NE(selecter.editor(), nullptr);
    EXPECT_FALSE(app.custom_cursors_);
    EXPECT_FALSE(selecter.is_closed());
    EXPECT_STREQ(selecter.value(), "ant");
    selecter.editor()->on_update(0);
    draw(*selecter.editor());
    click_catalogue(*selecter.editor(), "bee");
    // The next frame reads the picked bug into the list that "Apply" writes.
    selecter.editor()->on_update(0);
    click_button(*selecter.editor(), "apply");
    EXPECT_TRUE(selecter.is_accepted());
    EXPECT_FALSE(selecter.is_closed());
    EXPECT_STREQ(selecter.value(), "ant; bee");
    click_button(*selecter.editor(), "cancel");
    EXPECT_TRUE(selecter.is_closed());
    EXPECT_TRUE(selecter.is_accepted());
    selecter.close_editor();
    EXPECT_TRUE(app.custom_cursors_);
    EXPECT_EQ(selecter.editor(), nullptr);
    EXPECT_STREQ(selecter.value(), "");
    // Closing again only gives the cursors back.
    app.SetCustomCursorsEnabled(false);
    selecter.close_editor();
    EXPECT_TRUE(app.custom_cursors_);
}

}  // namespace

#include "verdane/hud/skill_up_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::CharacterSkills;
using kolta::verdane::SkillUpControl;
using kolta::verdane::SkillUpQueue;

class SkillUp : public ::testing::Test {
protected:
    explicit SkillUp(const std::string& sheet_keys = "",
                     const std::string& progress = " animation='data/progress'")
        : scratch_("hud_skill_up"),
          databases_(scratch_, "<root/>",
                     "<root><game_screen><special_skill_up dimensions='120; 60'" + sheet_keys +
                         "><text dimensions='120; 60'/><a3d_progress position='10; 40'" + progress +
                         "/></special_skill_up></game_screen></root>"),
          skins_(scratch_, "<root/>",
                 "<root><skill_up text='%skill_characteristic_name% grew' "
                 "attack_specific_text='Stronger against %bug%' "
                 "new_product_specific_text='More %vegetation_name%'/>"
                 "<skill_characteristic_names attack='Attack'/><bug_names beetle='beetles'/>"
                 "<item_names carrot='carrots'/></root>") {
        scratch_.write("skills.xml", "<character><skills><might><l><attack k=\"0.1\"/></l><l><attack k=\"0.1\"/></l>"
                                     "<l><attack k=\"0.2\"/></l></might></skills></character>");
        kolta::fw::xml::XmlNodeReader document;
        EXPECT_TRUE(document.load(scratch_ / "skills.xml"));
        skills = CharacterSkills(document);
        resources_.animations["data/progress"] = a3d_test::timed_animation("bar", 10.0f);
    }

    std::unique_ptr<SkillUpControl> make(const std::string& skill, float amount) {
        return std::make_unique<SkillUpControl>(skills, skill, amount, resources_.manager());
    }
    std::shared_ptr<kolta::verdane::VDResourceManager> manager() { return resources_.manager(); }

    CharacterSkills skills;

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(SkillUp, FadesInStaysWhileTheProgressRunsAndFadesOut) {
    auto notice = make("attack", 0.1f);
    EXPECT_FLOAT_EQ(notice->level_before(), 0.0f);
    EXPECT_FLOAT_EQ(notice->level_after(), 0.25f) << "the increase is applied to the table";
    EXPECT_FLOAT_EQ(skills.value("attack"), 1.1f);
    ASSERT_TRUE(notice->progress());
    EXPECT_FLOAT_EQ(notice->before_time(), 0.0f);
    EXPECT_FLOAT_EQ(notice->after_time(), 2.5f);

    // 1 / 1.25: in over 0.8 s.
    notice->update(0.4f);
    EXPECT_FLOAT_EQ(notice->visibility(), 0.5f);
    EXPECT_FLOAT_EQ(notice->animation_time(), 0.0f);
    notice->update(0.4f);
    EXPECT_FLOAT_EQ(notice->visibility(), 1.0f);
    EXPECT_FLOAT_EQ(notice->animation_time(), 0.0f) << "the stay starts now";
    // Two seconds at full sight, the animation moving from the old level to the new.
    notice->update(1.0f);
    EXPECT_FLOAT_EQ(notice->visibility(), 1.0f);
    EXPECT_FLOAT_EQ(notice->animation_time(), 1.25f);
    notice->update(1.0f);
    EXPECT_FLOAT_EQ(notice->visibility(), 1.0f);
    EXPECT_FLOAT_EQ(notice->animation_time(), 2.5f);
    // Out over 0.8 s.
    notice->update(0.4f);
    EXPECT_FLOAT_EQ(notice->visibility(), 0.5f);
    EXPECT_FLOAT_EQ(notice->animation_time(), 2.5f);
    EXPECT_FALSE(notice->is_finished());
    notice->update(0.4f);
    EXPECT_FLOAT_EQ(notice->visibility(), 0.0f);
    EXPECT_TRUE(notice->is_finished());
}

TEST_F(SkillUp, TheSentenceNamesTheSkillKind) {
    struct Case {
        const char* skill;
        const wchar_t* text;
    };
    const Case cases[] = {{"attack", L"Attack grew"},
                          {"attack_specific_beetle", L"Stronger against beetles"},
                          {"new_product_specific_carrot", L"More carrots"}};
    for (const Case& c : cases) EXPECT_EQ(make(c.skill, 0.0f)->text().get_text(), c.text) << c.skill;
}

TEST_F(SkillUp, TheSheetIsDrawnAtItsVisibilityWithTheProgressOverIt) {
    auto notice = make("attack", 0.2f);
    EXPECT_EQ(notice->progress_control().get_dimensions(), (kolta::math::Dimensions2<int>{16, 16}))
        << "the animation's bounds at time 0";
    Fw::MemoryImage target;
    target.Create(120, 60);
    target.ClearBits();
    notice->update(0.4f);
    {
        Fw::Graphics g(&target);
        notice->on_draw(&g);
    }
    EXPECT_EQ(notice->progress()->get_color().mAlpha, 128);
    EXPECT_EQ(notice->progress()->get_position().x, 10.0f);
    EXPECT_EQ(notice->progress()->get_position().y, 40.0f);
}

class SkillUpWithoutStay : public SkillUp {
protected:
    SkillUpWithoutStay() : SkillUp(" show_time='0'") {}
};

TEST_F(SkillUpWithoutStay, TheProgressGoesStraightToTheNewLevel) {
    auto notice = make("attack", 0.1f);
    notice->update(0.8f);
    EXPECT_FLOAT_EQ(notice->visibility(), 1.0f);
    EXPECT_FLOAT_EQ(notice->animation_time(), 2.5f) << "no 0 / 0";
    notice->update(0.4f);
    EXPECT_FLOAT_EQ(notice->visibility(), 0.5f);
    notice->update(0.4f);
    EXPECT_TRUE(notice->is_finished());
}

class SkillUpWithoutAnimation : public SkillUp {
protected:
    SkillUpWithoutAnimation() : SkillUp("", "") {}
};

TEST_F(SkillUpWithoutAnimation, OnlyTheSheetAndTheTextShow) {
    auto notice = make("attack", 0.1f);
    EXPECT_FALSE(notice->progress());
    notice->update(0.8f);
    Fw::MemoryImage target;
    target.Create(120, 60);
    target.ClearBits();
    Fw::Graphics g(&target);
    notice->on_draw(&g);
    EXPECT_FLOAT_EQ(notice->visibility(), 1.0f);
}

TEST_F(SkillUp, TwoIncreasesGiveTwoNoticesInTurn) {
    kolta::fw::Control root;
    SkillUpQueue queue(root, manager());
    queue.add(skills, "attack", 0.1f);
    queue.add(skills, "attack", 0.1f);
    EXPECT_FLOAT_EQ(skills.value("attack"), 1.2f) << "both increases apply at once";
    ASSERT_EQ(queue.size(), 2u);
    SkillUpControl* first = queue.shown();
    EXPECT_EQ(first->get_parent(), &root);
    EXPECT_FLOAT_EQ(first->level_after(), 0.25f);
    int updates = 0;
    for (; updates < 20 && queue.shown() == first; ++updates) queue.update(0.4f);
    EXPECT_EQ(updates, 9) << "0.8 s in, 2 s shown, 0.8 s out";
    ASSERT_EQ(queue.size(), 1u);
    SkillUpControl* second = queue.shown();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->get_parent(), &root);
    EXPECT_FLOAT_EQ(second->level_before(), 0.25f);
    EXPECT_FLOAT_EQ(second->level_after(), 0.5f);
    EXPECT_FLOAT_EQ(second->visibility(), 0.0f) << "the second starts when the first is gone";
    for (int i = 0; i < 20 && queue.size() > 0; ++i) queue.update(0.4f);
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace

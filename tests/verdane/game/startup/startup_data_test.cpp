#include "verdane/game/startup/startup_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/image_files/image_lib.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/progress/exp_levels.h"
#include "verdane/game/progress/skill_events.h"

namespace {

namespace fs = std::filesystem;

// Every file the farm's start asks for is written: the kinds' and the sample weapon's
// cursors with their pictures, the loading animation, the icon, the survey page and the
// (empty) menu play list, and the skills document.
TEST(StartupData, WritesEveryFileTheStartAsksFor) {
    const fs::path folder = fs::temp_directory_path() / ("vd_startup_data_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_startup_data(folder.string(), error)) << error;
    std::vector<std::string> names;
    for (int kind = 1; kind < kolta::verdane::kCursorKindCount; ++kind) names.push_back(kolta::verdane::cursor_name(kind));
    names.push_back(kolta::verdane::kSampleWeaponCursor);
    ASSERT_EQ(names.size(), 20u);
    for (const auto& name : names) {
        EXPECT_TRUE(fs::exists(folder / "data/cursors" / (name + ".png"))) << name;
        EXPECT_TRUE(fs::exists(folder / "data/cursors_a3d" / (name + ".a3d"))) << name;
        EXPECT_TRUE(fs::exists(folder / "data/cursors_a3d" / (name + ".png"))) << name << "'s texture";
    }
    EXPECT_TRUE(fs::exists(folder / "data/load_a3d/load_0.a3d"));
    EXPECT_TRUE(fs::exists(folder / "data/load_a3d/load_1.a3d")) << "the hidden-object game's loading";
    const auto icon = ImageLib::LoadPng((folder / kolta::verdane::kWindowIconPath).string());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 64);
    EXPECT_TRUE(icon->HasAlpha()) << "the icon's corners are clear";
    EXPECT_TRUE(ImageLib::LoadPng((folder / kolta::verdane::kSurveyPicturePath).string()));
    const fs::path play_list = folder / kolta::verdane::kMenuPlayListPath;
    ASSERT_TRUE(fs::exists(play_list));
    EXPECT_EQ(fs::file_size(play_list), 0u);

    // The skills document: three top-level elements, the skills, the events and both
    // experience tables.
    kolta::fw::xml::XmlNodeReader skills;
    ASSERT_TRUE(skills.load((folder / "xml/locations/skills.xml").string()));
    EXPECT_EQ(kolta::verdane::make_exp_levels(skills, false, 1.0f), (kolta::verdane::ExpLevels{100, 300, 600, 1000, 1500}));
    EXPECT_EQ(kolta::verdane::make_exp_levels(skills, true, 1.0f), (kolta::verdane::ExpLevels{80, 240, 480}));
    const kolta::verdane::CharacterSkills character(skills);
    EXPECT_TRUE(character.hero_can_raise_skill());
    EXPECT_TRUE(character.tamsel_can_raise_skill());
    EXPECT_FLOAT_EQ(character.limit("attack_specific_beetle"), 0.3f);
    kolta::verdane::SkillEvents events;
    events.load_config(skills);
    EXPECT_EQ(events.events().at("kill_bugs_specific").size(), 2u);
    fs::remove_all(folder);
}

// The desktop's icons are the window's icon drawn at each size: the same picture at 64, a
// clear corner and the leaf in the middle at every size, in the icon theme's folders.
TEST(StartupData, DesktopIconsAreTheWindowIconAtEverySize) {
    const fs::path folder = fs::temp_directory_path() / ("vd_desktop_icons_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_startup_data(folder.string(), error)) << error;
    ASSERT_TRUE(kolta::verdane::write_desktop_icons((folder / "icons").string(), "game", error)) << error;
    const auto window_icon = ImageLib::LoadPng((folder / kolta::verdane::kWindowIconPath).string());
    ASSERT_TRUE(window_icon);
    for (const int size : kolta::verdane::kDesktopIconSizes) {
        const std::string side = std::to_string(size);
        const auto icon = ImageLib::LoadPng((folder / "icons" / (side + "x" + side) / "apps" / "game.png").string());
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        EXPECT_EQ(icon->Row(0)[0] >> 24, 0u) << size << ": the corner is clear";
        const std::uint32_t middle = icon->Row(size / 2)[size / 2 - 1];
        EXPECT_TRUE(middle == 0xFF5FB03Au || middle == 0xFF2E6B1Cu) << size << ": " << std::hex << middle;
        if (size == 64) {
            EXPECT_EQ(icon->bits, window_icon->bits) << "the window's icon at 64";
        }
    }
    fs::remove_all(folder);
}

}  // namespace

// The designer's scene tools on copies of the sample scene's pictures in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/actions/input_mask_tools.h"
#include "fw_game/lw_engine/actions/object_names_report.h"
#include "fw_game/lw_engine/actions/scene_psd_export.h"
#include "fw_game/lw_engine/actions/trim_glue.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/properties.h"
#include "properties/property.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;
namespace fs = std::filesystem;
using Point = kolta::math::Point2<int>;

namespace {

struct DesignMode : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> {
    DesignMode() : ConfigSwitch("debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode) {}
};

constexpr WindowRect kWindow{0, 0, 1024, 768};

class SceneDesignActionsTest : public SceneObjectsTest {
protected:
    void TearDown() override {
        set_design_question_hook({});
        set_design_message_hook({});
        SceneObjectsTest::TearDown();
    }
    // The level's objects, made as the scene's loader makes them and initialised.
    void open_with(const std::string& objects, const std::string& extra = "") {
        open_level(objects, extra);
        recorder = std::make_unique<Recorder>(session.action_dispatcher());
    }
    std::string value(const std::string& object, const char* name) {
        const auto* set = registry.manager("engine_hall")->properties("root/scenes/engine_hall/objects/" + object);
        const auto* property = set ? set->property(name) : nullptr;
        return property ? property->value() : "(none)";
    }
    static int width_of(const std::string& file) {
        const auto image = ImageLib::LoadImageFile(file, false);
        return image ? image->width : -1;
    }
    void dispatch(const logic::ActionType& type) { session.action_dispatcher().dispatch(logic::BaseAction(type)); }

    struct Recorder {
        explicit Recorder(logic::ActionDispatcher& dispatcher) : watch(dispatcher) {
            for (const char* name : {"attach_control", "set_cursor", "pause", "resume", "restart_current_scene"})
                watch.subscribe(logic::ActionType(name), [this](const logic::BaseAction& action) {
                    seen.push_back(action.type.str());
                });
        }
        logic::ActionSubscriptions watch;
        std::vector<std::string> seen;
    };

    DesignMode design;
    std::unique_ptr<Recorder> recorder;
};

TEST_F(SceneDesignActionsTest, TheDeepLevelMapPausesTheSceneAndTheSecondPressResumesIt) {
    open_with(R"(<back object_type="image" position="-10; 0"/><vase object_type="material" position="400; 300"/>)");
    dispatch(draw_deep_level_map_action());
    ASSERT_TRUE(scene->deep_level_map_control());
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"attach_control", "set_cursor", "pause"}));
    const DeepLevelMapControl& map = *scene->deep_level_map_control();
    EXPECT_EQ(map.names_outside(), std::vector<std::string>{"back"}) << "cut by the window's left edge";
    dispatch(draw_deep_level_map_action());
    EXPECT_FALSE(scene->deep_level_map_control());
    EXPECT_EQ(recorder->seen.back(), "resume");
}

TEST_F(SceneDesignActionsTest, TheMapNamesTheObjectsUnderThePointer) {
    open_with(R"(<back object_type="image" position="0; 0"/><ball object_type="image" position="100; 100"/>)");
    DeepLevelMapControl map(*scene);
    ASSERT_EQ(map.entries_count(), 2u);
    EXPECT_TRUE(map.names_outside().empty());
    map.point_at({110, 110});
    EXPECT_EQ(map.names_under_cursor(), (std::vector<std::string>{"back", "ball"}));
    map.point_at({132, 110});
    EXPECT_EQ(map.names_under_cursor(), std::vector<std::string>{"back"}) << "the right edge is outside";
}

TEST_F(SceneDesignActionsTest, ASceneShowingNothingGivesNoMapAndNoPause) {
    open_with(R"(<ball object_type="image" visible="false"/>)");
    dispatch(draw_deep_level_map_action());
    EXPECT_FALSE(scene->deep_level_map_control());
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(SceneDesignActionsTest, OutsideDesignModeTheSceneIgnoresTheTools) {
    open_with(R"(<vase object_type="material" position="400; 300"/>)");
    {
        gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> off(
            "debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode);
    }
    dispatch(draw_deep_level_map_action());
    dispatch(draw_input_masks_action());
    EXPECT_FALSE(scene->deep_level_map_control());
    EXPECT_EQ(scene->input_mask_renderables(), nullptr);
}

TEST_F(SceneDesignActionsTest, MasksShowOverTheirObjectsAndAnEditorDropsThem) {
    open_with(R"(<ball object_type="material" position="100; 100"/>)");
    dispatch(draw_input_masks_action());
    EXPECT_EQ(scene->input_mask_renderables(), nullptr) << "no object has a mask: the next press tries again";
    auto vase = add<MaterialSceneObject>("vase");
    vase->run_pending_init();
    ASSERT_TRUE(vase->input_mask());
    announced.clear();
    dispatch(draw_input_masks_action());
    ASSERT_NE(scene->input_mask_renderables(), nullptr);
    ASSERT_EQ(announced.size(), 1u);
    auto* overlay = dynamic_cast<MaterialObjectInputMaskRenderable*>(announced[0].get());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->mask_image());
    EXPECT_EQ(overlay->mask_image()->GetWidth(), vase->input_mask()->GetWidth());
    overlay->update(0);
    EXPECT_EQ(overlay->deep_level(), vase->renderable()->deep_level() + 1);
    session.action_dispatcher().dispatch(ObjectAction(create_input_mask_action(), vase));
    EXPECT_EQ(scene->input_mask_renderables(), nullptr);
}

TEST_F(SceneDesignActionsTest, ThreeClicksOnOneLineWriteNoMask) {
    open_with(R"(<ball object_type="material" position="100; 100"/>)");
    auto ball = find_scene_object(*scene, "ball");
    ASSERT_TRUE(ball);
    CreateInputMaskControl editor(ball);
    for (int x : {100, 120, 140}) editor.add_point({x, 150});
    editor.finish();
    EXPECT_TRUE(editor.is_done());
    EXPECT_TRUE(editor.written_file().empty());
    EXPECT_FALSE(fs::exists("data/objects/engine_hall/inputs/ball_input.png"));
}

TEST_F(SceneDesignActionsTest, ADrawnMaskIsWrittenAndLoadsAsTheObjectsMask) {
    open_with(R"(<ball object_type="material" position="100; 100"/>)");
    auto ball = find_scene_object(*scene, "ball");
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->input_mask());
    CreateInputMaskControl editor(ball);
    for (Point p : {Point{110, 105}, Point{130, 105}, Point{130, 125}, Point{110, 125}}) editor.add_point(p);
    editor.finish();
    EXPECT_EQ(editor.written_file(), "data/objects/engine_hall/inputs/ball_input.png");
    EXPECT_EQ(width_of(editor.written_file()), 20);
    EXPECT_EQ(value("ball", "input_offset"), "10; 5");
    // The scene's new resources list the file as a mask, and the object took it.
    ASSERT_TRUE(scene->scene_resources());
    scene->scene_resources()->load_all();
    EXPECT_TRUE(LWResourcesLoader::is_input_mask_name("inputs/ball_input"));
    auto reloaded = find_scene_object(*scene, "ball");
    ASSERT_TRUE(reloaded);
    reloaded->run_pending_init();
    ASSERT_TRUE(reloaded->input_mask());
    EXPECT_EQ(reloaded->input_mask()->GetWidth(), 20);
    EXPECT_TRUE(reloaded->inside({115, 110}));
    EXPECT_FALSE(reloaded->inside({105, 110}));
}

TEST_F(SceneDesignActionsTest, TrimLeavesWhatIsInsideAndKeepsTheClickAreaOfWhatItCuts) {
    open_with(R"(<back object_type="image" position="0; 0"/><vase object_type="material" position="-20; 300"/>)");
    auto vase = find_scene_object(*scene, "vase");
    ASSERT_TRUE(vase && vase->input_mask());
    const auto before = fs::last_write_time("data/objects/engine_hall/back.png");
    const SceneToolResult trimmed = trim_objects(*scene, kWindow);
    EXPECT_TRUE(trimmed.changed);
    EXPECT_TRUE(trimmed.error.empty()) << trimmed.error;
    EXPECT_EQ(fs::last_write_time("data/objects/engine_hall/back.png"), before) << "inside the window: untouched";
    EXPECT_EQ(value("back", "position"), "0; 0");
    EXPECT_EQ(value("vase", "position"), "0; 300");
    EXPECT_EQ(value("vase", "dimensions"), "44; 96");
    EXPECT_EQ(width_of("data/objects/engine_hall/vase.png"), 44);
    EXPECT_EQ(value("vase", "input_offset"), "-20; 0") << "the mask stays where it was on the screen";
    EXPECT_FALSE(trim_objects(*scene, kWindow).changed) << "nothing left to cut";
}

TEST_F(SceneDesignActionsTest, AFailedTrimKeepsThePicture) {
    open_with(R"(<ball object_type="image" position="-10; 0"/>)");
    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directories("data/objects/engine_hall/ball.png.tmp");
    const SceneToolResult trimmed = trim_objects(*scene, kWindow);
    EXPECT_FALSE(trimmed.changed);
    EXPECT_NE(trimmed.error.find("ball.png"), std::string::npos);
    EXPECT_EQ(width_of("data/objects/engine_hall/ball.png"), 32);
    EXPECT_EQ(value("ball", "position"), "-10; 0");
}

// Two plain pictures that overlap, with a clickable object between them in depth that
// overlaps neither.
constexpr const char* kGlueLevel =
    R"(<ball object_type="image" position="100; 100" deep_level="10"/>
       <lamp object_type="material" position="600; 500" deep_level="20"/>
       <lid object_type="image" position="110; 110" deep_level="30"/>)";

TEST_F(SceneDesignActionsTest, GlueMergesPlainPicturesInTheirOrderAndRenumbersTheDepths) {
    open_with(kGlueLevel);
    const auto lid = ImageLib::LoadImageFile("data/objects/engine_hall/lid.png", false);
    const auto ball = ImageLib::LoadImageFile("data/objects/engine_hall/ball.png", false);
    ASSERT_TRUE(lid && ball);
    const SceneToolResult glued = glue_objects(*scene, kWindow);
    ASSERT_TRUE(glued.changed) << glued.error;
    EXPECT_FALSE(fs::exists("data/objects/engine_hall/lid.png"));
    EXPECT_EQ(width_of("data/objects/engine_hall/ball.png"), 58) << "the ball and the lid in one picture";
    const auto merged = ImageLib::LoadImageFile("data/objects/engine_hall/ball.png", false);
    ASSERT_TRUE(merged);
    // Where both lie the lid, drawn later, covers the ball; beside it the ball shows.
    for (int x = 0; x < lid->width; ++x) {
        if (lid->Row(5)[x] >> 24 == 255) {
            EXPECT_EQ(merged->Row(15)[x + 10], lid->Row(5)[x]) << x;
        }
    }
    EXPECT_EQ(merged->Row(2)[16], ball->Row(2)[16]);
    EXPECT_EQ(value("ball", "position"), "100; 100");
    EXPECT_EQ(value("ball", "dimensions"), "58; 32");
    EXPECT_TRUE(registry.manager("engine_hall")->properties("root/scenes/engine_hall/objects/lid")->is_transient());
    EXPECT_EQ(value("ball", "deep_level"), "0");
    EXPECT_EQ(value("lamp", "deep_level"), "10") << "the lamp now lies above the glued picture";
    EXPECT_TRUE(fs::exists("data/objects/engine_hall/lamp.png"));
}

TEST_F(SceneDesignActionsTest, AFailedGlueKeepsEverySourceFile) {
    open_with(kGlueLevel);
    fs::create_directories("data/objects/engine_hall/ball.png.tmp");
    const SceneToolResult glued = glue_objects(*scene, kWindow);
    EXPECT_FALSE(glued.changed);
    EXPECT_FALSE(glued.error.empty());
    EXPECT_EQ(width_of("data/objects/engine_hall/ball.png"), 32);
    EXPECT_EQ(width_of("data/objects/engine_hall/lid.png"), 48);
    EXPECT_FALSE(registry.manager("engine_hall")->properties("root/scenes/engine_hall/objects/lid")->is_transient());
}

TEST_F(SceneDesignActionsTest, AReferencedPictureIsNeverGlued) {
    open_with(kGlueLevel, R"(<stored_actions><on_start actions="hide_object"><hide_object name="lid"/></on_start></stored_actions>)");
    EXPECT_TRUE(collect_referenced_names(*scene).count("lid"));
    EXPECT_FALSE(glue_objects(*scene, kWindow).changed);
    EXPECT_TRUE(fs::exists("data/objects/engine_hall/lid.png"));
}

TEST_F(SceneDesignActionsTest, TheGlueQuestionAnsweredNoChangesNothing) {
    open_with(kGlueLevel);
    std::vector<std::string> asked, warned;
    set_design_question_hook([&](const std::string& caption, const std::string& text) {
        asked.push_back(caption + ": " + text);
        return false;
    });
    session.action_dispatcher().dispatch(FlagAction(glue_scene_objects_action(), false));
    EXPECT_EQ(asked, std::vector<std::string>{"Question: Склеить объекты сцены?"});
    EXPECT_TRUE(fs::exists("data/objects/engine_hall/lid.png"));
    // Trim only, with nothing to trim: the designer is told and the scene stays.
    set_design_question_hook([](const std::string&, const std::string&) { return true; });
    set_design_message_hook([&](const std::string& caption, const std::string& text) { warned.push_back(caption + ": " + text); });
    session.action_dispatcher().dispatch(FlagAction(glue_scene_objects_action(), true));
    EXPECT_EQ(warned, std::vector<std::string>{"Warning: Нет эффекта"});
    EXPECT_TRUE(fs::exists("data/objects/engine_hall/lid.png")) << "trim only never glues";
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(SceneDesignActionsTest, TheLayeredExportTakesAlphaAsOpacityAndGroupsContainerItems) {
    open_with(R"(<ball object_type="image" position="100; 100"/><lid object_type="image" position="200; 100"/>
                 <bell object_type="container" position="300; 300"><container items="lid"/></bell>
                 <lamp object_type="container" position="500; 300"><container items="nothing"/></lamp>)");
    find_renderable_scene_object(*scene, "ball")->set_alpha(0.5f);
    const kolta::fw::PSDLayers layers = scene_psd_layers(*scene);
    std::vector<std::string> names;
    std::vector<int> opacities;
    for (const auto& layer : layers) {
        if (auto* plain = dynamic_cast<kolta::fw::PSDLayer*>(layer.get())) {
            names.push_back(plain->get_name());
            opacities.push_back(plain->get_opacity());
        } else if (auto* group = dynamic_cast<kolta::fw::PSDLayersGroup*>(layer.get())) {
            names.push_back("group " + group->get_name());
            EXPECT_FALSE(group->get_visible()) << "a container's group starts hidden";
            ASSERT_EQ(group->size(), 1u);
            EXPECT_EQ(static_cast<kolta::fw::PSDLayer&>(*group->child(0)).get_name(), "lid");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ball", "group bell", "bell", "lamp"}))
        << "the empty container makes no group";
    EXPECT_EQ(opacities, (std::vector<int>{128, 255, 255}));
    EXPECT_EQ(scene_psd_file("engine_hall", "cellar").substr(scene_psd_file("engine_hall", "cellar").rfind('/')),
              "/engine_hall_cellar.psd");
    EXPECT_EQ(scene_psd_file("../hall", ""), "");
}

TEST_F(SceneDesignActionsTest, LayerPositionsPlaceTheObjectsThatHaveARecordWithTheirDefaults) {
    open_with(R"(<ball object_type="image" position="100; 100" alpha="0.5"/><lid object_type="image" position="7; 8"/>)");
    write_file("data/objects/engine_hall/layer_positions.xml",
               R"(<root><ball position="5; 6" shadow_offset="2; 3"/><cellar position="1; 1"/></root>)");
    std::vector<std::string> asked;
    set_design_question_hook([&](const std::string& caption, const std::string&) {
        asked.push_back(caption);
        return false;
    });
    dispatch(reread_layer_positions_action());
    EXPECT_EQ(asked, std::vector<std::string>{"Confirm reread layer_positions.xml"});
    EXPECT_EQ(value("ball", "position"), "100; 100") << "answered no: nothing changes";
    set_design_question_hook([](const std::string&, const std::string&) { return true; });
    dispatch(reread_layer_positions_action());
    EXPECT_EQ(value("ball", "position"), "5; 6");
    EXPECT_EQ(value("ball", "dimensions"), "50; 50") << "a record without dimensions";
    EXPECT_EQ(value("ball", "alpha"), "1.00") << "a record without alpha";
    EXPECT_EQ(value("ball", "deep_level"), "0");
    EXPECT_EQ(value("ball", "shadow_offset"), "2; 3");
    EXPECT_EQ(find_renderable_scene_object(*scene, "ball")->position(), (Point{5, 6})) << "the object follows";
    EXPECT_EQ(value("lid", "position"), "7; 8") << "no record: the object keeps its place";
}

TEST(ObjectNamesPage, OneGroupOfTwoEntriesHasFourLineBreaksAndNamesAreEscaped) {
    ObjectNamesGroup group{"hall", {{"images/hall/a.png", L"Apple", "root/object_names/hall/@a"},
                                    {"images/hall/b.png", L"a<b", "root/object_names/hall/@b"}}};
    const std::string page = object_names_html({group});
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 4);
    EXPECT_NE(page.find("<TD>a&lt;b</TD>"), std::string::npos);
    EXPECT_EQ(page.find("a<b"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 14), "</BODY></HTML>");
    EXPECT_EQ(page.rfind("<HTML><BODY BGCOLOR=EEEEFF><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n", 0), 0u);
    EXPECT_EQ(escape_html("\"&<>"), "&quot;&amp;&lt;&gt;");
    EXPECT_EQ(object_names_html({}), "<HTML><BODY BGCOLOR=EEEEFF></BODY></HTML>");
}

class ObjectNamesReportTest : public EngineGameTest {};

TEST_F(ObjectNamesReportTest, TheMarksOverlaySaysWhenTheSceneHasNoMarks) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = sample_game();
    session.attach_game(game, false);
    session.update(0.0f);
    ASSERT_TRUE(game->current_scene());
    std::vector<std::string> texts;
    for (const DesignMarksLine& line : design_marks_lines(game.get())) texts.push_back(line.text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "нет меток");
    game->set_global_mark("bell_rung", true);
    texts.clear();
    for (const DesignMarksLine& line : design_marks_lines(game.get())) texts.push_back(line.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "нет меток"), 0) << "the global list stands alone";
    EXPECT_EQ(texts[1], "bell_rung");
    session.detach_game();
}

TEST_F(ObjectNamesReportTest, TheSampleStudysItemsAreListedWithTheirPictures) {
    const std::vector<ObjectNamesGroup> groups = collect_object_names("names/");
    const auto study = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.title == "engine_study"; });
    ASSERT_NE(study, groups.end());
    std::vector<std::string> keys;
    for (const auto& entry : study->entries) keys.push_back(entry.key);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "root/object_names/engine_study/@acorn"), keys.end());
    EXPECT_TRUE(fs::exists("names/images/engine_study/acorn.png"));
    for (const auto& group : groups) EXPECT_NE(group.title, "common_scene");
}

}  // namespace

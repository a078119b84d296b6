#include "fw_game/lw_engine/game_objects/engine_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "kolta/fw/a3d/animation.h"
#include "framework/images/graphics.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/controls/dialog_cursor_drawer.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"
#include "fw_game/lw_engine/fakes.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using lw_engine_fakes::read_reference;
using lw_engine_fakes::saved_reference;

struct DesignMode : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> {
    DesignMode() : ConfigSwitch("debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode) {}
};

// The sample hall with a two-page talk in its level file and the game's resources (the
// sample's gui pictures and fonts) on the session.
class EngineDialogsTest : public lw_engine_fakes::SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        write_level("", "<dialogs><talk pages_count=\"2\"><page_1 spots=\"\"/><page_2 spots=\"\"/></talk></dialogs>");
        open_scene();
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        dialog_resources = std::make_shared<DialogResources>(resources);
    }

    std::shared_ptr<DialogResources> dialog_resources;
};

TEST_F(EngineDialogsTest, ImagesAndAnimationsComeFromTheGameOrTheScene) {
    EXPECT_TRUE(dialog_resources->image("vase", false));
    EXPECT_FALSE(dialog_resources->image("vase", true)) << "the game has no picture of that name";
    EXPECT_TRUE(dialog_resources->image("interface/inventory", true));
    EXPECT_FALSE(dialog_resources->image("interface/inventory", false));
    EXPECT_FALSE(dialog_resources->image("missing", false));
    EXPECT_FALSE(dialog_resources->animation("missing", true));
    EXPECT_FALSE(dialog_resources->animation("vase", false)) << "a picture is no animation";
}

TEST_F(EngineDialogsTest, OnlyTheGameHandsOutFonts) {
    ASSERT_TRUE(session.game_resources->get_font("by_name"));
    EXPECT_EQ(dialog_resources->font("by_name", true), session.game_resources->get_font("by_name"));
    // The scene lists a resource of that name, yet a scene font is never asked for.
    EXPECT_TRUE(resources->image("vase"));
    EXPECT_FALSE(dialog_resources->font("vase", false));
    EXPECT_FALSE(dialog_resources->font("by_name", false));
}

TEST_F(EngineDialogsTest, ReleasingASceneResourceUnloadsItAndACommonOneNothing) {
    std::vector<std::string> messages;
    set_design_message_hook([&](const std::string& caption, const std::string& text) {
        messages.push_back(caption + ": " + text);
    });
    dialog_resources->release_resource("interface/inventory", true);
    EXPECT_TRUE(resources->unloaded_names().empty());
    EXPECT_TRUE(messages.empty()) << "silent outside design mode";
    {
        DesignMode design;
        dialog_resources->release_resource("interface/inventory", true);
    }
    EXPECT_TRUE(resources->unloaded_names().empty());
    EXPECT_TRUE(session.game_resources->get_image("interface/inventory"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "warning: диалоговый common ресурс не может быть выгружен - interface/inventory");

    dialog_resources->release_resource("vase", false);
    EXPECT_EQ(resources->unloaded_names(), std::set<std::string>{"vase"});
    set_design_message_hook({});
}

TEST_F(EngineDialogsTest, EveryGetterIsEmptyOnceTheResourcesObjectIsGone) {
    scene->remove_object(resources.get());
    resources.reset();
    EXPECT_FALSE(dialog_resources->resources_object());
    EXPECT_FALSE(dialog_resources->image("vase", false));
    EXPECT_FALSE(dialog_resources->image("interface/inventory", true));
    EXPECT_FALSE(dialog_resources->animation("vase", false));
    EXPECT_FALSE(dialog_resources->font("by_name", true));
    dialog_resources->release_resource("vase", false);
    EXPECT_FALSE(DialogResources().image("vase", false)) << "a default one has no resources object either";
}

TEST_F(EngineDialogsTest, WithoutASessionTheGameHasNoResources) {
    session.detach_game();
    EXPECT_TRUE(dialog_resources->image("vase", false));
    EXPECT_FALSE(dialog_resources->image("interface/inventory", true));
    EXPECT_FALSE(dialog_resources->font("by_name", true));
}

// The resources object's bytes: u32 0 and its reference; read back into the reference.
TEST_F(EngineDialogsTest, SavedBlockHoldsTheVersionAndTheReference) {
    std::stringbuf expected_buffer;
    std::stringbuf buffer;
    {
        kolta::io::OStream expected(&expected_buffer);
        expected.write_header();
        expected << uint32_t{0} << std::shared_ptr<SceneResourcesObject>(resources);
        kolta::io::OStream out(&buffer);
        out.write_header();
        dialog_resources->save(out);
    }
    EXPECT_EQ(buffer.str(), expected_buffer.str());

    // Read back beside its owner, the weak reference finds the owner's object.
    std::stringbuf both{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&both);
        out.write_header();
        out << std::shared_ptr<SceneResourcesObject>(resources) << dialog_resources;
    }
    kolta::io::IStream in(&both);
    in.read_header();
    std::shared_ptr<SceneResourcesObject> owner;
    std::shared_ptr<DialogResources> loaded;
    in >> owner >> loaded;
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(owner);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->resources_object(), owner);

    const auto empty = read_reference<DialogResources>(saved_reference(std::make_shared<DialogResources>()));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->resources_object());
}

TEST_F(EngineDialogsTest, LoadRefusesANewerVersionAndAnotherClass) {
    auto other = std::make_shared<DialogResources>();
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << uint32_t{1} << std::shared_ptr<SceneResourcesObject>();
    }
    kolta::io::IStream newer(&buffer);
    newer.read_header();
    other->load(newer);
    EXPECT_FALSE(newer.ok());

    std::stringbuf wrong_buffer;
    {
        kolta::io::OStream out(&wrong_buffer);
        out.write_header();
        out << uint32_t{0} << std::make_shared<KeyHolderSceneObject>();
    }
    kolta::io::IStream wrong(&wrong_buffer);
    wrong.read_header();
    other->load(wrong);
    EXPECT_FALSE(wrong.ok());
    EXPECT_FALSE(other->resources_object());
}

TEST_F(EngineDialogsTest, TheSceneStartsItsDialogsInTheEnginesControlOnTheScreen) {
    std::vector<std::string> seen;
    kolta::fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(kolta::fw_game::logic::set_cursor_action(), [&](const kolta::fw_game::logic::BaseAction& action) {
        seen.push_back("cursor " + static_cast<const kolta::fw_game::logic::SetCursorAction&>(action).cursor);
    });
    watch.subscribe(kolta::fw_game::logic::attach_control_action(), [&](const kolta::fw_game::logic::BaseAction& action) {
        const auto& attach = static_cast<const kolta::fw_game::logic::AttachControlAction&>(action);
        seen.push_back("attach " + std::to_string(attach.layer) + " " + std::to_string(attach.order));
        EXPECT_EQ(attach.control, scene->dialog_manager().control().get());
    });
    auto& manager = scene->dialog_manager();
    manager.push_dialog(dialog_resources, std::make_shared<DialogPageSceneActionDispatcher>(scene),
                        "root/scenes/engine_hall/dialogs/talk", "engine_hall", nullptr);
    scene->update(0.0f);
    ASSERT_TRUE(manager.control());
    EXPECT_TRUE(std::dynamic_pointer_cast<LWDialogControl>(manager.control()));
    EXPECT_EQ(manager.control()->pages().size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"cursor normal", "attach 2 0"}));
}

TEST_F(EngineDialogsTest, ASavedSceneResumesItsDialogAtItsPage) {
    auto& manager = scene->dialog_manager();
    manager.push_dialog(dialog_resources, std::make_shared<DialogPageSceneActionDispatcher>(scene),
                        "root/scenes/engine_hall/dialogs/talk", "engine_hall", nullptr);
    manager.update(0.0f);
    ASSERT_TRUE(manager.control());
    manager.control()->next_page();
    const std::string bytes = saved_reference(scene);

    auto loaded = read_reference<BrevinorScene>(bytes);
    ASSERT_TRUE(loaded);
    auto& resumed = loaded->dialog_manager();
    ASSERT_EQ(resumed.pushed_dialogs().size(), 1u);
    const auto& request = resumed.pushed_dialogs().front();
    EXPECT_EQ(request.start_page, 1);
    auto dispatcher = std::dynamic_pointer_cast<DialogPageSceneActionDispatcher>(request.action_dispatcher);
    ASSERT_TRUE(dispatcher);
    EXPECT_EQ(dispatcher->scene(), loaded);
    auto loaded_resources = std::dynamic_pointer_cast<DialogResources>(request.resources);
    ASSERT_TRUE(loaded_resources);
    EXPECT_EQ(loaded_resources->resources_object(), loaded->scene_resources());
    resumed.update(0.0f);
    ASSERT_TRUE(resumed.control());
    EXPECT_EQ(resumed.control()->pages().size(), 1u) << "only the second page is made";
}

}  // namespace

namespace {

// The dialogs' classes are written under the original engine's keys and read under both.
TEST(EngineDialogClassesTest, SavedUnderTheirLegacyKeysAndReadUnderBoth) {
    register_engine_classes();
    const std::pair<const char*, std::shared_ptr<kolta::io::Object>> classes[] = {
        {"DialogResources", std::make_shared<DialogResources>()},
        {"DialogPageSceneActionDispatcher", std::make_shared<DialogPageSceneActionDispatcher>()},
        {"DialogPageInventoryItemActionDispatcher", std::make_shared<DialogPageInventoryItemActionDispatcher>()},
    };
    for (const auto& [name, object] : classes) {
        EXPECT_EQ(kolta::saved_class_name_of(*object), "class kolta::brevinor::" + std::string(name));
        for (const std::string& key : {legacy_key(name), present_type_name(name)}) {
            kolta::AbstractFactory* factory = kolta::AbstractFactory::find(key.c_str());
            ASSERT_NE(factory, nullptr) << key;
            auto* made = static_cast<kolta::io::Object*>(factory->create_obj());
            const kolta::io::Object& made_ref = *made;
            const kolta::io::Object& object_ref = *object;
            EXPECT_EQ(typeid(made_ref), typeid(object_ref)) << key;
            factory->delete_obj(made);
        }
    }
}

}  // namespace

namespace {

// The application's cursor table and option as the skip cursor sees them.
class FakeCursorHost : public DialogCursorHost {
public:
    bool custom_cursors_enabled() override { return custom; }
    void set_cursor_drawer(int number, std::shared_ptr<Fw::BaseCursorDrawer> drawer) override {
        drawers[number] = std::move(drawer);
    }
    void set_cursor(int number) override { selected = number; }

    bool custom = true;
    std::map<int, std::shared_ptr<Fw::BaseCursorDrawer>> drawers;
    int selected = 0;
};

class SkipCursorTest : public EngineDialogsTest {
protected:
    void SetUp() override {
        EngineDialogsTest::SetUp();
        set_dialog_cursor_host(&host);
        watch = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        watch->subscribe(kolta::fw_game::logic::set_cursor_action(), [&](const kolta::fw_game::logic::BaseAction& a) {
            cursors.push_back(static_cast<const kolta::fw_game::logic::SetCursorAction&>(a).cursor);
        });
    }
    void TearDown() override {
        control.reset();
        watch.reset();
        set_dialog_cursor_host(nullptr);
        EngineDialogsTest::TearDown();
    }
    void make_control(float deny_skip) {
        control = std::make_shared<LWDialogControl>(nullptr, dialog_resources,
                                                    std::make_shared<DialogPageSceneActionDispatcher>(scene),
                                                    "root/scenes/engine_hall/dialogs/talk", "engine_hall", nullptr,
                                                    nullptr, false, 0);
        auto* set = kolta::fw::property_manager("engine_hall")->properties("root/scenes/engine_hall/dialogs/talk");
        ASSERT_TRUE(set && set->property("deny_skip"));
        set->property("deny_skip")->set_value(std::to_string(deny_skip));
    }

    FakeCursorHost host;
    std::shared_ptr<LWDialogControl> control;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> watch;
    std::vector<std::string> cursors;
};

TEST_F(SkipCursorTest, ACooldownOfTwoSecondsInstallsTheCursorOnTheFirstUpdateAfterItRunsOut) {
    make_control(2.0f);
    for (int i = 0; i < 19; ++i) control->update(0.1f);
    EXPECT_FALSE(control->skip_cursor_shown());
    EXPECT_FALSE(host.drawers[12]);
    control->update(0.1f);
    EXPECT_TRUE(control->skip_cursor_shown());
    EXPECT_TRUE(host.drawers[12]);
    EXPECT_EQ(host.drawers[12], control->cursor_drawer());
    EXPECT_EQ(host.selected, 12);
    EXPECT_TRUE(cursors.empty());
}

TEST_F(SkipCursorTest, CustomCursorsSwitchedOffRemoveTheDrawerAndAskForTheNormalCursor) {
    make_control(0.0f);
    control->update(0.1f);
    ASSERT_TRUE(control->skip_cursor_shown());
    host.custom = false;
    control->update(0.1f);
    EXPECT_FALSE(control->skip_cursor_shown());
    EXPECT_FALSE(host.drawers[12]);
    EXPECT_EQ(cursors, std::vector<std::string>{"normal"});
}

TEST_F(SkipCursorTest, TheTutorialsLockAndAClosedDialogLeaveTheNormalCursorOnce) {
    make_control(0.0f);
    control->set_no_skip(true);
    control->update(0.1f);
    EXPECT_FALSE(control->skip_cursor_shown());
    control->set_no_skip(false);
    control->update(0.1f);
    ASSERT_TRUE(control->skip_cursor_shown());
    control.reset();
    EXPECT_EQ(cursors, std::vector<std::string>{"normal"});
    EXPECT_FALSE(host.drawers[12]);
}

TEST_F(SkipCursorTest, ADialogOfNoLiveSceneObjectLeavesTheCursorAlone) {
    make_control(0.0f);
    scene->remove_object(resources.get());
    control->update(0.1f);
    EXPECT_FALSE(control->skip_cursor_shown());
    EXPECT_FALSE(host.drawers[12]);
}

// Resources that have the cursor both as a picture and as an animation.
class BothCursorResources : public kolta::fw_game::gui::DialogResources {
public:
    std::shared_ptr<Fw::Image> image(const std::string& name, bool) override {
        asked.push_back("image " + name);
        return picture;
    }
    std::shared_ptr<kolta::fw::a3d::Animation> animation(const std::string& name, bool) override {
        asked.push_back("animation " + name);
        return std::make_shared<kolta::fw::a3d::Animation>();
    }
    std::shared_ptr<Fw::Font> font(const std::string&, bool) override { return nullptr; }
    void release_resource(const std::string&, bool) override {}
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}

    std::shared_ptr<Fw::MemoryImage> picture = lw_engine_fakes::filled_image(6, 4, 0xFF20C040u);
    std::vector<std::string> asked;
};

TEST(DialogCursorDrawer, ThePictureWinsOverTheAnimationAndSitsAtTheHotSpot) {
    BothCursorResources resources;
    DialogCursorDrawer drawer(resources);
    EXPECT_EQ(drawer.image(), resources.picture);
    EXPECT_FALSE(drawer.animation_render());
    EXPECT_EQ(resources.asked, std::vector<std::string>{"image cursors/skip_dialog_page"});
    EXPECT_EQ(drawer.cursor_offset().x, 0);
    EXPECT_EQ(drawer.cursor_offset().y, 0);

    auto target = lw_engine_fakes::filled_image(32, 32, 0);
    {
        Fw::Graphics g(target.get());
        drawer.draw(&g, 10, 12);
    }
    const uint32_t* bits = target->GetBits();
    // Drawn (opaque, within a step of the picture's colour) exactly on the 6 x 4 pixels
    // from the hot spot on.
    EXPECT_NEAR(double((bits[12 * 32 + 10] >> 8) & 0xFFu), double(0xC0), 1.0);
    EXPECT_EQ(bits[12 * 32 + 10] >> 24, 0xFFu);
    EXPECT_EQ(bits[11 * 32 + 9], 0u);
    EXPECT_EQ(bits[15 * 32 + 15] >> 24, 0xFFu);
    EXPECT_EQ(bits[16 * 32 + 16], 0u);
    EXPECT_EQ(drawer.text().get_rect().left, 10);
    EXPECT_EQ(drawer.text().get_rect().top, 12);

    resources.picture.reset();
    DialogCursorDrawer animated(resources);
    EXPECT_FALSE(animated.image());
    EXPECT_TRUE(animated.animation_render());
}

}  // namespace

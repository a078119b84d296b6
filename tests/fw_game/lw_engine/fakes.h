#pragma once
// Fakes of the scene engine for its own suite and the suites above it: picture objects
// with solid or clear pixels, and saved-stream round trips with the engine's classes
// registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/images/memory_image.h"
#include "fw_game/fakes.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/samples/sample_scene.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/resources_loader.h"
#include "kolta/io/ptr_io.h"
#include "properties/property_manager_selecter.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace lw_engine_fakes {

using namespace kolta::fw_game::lw_engine;

// A width x height picture of one ARGB value.
inline std::shared_ptr<Fw::MemoryImage> filled_image(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    return image;
}

// The click mask of a picture.
inline std::shared_ptr<InputMaskImage> mask_of(const std::shared_ptr<Fw::MemoryImage>& image) {
    auto mask = std::make_shared<InputMaskImage>();
    mask->init(*image);
    return mask;
}

// A material object showing a picture at a position, at a deep level.
template <class T = MaterialSceneObject>
std::shared_ptr<T> picture_object(const std::string& name, int32_t deep_level, kolta::math::Point2<int> position = {0, 0},
                                  std::shared_ptr<Fw::MemoryImage> image = filled_image(4, 4, 0xFF000000u)) {
    auto object = std::make_shared<T>(name);
    object->set_renderable(std::make_shared<SceneObjectRenderable>(std::move(image)));
    object->set_deep_level(deep_level);
    object->set_position(position);
    return object;
}

// The bytes an object writes with its own writer (a scene object's record, no stream
// header), and those bytes read back into an object: whether the read held.
template <class T>
std::string saved(const T& object) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        object.save(out);
    }
    return buffer.str();
}

template <class T>
bool load(T& object, const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in};
    kolta::io::IStream in(&buffer);
    object.load(in);
    return in.ok();
}

// The bytes of a stream that holds one shared reference to the object.
template <class T>
std::string saved_reference(const std::shared_ptr<T>& object) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << object;
    }
    return buffer.str();
}

// Reads one shared reference back; null when the stream failed.
template <class T>
std::shared_ptr<T> read_reference(const std::string& bytes) {
    std::stringbuf buffer{bytes, std::ios::in | std::ios::out};
    kolta::io::IStream in(&buffer);
    in.read_header();
    std::shared_ptr<T> object;
    in >> object;
    return in.ok() ? object : nullptr;
}

inline std::vector<std::string> ordered_names(const BrevinorScene& scene) {
    std::vector<std::string> names;
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) names.push_back(scene.ordered_object(i).lock()->name());
    return names;
}

// The sample scenario's pictures in a scratch folder, a level file for "engine_hall"
// written by the test, and that scene in a game on a session, its resources loaded. The
// renderables the objects announce are kept in order; resources count as idle unless a
// test says otherwise.
class SceneObjectsTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        register_engine_classes();
        Fw::RegisterMediaLoaders(manager);
        Fw::SetMediaResourceManager(&manager);
        std::string error;
        ASSERT_TRUE(write_sample_scene(".", error)) << error;
        write_file("common.xml", "<root/>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        set_resources_idle_query([this] { return idle; });
    }
    void TearDown() override {
        if (game && session.game()) session.detach_game();
        game.reset();
        scene.reset();
        set_resources_idle_query({});
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        Fw::SetMediaResourceManager(nullptr);
        ScratchFolderTest::TearDown();
    }

    // objects: the XML inside the scene's "objects" node; extra: more nodes of the scene.
    void write_level(const std::string& objects, const std::string& extra = "") {
        write_file("engine_hall.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><scenes><engine_hall><objects>" +
                                          objects + "</objects>" + extra + "</engine_hall></scenes></root>");
        registry.register_property_manager("engine_hall", "engine_hall.xml");
    }
    // The scene in its game (a plain one unless given), its resources listed and loaded.
    void open_scene(std::shared_ptr<kolta::fw_game::logic::BaseGame> in_game = nullptr) {
        scene = std::make_shared<BrevinorScene>("engine_hall");
        resources = std::make_shared<SceneResourcesObject>();
        scene->add_object(resources);
        resources->prepare_load("engine_hall");
        resources->load_all();
        game = in_game ? std::move(in_game) : std::make_shared<kolta::fw_game::logic::BaseGame>();
        game->add_object(scene);
        session.action_dispatcher().subscribe(
            kolta::fw_game::logic::add_renderable_action(), [this](const kolta::fw_game::logic::BaseAction& action) {
                const auto& added = static_cast<const kolta::fw_game::logic::AddRenderableAction&>(action);
                announced.push_back(added.renderable);
                layers.push_back(added.render_control);
            });
        session.attach_game(game, false);
    }
    // A level of these objects opened as the scene, its objects made and initialised.
    void open_level(const std::string& objects, const std::string& extra = "") {
        write_level(objects, extra);
        open_scene();
        add_level_objects(objects);
        scene->update(0.0f);
    }
    // The objects of the level's XML (its top elements), made as the scene's loader makes
    // them and added to the scene; the folder's other pictures make no objects.
    void add_level_objects(const std::string& objects) {
        int depth = 0;
        for (size_t at = objects.find('<'); at != std::string::npos; at = objects.find('<', at + 1)) {
            if (objects.compare(at, 2, "</") == 0) {
                --depth;
                continue;
            }
            const size_t end = objects.find('>', at);
            const size_t name_end = objects.find_first_of(" />", at + 1);
            if (depth == 0) {
                SceneObjectList made;
                create_scene_object(scene->name(), objects.substr(at + 1, name_end - at - 1), made);
                for (const auto& object : made) scene->add_object(object);
            }
            if (end != std::string::npos && objects[end - 1] != '/') ++depth;
        }
    }
    template <class T>
    std::shared_ptr<T> add(const std::string& name, int32_t deep_level = 0) {
        auto object = std::make_shared<T>(name, deep_level);
        scene->add_object(object);
        return object;
    }

    kolta::resources::GroupResourceManager manager;
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<kolta::fw_game::logic::BaseGame> game;
    std::shared_ptr<BrevinorScene> scene;
    std::shared_ptr<SceneResourcesObject> resources;
    std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> announced;
    std::vector<int> layers;
    bool idle = true;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { register_engine_classes(); }
};

// The sample scenario (data/xml and its generated pictures) in a scratch folder, with a
// property registry holding an empty common database and a group resource manager whose
// loaders never start (it is idle at once).
class EngineGameTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        // Without the animation library, whose loader the manager below lacks, whatever
        // the game's registrations in an earlier test of the process installed.
        saved_animation_reader_ = kolta::fw_game::animation_of_resource();
        kolta::fw_game::set_animation_of_resource(nullptr);
        register_engine_classes();
        Fw::RegisterMediaLoaders(manager);
        Fw::SetMediaResourceManager(&manager);
        const auto source = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / "..").lexically_normal();
        std::filesystem::copy(source / "data" / "xml", "xml", std::filesystem::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(write_sample_scene(".", error)) << error;
        write_file("common.xml", "<root/>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        set_engine_group_manager(&manager);
    }
    void TearDown() override {
        set_engine_group_manager(nullptr);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        Fw::SetMediaResourceManager(nullptr);
        kolta::fw_game::set_animation_of_resource(saved_animation_reader_);
        ScratchFolderTest::TearDown();
    }

    // A game of the sample scenario with its first scene as the next one.
    static std::shared_ptr<BrevinorGame> sample_game() {
        auto game = std::make_shared<BrevinorGame>();
        EXPECT_TRUE(game->start_scenario("root/lw_engine/scenario"));
        EXPECT_TRUE(game->make_next_scene(0));
        return game;
    }

    kolta::resources::GroupResourceManager manager;
    kolta::fw::PropertyManagerSelecter registry;

private:
    kolta::fw_game::AnimationOfResource saved_animation_reader_ = nullptr;
};

// The sample scenario with the transitions' pause during loading made a no-op.
class EngineTransitionsTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        set_transition_sleep([](std::chrono::milliseconds) {});
    }
    void TearDown() override {
        set_transition_sleep(nullptr);
        EngineGameTest::TearDown();
    }
};

// Records the engine's actions on a session's dispatcher by name, with "@worker" behind
// any that arrived on another thread than the one that made the recorder.
class ActionRecorder {
public:
    explicit ActionRecorder(kolta::fw_game::logic::ActionDispatcher& dispatcher) : subscriptions_(dispatcher) {
        const char* names[] = {"attach_scene", "detach_scene", "set_cursor", "add_renderable",
                               "show_control_layer", "freeze_control_layer", "custom_action", "survey",
                               "scenario_complete", "set_sub_layer_min_priority"};
        for (const char* name : names) {
            subscriptions_.subscribe(kolta::fw_game::logic::ActionType(name), [this](const auto& action) {
                std::string entry = action.type.str();
                if (action.type == show_control_layer_action() || action.type == freeze_control_layer_action()) {
                    const auto& layer = static_cast<const ControlLayerAction&>(action);
                    entry += "(" + std::to_string(layer.layer) + (layer.value ? ",1)" : ",0)");
                }
                if (action.type == attach_scene_action() || action.type == detach_scene_action())
                    entry += " " + static_cast<const SceneAction&>(action).scene->name();
                if (action.type == custom_action_action())
                    entry += " " + static_cast<const CustomAction&>(action).block.name;
                if (std::this_thread::get_id() != main_) entry += "@worker";
                log.push_back(entry);
            });
        }
    }
    std::vector<std::string> log;

private:
    std::thread::id main_ = std::this_thread::get_id();
    kolta::fw_game::logic::ActionSubscriptions subscriptions_;
};

// Every action of the given types, in order, as "type:what": a custom action's kind and
// its "key=value" parameters, a named action's name, an object action's object name.
class ActionsByType {
public:
    using ActionType = kolta::fw_game::logic::ActionType;
    ActionsByType(kolta::fw_game::logic::ActionDispatcher& dispatcher, std::initializer_list<ActionType> types,
                   std::initializer_list<ActionType> named = {}, std::initializer_list<ActionType> objects = {})
        : named_(named), objects_(objects) {
        for (auto type : types)
            dispatcher.subscribe(type, [this](const kolta::fw_game::logic::BaseAction& action) { record(action); });
    }
    std::vector<std::string> seen;

private:
    static bool holds(const std::vector<ActionType>& list, ActionType type) {
        return std::find(list.begin(), list.end(), type) != list.end();
    }
    void record(const kolta::fw_game::logic::BaseAction& action) {
        std::string what = action.type.str();
        if (action.type == custom_action_action()) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            what += ":" + block.name;
            for (const auto& [key, value] : block.parameters) what += " " + key + "=" + value;
        } else if (holds(named_, action.type)) {
            what += ":" + static_cast<const NameAction&>(action).name;
        } else if (holds(objects_, action.type)) {
            if (auto* named = dynamic_cast<LWSceneObject*>(static_cast<const ObjectAction&>(action).object.get()))
                what += ":" + named->name();
        }
        seen.push_back(what);
    }
    std::vector<ActionType> named_;
    std::vector<ActionType> objects_;
};

// A scene with its mini games' configuration (the XML inside "mini_games"), recording the
// custom actions run ("kind:name"), the order of every control attached and the cursors
// asked for. frame() plays one frame: the current game's transition, then the scene.
class MiniGameSceneTest : public SceneObjectsTest {
protected:
    void open(const std::string& mini_games, const std::string& objects = "") {
        write_level(objects, "<mini_games>" + mini_games + "</mini_games>");
        open_scene();
        auto& dispatcher = session.action_dispatcher();
        subscriptions = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(dispatcher);
        subscriptions->subscribe(custom_action_action(), [this](const kolta::fw_game::logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            std::string name;
            block.get_string("name", name);
            actions.push_back(block.name + ":" + name);
        });
        subscriptions->subscribe(kolta::fw_game::logic::attach_control_action(),
                                 [this](const kolta::fw_game::logic::BaseAction& action) {
                                     orders.push_back(
                                         static_cast<const kolta::fw_game::logic::AttachControlAction&>(action).order);
                                 });
        subscriptions->subscribe(kolta::fw_game::logic::set_cursor_action(),
                                 [this](const kolta::fw_game::logic::BaseAction& action) {
                                     cursors.push_back(
                                         static_cast<const kolta::fw_game::logic::SetCursorAction&>(action).cursor);
                                 });
    }
    void TearDown() override {
        subscriptions.reset();
        SceneObjectsTest::TearDown();
    }
    void frame(float dt = 0.1f) {
        if (const auto game = scene->active_mini_game())
            if (const auto transition = game->transition()) transition->on_update(dt);
        scene->update(dt);
    }
    // Frames until the current game is gone (at most a hundred).
    void play_out() {
        for (int i = 0; i < 100 && scene->active_mini_game(); ++i) frame();
    }

    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> subscriptions;
    std::vector<std::string> actions;
    std::vector<int> orders;
    std::vector<std::string> cursors;
};

// A find-by-name task's list: one slot of 80 x 40 per shown name, in a column at
// (800, 100); a slot finishes at once.
class ByNameTaskListPanel : public ByNameListPanel {
public:
    explicit ByNameTaskListPanel(NecessaryObjectsByNameSceneObject& task) : task_(task) {}
    size_t slot_index(const ItemByNameSceneObject& item) const override {
        for (size_t i = 0; i < task_.visible_count(); ++i)
            if (task_.visible_item(i).get() == &item) return i;
        return slots_count();
    }
    size_t slots_count() const override { return task_.visible_count(); }
    kolta::math::Point2<int> slot_position(size_t index) const override { return {0, int(index) * 40}; }
    kolta::math::Dimensions2<int> slot_size(size_t) const override { return {80, 40}; }
    kolta::math::Point2<int> absolute_position() const override { return {800, 100}; }
    void mark_dirty() override {}
    void update(float) override {}
    void refresh_title(const std::string&) override {}
    void finish_slot(size_t, std::function<void()> done) override { done(); }
    kolta::fw::Control* control() override { return nullptr; }
    void detach() override {}

private:
    NecessaryObjectsByNameSceneObject& task_;
};

// An inventory item of a name alone, for the scene's hand.
class NamedHandItem : public HandItem {
public:
    explicit NamedHandItem(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }
    const ActionsByObject& use_actions() const override { return none_; }
    const ActionsByObject& over_actions() const override { return none_; }
    const ActionsByObject& leave_actions() const override { return none_; }
    bool reset_after_use(const std::string&) const override { return true; }
    bool fly_back_after_use(const std::string&) const override { return true; }
    bool remove_from_inventory_after_use(const std::string&) const override { return false; }

private:
    std::string name_;
    ActionsByObject none_;
};

// The scene's input handler takes an item of that name into the hand, standing at the point.
inline BrevinorSceneInputHandler& hold_item(BrevinorScene& scene, const std::string& name,
                                            kolta::math::Point2<int> at) {
    auto& handler = dynamic_cast<BrevinorSceneInputHandler&>(*scene.input_handler());
    handler.move_cursor(at.x, at.y, true);
    handler.take_item(std::make_shared<NamedHandItem>(name));
    return handler;
}

}  // namespace lw_engine_fakes

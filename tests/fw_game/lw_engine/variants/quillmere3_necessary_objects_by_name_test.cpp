#include "fw_game/lw_engine/variants/quillmere3_necessary_objects_by_name.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/variants/quillmere3_scenario.h"
#include "fw_game/named_properties.h"
#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

// Six items in the hall and the grid task listing three of them, without a panel.
class GridTaskTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", "<root><gui><items_by_name remove_from_list_delay=\"0.5\"/></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("", "<params task_list_size=\"3\"/>");
        open_scene();
        Fw::SeedRand(7);
        kolta::crt_srand(1);
        for (const char* name : {"cup", "key", "lamp", "book", "coin", "pen"}) {
            auto item = picture_object<ItemByNameSceneObject>(name, 1, {10, 10});
            scene->add_object(item);
            items[name] = item;
        }
        task = std::make_shared<Quillmere3NecessaryObjectsByNameSceneObject>();
        scene->add_object(task);
        scene->update(0.1f);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < task->visible_count(); ++i) names.push_back(task->visible_item(i)->name());
        return names;
    }
    // The panel asks for every listed name's cell, in list order.
    void place_all() {
        for (size_t i = 0; i < task->visible_count(); ++i) {
            const auto& item = task->visible_item(i);
            task->cell_for(item->task_context(), item->name(), item->title());
        }
    }
    void click(const std::string& name) {
        session.action_dispatcher().dispatch(ObjectAction(click_takeable_object_action(), items.at(name)));
    }
    void run(const std::string& kind, std::map<std::string, std::string> parameters) {
        NamedProperties record(kind);
        record.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(record));
    }
    void burn_out() {
        for (const auto& renderable : announced) renderable->update(0.1f);
    }

    std::map<std::string, std::shared_ptr<ItemByNameSceneObject>> items;
    std::shared_ptr<Quillmere3NecessaryObjectsByNameSceneObject> task;
};

TEST_F(GridTaskTest, AFoundNameIsStruckOutInItsCellAndTheNextNameTakesThatCell) {
    ASSERT_EQ(listed().size(), 3u);
    place_all();
    const auto first = listed();
    ASSERT_EQ(task->cell_count(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(task->cell_at(i).name, first[i]);

    const std::wstring title = items[first[1]]->title();
    const size_t before = announced.size();
    click(first[1]);
    ASSERT_EQ(announced.size(), before + 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<BurnOutTakeItemByNameRenderable>(announced.back())) << "it burns where it lies";
    EXPECT_TRUE(task->is_in_flight(*items[first[1]]));
    burn_out();
    scene->update(0.1f);
    const ByNameGridCell struck = task->cell_at(1);
    EXPECT_EQ(struck.name, first[1]);
    EXPECT_FALSE(struck.in_use);
    EXPECT_EQ(struck.title, title);
    const auto now = listed();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(task->cell_for("", now[2], L"x"), 1u) << "the new name reuses the struck-out cell, not a fourth";
    EXPECT_EQ(task->cell_count(), 3u);
    EXPECT_EQ(task->cell_at(7).name, "") << "out of range is an empty record";
}

TEST_F(GridTaskTest, EachTaskContextKeepsItsCells) {
    place_all();
    task->cell_for("", "gone", L"Gone");
    EXPECT_EQ(task->cell_count(), 4u);
    run("set_task_context", {{"name", "cellar"}});
    EXPECT_EQ(task->cell_count(), 0u);
    task->cell_for("cellar", "rope", L"Rope");
    run("set_task_context", {{"name", ""}});
    ASSERT_EQ(task->cell_count(), 4u);
    EXPECT_EQ(task->cell_at(3).name, "gone");
}

TEST_F(GridTaskTest, ASavedGameRestoresCellsTheirOrderAndFlags) {
    place_all();
    click(listed()[0]);
    burn_out();
    scene->update(0.1f);
    task->cell_for("cellar", "rope", L"Rope \u00e9");
    auto read = read_reference<Quillmere3NecessaryObjectsByNameSceneObject>(saved_reference(task));
    ASSERT_TRUE(read);
    EXPECT_EQ(saved_reference(read), saved_reference(task));
    ASSERT_EQ(read->cells().size(), 2u);
    const auto& original = task->cells().at("");
    const auto& copy = read->cells().at("");
    ASSERT_EQ(copy.size(), original.size());
    for (size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(copy[i].name, original[i].name);
        EXPECT_EQ(copy[i].title, original[i].title);
        EXPECT_EQ(copy[i].in_use, original[i].in_use);
    }
    EXPECT_FALSE(copy[0].in_use);
    EXPECT_EQ(read->cells().at("cellar")[0].title, L"Rope \u00e9");

    // Cut anywhere, the block fails or reads what it can; a newer version is refused.
    const std::string bytes = saved_reference(task);
    for (size_t cut = 0; cut + 1 < bytes.size(); cut += 5)
        read_reference<Quillmere3NecessaryObjectsByNameSceneObject>(bytes.substr(0, cut));
    std::stringbuf newer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&newer);
        out << uint32_t(1);
    }
    kolta::io::IStream in(&newer);
    Quillmere3NecessaryObjectsByNameSceneObject fresh;
    fresh.load(in);
    EXPECT_FALSE(in.ok());
}

TEST_F(GridTaskTest, TheBurnOutDelayComesFromTheCommonSettings) {
    EXPECT_FLOAT_EQ(task->remove_from_list_delay(), 0.5f);
    EXPECT_FLOAT_EQ(Quillmere3NecessaryObjectsByNameSceneObject().remove_from_list_delay(), 0.0f);
}

TEST_F(GridTaskTest, TheQuillmere3BuilderMakesTheGridTaskKnownUnderItsVariantsKey) {
    Quillmere3HiddenObjectsSceneBuilder builder;
    auto made = builder.create_necessary_objects_by_name_scene_object();
    EXPECT_TRUE(std::dynamic_pointer_cast<Quillmere3NecessaryObjectsByNameSceneObject>(made));
    EXPECT_TRUE(is_engine_name_registered("class kolta::fw_game::quillmere_3::Quillmere3NecessaryObjectsByNameSceneObject"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Quillmere3NecessaryObjectsByNameSceneObject>(
        read_reference<kolta::io::Object>(saved_reference(made))));
}

}  // namespace

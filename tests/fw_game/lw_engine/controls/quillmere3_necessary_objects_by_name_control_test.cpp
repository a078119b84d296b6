#include "fw_game/lw_engine/controls/quillmere3_necessary_objects_by_name_control.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using kolta::math::Dimensions2;
using kolta::math::Point2;

// The task's side of the grid: the items the test sets and cells handed out in order.
class GridOwner : public ByNameGridOwner {
public:
    size_t items_count() const override { return items.size(); }
    std::shared_ptr<LWSceneObject> item_at(size_t index) const override { return items.at(index); }
    BrevinorScene* owner_scene() const override { return scene; }
    std::shared_ptr<Fw::Font> resource_font(const std::string& name) const override {
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }
    size_t cell_for(const std::string& context, const std::string& name, const std::wstring& title) override {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].name == name) return i;
        for (size_t i = 0; i < cells.size(); ++i)
            if (!cells[i].in_use) return (cells[i] = {context, name, title, true}), i;
        cells.push_back({context, name, title, true});
        return cells.size() - 1;
    }
    size_t cell_count() const override { return cells.size(); }
    ByNameGridCell cell_at(size_t index) const override { return index < cells.size() ? cells[index] : ByNameGridCell{}; }

    std::vector<std::shared_ptr<LWSceneObject>> items;
    std::vector<ByNameGridCell> cells;
    BrevinorScene* scene = nullptr;
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
};

const char* const kNames =
    "<root><object_names><hall a=\"Aa\" b=\"Bb\" c=\"Cc\" d=\"Dd\" e=\"Ee\" f=\"Ff\" "
    "long=\"A very long name indeed\"/></object_names></root>";

// A grid of 60 x 25 cells, four a row, from (5, 7) with gaps of 3 and 2; fonts of 10 and
// 5 pixels a character.
class GridList : public ::testing::Test {
protected:
    void SetUp() override {
        register_engine_classes();
        owner.scene = scene.get();
        owner.fonts = {{"normal", std::make_shared<gui_test::BoxFont>(10, 20, 15)},
                       {"small", std::make_shared<gui_test::BoxFont>(5, 10, 8)},
                       {"hidden", std::make_shared<gui_test::BoxFont>(8, 16, 12)}};
        game->add_object(scene);
        session.attach_game(game, false);
    }
    void TearDown() override { session.detach_game(); }

    std::shared_ptr<ItemByNameSceneObject> add_item(const std::string& name) {
        auto item = lw_engine_fakes::picture_object<ItemByNameSceneObject>(name, 0);
        scene->add_object(item);
        owner.items.push_back(item);
        return item;
    }
    void draw(NecessaryObjectsByNameControl& control) {
        Fw::Graphics g(target.get());
        control.on_draw(&g);
    }

    gui_test::Scratch scratch{"grid_list"};
    std::string layout = "max_in_row=\"4\" col_width=\"60\" row_height=\"25\" first_pos_offset=\"5; 7\" slot_offset=\"3; 2\"";
    std::unique_ptr<gui_test::PropertyDatabases> databases;
    void open_databases() {
        databases = std::make_unique<gui_test::PropertyDatabases>(
            scratch,
            "<root><gui><necessary_objects_by_name position=\"0; 0\" dimensions=\"300; 100\" " + layout +
                "/></gui></root>",
            "<root><gui><necessary_objects_by_name font=\"normal\" small_font=\"small\" hidden_font=\"hidden\" "
            "taked_color=\"0; 255; 0\" hidden_color=\"9; 9; 9\"/></gui></root>");
    }
    gui_test::Skins skins{scratch, "<root/>", kNames};
    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<kolta::fw_game::logic::BaseGame> game = std::make_shared<kolta::fw_game::logic::BaseGame>();
    std::shared_ptr<BrevinorScene> scene = std::make_shared<BrevinorScene>("hall");
    GridOwner owner;
    std::shared_ptr<Fw::MemoryImage> target = lw_engine_fakes::filled_image(300, 100, 0);
};

TEST_F(GridList, NamesStandInTheirCellsRowByRow) {
    open_databases();
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) add_item(name);
    Quillmere3NecessaryObjectsByNameControl control(owner);
    EXPECT_EQ(control.max_in_row(), 4);
    draw(control);
    ASSERT_EQ(control.slots_count(), 6u);
    // "Ff" is 20 pixels wide in cell 5: column 1 of row 1.
    EXPECT_EQ(control.slot_at(5)->position(), Point2<int>(60 + 3 + (60 - 20) / 2 + 5, 25 + 2 + 7));
    EXPECT_EQ(control.slot_target_at(5).x, control.slot_at(5)->position().x) << "new names never slide";
    EXPECT_EQ(control.slot_size_at(5), Dimensions2<int>(20, 25));
    EXPECT_EQ(control.slot_at(0)->position(), Point2<int>(5 + 20, 7));
    EXPECT_FALSE(control.on_name_clicked(owner.items[0])) << "a name gives no hint";
}

TEST_F(GridList, ANameTooWideEvenInTheSmallFontGetsTheWholeCellAndIsScaled) {
    open_databases();
    add_item("long");
    Quillmere3NecessaryObjectsByNameControl control(owner);
    draw(control);
    ASSERT_EQ(control.slots_count(), 1u);
    auto* slot = static_cast<Quillmere3NecessaryObjectByNameSlot*>(control.slot_at(0).get());
    EXPECT_EQ(slot->image_size(), Dimensions2<int>(5 * 23, 10)) << "the small font was tried";
    EXPECT_EQ(control.slot_size_at(0), Dimensions2<int>(60, 25));
    EXPECT_EQ(slot->position(), Point2<int>(5, 7));
}

TEST_F(GridList, AFoundNameStaysInItsCellInTheTakenColour) {
    open_databases();
    auto a = add_item("a");
    add_item("b");
    Quillmere3NecessaryObjectsByNameControl control(owner);
    draw(control);
    bool done = false;
    control.slot_at(0)->play_taken([&] { done = true; });
    control.update(0.3f);
    EXPECT_FALSE(done);
    control.update(0.3f);
    EXPECT_TRUE(done) << "the red line and fade take half a second";
    owner.items.erase(owner.items.begin());
    owner.cells[0].in_use = false;
    control.invalidate_layout();
    draw(control);
    EXPECT_EQ(control.slots_count(), 1u);
    ASSERT_EQ(control.found_names().count("a"), 1u);
    const auto& found = control.found_names().at("a");
    EXPECT_EQ(found->position(), Point2<int>(5 + 20, 7));
    EXPECT_EQ(found->color(), Fw::Color(0, 255, 0, 255));
}

TEST_F(GridList, AHiddenObjectsNameUsesItsOwnFontAndColour) {
    open_databases();
    auto a = add_item("a");
    a->hide();
    Quillmere3NecessaryObjectsByNameControl control(owner);
    draw(control);
    EXPECT_EQ(control.slot_at(0)->image_size(), Dimensions2<int>(16, 16));
}

TEST_F(GridList, FewerThanOneCellARowCountsAsOne) {
    layout = "max_in_row=\"0\" col_width=\"60\" row_height=\"25\"";
    open_databases();
    for (const char* name : {"a", "b"}) add_item(name);
    Quillmere3NecessaryObjectsByNameControl control(owner);
    EXPECT_EQ(control.max_in_row(), 1);
    draw(control);
    EXPECT_EQ(control.slot_at(1)->position(), Point2<int>(20, 25));
}

}  // namespace

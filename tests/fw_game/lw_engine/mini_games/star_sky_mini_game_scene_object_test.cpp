#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "framework/image_files/image_lib.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/controls/star_sky_renderables.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/mini_games/mini_game_creation.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_control.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"

namespace {

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

void write_picture(const std::string& path, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Row(y)[x] = 0xFFFFFFFFu;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

StarSkyConstellation figure(const std::string& name, const std::vector<std::string>& stars) {
    StarSkyConstellation made(name);
    for (const auto& star : stars) made.add_star(star);
    return made;
}

TEST(StarSkyConstellationTest, ConnectionsFollowTheListAndGoBothWays) {
    auto abc = figure("abc", {"a", "b", "c"});
    EXPECT_FALSE(abc.is_complete());
    EXPECT_TRUE(abc.connect("b", "a"));
    EXPECT_TRUE(abc.is_connected("a", "b"));
    EXPECT_TRUE(abc.is_connected("b", "a"));
    EXPECT_FALSE(abc.connect("a", "b")) << "already connected";
    EXPECT_FALSE(abc.connect("a", "c")) << "not next to each other";
    std::set<std::string> linked;
    EXPECT_FALSE(abc.connected_to("c", linked));
    ASSERT_TRUE(abc.connected_to("b", linked));
    EXPECT_EQ(linked, (std::set<std::string>{"a"}));
    EXPECT_TRUE(abc.connect("c", "b"));
    EXPECT_TRUE(abc.is_complete());
    EXPECT_THROW(abc.star(3), std::out_of_range);

    auto closed = figure("closed", {"a", "b", "a"});
    EXPECT_TRUE(closed.connect("a", "b"));
    EXPECT_TRUE(closed.is_complete()) << "both pairs are the same line";
    for (const auto& small : {figure("one", {"vega"}), figure("none", {})}) EXPECT_TRUE(small.is_complete()) << small.name();
}

TEST(StarSkyConstellationTest, TheRecordReadsBackAndBoundsItsCounts) {
    auto abc = figure("abc", {"a", "b", "c"});
    abc.connect("a", "b");
    const std::string bytes = saved(abc);
    StarSkyConstellation read;
    ASSERT_TRUE(load(read, bytes));
    EXPECT_EQ(read.name(), "abc");
    EXPECT_EQ(read.stars(), abc.stars());
    EXPECT_EQ(read.connections(), abc.connections());
    EXPECT_EQ(saved(read), bytes);

    // Counts claiming more strings than bytes are left fail the stream, marker or not.
    const std::string head = std::string("\0\0\0\0\3\0\0\0abc", 11);
    for (const std::string& count : {std::string("\xFF\xFF\xFF\x7F", 4), std::string("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 8)}) {
        StarSkyConstellation damaged = figure("kept", {"x"});
        EXPECT_FALSE(load(damaged, head + count));
        EXPECT_EQ(damaged.name(), "kept") << "a damaged record changes nothing";
    }
    StarSkyMiniGameSceneObject host("sky");
    EXPECT_FALSE(load(host, std::string("\0\0\0\0\0\0\0\0\xFE\xFF\xFF\xFF\0\0\0\x10", 16)));
    EXPECT_EQ(host.name(), "sky");
    EXPECT_FALSE(host.is_restored());
}

TEST(StarSkyFolderTest, AbsoluteAndClimbingFoldersAreRefused) {
    struct Case {
        const char* folder;
        bool safe;
    };
    for (const Case& c : {Case{"sky", true}, Case{"sky/north", true}, Case{"sky..x", true}, Case{"/etc", false},
                          Case{"\\sky", false}, Case{"C:sky", false}, Case{"..", false}, Case{"../sky", false},
                          Case{"sky/../../x", false}, Case{"sky\\..", false}})
        EXPECT_EQ(StarSkyMiniGameSceneObject::is_safe_star_folder(c.folder), c.safe) << c.folder;
}

// The sky "sky": a, b and c of the figure "tri" in a row, alkaid in a subfolder without a
// layer entry, vega and altair of "lyra" (which the configuration moves far away); the
// dot of the lines and the highlight in the objects folder.
class StarSkyHostTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        const std::string sky = "data/objects/engine_hall/sky/";
        for (const char* star : {"a", "b", "c", "vega", "altair", "big_dipper/alkaid"})
            write_picture(sky + star + ".png", 8, 8);
        write_picture("data/objects/engine_hall/dot.png", 2, 2);
        write_picture("data/objects/engine_hall/glow.png", 30, 30);
        write_file(sky + "layer_positions.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<root><a position="100; 100" dimensions="20; 20" type_name="tri"/><b position="300; 100" dimensions="20; 20" type_name="tri"/>
<c position="500; 100" dimensions="20; 20" type_name="tri"/><vega position="700; 700" type_name="lyra"/>
<altair type_name="lyra"/></root>)");
    }
    // stars: inside the "stars" node; extra: after it.
    void start(const std::string& extra = "", const std::string& stars = "") {
        open(R"(<sky connection_dot_image="dot" active_star_image="glow" connected_line_color="255; 200; 0"><stars folder="sky">)" + stars + "</stars>" + extra +
             R"(<on_complete actions="won"><won/></on_complete></sky>)");
        scene->start_mini_game("star_sky", "sky");
        for (const auto& object : scene->objects())
            if (auto found = std::dynamic_pointer_cast<StarSkyMiniGameSceneObject>(object)) host = found;
        ASSERT_TRUE(host);
        frame();
        ASSERT_TRUE(host->control());
    }
    StarSkyMiniGameControl& control() { return *host->control(); }
    // The sky faded in, in a game whose hint object charges a quarter for a hint.
    void fade_in_with_hints() {
        host->fade_in()->update(2.5f);
        auto hints = std::make_shared<HintGameObject>();
        hints->set_direct_hint_price(0.25f);
        game->add_object(hints);
        host->activate();
        frame();
        ASSERT_TRUE(host->control());
    }
    void click(Point at) {
        input.set_cursor_position(at);
        control().process_event(kolta::fw::SelectPressEvent(input));
    }
    void click(const std::string& star) { click(host->find_star(star)->center()); }
    bool in_scene() const {
        for (const auto& object : scene->objects())
            if (object == host) return true;
        return false;
    }
    const StarSkyConstellation* constellation(const std::string& name) const {
        for (size_t i = 0; i < host->constellations_count(); ++i)
            if (host->constellation(i).name() == name) return &host->constellation(i);
        return nullptr;
    }

    kolta::fw::Input input;
    std::shared_ptr<StarSkyMiniGameSceneObject> host;
};

TEST_F(StarSkyHostTest, StarsComeFromTheFolderItsSubfoldersAndLayerPositions) {
    start();
    ASSERT_EQ(host->stars_count(), 6u);
    const auto alkaid = host->find_star("big_dipper/alkaid");
    ASSERT_TRUE(alkaid);
    EXPECT_EQ(alkaid->star_position(), (Point{0, 0}));
    EXPECT_EQ(alkaid->star_dimensions(), (Size{50, 50}));
    for (size_t i = 0; i < host->stars_count(); ++i)
        if (host->star(i) == alkaid) {
            EXPECT_EQ(host->star_holder(i)->value("image_id", ""), "sky/big_dipper/alkaid");
        }
    EXPECT_EQ(host->find_star("a")->star_dimensions(), (Size{20, 20}));
    EXPECT_EQ(host->find_star("vega")->star_position(), (Point{700, 700}));
    EXPECT_EQ(host->find_star("vega")->star_dimensions(), (Size{50, 50})) << "a position without dimensions";
    EXPECT_FALSE(host->find_star("layer_positions"));
    ASSERT_EQ(host->constellations_count(), 2u);
    EXPECT_EQ(host->constellation(0).name(), "lyra");
    EXPECT_EQ(host->constellation(0).stars(), (std::vector<std::string>{"altair", "vega"}));
    EXPECT_EQ(host->constellation(1).stars(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_THROW(host->star(6), std::out_of_range);
    EXPECT_THROW(host->constellation(2), std::out_of_range);
    EXPECT_EQ(host->constellation_path("tri"), "root/scenes/engine_hall/mini_games/sky/constellations/tri");
}

TEST_F(StarSkyHostTest, ARefusedFolderGivesASkyWithoutStars) {
    open(R"(<sky><stars folder="../engine_hall/sky"/></sky>)");
    scene->start_mini_game("star_sky", "sky");
    for (const auto& object : scene->objects())
        if (auto found = std::dynamic_pointer_cast<StarSkyMiniGameSceneObject>(object)) host = found;
    ASSERT_TRUE(host);
    frame();
    EXPECT_EQ(host->stars_count(), 0u);
    EXPECT_EQ(host->constellations_count(), 0u);
}

TEST_F(StarSkyHostTest, ClicksPickTheNearestStarWithinTenPixelsAndTheLaterOneInAnOverlap) {
    start("", R"(<big_dipper><alkaid position="100; 300" dimensions="2; 2"/></big_dipper>
      <vega position="105; 105" dimensions="20; 20"/>)");
    // alkaid's centre is (101, 301).
    EXPECT_EQ(control().find_star_at({111, 301}), host->find_star("big_dipper/alkaid")) << "10 px away";
    EXPECT_FALSE(control().find_star_at({108, 309})) << "10.6 px away";
    size_t a = 0, vega = 0;
    for (size_t i = 0; i < host->stars_count(); ++i) {
        if (host->star(i)->name() == "a") a = i;
        if (host->star(i)->name() == "vega") vega = i;
    }
    EXPECT_EQ(control().find_star_at({110, 110}), host->star(std::max(a, vega))) << "the later star of the listing";
    EXPECT_EQ(control().find_star_at({102, 102}), host->find_star("a"));
}

TEST_F(StarSkyHostTest, AChainOfClicksDrawsLinesOnlyBetweenNeighboursAndKeepsTheControlBusy) {
    start(R"(<constellations><lyra stars="vega"/></constellations>)");
    host->fade_in()->update(2.5f);
    click("b");
    for (int i = 0; i < 6; ++i) frame();
    click("a");
    const auto& tri = *constellation("tri");
    EXPECT_TRUE(tri.is_connected("a", "b"));
    EXPECT_EQ(control().active_star(), host->find_star("a"));
    EXPECT_FALSE(control().is_ready());
    frame(0.4f);
    EXPECT_FALSE(control().is_ready()) << "busy for 0.5 s after a line";
    frame(0.11f);
    EXPECT_TRUE(control().is_ready());
    click("c");
    EXPECT_FALSE(tri.is_connected("a", "c"));
    EXPECT_EQ(control().active_star(), host->find_star("c"));
    ASSERT_EQ(control().pending_constellations().size(), 1u);
    EXPECT_EQ(control().pending_constellations().begin()->second.size(), 1u);
    click("b");
    EXPECT_TRUE(tri.is_connected("b", "c"));
    EXPECT_TRUE(control().pending_constellations().empty() || control().pending_constellations().size() == 1u);
    frame(0.1f);
    EXPECT_TRUE(control().pending_constellations().empty()) << "the figure is complete";
    EXPECT_GE(control().busy_time(), 0.8f) << "completion effects take 1 s";
}

TEST_F(StarSkyHostTest, EmptySkyFadesTheHighlightOutOverAQuarterSecond) {
    start();
    host->fade_in()->update(2.5f);
    click("a");
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_EQ(control().highlights().count("a"), 1u);
    const auto highlight = control().highlights().at("a").highlight;
    EXPECT_FLOAT_EQ(highlight->alpha(), 1.0f);
    EXPECT_EQ(highlight->position(), (Point{100 + 10 - 15, 100 + 10 - 15}));
    click(Point{900, 500});
    EXPECT_FALSE(control().active_star());
    frame(0.125f);
    EXPECT_NEAR(highlight->alpha(), 0.5f, 0.02f);
    frame(0.13f);
    EXPECT_TRUE(highlight->is_finished());
}

TEST_F(StarSkyHostTest, CompletingTheSkyRunsItsActionsFadesOutAndLeaves) {
    start(R"(<constellations><lyra stars="vega"/></constellations>)");
    ASSERT_TRUE(host->fade_in());
    EXPECT_FALSE(control().is_visible());
    host->fade_in()->update(2.5f);
    frame();
    EXPECT_TRUE(control().is_visible());
    click("a");
    click("b");
    click("c");
    std::vector<std::shared_ptr<StarSkyStarConnectionRenderable>> lines;
    for (const auto& [index, drawn] : control().pending_constellations())
        for (const auto& line : drawn) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    frame();
    EXPECT_TRUE(control().pending_constellations().empty());
    for (const auto& line : lines) EXPECT_TRUE(line->is_changing_color()) << "lines turn over 1 s";
    EXPECT_TRUE(actions.empty());
    for (int i = 0; i < 12 && !host->fade_out(); ++i) frame();
    ASSERT_TRUE(host->fade_out());
    EXPECT_EQ(actions, (std::vector<std::string>{"won:"}));
    EXPECT_FALSE(control().is_visible());
    EXPECT_EQ(saved(*host).back(), '\1') << "saved while fading out counts as finished";
    host->fade_out()->update(2.5f);
    frame();
    EXPECT_FALSE(in_scene());
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(StarSkyHostTest, ARestoredSkyKeepsItsLinesAndAFinishedOneLeavesWithoutItsActions) {
    start();
    host->fade_in()->update(2.5f);
    click("a");
    click("b");
    auto loaded = std::make_shared<StarSkyMiniGameSceneObject>();
    ASSERT_TRUE(load(*loaded, saved(*host)));
    auto removed = scene->remove_object(host.get());
    host = loaded;
    scene->add_object(host);
    frame();
    ASSERT_TRUE(host->control());
    EXPECT_FALSE(host->fade_in()) << "no fade for a restored game";
    EXPECT_TRUE(constellation("tri")->is_connected("a", "b"));
    ASSERT_EQ(control().pending_constellations().size(), 1u);
    EXPECT_EQ(control().pending_constellations().begin()->second.front()->color(), control().not_connected_line_color());

    std::string finished = saved(*host);
    finished.back() = '\1';
    auto done = std::make_shared<StarSkyMiniGameSceneObject>();
    ASSERT_TRUE(load(*done, finished));
    removed = scene->remove_object(host.get());
    host = done;
    scene->add_object(host);
    frame();
    EXPECT_FALSE(in_scene());
    EXPECT_TRUE(actions.empty());
}

TEST_F(StarSkyHostTest, AHintDrawsAnIncompleteFigureFadingInAndOutAndNothingOnceAllAreDone) {
    start(R"(<constellations><tri stars="a; b; c; vega"/><lyra stars="a; b; a"/></constellations>)");
    ASSERT_NO_FATAL_FAILURE(fade_in_with_hints());
    const_cast<StarSkyConstellation*>(constellation("lyra"))->connect("a", "b");
    EXPECT_FLOAT_EQ(host->hint(), 0.25f);
    ASSERT_EQ(control().hints().size(), 1u);
    const auto marker = control().hints().begin()->first;
    const auto lines = control().hints().begin()->second;
    ASSERT_EQ(lines.size(), 3u) << "the four-star figure";
    EXPECT_EQ(marker->position(), control().constellation_center(*constellation("tri")));
    frame(0.0f);
    EXPECT_FALSE(control().is_ready());
    for (int i = 0; i < 21; ++i) frame();
    for (const auto& line : lines) EXPECT_EQ(line->color().mAlpha, 255) << "faded in after 2 s";
    EXPECT_EQ(control().hints().size(), 1u);
    for (int i = 0; i < 21; ++i) frame();
    EXPECT_TRUE(control().hints().empty()) << "faded out after 2 more";
    for (const auto& line : lines) EXPECT_TRUE(line->is_finished());
    EXPECT_TRUE(marker->is_disappearing());

    auto* tri = const_cast<StarSkyConstellation*>(constellation("tri"));
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"b", "c"}, {"c", "vega"}})
        tri->connect(from, to);
    ASSERT_TRUE(host->is_complete());
    EXPECT_FLOAT_EQ(host->hint(), 0.0f) << "every figure is complete";
    EXPECT_TRUE(control().hints().empty());
}

// A figure that comes back to its first star ("a; b; a") has one line to draw, and its hint
// draws it once; the other figure has one star and is complete.
TEST_F(StarSkyHostTest, AFigureBackToItsFirstStarGetsOneHintLine) {
    start(R"(<constellations><tri stars="a; b; a"/><lyra stars="vega"/></constellations>)");
    ASSERT_NO_FATAL_FAILURE(fade_in_with_hints());
    EXPECT_FLOAT_EQ(host->hint(), 0.25f);
    ASSERT_EQ(control().hints().size(), 1u);
    EXPECT_EQ(control().hints().begin()->second.size(), 1u);
}

TEST_F(StarSkyHostTest, ATitleSitsCentredUnderItsThumbnailAndTheThumbnailTurnsOnCompletion) {
    const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
    std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
    write_file("lang.xml", R"(<root><scenes><engine_hall><mini_games><sky titles_on_task_font="by_name"
        titles_on_sky_font="by_name"/></mini_games></engine_hall></scenes></root>)");
    registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
    session.game_resources = std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
    session.game_resources->fill();
    write_picture("data/objects/engine_hall/thumbs/tri.png", 80, 60);
    start(R"(<constellations><lyra stars="vega"/><tri><thumb image_id="thumbs/tri" position="100; 500"
        dimensions="80; 60"/><on_sky_title title_key="sky/tri"/></tri></constellations>)");
    const auto& record = control().thumbs().at("tri");
    ASSERT_TRUE(record.title && record.title->image());
    const int width = record.title->image()->GetWidth();
    EXPECT_GT(width, 0);
    EXPECT_EQ(record.title->position(), (Point{100 + (80 - width) / 2, 560})) << "centred under the box, touching it";
    EXPECT_FALSE(record.title->is_visible()) << "shown once the figure is drawn";
    EXPECT_EQ(record.thumbnail->position(), (Point{100, 500}));
    EXPECT_EQ(record.thumbnail->image_id(), "thumbs/tri");
    host->fade_in()->update(2.5f);
    click("a");
    click("b");
    click("c");
    frame();
    const auto& done = control().thumbs().at("tri");
    EXPECT_EQ(done.thumbnail->image_id(), "thumbs/tri_complete");
    EXPECT_EQ(done.thumbnail->position(), (Point{100, 500}));
    EXPECT_TRUE(done.title->is_visible());
    registry.unregister_property_manager(kolta::fw::lang_property_manager_id);
}

TEST_F(StarSkyHostTest, TheCreationFunctionMakesTheSky) {
    const auto made = std::dynamic_pointer_cast<StarSkyMiniGameSceneObject>(create_mini_game("star_sky", "night"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "night");
    EXPECT_TRUE(made->is_complete()) << "no figures yet";
}

}  // namespace

#include "verdane/game/app/cursor_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace {

using namespace kolta::verdane;

struct FakeHost : CursorHost {
    int number = 0;
    bool down = false;
    std::vector<int> set;
    std::vector<std::string> unloaded;
    int pushes = 0, pops = 0;
    int framework_cursor() const override { return number; }
    void set_framework_cursor(int n) override {
        number = n;
        set.push_back(n);
    }
    bool left_button_down() const override { return down; }
    void push_group(const std::string&) override { ++pushes; }
    void pop_group() override { ++pops; }
    void unload_group(const std::string& name) override { unloaded.push_back(name); }
};

struct Fixture {
    FakeHost host;
    std::vector<std::string> asked;
    std::shared_ptr<Fw::Image> picture = std::make_shared<Fw::MemoryImage>();
    VDResourceManager resources{[this] {
        VDResourceManager::Backend b;
        b.image = [this](const std::string& path) -> std::shared_ptr<Fw::Image> {
            asked.push_back(path);
            return path == "data/cursors/normal" || path == "data/cursors/simple_sword" ? picture : nullptr;
        };
        b.animation = [this](const std::string& path) {
            asked.push_back(path);
            return nullptr;
        };
        b.find_files = [](const std::string&) { return std::vector<std::string>{}; };
        return b;
    }()};
    CursorManager cursors{host, resources};
};

TEST(CursorManager, KindsNamesAndFrameworkCursors) {
    EXPECT_EQ(cursor_name(6), "attack");
    EXPECT_EQ(cursor_name(19), "skip_dialog_page");
    EXPECT_EQ(cursor_name(0), "");
    EXPECT_EQ(cursor_name(25), "");
    EXPECT_EQ(cursor_name(-1), "");
    EXPECT_EQ(cursor_kind("kirka"), 16);
    EXPECT_EQ(cursor_kind("unknown"), 0);
    EXPECT_EQ(cursor_kind(""), 0);
    const int expected[kCursorKindCount] = {11, 0, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 2, 11, 1, 1, 1, 1, 1, 1};
    for (int k = 0; k < kCursorKindCount; ++k) EXPECT_EQ(framework_cursor_of(k), expected[k]) << k;
    EXPECT_EQ(framework_cursor_of(20), 11);
}

TEST(CursorManager, AttackWithAWeaponShowsTheWeaponsCursor) {
    Fixture f;
    f.cursors.set_weapon_cursor_name("simple_sword");
    f.cursors.set_cursor(kCursorAttack);
    EXPECT_TRUE(f.cursors.table().count("simple_sword"));
    EXPECT_FALSE(f.cursors.table().count("attack"));
    ASSERT_NE(f.cursors.current(), nullptr);
    EXPECT_EQ(f.cursors.current()->image, f.picture);
    EXPECT_EQ(f.host.number, 5);
}

TEST(CursorManager, KindNoneOrUnknownUsesTheEmptyNameAndNoSystemCursor) {
    for (int kind : {0, 25}) {
        Fixture f;
        f.cursors.set_enabled(true);
        f.cursors.set_cursor(kind);
        EXPECT_EQ(f.host.number, 11) << kind;
        EXPECT_TRUE(f.cursors.table().count(""));
        ASSERT_NE(f.cursors.current(), nullptr);
        EXPECT_EQ(f.cursors.current()->image, nullptr);
        EXPECT_EQ(f.cursors.current()->animation, nullptr);
    }
}

TEST(CursorManager, EnablingLoadsNormalAndEveryOtherKindAtItsFirstUse) {
    Fixture f;
    f.cursors.set_enabled(true);
    EXPECT_EQ(f.cursors.table().size(), 1u);
    EXPECT_TRUE(f.cursors.table().count("normal"));
    EXPECT_EQ(f.cursors.kind(), kCursorNormal);
    EXPECT_EQ(f.host.pushes, 1);
    EXPECT_EQ(f.host.pops, 1);
    // The same kind again loads and sets nothing.
    const auto asked = f.asked.size();
    const auto set = f.host.set.size();
    f.cursors.set_cursor(kCursorNormal);
    EXPECT_EQ(f.asked.size(), asked);
    EXPECT_EQ(f.host.set.size(), set);
    // Another kind loads into the cursors' group when it is first shown, and only then.
    for (int k = 1; k < kCursorKindCount; ++k) f.cursors.set_cursor(k);
    EXPECT_EQ(f.cursors.table().size(), 19u);
    EXPECT_EQ(f.host.pushes, 19);
    EXPECT_EQ(f.host.pops, 19);
    f.cursors.set_cursor(kCursorPour);
    EXPECT_EQ(f.host.pushes, 19);
    f.cursors.set_enabled(false);
    EXPECT_TRUE(f.cursors.table().empty());
    EXPECT_EQ(f.cursors.current(), nullptr);
    EXPECT_EQ(f.host.unloaded, std::vector<std::string>{"cursor"});
}

// A cursor loads its animation, its press animation and its picture together, in that
// order, and a press asks for nothing more.
TEST(CursorManager, ACursorLoadsBothAnimationsAndItsPictureAtOnce) {
    Fixture f;
    f.cursors.set_enabled(true);
    const std::vector<std::string> normal = {"data/cursors_a3d/normal.a3d", "data/cursors_a3d/normal_click.a3d",
                                             "data/cursors/normal"};
    EXPECT_EQ(f.asked, normal);
    f.host.down = true;
    f.cursors.update(0.01f);
    f.host.down = false;
    f.cursors.update(0.01f);
    EXPECT_EQ(f.asked, normal);
}

TEST(CursorManager, WithCustomCursorsOffKindsStillLoadButNothingIsDrawn) {
    Fixture f;
    f.cursors.set_cursor(kCursorPour);
    EXPECT_TRUE(f.cursors.table().count("pour"));
    EXPECT_EQ(f.host.number, 1);
}

TEST(CursorManager, AWidgetsHandTurnsTheCursorIntoSelectAtTheNextDraw) {
    Fixture f;
    f.cursors.set_enabled(true);
    auto screen = std::make_shared<Fw::MemoryImage>();
    screen->Create(64, 64);
    Fw::Graphics g(screen.get());
    f.host.number = 1;  // a widget asked for the hand
    f.cursors.draw_cursor(g);
    EXPECT_EQ(f.cursors.kind(), kCursorSelect);
    f.host.number = 0;
    f.cursors.draw_cursor(g);
    EXPECT_EQ(f.cursors.kind(), kCursorNormal);
}

// The key of the window system's pointer picture: the same while the picture stays, another
// for each thing that changes it.
TEST(CursorManager, ThePointerPicturesKeyChangesWithWhatItShows) {
    Fixture f;
    f.cursors.set_enabled(true);
    const std::uint64_t normal = f.cursors.picture_key();
    EXPECT_NE(normal, 0u);
    EXPECT_EQ(f.cursors.picture_key(), normal);
    f.host.down = true;
    const std::uint64_t pressed = f.cursors.picture_key();
    EXPECT_NE(pressed, normal);
    f.host.down = false;
    EXPECT_EQ(f.cursors.picture_key(), normal);
    f.cursors.set_cursor(kCursorAttack);
    EXPECT_NE(f.cursors.picture_key(), normal);
    f.cursors.set_cursor(kCursorNormal);
    EXPECT_EQ(f.cursors.picture_key(), normal);
    // A widget's hand turns the cursor before the key is told.
    f.host.number = 1;
    EXPECT_NE(f.cursors.picture_key(), normal);
    EXPECT_EQ(f.cursors.kind(), kCursorSelect);
    f.host.number = 0;
    EXPECT_EQ(f.cursors.picture_key(), normal);
    // Loaded anew, the cursors' pictures may be others.
    f.cursors.set_enabled(false);
    EXPECT_NE(f.cursors.picture_key(), 0u);
    f.cursors.set_enabled(true);
    EXPECT_NE(f.cursors.picture_key(), normal);
}

// The scene engine's cursors during a hidden-object game on the farm's cursors.
TEST(CursorManager, EngineCursorTextsAndClassesPickTheFarmCursor) {
    struct Case {
        const char* text;
        int start;
        int kind;
    };
    for (const Case& c : {Case{"text(a, b, exit)", 1, 17}, Case{"take", 1, 15}, Case{"exit_right_top", 1, 18},
                          Case{"lever", 1, 14}, Case{"text(a)", 1, 14}, Case{"hand", 15, 15}, Case{"normal", 15, 1},
                          Case{"none", 15, 0}}) {
        Fixture f;
        f.cursors.set_cursor(c.start);
        set_engine_cursor(f.cursors, c.text);
        EXPECT_EQ(f.cursors.kind(), c.kind) << c.text;
    }
}

}  // namespace

#include "verdane/hud/upgrade_vegetation_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "verdane/screens/between_days/upgrade_vegetation_screen.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::UpgradeVegetationControl;

class UpgradeCells : public ::testing::Test {
protected:
    UpgradeCells()
        : scratch_("hud_upgrade_cells"),
          databases_(scratch_, "<root/>",
                     "<root><up><slot_1 position='0; 0' dimensions='40; 30'/>"
                     "<slot_2 position='50; 0' dimensions='40; 30'/><slot_3 position='100; 0' dimensions='40; 30'/>"
                     "</up></root>"),
          skins_(scratch_, "<root/>", "<root><item_names rose='Rose' tulip='Tulip' lily='Lily'/></root>") {
        parent_.set_dimensions({200, 100});
        const char* kinds[] = {"rose", "tulip", "lily"};
        for (int i = 0; i < 3; ++i)
            owned_.push_back(std::make_unique<UpgradeVegetationControl>(
                parent_, nullptr, "root/up/slot_" + std::to_string(i + 1), kinds[i], i, cells, resources_.manager()));
        for (auto& cell : owned_) cells.push_back(cell.get());
    }

    // The colour drawn at the point of a cell's own picture, one pixel wider and higher.
    static Fw::Color frame_pixel(UpgradeVegetationControl& cell, int x, int y) {
        Fw::MemoryImage target;
        target.Create(41, 31);
        target.ClearBits();
        {
            Fw::Graphics g(&target);
            cell.on_draw(&g);
            EXPECT_EQ(g.GetColor().mRed, 0) << "the colour goes back to opaque black";
            EXPECT_EQ(g.GetColor().mAlpha, 255);
        }
        return target.get_pixel(x, y);
    }
    int chosen_count() const {
        int count = 0;
        for (auto* cell : cells) count += cell->is_chosen() ? 1 : 0;
        return count;
    }

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
    kolta::fw::Control parent_;

protected:
    UpgradeVegetationControl::Cells cells;
    std::vector<std::unique_ptr<UpgradeVegetationControl>> owned_;
};

TEST_F(UpgradeCells, TheFrameIsGreenWhenHoveredAndRedWhenChosen) {
    UpgradeVegetationControl& cell = *owned_[0];
    EXPECT_EQ(frame_pixel(cell, 40, 15).mAlpha, 0) << "no frame";
    cell.on_mouse_enter();
    struct Probe {
        int x, y;
    };
    // The three outlines, the outer one on x = w and y = h.
    for (const Probe p : {Probe{40, 15}, Probe{20, 30}, Probe{0, 15}, Probe{20, 0}, Probe{38, 15}, Probe{2, 15}}) {
        const Fw::Color c = frame_pixel(cell, p.x, p.y);
        EXPECT_EQ(c.mGreen, 255) << p.x << ", " << p.y;
        EXPECT_EQ(c.mRed, 0);
        EXPECT_EQ(c.mAlpha, 255);
    }
    EXPECT_EQ(frame_pixel(cell, 37, 15).mAlpha, 0) << "three pixels wide";
    cell.choose();
    EXPECT_EQ(frame_pixel(cell, 40, 15).mRed, 255) << "chosen and hovered: red";
    cell.on_mouse_leave();
    const Fw::Color chosen = frame_pixel(cell, 40, 15);
    EXPECT_EQ(chosen.mRed, 255);
    EXPECT_EQ(chosen.mGreen, 0);
    EXPECT_FALSE(cell.is_hovered());
}

TEST_F(UpgradeCells, ExactlyOneCellIsChosen) {
    owned_[0]->choose();
    EXPECT_EQ(chosen_count(), 1);
    owned_[1]->choose_if_inside({60, 10});
    EXPECT_TRUE(owned_[1]->is_chosen());
    EXPECT_FALSE(owned_[0]->is_chosen());
    EXPECT_EQ(chosen_count(), 1);
    owned_[2]->choose_if_inside({60, 10});
    EXPECT_TRUE(owned_[1]->is_chosen()) << "a point outside the cell changes nothing";
    EXPECT_EQ(chosen_count(), 1);
    EXPECT_EQ(owned_[2]->index(), 2);
}

TEST_F(UpgradeCells, KeysPassOnAndNothingElseIsTaken) {
    const kolta::fw::Input input;
    EXPECT_TRUE(owned_[0]->catch_event(kolta::fw::KeyPressEvent(input, 13)));
    EXPECT_FALSE(owned_[0]->catch_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_FALSE(owned_[0]->process_event(kolta::fw::KeyPressEvent(input, 13)));
}

TEST_F(UpgradeCells, ACellLeavesTheSharedListWhenDestroyed) {
    owned_[1].reset();
    EXPECT_EQ(cells.size(), 2u);
    owned_[2]->choose();
    EXPECT_EQ(chosen_count(), 1);
}

}  // namespace

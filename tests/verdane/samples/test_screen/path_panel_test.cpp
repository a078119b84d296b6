#include "verdane/samples/test_screen/path_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/drawing/positions_path.h"
#include "verdane/samples/pictures/sample_images.h"

namespace {

std::shared_ptr<Fw::MemoryImage> route_picture() {
    auto drawn = kolta::verdane::make_sample_image(kolta::verdane::kPathPicturePath);
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    image->SetBits(drawn->bits.data(), drawn->width, drawn->height, true);
    return image;
}

TEST(PathPanelTest, WalksTheRoutePictureInOrderAndExportsItsLayers) {
    kolta::verdane::PathPanel panel(route_picture().get(), route_picture());
    const auto& path = panel.Path();
    ASSERT_GT(path.size(), 200u);
    // The pixels' values give the order: each position is a short step from the last.
    for (unsigned i = 1; i < path.size(); ++i) {
        const auto& a = path.position(i - 1);
        const auto& b = path.position(i);
        EXPECT_LE(std::hypot(b.x - a.x, b.y - a.y), 4.0) << i;
    }
    const auto start = panel.Mover().position();
    for (int i = 0; i < 50; ++i) panel.Update();
    EXPECT_GT(std::hypot(panel.Mover().position().x - start.x, panel.Mover().position().y - start.y), 20.0f);
    EXPECT_FALSE(panel.Mover().finished());

    const auto file = std::filesystem::temp_directory_path() / "path_panel_test" / "layers" / "route.psd";
    ASSERT_TRUE(panel.ExportLayers(file.string()));
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "8BPS");
    std::filesystem::remove_all(file.parent_path().parent_path());
}

TEST(PathPanelTest, AMissingPictureLeavesAnEmptyRouteThatStandsStill) {
    kolta::verdane::PathPanel panel(nullptr, nullptr);
    EXPECT_TRUE(panel.Path().empty());
    panel.Update();
    EXPECT_TRUE(panel.Mover().finished());
}

}  // namespace

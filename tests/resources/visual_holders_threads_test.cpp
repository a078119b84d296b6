#include "resources/visual_holders_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"

namespace {

using namespace kolta::fw;

// A scene built ahead on the scene preparer's thread makes and drops its rectangles while the
// main thread looks over the list (the overlay's pointer, a hit test): the list holds.
TEST(VisualHoldersThreads, HoldersComeAndGoOnAnotherThreadWhileTheListIsLookedOver) {
    const std::string file = "holders_threads.xml";
    std::ofstream(file) << "<root><a position=\"0; 0\" dimensions=\"40; 40\"/></root>";
    PropertyManagerSelecter selecter;
    PropertyManagerSelecter::set_instance(&selecter);
    selecter.register_property_manager(lang_property_manager_id, file);
    {
        FwVisualHoldersManager manager;
        FwVisualHoldersManager::set_instance(&manager);
        auto kept = std::make_unique<RectanglePropertyHolder>("root/a", false);
        std::atomic<bool> done{false};
        std::thread builder([&] {
            for (int round = 0; round < 300; ++round) {
                std::vector<std::unique_ptr<RectanglePropertyHolder>> scene;
                for (int n = 0; n < 8; ++n) scene.push_back(std::make_unique<RectanglePropertyHolder>("root/a", false));
            }
            done = true;
        });
        int looks = 0;
        while (!done) {
            manager.mouse_move(10, 10);
            EXPECT_NE(manager.hit_test(5, 5), nullptr);
            ++looks;
        }
        builder.join();
        EXPECT_GT(looks, 0);
        EXPECT_EQ(manager.holders().size(), 1u) << "the scene's rectangles are gone with it";
        kept.reset();
        property_wnd().clear_selection();
        FwVisualHoldersManager::set_instance(nullptr);
    }
    selecter.unregister_property_manager(lang_property_manager_id);
    PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::remove(file);
}

}  // namespace

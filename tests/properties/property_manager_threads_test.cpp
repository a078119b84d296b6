#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "properties/property_holder.h"
#include "properties/property_manager.h"

namespace {

using namespace kolta::properties;

class HolderCounter : public PropertyManagerEvents {
public:
    void on_holder_added(PropertyHolder*) override { ++added; }
    void on_holder_removed(PropertyHolder*) override { ++removed; }
    std::atomic<int> added{0};
    std::atomic<int> removed{0};
};

// A worker makes and drops holders on one set while the main thread does the same on
// another and lists the holders, as the scene preparer's worker does while the game runs.
TEST(PropertyManagerThreads, HoldersComeAndGoOnTwoThreadsAtOnce) {
    constexpr int kRounds = 2000;
    PropertyManager manager;
    manager.create_properties("root/worker");
    manager.create_properties("root/main");
    HolderCounter counter;
    manager.add_listener(&counter);
    auto churn = [&manager](const std::string& path, bool list) {
        for (int i = 0; i < kRounds; ++i) {
            PropertyHolder holder(&manager, path);
            EXPECT_EQ(holder.path(), path);
            if (list) {
                EXPECT_FALSE(manager.holders().empty());
            }
        }
    };
    std::thread worker(churn, "root/worker", false);
    churn("root/main", true);
    worker.join();
    EXPECT_TRUE(manager.holders().empty());
    EXPECT_EQ(counter.added.load(), 2 * kRounds);
    EXPECT_EQ(counter.removed.load(), 2 * kRounds);
    manager.remove_listener(&counter);
}

}  // namespace

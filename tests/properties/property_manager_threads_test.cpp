#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "properties/fw_property_manager.h"
#include "properties/property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"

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

// The scene preparer's worker and the main thread make holders on paths nobody made yet:
// each path gets one set, and both holders keep it while the other reads and writes values.
TEST(PropertyManagerThreads, HoldersOnANewPathShareOneSet) {
    constexpr int kPaths = 400;
    PropertyManager manager;
    std::vector<std::unique_ptr<PropertyHolder>> worker_holders(kPaths);
    std::vector<std::unique_ptr<PropertyHolder>> main_holders(kPaths);
    std::atomic<int> turn{-1};
    std::thread worker([&] {
        for (int i = 0; i < kPaths; ++i) {
            while (turn.load() < i) std::this_thread::yield();
            worker_holders[i] = std::make_unique<PropertyHolder>(&manager, "root/new/" + std::to_string(i));
            worker_holders[i]->value("seen", "worker", std::make_shared<PropertyValueUpdaterBase>());
        }
    });
    for (int i = 0; i < kPaths; ++i) {
        turn.store(i);
        main_holders[i] = std::make_unique<PropertyHolder>(&manager, "root/new/" + std::to_string(i));
        main_holders[i]->value("seen", "main", std::make_shared<PropertyValueUpdaterBase>());
    }
    worker.join();
    for (int i = 0; i < kPaths; ++i) {
        ASSERT_TRUE(worker_holders[i]->properties()) << i;
        EXPECT_EQ(worker_holders[i]->properties(), main_holders[i]->properties()) << i;
        EXPECT_EQ(manager.properties("root/new/" + std::to_string(i)), main_holders[i]->properties()) << i;
    }
    worker_holders.clear();
    main_holders.clear();
    EXPECT_TRUE(manager.holders().empty());
}

// Loaded sets read their properties at their first use, which two threads may reach at
// once: both see the whole set.
TEST(PropertyManagerThreads, TwoThreadsReadLoadedSetsAtOnce) {
    constexpr int kItems = 200;
    const std::string name = "threads_loaded.xml";
    {
        std::ofstream out(name, std::ios::binary);
        out << "<root>\n";
        for (int i = 0; i < kItems; ++i) out << "  <item. name=\"item" << i << "\" price=\"" << i << "\" />\n";
        out << "</root>\n";
    }
    kolta::fw::FwPropertyManager manager;
    manager.set_read_only();
    manager.load(name);
    std::vector<Properties*> sets;
    for (const auto& [path, set] : manager.all_properties()) sets.push_back(set.get());
    ASSERT_EQ(sets.size(), static_cast<std::size_t>(kItems));
    auto read_all = [&sets](std::atomic<int>& total) {
        for (Properties* set : sets) {
            if (set->property_order().size() == 2 && set->own_property("price")) ++total;
        }
    };
    std::atomic<int> worker_total{0}, main_total{0};
    std::thread worker(read_all, std::ref(worker_total));
    read_all(main_total);
    worker.join();
    EXPECT_EQ(worker_total.load(), kItems);
    EXPECT_EQ(main_total.load(), kItems);
    std::filesystem::remove(name);
}

}  // namespace

namespace {

using kolta::properties::Properties;

// Files in a folder of the test's own, removed with it.
class PreloadFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::string("preload_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string write(const char* name, const std::string& text) const {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string title(kolta::fw::FwPropertyManager* manager) {
        Properties* app = manager ? manager->properties("root/app") : nullptr;
        return app && app->property("title") ? app->property("title")->value() : std::string();
    }

    std::string folder_;
};

// A registration takes what the preload read: the file changed on disk once it was read is
// not read again; another file than the preloaded one is read as asked; a file that cannot
// be read fails the registration as it would without the preload; an unclaimed preload
// goes with the selecter.
TEST_F(PreloadFiles, ARegistrationTakesWhatThePreloadRead) {
    const std::string first = write("first.xml", "<root><app title=\"read early\"/></root>");
    const std::string other = write("other.xml", "<root><app title=\"other\"/></root>");
    const std::string broken = write("broken.xml", "<root><app title=\"x\"></root>");
    const std::string last = write("last.xml", "<root><app title=\"last\"/></root>");
    kolta::fw::PropertyManagerSelecter selecter;
    selecter.preload_property_managers({{"first", first}, {"broken", broken}, {"moved", first}, {"last", last},
                                        {"unclaimed", last}});
    // The files are read in order: once the last one is registered, the first was read.
    EXPECT_EQ(title(selecter.register_property_manager("last", last)), "last");
    write("first.xml", "<root><app title=\"written later\"/></root>");
    EXPECT_EQ(title(selecter.register_property_manager("first", first)), "read early");
    EXPECT_EQ(title(selecter.register_property_manager("moved", other)), "other");

    kolta::fw::PropertyManagerSelecter plain;
    std::string plain_error;
    try {
        plain.register_property_manager("broken", broken);
    } catch (const std::exception& e) {
        plain_error = e.what();
    }
    ASSERT_FALSE(plain_error.empty());
    try {
        selecter.register_property_manager("broken", broken);
        ADD_FAILURE() << "the broken file was registered";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), plain_error);
    }
    EXPECT_EQ(selecter.manager("broken"), nullptr);
    EXPECT_EQ(selecter.ids(), (std::vector<std::string>{"first", "last", "moved"}));
}

}  // namespace

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "resources/group_resource_manager.h"

namespace {

using kolta::resources::GroupResourceManager;
using kolta::resources::Resource;
using kolta::resources::ResourceLoader;
using kolta::resources::resource_key;

class SizedResource : public Resource {
public:
    SizedResource(const std::string& file, uint32_t size, bool empty)
        : Resource(file, ""), size_(size), empty_(empty) {}
    uint32_t memory_size() const override { return size_; }
    bool is_empty() const override { return empty_; }

private:
    uint32_t size_;
    bool empty_;
};

// Files named "missing*" load empty; "nested*" loads "inner.png" while it loads.
class TestLoader : public ResourceLoader {
public:
    explicit TestLoader(GroupResourceManager* manager = nullptr) : manager_(manager) {}
    std::shared_ptr<Resource> create(const std::string& path, const std::string&) override {
        ++calls;
        if (delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        if (manager_ && path.rfind("nested", 0) == 0) manager_->load("img", "inner.png", "");
        return std::make_shared<SizedResource>(path, size, path.rfind("missing", 0) == 0);
    }
    std::atomic<int> calls{0};
    int delay_ms = 0;
    uint32_t size = 10;

private:
    GroupResourceManager* manager_;
};

template <class Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

std::mutex gLogLock;
std::vector<std::string> gLog;
void capture_log(const char* entry, const std::string& text) {
    std::lock_guard<std::mutex> guard(gLogLock);
    gLog.push_back(std::string(entry) + "|" + text);
}

TEST(ResourceKey, IsTheTypeFileAndOptionsUnescaped) {
    EXPECT_EQ(resource_key("fw::image", "a_f?_b.png", "x"), "fw::image_f?_a_f?_b.png_o?_x");
}

TEST(Group, DelaysAreFrozenWhilePausedAndDefaultToAnHour) {
    kolta::resources::Group group("g");
    group.add_resource("img", "a.png", "");
    EXPECT_EQ(group.delay(resource_key("img", "a.png", "")), 0);
    EXPECT_EQ(group.delay("unknown"), 3600000);
    group.restart_timer();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    group.add_resource("img", "a.png", "");
    EXPECT_GE(group.delay(resource_key("img", "a.png", "")), 15);
    EXPECT_EQ(group.resource_count(), 1u);
}

TEST(GroupResourceManager, RequestsKeepEachGroupsLatestWish) {
    GroupResourceManager manager;
    manager.load_group("a", 2);
    manager.load_group("b", 2);
    EXPECT_TRUE(manager.requests_changed());
    const int32_t counter = manager.change_counter();
    manager.load_group("a", 2);
    EXPECT_EQ(manager.requests(), (std::vector<std::pair<int32_t, std::string>>{{2, "a"}, {2, "b"}}));
    manager.load_group("a", 3);
    manager.unload_group("never");
    EXPECT_EQ(manager.requests(),
              (std::vector<std::pair<int32_t, std::string>>{{0, "never"}, {2, "b"}, {3, "a"}}));
    EXPECT_EQ(manager.change_counter(), counter + 1);
}

TEST(GroupResourceManager, FlushWaitsQueuesEachResourceOnceAndEstimates) {
    GroupResourceManager manager;
    manager.register_loader("img", std::make_shared<TestLoader>());
    for (const char* name : {"one", "two"}) {
        manager.push_current_group(name);
        manager.load("img", "shared.png", "");
        manager.load("img", std::string(name) + ".png", "");
        manager.pop_current_group();
    }
    manager.get_group("two")->add_ignore("img", "two.png", "");
    // Cached resources are not queued: forget them by making new keys.
    manager.get_group("one")->add_resource("img", "late.png", "");
    manager.set_stored_load_time(resource_key("img", "late.png", ""), 400);

    GroupResourceManager::WaitInfo info;
    manager.flush_waits(&info);
    EXPECT_EQ(info.pending, 0);
    EXPECT_EQ(manager.progress(), 1.0f);

    manager.wait("one");
    manager.wait("two");
    manager.flush_waits(&info);
    EXPECT_EQ(info.pending, 1);
    EXPECT_EQ(info.count, 1);  // late.png; the rest is cached
    EXPECT_EQ(info.estimate, 100);
    EXPECT_EQ(manager.urgent_job_count(), 1u);
    EXPECT_FALSE(manager.is_idle());
    EXPECT_FALSE(manager.is_group_loaded("one"));
    EXPECT_TRUE(manager.is_group_loaded("two"));
    EXPECT_EQ(manager.requests(), (std::vector<std::pair<int32_t, std::string>>{{3, "one"}, {3, "two"}}));
}

TEST(GroupResourceManager, LoaderThreadsServeWaitedGroups) {
    GroupResourceManager manager;
    auto loader = std::make_shared<TestLoader>();
    loader->delay_ms = 5;
    manager.register_loader("img", loader);
    manager.start("", "", 0);
    for (int i = 0; i < 12; ++i) manager.get_group("level")->add_resource("img", "p" + std::to_string(i) + ".png", "");
    manager.get_group("level")->add_resource("snd", "no_loader.ogg", "");  // its job fails and is dropped
    manager.wait("level");
    manager.flush_waits();
    EXPECT_TRUE(eventually([&] { return manager.is_idle(); }));
    EXPECT_EQ(manager.progress(), 1.0f);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(manager.is_cached(resource_key("img", "p" + std::to_string(i) + ".png", "")));
    // The failed job leaves no mark behind (a normal job of the same group may retry it meanwhile).
    EXPECT_TRUE(eventually([&] { return !manager.is_in_progress(resource_key("snd", "no_loader.ogg", "")); }));
    manager.report_memory();
}

TEST(GroupResourceManager, RequestedGroupsLoadInTheBackground) {
    GroupResourceManager manager;
    manager.register_loader("img", std::make_shared<TestLoader>());
    manager.start("", "", 0);
    auto group = manager.get_group("scene");
    group->add_resource("img", "a.png", "");
    group->add_resource("img", "b.png", "");
    group->add_ignore("img", "b.png", "");
    manager.load_group("scene", 2);
    EXPECT_TRUE(eventually([&] { return manager.is_group_loaded("scene"); }));
    EXPECT_FALSE(manager.is_cached(resource_key("img", "b.png", "")));
}

// Settled means the background loads are in as well: a group asked for at a low level
// leaves the manager idle but unsettled until every one of its resources is cached. A
// manager whose threads never started is settled once idle (nothing would load).
TEST(GroupResourceManager, SettledOnlyOnceTheBackgroundLoadsAreIn) {
    GroupResourceManager manager;
    auto loader = std::make_shared<TestLoader>();
    loader->delay_ms = 2;
    manager.register_loader("img", loader);
    manager.get_group("early")->add_resource("img", "early.png", "");
    manager.load_group("early", 2);
    EXPECT_TRUE(manager.is_settled());
    manager.start("", "", 0);
    for (int round = 0; round < 3; ++round) {
        const std::string name = "town_" + std::to_string(round);
        auto group = manager.get_group(name);
        for (int i = 0; i < 12; ++i) group->add_resource("img", name + "_" + std::to_string(i) + ".png", "");
        manager.load_group(name, 2);
        EXPECT_TRUE(manager.is_idle()) << name;
        EXPECT_FALSE(manager.is_settled()) << name;
        ASSERT_TRUE(eventually([&] { return manager.is_settled(); })) << name;
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(manager.is_cached(resource_key("img", name + "_" + std::to_string(i) + ".png", "")))
                << name << " " << i;
    }
    manager.report_memory();
}

// The wait for a settled manager ends with the load it waited for, and at its deadline
// while a load is held up.
TEST(GroupResourceManager, WaitSettledEndsWithTheLoadsOrAtTheDeadline) {
    class HeldLoader : public ResourceLoader {
    public:
        std::shared_ptr<Resource> create(const std::string& path, const std::string&) override {
            if (path == "held.png") release.wait();
            return std::make_shared<SizedResource>(path, 10, false);
        }
        std::shared_future<void> release;
    };
    GroupResourceManager manager;
    auto loader = std::make_shared<HeldLoader>();
    std::promise<void> release;
    loader->release = release.get_future().share();
    manager.register_loader("img", loader);
    manager.start("", "", 0);

    auto group = manager.get_group("menu");
    for (int i = 0; i < 6; ++i) group->add_resource("img", "menu_" + std::to_string(i) + ".png", "");
    manager.load_group("menu", 2);
    ASSERT_TRUE(manager.wait_settled(std::chrono::steady_clock::now() + std::chrono::seconds(30)));
    EXPECT_TRUE(manager.is_group_loaded("menu"));

    manager.get_group("held")->add_resource("img", "held.png", "");
    manager.load_group("held", 2);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(manager.wait_settled(started + std::chrono::milliseconds(30)));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(30));
    release.set_value();
    ASSERT_TRUE(manager.wait_settled(std::chrono::steady_clock::now() + std::chrono::seconds(30)));
    EXPECT_TRUE(manager.is_cached(resource_key("img", "held.png", "")));
}

TEST(GroupResourceManager, LoadsAreCachedRecordedAndNested) {
    GroupResourceManager manager;
    auto loader = std::make_shared<TestLoader>(&manager);
    manager.register_loader("img", loader);
    manager.start("", "", 0);
    manager.push_current_group("menu");
    auto a = manager.load("img", "nested_font.png", "");
    auto b = manager.load("img", "nested_font.png", "");
    manager.pop_current_group();
    EXPECT_EQ(a, b);
    EXPECT_EQ(loader->calls, 2);  // the font and the image it loaded
    const auto menu = manager.get_group("menu")->resources();
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].file, "nested_font.png");
    EXPECT_TRUE(manager.is_nested(resource_key("img", "inner.png", "")));

    // Outside any screen group, loads are recorded in the group with the empty name.
    manager.load("img", "loose.png", "");
    EXPECT_EQ(manager.get_group("")->resource_count(), 1u);
}

TEST(GroupResourceManager, CheckAndReloadForgetsEmptyResources) {
    GroupResourceManager manager;
    auto loader = std::make_shared<TestLoader>();
    manager.register_loader("img", loader);
    EXPECT_TRUE(manager.load("img", "missing.png", "")->is_empty());
    manager.load("img", "missing.png", "");
    EXPECT_EQ(loader->calls, 1);
    manager.check_and_reload();
    manager.load("img", "missing.png", "");
    EXPECT_EQ(loader->calls, 2);
}

TEST(GroupResourceManager, CleanUpFreesUnusedLevelZeroResourcesFirst) {
    GroupResourceManager manager;
    auto loader = std::make_shared<TestLoader>();
    loader->size = 60;
    manager.register_loader("img", loader);
    manager.set_clean_threshold(0, 100);
    for (int level = 1; level < 4; ++level) manager.set_clean_threshold(level, 1000);
    manager.start("", "", 0);
    auto held = manager.load("img", "a.png", "");  // held outside the cache: never freed
    manager.load("img", "b.png", "");
    manager.load("img", "c.png", "");
    EXPECT_TRUE(eventually([&] { return manager.memory_usage().total < 100 + 60; }));
    EXPECT_TRUE(manager.is_cached(resource_key("img", "a.png", "")));
    EXPECT_FALSE(manager.is_cached(resource_key("img", "b.png", "")));
}

TEST(GroupResourceManager, LogsRequestsWaitsAndLeftovers) {
    kolta::resources::set_grm_log_sink(capture_log);
    {
        GroupResourceManager manager;
        manager.register_loader("img", std::make_shared<TestLoader>());
        manager.get_group("g")->add_resource("img", "x.png", "");
        manager.load_group("g", 2);
        manager.wait("g");
        manager.unload_group("g");
        auto kept = manager.load("img", "kept.png", "");
        manager.report_memory();
    }
    kolta::resources::set_grm_log_sink(nullptr);
    std::lock_guard<std::mutex> guard(gLogLock);
    ASSERT_GE(gLog.size(), 4u);
    EXPECT_EQ(gLog[0], "grm|load: g, 1");
    EXPECT_EQ(gLog[1], "grm|wait: g, 1");
    EXPECT_EQ(gLog[2], "grm|unload: g, 1");
    EXPECT_EQ(gLog[3], "resources|kept.png ref counter: 2, size: 10");
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

using kolta::resources::PathLocalizer;
using kolta::resources::Resource;
using kolta::resources::ResourceLoader;
using kolta::resources::ResourceManager;

class FileResource : public Resource {
public:
    FileResource(const std::string& file, const std::string& options, bool empty)
        : Resource(file, options), empty_(empty) {}
    bool is_empty() const override { return empty_; }

private:
    bool empty_;
};

// Files whose names are in `present` load; every call is recorded.
class RecordingLoader : public ResourceLoader {
public:
    std::shared_ptr<Resource> create(const std::string& path, const std::string& options) override {
        calls.push_back(path);
        return std::make_shared<FileResource>(path, options, present.count(path) == 0);
    }
    std::set<std::string> present;
    std::vector<std::string> calls;
};

class PrefixLocalizer : public PathLocalizer {
public:
    explicit PrefixLocalizer(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string localize(const std::string& path) override { return prefix_ + path; }

private:
    std::string prefix_;
};

TEST(ResourceManager, MissingLoaderThrowsTheTextAfterReporting) {
    ResourceManager manager;
    try {
        manager.do_load("fw::sound", "a.ogg", "");
        FAIL() << "expected a throw";
    } catch (const std::string& message) {
        EXPECT_EQ(message, "no loader for typefw::sound");
    }
}

TEST(ResourceManager, LocalizedPathFallsBackToTheFileOnce) {
    struct Case {
        const char* prefix;  // null: no localizer
        std::set<std::string> present;
        std::vector<std::string> expected_calls;
        bool expected_empty;
    };
    const Case cases[] = {
        {"ru/", {"ru/a.png"}, {"ru/a.png"}, false},
        {"ru/", {"a.png"}, {"ru/a.png", "a.png"}, false},
        {"ru/", {}, {"ru/a.png", "a.png"}, true},
        {"", {}, {"a.png"}, true},
        {nullptr, {}, {"a.png"}, true},
    };
    for (const Case& c : cases) {
        ResourceManager manager;
        auto loader = std::make_shared<RecordingLoader>();
        loader->present = c.present;
        manager.register_loader("fw::image", loader);
        if (c.prefix) manager.set_path_localizer(new PrefixLocalizer(c.prefix));
        auto resource = manager.load("fw::image", "a.png", "opt");
        EXPECT_EQ(loader->calls, c.expected_calls);
        EXPECT_EQ(resource->is_empty(), c.expected_empty);
        EXPECT_EQ(resource->options(), "opt");
    }
}

TEST(ResourceManager, SecondLoaderReplacesTheFirstAndEveryLoadIsNew) {
    ResourceManager manager;
    auto first = std::make_shared<RecordingLoader>();
    auto second = std::make_shared<RecordingLoader>();
    manager.register_loader("fw::font", first);
    manager.register_loader("fw::font", second);
    auto a = manager.load("fw::font", "f.txt", "");
    auto b = manager.load("fw::font", "f.txt", "");
    EXPECT_TRUE(first->calls.empty());
    EXPECT_EQ(second->calls.size(), 2u);
    EXPECT_NE(a, b);
}

TEST(Resource, ReloadListenersRunInNumberOrder) {
    FileResource resource("x", "", false);
    std::string order;
    resource.add_reload_listener([&] { order += "a"; });
    const int32_t b = resource.add_reload_listener([&] { order += "b"; });
    resource.add_reload_listener([&] { order += "c"; });
    resource.remove_reload_listener(b);
    resource.notify_reloaded();
    EXPECT_EQ(order, "ac");
    resource.add_reload_listener(nullptr);
    EXPECT_THROW(resource.notify_reloaded(), std::bad_function_call);
}

}  // namespace

#pragma once
// Fakes of the game layer for its own suite and the suites above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/paks/pak_writer.h"
#include "fw_game/base_renderable.h"
#include "fw_game/sound_layer.h"
#include "platform/named_blocks.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace fw_game_fakes {

// A scratch folder per test, made the working folder while the test runs (tests of one
// suite run in parallel in one working folder).
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::absolute(std::string("scratch_") + info->test_suite_name() + "_" + info->name() +
                                            "_" + std::to_string(platform::current_process_id()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // A file below the scratch folder, its folders made first.
    static void write_file(const std::string& name, const std::string& data = "x") {
        const std::filesystem::path path(name);
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }

    // Packs the files below folder (named with the folder in front) into an archive.
    static std::string pack_folder(const std::string& folder, const std::string& pak) {
        std::vector<Fw::PakWriterEntry> entries;
        std::string error;
        EXPECT_TRUE(Fw::CollectPakFolder(folder, [](const std::string&) { return true; }, entries, error)) << error;
        for (auto& entry : entries) entry.name = folder + "\\" + entry.name;
        EXPECT_TRUE(Fw::WritePak(pak, entries, error)) << error;
        return pak;
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

// Writes "<name>:<what>" into a shared journal for every update, draw and notification.
// A scratch folder whose images, fonts and animations load through a resource manager
// of its own.
class MediaScratchFolderTest : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        Fw::RegisterMediaLoaders(manager);
        Fw::SetMediaResourceManager(&manager);
    }
    void TearDown() override {
        Fw::SetMediaResourceManager(nullptr);
        ScratchFolderTest::TearDown();
    }

    kolta::resources::GroupResourceManager manager;
};

class RecordingRenderable : public kolta::fw_game::BaseRenderable {
public:
    RecordingRenderable(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void update(float elapsed_seconds) override {
        journal_.push_back(name_ + ":update");
        if (on_update) on_update();
        ++updates;
    }
    void on_finished() override { journal_.push_back(name_ + ":finished"); }
    void on_visibility_changed() override { journal_.push_back(name_ + ":visibility"); }
    void draw(Fw::Graphics&) override { journal_.push_back(name_ + ":draw"); }

    // Runs inside update, after the journal entry.
    std::function<void()> on_update;
    int updates = 0;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// A sound layer that gives one id per path (as the real one does for a path loaded
// twice) and records what is loaded and freed. Installed for its lifetime.
class RecordingSoundLayer : public kolta::fw_game::SoundLayer {
public:
    RecordingSoundLayer() { kolta::fw_game::set_sound_layer(this); }
    ~RecordingSoundLayer() override { kolta::fw_game::set_sound_layer(nullptr); }

    int32_t load_sound(const std::string& path, bool) override { return load(path, "sound"); }
    void unload_sound(int32_t id) override { journal.push_back("unload sound " + std::to_string(id)); }
    int32_t load_music(const std::string& path) override { return load(path, "music"); }
    void unload_music(int32_t id) override { journal.push_back("unload music " + std::to_string(id)); }
    bool ensure_sound_file(const std::string& path) override {
        journal.push_back("ensure " + path);
        return true;
    }

    // Paths that fail to load.
    std::vector<std::string> missing;
    std::vector<std::string> journal;

private:
    int32_t load(const std::string& path, const std::string& what) {
        journal.push_back("load " + what + " " + path);
        for (const auto& m : missing)
            if (m == path) return -1;
        auto [at, added] = ids_.emplace(path, int32_t(ids_.size()) + 10);
        return at->second;
    }
    std::map<std::string, int32_t> ids_;
};

}  // namespace fw_game_fakes

#pragma once
// A scratch folder per test (tests run in parallel in one working folder) and archives
// written by our writer into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_writer.h"
#include "platform/named_blocks.h"

class PakFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::absolute(std::string("scratch_") + info->test_suite_name() + "_" +
                                            info->name() + "_" +
                                            std::to_string(platform::current_process_id()))
                      .string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        // An earlier test in this process may have published the global interface.
        withdrawn_ = WithdrawPublishedPakInterface();
    }
    void TearDown() override {
        RestorePublishedPakInterface(withdrawn_);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // Writes an archive of (name, contents) pairs in the given order; returns its path.
    std::string make_pak(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& files,
                         std::uint64_t time = 0) {
        std::vector<Fw::PakWriterEntry> entries;
        for (const auto& [entry_name, data] : files) {
            Fw::PakWriterEntry entry;
            entry.name = entry_name;
            entry.data = data;
            entry.time = time;
            entries.push_back(entry);
        }
        std::string error;
        EXPECT_TRUE(Fw::WritePak(path(name), entries, error)) << error;
        return path(name);
    }

    void write_file(const std::string& name, const std::string& data) {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << data;
    }

    std::string folder_;
    std::filesystem::path previous_;
    PakInterface* withdrawn_ = nullptr;
};

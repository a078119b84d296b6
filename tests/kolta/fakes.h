#pragma once
// Test stand-ins shared by every suite: a log stream of the test's own, writing to a
// file in the test's working folder, so that a test can point a channel at it and read
// back exactly what was logged; a Lua debug window; an application setting switched on
// for a scope; a scratch folder per test; and what a folder holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/config/config.h"
#include "kolta/config/config_value.h"
#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"

namespace kolta::testing {

class CapturedLog {
public:
    explicit CapturedLog(const std::string& name)
        : path_((std::filesystem::current_path() / name).string()),
          stream_(buffer_, path_, mode::out | mode::trunc) {
        std::filesystem::remove(path_);
        buffer_.set_debugger_echo(false);
    }

    LogStream& stream() { return stream_; }
    LogFileBuf& buffer() { return buffer_; }
    const std::string& path() const { return path_; }

    std::string text() const {
        std::ifstream file(path_, std::ios::binary);
        std::ostringstream out;
        out << file.rdbuf();
        return out.str();
    }

private:
    std::string path_;
    LogFileBuf buffer_;
    LogStream stream_;
};

// Points a channel at a captured log for the scope, then back at nothing (the channel
// fetches its usual stream again on the next entry when it has a getter).
class ChannelCapture {
public:
    ChannelCapture(LogChannel& channel, LogStream& stream) : channel_(channel) { channel_.set_sink(&stream); }
    ~ChannelCapture() { channel_.set_sink(nullptr); }

private:
    LogChannel& channel_;
};

// A Lua debug window that records what it was asked and keeps the callback it got.
class FakeLuaDebugWindow : public kolta::lua_debug_wnd::LuaDebugWindow {
public:
    void set_callback(kolta::luadebug_wnd::LuaDebugCallback* c) override { callback = c; }
    void show() override { calls.push_back("show"); }
    void hide() override { calls.push_back("hide"); }
    void clear() override { calls.push_back("clear"); }
    void print(const char* text) override { calls.push_back(std::string("print ") + text); }
    void print_html(const char* html) override { calls.push_back(std::string("html ") + html); }

    kolta::luadebug_wnd::LuaDebugCallback* callback = nullptr;
    std::vector<std::string> calls;
};

// Turns an application setting on for the scope, and off again after it.
class SettingOn {
public:
    explicit SettingOn(kolta::fw::ConfigValueReadOnly<bool>& value) : value_(value) { set(true); }
    ~SettingOn() { set(false); }
    SettingOn(const SettingOn&) = delete;
    SettingOn& operator=(const SettingOn&) = delete;

private:
    void set(bool on) {
        kolta::fw::app_config().set(value_.path(), on);
        value_.read();
    }
    kolta::fw::ConfigValueReadOnly<bool>& value_;
};

}  // namespace kolta::testing

namespace fixtures {

// A folder of its own for each test: tests run as parallel processes in one folder.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::current_path() / ("scratch_" + name + "_" + CurrentTest())) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }

private:
    static std::string CurrentTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("none");
    }

    std::filesystem::path path_;
};

// Every file under root by its path, with its bytes: what a run must leave as it was.
inline std::map<std::string, std::string> files_under(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[it->path().string()] = bytes.str();
    }
    return files;
}

}  // namespace fixtures

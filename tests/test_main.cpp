// Test main shared by every suite. CTest runs each test in its own process, many at once, from
// one working folder per suite; a test that writes files there can race with its neighbours.
// When the process runs exactly one test, it moves into a folder of that test's own first,
// which is also its runtime folder, so that single-instance lock files stay in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/message_box.h"

namespace {

bool names_one_test(const std::string& filter) {
    return !filter.empty() && filter.find_first_of("*?:-") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    // A test's message box is this program started anew to show it.
    if (int code = 0; platform::run_message_box_mode(argc, argv, code)) return code;
    // Tests never open a real window or sound device unless the caller's environment asks.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const std::string filter = GTEST_FLAG_GET(filter);
    if (names_one_test(filter)) {
        std::error_code ec;
        const auto folder = std::filesystem::current_path(ec) / "run" / filter;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        if (!ec) std::filesystem::current_path(folder, ec);
        if (!ec) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    return RUN_ALL_TESTS();
}

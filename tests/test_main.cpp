// Test main shared by every suite. CTest runs each test in its own process, many at once, from
// one working folder per suite; a test that writes files there can race with its neighbours.
// When the process runs exactly one test, it moves into a folder of that test's own first,
// which is also its runtime folder, so that single-instance lock files stay in it. The
// folder is the process's own too (run/<test>/<process id>): CTest lists a test twice when
// two ctest runs in one tree discover the suites at once, and the two copies of a long test
// start together; a shared folder, emptied by the second at its start, failed the first.
// What a process that has ended left there goes when the test runs again.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "platform/message_box.h"

namespace {

bool names_one_test(const std::string& filter) {
    return !filter.empty() && filter.find_first_of("*?:-") == std::string::npos;
}

// Whether the name is a process id whose process still runs.
bool names_a_running_process(const std::string& name) {
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return false;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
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
        const auto test_folder = std::filesystem::current_path(ec) / "run" / filter;
        std::vector<std::filesystem::path> left;
        for (std::filesystem::directory_iterator it(test_folder, ec), end; !ec && it != end; it.increment(ec))
            if (!names_a_running_process(it->path().filename().string())) left.push_back(it->path());
        for (const auto& path : left) std::filesystem::remove_all(path, ec);
        ec.clear();
        const auto folder = test_folder / std::to_string(::getpid());
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        if (!ec) std::filesystem::current_path(folder, ec);
        if (!ec) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    return RUN_ALL_TESTS();
}

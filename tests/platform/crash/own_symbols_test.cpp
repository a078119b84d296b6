#include "platform/crash/own_symbols.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// A named function to look up; kept out of line.
extern "C" __attribute__((noinline)) int verdane_own_symbols_probe(int x) { return x * 3 + 1; }

// In a fresh process, the first look-up after a background load was started finds the
// function, as a crash at once after start-up still names its frames.
TEST(OwnSymbols, ALookUpWaitsForTheBackgroundLoad) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::load_own_symbols_in_background();
        const auto address = reinterpret_cast<std::uintptr_t>(&verdane_own_symbols_probe) + 1;
        const platform::OwnSymbol symbol = platform::find_own_symbol(address);
        const bool named = symbol.name && std::strcmp(symbol.name, "verdane_own_symbols_probe") == 0 && symbol.offset == 1;
        ::_exit(named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Started again, it does nothing more; the table stays.
    platform::load_own_symbols_in_background();
    EXPECT_TRUE(platform::load_own_symbols());
    EXPECT_EQ(verdane_own_symbols_probe(1), 4);
}

}  // namespace

#include "platform/crash/own_symbols.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>

namespace {

// Named functions to look up; kept out of line.
extern "C" __attribute__((noinline)) int verdane_own_symbols_probe(int x) { return x * 3 + 1; }
extern "C" __attribute__((noinline)) int verdane_own_symbols_other(int x) { return x * 5 + 2; }

std::uintptr_t address_of(int (*function)(int)) { return reinterpret_cast<std::uintptr_t>(function); }

int g_variable = 7;

TEST(OwnSymbols, ALookUpNamesTheFunctionThatHoldsTheAddress) {
    ASSERT_TRUE(platform::load_own_symbols());
    struct Case {
        std::uintptr_t address;
        const char* name;  // null: no function
        std::uintptr_t offset;
    };
    const Case cases[] = {
        {address_of(&verdane_own_symbols_probe), "verdane_own_symbols_probe", 0},
        {address_of(&verdane_own_symbols_probe) + 1, "verdane_own_symbols_probe", 1},
        {address_of(&verdane_own_symbols_other) + 2, "verdane_own_symbols_other", 2},
        {reinterpret_cast<std::uintptr_t>(&g_variable), nullptr, 0},
        {16, nullptr, 0},
    };
    for (const Case& c : cases) {
        const platform::OwnSymbol symbol = platform::find_own_symbol(c.address);
        if (!c.name) {
            EXPECT_EQ(symbol.name, nullptr) << symbol.name;
            continue;
        }
        ASSERT_NE(symbol.name, nullptr) << c.name;
        EXPECT_STREQ(symbol.name, c.name);
        EXPECT_EQ(symbol.offset, c.offset) << c.name;
    }
    // Loaded again, it does nothing more; the tables stay.
    EXPECT_TRUE(platform::load_own_symbols());
    EXPECT_EQ(verdane_own_symbols_probe(1) + verdane_own_symbols_other(1), 11);
}

platform::OwnSymbol g_found_in_handler;
void look_up_in_handler(int) { g_found_in_handler = platform::find_own_symbol(address_of(&verdane_own_symbols_probe) + 1); }

// A fresh process finds the function in a signal handler, as a crash report looks its
// frames up.
TEST(OwnSymbols, ASignalHandlerFindsTheFunctionAfterTheLoad) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::load_own_symbols();
        std::signal(SIGUSR1, look_up_in_handler);
        std::raise(SIGUSR1);
        const bool named = g_found_in_handler.name &&
                           std::strcmp(g_found_in_handler.name, "verdane_own_symbols_probe") == 0 &&
                           g_found_in_handler.offset == 1;
        ::_exit(named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

#include "scripting/bounded_library.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <string>

#include "scripting/fakes.h"
#include "scripting/script_bounds.h"
#include "scripting/script_call.h"

namespace {

using kolta::scripting::ScriptLimits;

constexpr std::uint64_t kSmallBudget = 5'000'000;

// Every result of a call as "type:value" joined by "|", and the values of an iterator.
constexpr const char* kPrelude =
    "function show(...) local t = {} for i = 1, select('#', ...) do local v = select(i, ...) "
    "t[#t + 1] = type(v) .. ':' .. tostring(v) end return table.concat(t, '|') end\n"
    "function collect(f, s, v) local t = {} for a, b in f, s, v do t[#t + 1] = tostring(a) .. ',' .. tostring(b) end "
    "return table.concat(t, ' ') end\n";

std::string describe(lua_State* state, const std::string& expression, bool bounded) {
    const std::string code = std::string(kPrelude) + "result_ = show(pcall(function() return " + expression + " end))";
    if (luaL_loadstring(state, code.c_str()) != LUA_OK) return "does not load";
    const int status = bounded ? kolta::scripting::bounded_pcall(state, 0, 0, 0) : lua_pcall(state, 0, 0, 0);
    if (status != LUA_OK) {
        lua_pop(state, 1);
        return "failed outside pcall";
    }
    lua_getglobal(state, "result_");
    std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
    lua_pop(state, 1);
    return text;
}

class BoundedLibrary : public scripting_fakes::LuaTest {
protected:
    void SetUp() override {
        with_bindings_ = false;
        LuaTest::SetUp();
        kolta::scripting::set_script_limits(state, ScriptLimits{kSmallBudget, std::size_t(32) << 20});
    }
    void TearDown() override {
        kolta::scripting::set_quit_check({});
        LuaTest::TearDown();
    }
};

TEST_F(BoundedLibrary, GivesTheLibrarysOwnResultsAndErrors) {
    const char* const expressions[] = {
        // find, plain and with patterns, positions from either end
        "('hello world'):find('o w')", "('hello'):find('l')", "('hello'):find('l', -2)", "('hello'):find('l', -20)",
        "('hello'):find('', 10)", "('hello'):find('', 6)", "('a.b'):find('.', 1, true)", "('a+b'):find('+', 1, true)",
        "('x\\0y'):find('\\0y')", "('x\\0y'):find('%z')", "('abc'):find('b()')", "('abc'):find('^b')",
        "('abc'):find('c$')", "('a$c'):find('$c')", "('hello'):find('xyz')", "('hello'):find('l', 10)",
        // match: classes, sets, captures, back references, balances, frontiers
        "('hello world'):match('^(%w+)')", "('key = value'):match('(%w+)%s*=%s*(%w+)')", "('[[x]]'):match('%b[]')",
        "('THE (quick) fox'):find('%f[%a]%a+', 5)", "('hello'):match('()ll()')", "('abcabc'):match('(a)(b)(c)%1%2%3')",
        "('  trim  '):match('^%s*(.-)%s*$')", "('2024-01-02'):match('(%d+)-(%d+)-(%d+)')", "('aaa'):match('a-b')",
        "('aaab'):match('a-b')", "('x]'):match('[%]]')", "(']'):match('[]]')", "('a-z'):match('[a%-z]+')",
        "('^x'):match('^^x')", "('abc'):match('[^b]+')", "('ABCdef'):match('%u+%l*')", "('a1 b2'):match('%S+$')",
        "('x = 0x1F;'):match('%x+', 6)", "('a.b'):match('%.')", "('tab\\there'):match('%c')", "('a,b'):match('%p')",
        "('abc'):match('.-(b)')", "('abc'):match('a*')", "('bbb'):match('a*')", "('aab'):match('a+b')",
        "('b'):match('a?b')", "('ab'):match('a?b')", "('f(a(b)c)'):match('%b()')", "('f(a(b c'):match('%b()')",
        "('THE END'):match('%f[%w]%w+$')", "('abc'):match('[a-]')", "('-'):match('[a-]')", "(''):match('')",
        "('abc'):match('((a)(b))')", "(('a'):rep(150)):match(('a?'):rep(150)) ~= nil",
        // the pattern's errors
        "('a'):match('%')", "('a'):match('[a')", "('a'):match('[%')", "('a'):match('(a')", "('a'):match('a)')",
        "('a'):match('%1')", "('a'):match('(a)%2')", "('a'):match('%b')", "('a'):match('%fx')",
        "('a'):match(('()'):rep(33))", "(('a'):rep(250)):match(('a?'):rep(250))", "('a'):find({})", "('a'):match()",
        // gmatch
        "collect(('one two  three'):gmatch('%a+'))", "collect(('k=v, a=b'):gmatch('(%w+)=(%w+)'))",
        "collect(('abc'):gmatch(''))", "collect(('a,b,,c'):gmatch('([^,]*)'))", "collect(('abc'):gmatch('()b'))",
        "collect(('^a^a'):gmatch('^a'))",
        // gsub with texts, tables and functions
        "('hello world'):gsub('o', '0')", "('hello'):gsub('', '-')", "('hello world'):gsub('(%w+)', '<%1>')",
        "('abc'):gsub('%w', '%0%0')", "('abc'):gsub('b', '%%')", "('abc'):gsub('b', '%x')", "('abc'):gsub('b', '%')",
        "('abc'):gsub('b', '%2')", "('hello world'):gsub('%w+', {hello = 'HI'})",
        "('hello world'):gsub('%w+', function(w) return #w end)", "('abc'):gsub('b', function() return false end)",
        "('abc'):gsub('b', function() return {} end)", "('aaa'):gsub('a', 'b', 2)", "('aaa'):gsub('^a', 'b')",
        "('abc'):gsub('.', {a = 1, b = true})", "('x y'):gsub('()', '%1')", "('abc'):gsub('b', 5)",
        "('abc'):gsub('b')", "('abc'):gsub('', '')", "('a b'):gsub('(%w)', function(a, b) return tostring(b) end)",
        "('abc'):gsub('(b)', '%1%1', 0)",
        // rep, the table functions
        "('ab'):rep(3, ',')", "('ab'):rep(0)", "('ab'):rep(-1)", "(''):rep(5)", "(''):rep(3, '')", "(''):rep(3, '-')",
        "('ab'):rep()",
        "(function() local t = {1, 2, 3} table.insert(t, 1, 0) return table.concat(t, ',') end)()",
        "(function() local t = {1, 2, 3} table.insert(t, 4) return table.concat(t, ',') end)()",
        "(function() local t = {1, 2, 3} return table.remove(t, 1), table.concat(t, ',') end)()",
        "(function() local t = {1, 2, 3} return table.remove(t), table.concat(t, ',') end)()",
        "table.remove({})", "table.insert(1, 2)", "table.insert({}, 1, 2, 3)", "table.insert({1}, 5, 2)",
        "table.insert({1}, 0, 2)", "table.remove({1, 2}, 5)", "table.remove({1, 2}, 3)", "table.remove({}, 0)",
        "(function() local t = {1, 2} table.insert(t, 3, 'x') return table.concat(t, ',') end)()",
        "(function() local t = {3, 1, 2} table.sort(t) return table.concat(t) end)()",
        "(function() local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) return table.concat(t) end)()",
        "table.sort({3, 'x', 1})",
    };
    lua_State* plain = luaL_newstate();
    ASSERT_NE(plain, nullptr);
    luaL_openlibs(plain);
    for (const char* expression : expressions) {
        const std::string expected = describe(plain, expression, false);
        EXPECT_EQ(describe(state, expression, true), expected) << expression;
    }
    lua_close(plain);
}

TEST_F(BoundedLibrary, WorkInsideOneInstructionEndsAtTheBudgetAndTheStateGoesOn) {
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"find", "string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b')"},
        {"match", "string.match(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b')"},
        {"gmatch", "for m in string.gmatch(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b') do end"},
        {"gsub", "string.gsub(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b', '')"},
        {"nested quantifiers", "string.find(('a'):rep(5000), 'a*a*a*a*b')"},
        {"caught by pcall", "while true do pcall(string.find, ('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b') end"},
        {"insert under a made-up length", "table.insert(setmetatable({}, {__len = function() return 2 ^ 31 - 1 end}), 1, 0)"},
        {"remove under a made-up length", "table.remove(setmetatable({}, {__len = function() return 2 ^ 31 - 1 end}), 1)"},
        {"sort with a C order", "local t = {} for i = 1, 300000 do t[i] = i end table.sort(t, rawequal)"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const std::string error = run(c.code);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(error.rfind("[string \"", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find("\"]:1: the script ran past its budget of 5 million instructions"), std::string::npos)
            << c.name << ": " << error;
        EXPECT_EQ(eval("('a'):rep(3):find('a+$')"), "1") << c.name;
    }
}

TEST_F(BoundedLibrary, AnEmptyPieceRepeatedIsEmptyAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run("for i = 1, 100 do assert(string.rep('', 2 ^ 31 - 1) == '') assert(('').rep('', 2 ^ 31 - 1, '') == '') end"),
              "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // A piece of one byte that many times is past the ceiling, refused before any copying.
    EXPECT_EQ(run("string.rep('x', 2 ^ 31 - 1)"), "not enough memory");
}

TEST_F(BoundedLibrary, AQuitRequestEndsTheMatcherWithinASecond) {
    kolta::scripting::set_script_limits(state, ScriptLimits{std::uint64_t(1) << 50, ScriptLimits{}.memory_ceiling});
    int asked = 0;
    kolta::scripting::set_quit_check([&] { return ++asked >= 3; });
    const auto start = std::chrono::steady_clock::now();
    const std::string error = run("string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b')");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(error.find(":1: the script was stopped: the game is closing"), std::string::npos) << error;
    EXPECT_EQ(asked, 3);
}

TEST_F(BoundedLibrary, TheCollectorRunsAgainAfterEveryCall) {
    kolta::scripting::set_script_limits(state, ScriptLimits{ScriptLimits{}.instruction_budget, std::size_t(16) << 20});
    const char* const stoppers[] = {"collectgarbage('stop')", "collectgarbage('setpause', 100000)",
                                    "collectgarbage('setstepmul', 1)", "collectgarbage('generational')"};
    const std::string churn = "for i = 1, 300 do local s = string.rep('x', 64 * 1024) .. i end";
    for (const char* stopper : stoppers) {
        // Within the call that stopped it the collector stays stopped: the ceiling ends it.
        if (std::string(stopper) == "collectgarbage('stop')")
            EXPECT_EQ(run(std::string(stopper) + " " + churn), "not enough memory");
        else
            ASSERT_EQ(run(stopper), "") << stopper;
        // Every later call frees what it no longer holds.
        for (int call = 0; call < 3; ++call) EXPECT_EQ(run(churn), "") << stopper << " " << call;
        EXPECT_EQ(eval("collectgarbage('isrunning')"), "true") << stopper;
    }
}

}  // namespace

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
        "(function() local t = {'b', 'c', 'a'} table.sort(t) return table.concat(t) end)()",
        "(function() local t = {5, 3, 1, 4, 2} table.sort(t, rawequal) return table.concat(t, ',') end)()",
        "table.sort({1, 2}, 5)", "table.sort(5)",
        "table.concat({1, 2, 'x'}, ', ')", "table.concat({1, 2, 3}, '-', 2)", "table.concat({1, 2, 3}, '-', 2, 3)",
        "table.concat({1, {}, 3})", "table.concat({}, 'x')", "table.concat({1, 2}, '', 3, 2)",
        "table.concat({'a'}, '', 1, 1)", "table.concat(setmetatable({}, {__len = function() return 2 end}))",
        "table.concat(1)", "table.concat({1, 2, 3}, nil, 2)", "table.concat({1.5, 2})", "table.concat({'a'}, {})",
        // load, the collector's options
        "load('return 1 + 1')()", "select(2, load('syntax error here'))", "loadstring('return 2')()",
        "load(function() return nil end) ~= nil", "collectgarbage('count') > 0", "collectgarbage('step')",
        "collectgarbage()", "collectgarbage('bogus')", "collectgarbage('isrunning')", "collectgarbage(nil)",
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
        {"plain find over a run of its first byte",
         "string.find(('a'):rep(1000000), ('a'):rep(500000) .. 'b', 1, true)"},
        {"find of text without specials", "string.find(('a'):rep(1000000), ('a'):rep(500000) .. 'b')"},
        {"a long set", "string.find(('b'):rep(100000), '[' .. ('a'):rep(100000) .. ']')"},
        {"a long set repeated", "string.match(('b'):rep(100000), '[' .. ('a'):rep(100000) .. ']*c')"},
        {"a long frontier", "string.gsub(('b'):rep(100000), '%f[' .. ('a'):rep(100000) .. ']', '')"},
        {"concat of empty strings",
         "local t = {} for i = 1, 100000 do t[i] = '' end while true do table.concat(t) end"},
        {"load of a long comment", "local s = '--' .. ('x'):rep(1000000) while true do load(s) end"},
        {"full collections", "local t = {} for i = 1, 100000 do t[i] = {} end while true do collectgarbage() end"},
        {"collector steps",
         "local t = {} for i = 1, 100000 do t[i] = {} end while true do collectgarbage('step', 100000) end"},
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

// An order of the elements that makes the sort compare about n squared times: made by an
// order function that settles each element's value only when the sort first looks at
// it, as late and as badly for the sort as it can. Sorting the values it settled on with
// the default order makes the same comparisons.
std::string quadratic_sort_input(int count) {
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    const std::string code =
        "local n = " + std::to_string(count) +
        " local value, pending, settled, candidate, keys = {}, n, 0, 0, {}\n"
        "for i = 1, n do value[i] = pending keys[i] = i end\n"
        "local function settle(x) value[x] = settled settled = settled + 1 end\n"
        "table.sort(keys, function(x, y)\n"
        "  if value[x] == pending and value[y] == pending then if x == candidate then settle(x) else settle(y) end end\n"
        "  if value[x] == pending then candidate = x elseif value[y] == pending then candidate = y end\n"
        "  return value[x] < value[y] end)\n"
        "return table.concat(value, ',')";
    std::string values;
    if (luaL_dostring(plain, code.c_str()) == LUA_OK && lua_tostring(plain, -1)) values = lua_tostring(plain, -1);
    lua_close(plain);
    return values;
}

TEST_F(BoundedLibrary, EveryComparisonOfASortCountsSoAQuadraticOrderEndsAtTheBudget) {
    const std::string values = quadratic_sort_input(4000);
    ASSERT_FALSE(values.empty());
    // The same count in order, reversed or shuffled costs some n log n comparisons.
    const std::string ordered = "t = {} for i = 1, 4000 do t[i] = i end ";
    EXPECT_EQ(run(ordered + "table.sort(t) table.sort(t, function(a, b) return a > b end) table.sort(t)"), "");
    EXPECT_EQ(eval("t[1] < t[2] and t[3999] < t[4000]"), "true");
    EXPECT_EQ(run(ordered + "local r = 1 for i = #t, 2, -1 do r = (r * 16807) % 2147483647 local j = r % i + 1 "
                            "t[i], t[j] = t[j], t[i] end table.sort(t)"),
              "");
    EXPECT_EQ(eval("t[1] < t[2] and t[3999] < t[4000]"), "true");
    const std::string error = run("t = {" + values + "} table.sort(t)");
    EXPECT_NE(error.find("the script ran past its budget of 5 million instructions"), std::string::npos) << error;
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

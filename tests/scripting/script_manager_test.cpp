#include "scripting/script_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scripting/fakes.h"

namespace {

using kolta::scripting::ScriptManager;
using List = std::vector<std::string>;

class Scripts : public scripting_fakes::LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        manager_.error_callback = [this](const std::string& path) {
            failed.push_back(path);
            return !stop_on_error;
        };
    }

    ScriptManager manager_;
    List failed;
    bool stop_on_error = false;
};

TEST_F(Scripts, ScanListsTheMainScriptFirstThenEveryScriptDepthFirst) {
    write_file("Scripts/Main.LUA", "");
    write_file("Scripts/Tools.Lua", "");
    write_file("Scripts/notes.txt", "");
    write_file("Scripts/old.lua.bak", "");
    write_file("Scripts/x/main.lua", "");
    write_file("Scripts/.hidden.lua", "");
    write_file("Scripts/.secret/inside.lua", "");
    manager_.add("Scripts", "main.lua");
    List scripts = manager_.scripts();
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.front(), "Scripts/main.lua");
    // The disk search gives names in case-insensitive order.
    EXPECT_EQ(scripts, (List{"Scripts/main.lua", "Scripts/old.lua.bak", "Scripts/tools.lua", "Scripts/x/main.lua"}));

    // An empty list loads nothing and succeeds.
    manager_.add("nowhere", "main.lua");
    EXPECT_EQ(manager_.scripts(), List{"nowhere/main.lua"});
}

TEST_F(Scripts, RunLoadsEveryScriptAndReloadRunsThemAgain) {
    write_file("scripts/main.lua", "runs = (runs or 0) + 1 order = (order or '') .. 'm'");
    write_file("scripts/b.lua", "order = order .. 'b'");
    write_file("scripts/sub/c.lua", "order = order .. 'c'");
    EXPECT_TRUE(manager_.run("scripts", "main.lua"));
    EXPECT_EQ(eval("order"), "mbc");
    EXPECT_TRUE(manager_.reload());
    EXPECT_EQ(eval("order"), "mbcmbc");
    EXPECT_EQ(eval("runs"), "2");
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Scripts, AFailingScriptIsReportedAndTheOthersLoad) {
    write_file("scripts/main.lua", "loaded = 'main'");
    write_file("scripts/a_broken.lua", "local x = nil\nx.field = 1");
    write_file("scripts/b.lua", "loaded = loaded .. ' b'");
    manager_.error_callback = kolta::scripting::on_script_error;
    const int height = lua_gettop(state);
    EXPECT_TRUE(manager_.run("scripts", "main.lua"));
    EXPECT_EQ(eval("loaded"), "main b");
    EXPECT_EQ(lua_gettop(state), height);
    const std::string log = log_text();
    EXPECT_NE(log.find("Error reloading script scripts/a_broken.lua :scripts/a_broken.lua:2: attempt to index local 'x'"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("stack traceback:"), std::string::npos);
    // Loading errors are logged, not shown.
    EXPECT_TRUE(boxes.empty());

    // The script loads on the next reload once it is mended.
    write_file("scripts/a_broken.lua", "loaded = loaded .. ' mended'");
    EXPECT_TRUE(manager_.reload());
    EXPECT_EQ(eval("loaded"), "main mended b");
}

TEST_F(Scripts, ACallbackAnsweringFalseStopsLoading) {
    write_file("scripts/main.lua", "error('main fails')");
    write_file("scripts/b.lua", "b_loaded = true");
    stop_on_error = true;
    EXPECT_FALSE(manager_.run("scripts", "main.lua"));
    EXPECT_EQ(failed, List{"scripts/main.lua"});
    EXPECT_EQ(eval("b_loaded"), "nil");
    // Without a callback a failing script is skipped silently.
    manager_.error_callback = nullptr;
    EXPECT_TRUE(manager_.reload());
    EXPECT_EQ(eval("b_loaded"), "true");
}

TEST_F(Scripts, NamesWithQuotesAreValuesNotCode) {
    write_file("scripts/main.lua", "count = (count or 0) + 1");
    write_file("scripts/it's.lua", "quoted = (quoted or 0) + 1");
    write_file("scripts/x')os.exit(3)--.lua", "crafted = (crafted or 0) + 1");
    EXPECT_TRUE(manager_.run("scripts", "main.lua"));
    EXPECT_TRUE(manager_.reload());
    EXPECT_EQ(eval("count"), "2");
    EXPECT_EQ(eval("quoted"), "2");
    EXPECT_EQ(eval("crafted"), "2");
    EXPECT_TRUE(failed.empty());
}

TEST_F(Scripts, ADeletedScriptFailsOnReloadAndTheRestLoad) {
    write_file("scripts/main.lua", "n = (n or 0) + 1");
    write_file("scripts/gone.lua", "");
    EXPECT_TRUE(manager_.run("scripts", "main.lua"));
    std::filesystem::remove("scripts/gone.lua");
    EXPECT_TRUE(manager_.reload());
    EXPECT_EQ(failed, List{"scripts/gone.lua"});
    EXPECT_EQ(eval("n"), "2");
}

}  // namespace

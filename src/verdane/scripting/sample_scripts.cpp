#include "verdane/scripting/sample_scripts.h"

#include <filesystem>
#include <fstream>

namespace kolta::verdane {

const char* sample_main_script() {
    return R"(-- The game's main script: loaded first at start-up, before every other script of
-- this folder, and loaded again whenever the scripts are reloaded.

local path = CubicInterpolator()
path:add_point(Position(0, 0), 0)
path:add_point(Position(100, 50), 2)

local heading = angle(Position(0, 0), Position(10, 0))
local size = Dimensions(1024, 768)

print_vd("main.lua: scripting runs; a path from (0; 0) to (100; 50) stands at ("
    .. tostring(path:point(1)) .. ") after 1 of " .. path:total_time() .. " seconds, heading "
    .. heading .. " degrees, screen " .. tostring(size))

-- Runs over four frames: it yields three times, once per frame.
function sample_walk()
    for frame = 1, 3 do
        print_vd("sample_walk: frame " .. frame)
        coroutine.yield()
    end
    print_vd("sample_walk: frame 4, done")
end

-- Fails on its first frame; the game reports it and goes on.
function sample_failure()
    error("sample_failure fails on purpose")
end

-- Started as coroutines once scripting runs, resumed on every frame of the application.
startup_scripts = { "sample_walk", "sample_failure" }
)";
}

bool write_sample_scripts(const std::string& folder, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(folder) / kMainScriptPath;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    if (!(out << sample_main_script()) || !out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace kolta::verdane

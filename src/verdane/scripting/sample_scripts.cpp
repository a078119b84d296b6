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

-- The baker's quest (location_1, q3) starts this when the baker greets the player. It
-- runs as a coroutine of the game, one step per frame, and drives the game through
-- g_game: it marks the meeting and waits until the pear has been delivered.
function baker_greets()
    print_vd("baker_greets: " .. tostring(g_game) .. " on day " .. g_game:day() .. " with "
        .. g_game:items_count("money") .. " gold")
    set_mark_action("baker_met", g_game)
    while not have_marks("pear_delivered", g_game) do
        coroutine.yield()
    end
    print_vd("baker_greets: the pear arrived on day " .. g_game:day() .. "; "
        .. g_game:items_count("money") .. " gold now")
end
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

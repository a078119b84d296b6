-- The game's main script: loaded first at start-up, before every other script of
-- this folder, and loaded again whenever the scripts are reloaded.

local path = CubicInterpolator()
path:add_point(Position(0, 0), 0)
path:add_point(Position(100, 50), 2)

local heading = angle(Position(0, 0), Position(10, 0))
local size = Dimensions(1024, 768)

print_vd("main.lua: scripting runs; a path from (0; 0) to (100; 50) stands at ("
    .. tostring(path:point(1)) .. ") after 1 of " .. path:total_time() .. " seconds, heading "
    .. heading .. " degrees, screen " .. tostring(size))

-- Helpers the other scripts share; loaded after main.lua.

-- The point a fraction of the way from a to b.
function point_between(a, b, fraction)
    return a + Vector(a, b) * fraction
end

print_vd("geometry.lua: halfway from (0; 0) to (10; 20) is ("
    .. tostring(point_between(Position(0, 0), Position(10, 20), 0.5)) .. ")")

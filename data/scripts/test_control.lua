-- Drives the box of the test screen's script panel through its control handle: the box
-- swings across the panel and back every four seconds, hides for the last half second
-- of each swing, and says once where it stands.

local swing = LinearInterpolatorF()
swing:add_key(16, 0)
swing:add_key(256, 2)
swing:add_key(16, 4)
swing:set_loop()

local reported = false

function drive_test_control(control, seconds)
    swing:update(seconds)
    control:set_position(Position(swing:value(), 104))
    if swing:time() >= 3.5 then
        if control:visible() then control:hide() end
    elseif not control:visible() then
        control:show()
    end
    if not reported then
        reported = true
        print_vd("test_control.lua: driving a control of " .. tostring(control:dimensions())
            .. " at (" .. tostring(control:absolute_position()) .. ")")
    end
end

-- Sample script classes of the scene engine: a scene script that swings a scene object
-- and shows a text of its own, a mini game that completes itself after a while, and a
-- game-wide script that counts the hint button's presses.

class 'SwingingLamp' (Script)

function SwingingLamp:__init()
    Script.__init(self)
    self.elapsed = 0
end

function SwingingLamp:on_attach()
    local scene = self:scene()
    if scene == nil then return end
    self.lamp = scene:object(self:param_1())
    if self.lamp ~= nil then
        self.swing = self:create_controller(self.lamp)
        self.swing:angle(20, 0.5)
        self.swing:angle(-40, 1)
        self.swing:angle(20, 0.5)
        self.swing:set_angle_loop()
    end
    self.label = self:add_text_renderable()
    self.label:set_position(Position(16, 16))
    self.label:set_color(255, 240, 200)
end

function SwingingLamp:on_update(dt)
    self.elapsed = self.elapsed + dt
end

function SwingingLamp:serialize(stream)
    self.elapsed = stream:serialize(self.elapsed)
end

class 'LampPuzzle' (MiniGame)

function LampPuzzle:__init()
    MiniGame.__init(self)
    self.time_left = 3
end

function LampPuzzle:on_update(dt)
    self.time_left = self.time_left - dt
    if self.time_left <= 0 then self:complete() end
end

function LampPuzzle:on_complete()
    print_vd("scene_scripts.lua: the lamp puzzle is complete")
end

function LampPuzzle:serialize(stream)
    self.time_left = stream:serialize(self.time_left)
end

class 'HintCounter' (GlobalScript)

function HintCounter:__init()
    GlobalScript.__init(self)
    self.presses = 0
end

function HintCounter:on_attach()
    self:listen_event("hint_button_pressed")
end

function HintCounter:on_event(name)
    self.presses = self.presses + 1
end

function HintCounter:serialize(stream)
    self.presses = stream:serialize(self.presses)
end

-- The hall vase's click list asks whether it may open, with the game as scripts see it.
function vase_may_open(game)
    return game ~= nil and game:current_scene() ~= nil
end

-- Then it reports the click with the scene as scripts see it.
function vase_opened(scene)
    local p = scene:cursor_position()
    local over = scene:overed_object()
    print_vd("scene_scripts.lua: " .. scene:name() .. " opened the vase, the cursor at " .. p:x() .. "; " .. p:y()
        .. " over " .. (over and over:name() or "nothing"))
end

-- The hall's lid follows the pointer while the button is held on it.
class 'LidDrag' (Script)

function LidDrag:__init()
    Script.__init(self)
    self.dragging = false
end

function LidDrag:on_lb_down()
    local scene = self:scene()
    local lid = scene and scene:object(self:param_1())
    local over = scene and scene:overed_object()
    if lid ~= nil and over ~= nil and over:name() == lid:name() then
        self:capture_object(lid)
        self.dragging = true
        print_vd("scene_scripts.lua: LidDrag took the " .. lid:name())
    end
end

function LidDrag:on_lb_up()
    local scene = self:scene()
    local lid = scene and scene:object(self:param_1())
    if self.dragging and lid ~= nil then
        self:release_capture(lid)
        self.dragging = false
        local p = lid:position()
        print_vd("scene_scripts.lua: LidDrag put the " .. lid:name() .. " down at " .. p:x() .. "; " .. p:y())
    end
end

-- A game-wide script started with the game: it counts the frames it has seen.
class 'WeatherWatch' (GlobalScript)

function WeatherWatch:__init()
    GlobalScript.__init(self)
    self.frames = 0
end

function WeatherWatch:on_create()
    print_vd("scene_scripts.lua: WeatherWatch created with the game")
end

function WeatherWatch:on_attach()
    print_vd("scene_scripts.lua: WeatherWatch attached after " .. self.frames .. " frames")
end

function WeatherWatch:on_update(dt)
    self.frames = self.frames + 1
end

function WeatherWatch:serialize(stream)
    self.frames = stream:serialize(self.frames)
end

local co = coroutine.wrap(function() for i = 1, 10 do coroutine.yield(i) end end)
local s = 0 for i = 1, 10 do s = s + co() end
return string.format("%d %s", s, os.date("%Y"))
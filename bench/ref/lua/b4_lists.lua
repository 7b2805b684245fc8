-- B4: list append 1,000,000 then indexed sum
-- (element i of the list is lst[i + 1]: Lua's lists start at 1)
local lst = {}
local i = 0
while i < 1000000 do
  lst[#lst + 1] = i % 1000
  i = i + 1
end
local s = 0
i = 0
local n = #lst
while i < n do
  s = s + lst[i + 1]
  i = i + 1
end
print(tostring(n) .. " " .. tostring(s))

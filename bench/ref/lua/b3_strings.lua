-- B3: text building: short concatenations with number->text, repeated append, join
local total = 0
local parts = {}
local i = 1
while i <= 200000 do
  local t = "k" .. tostring(i) .. ":" .. tostring(i % 97)
  total = total + #t
  if i % 1000 == 0 then
    parts[#parts + 1] = t
  end
  i = i + 1
end
local s = ""
i = 0
while i < 20000 do
  s = s .. "ab"
  i = i + 1
end
local joined = table.concat(parts, ",")
print(tostring(total) .. " " .. tostring(#s) .. " " .. tostring(#joined))

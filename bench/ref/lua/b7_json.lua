-- B7: JSON encode + decode of 2,000 records, 20 rounds (compact output; needs lua-cjson)
-- (cjson reads every number back as a float: the sum is printed as the whole number it is)
local cjson = require("cjson")

local data = {}
local i = 0
while i < 2000 do
  data[#data + 1] = {id = i, name = "item" .. tostring(i), tags = {"a", "b", tostring(i % 5)}, score = i * 3,
                     ok = i % 2 == 0}
  i = i + 1
end
local size = 0
local ids = 0
local r = 0
while r < 20 do
  local text = cjson.encode(data)
  local back = cjson.decode(text)
  size = #text
  for _, rec in ipairs(back) do
    ids = ids + rec.id
  end
  r = r + 1
end
print(string.format("%d %d", size, ids))

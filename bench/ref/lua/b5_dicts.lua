-- B5: dictionary with text keys: 200,000 inserts, 400,000 lookups (half miss)
local d = {}
local i = 0
while i < 200000 do
  d["k" .. tostring(i)] = i
  i = i + 1
end
local hits = 0
local s = 0
i = 0
while i < 400000 do
  local k = "k" .. tostring(i)
  if d[k] ~= nil then
    s = s + d[k]
    hits = hits + 1
  end
  i = i + 1
end
-- A Lua table does not keep its count: the dictionary's length is counted once.
local count = 0
for _ in pairs(d) do
  count = count + 1
end
-- The sum printed in two parts, as the Lumo program prints it.
local lo = s % 100000
local lo_t = tostring(lo)
while #lo_t < 5 do
  lo_t = "0" .. lo_t
end
print(tostring(count) .. " " .. tostring(hits) .. " " .. tostring((s - lo) // 100000) .. lo_t)

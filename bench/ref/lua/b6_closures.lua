-- B6: small structs and "closures": 300,000 struct allocations, 900,000 calls.
-- As in the Lumo program, the counter and the adder keep their state in a table that is passed to
-- the function explicitly; a struct is a table with the fields x and y.
local function Point(x, y)
  return {x = x, y = y}
end

local function add(p, q)
  return Point(p.x + q.x, p.y + q.y)
end

local function make_counter()
  return {c = 0}
end

local function inc(counter, n)
  counter.c = counter.c + n
  return counter.c
end

local function make_adder(k)
  return {k = k}
end

local function adder_call(adder, v)
  return v + adder.k
end

local acc = Point(0, 0)
local counter = make_counter()
local add3 = make_adder(3)
local t = 0
local i = 0
while i < 300000 do
  local p = Point(i % 10, i % 7)
  acc = add(acc, p)
  inc(counter, 1)
  t = adder_call(add3, t) % 1000
  i = i + 1
end
print(tostring(acc.x) .. " " .. tostring(acc.y) .. " " .. tostring(inc(counter, 0)) .. " " .. tostring(t))

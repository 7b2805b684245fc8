-- B9: sieve of Eratosthenes to 500,000, two rounds: list element writes by computed index in nested loops
-- (flags[k] is the mark of the number k; Lua's lists start at 1, so there is no entry for 0)
local n = 500000
local flags = {}
local i = 1
while i <= n do
  flags[#flags + 1] = 1
  i = i + 1
end
local count = 0
local total = 0
local r = 0
while r < 2 do
  local k = 2
  while k <= n do
    flags[k] = 1
    k = k + 1
  end
  local p = 2
  while p * p <= n do
    if flags[p] == 1 then
      local m = p * p
      while m <= n do
        flags[m] = 0
        m = m + p
      end
    end
    p = p + 1
  end
  count = 0
  total = 0
  k = 2
  while k <= n do
    if flags[k] == 1 then
      count = count + 1
      total = total + k % 1000
    end
    k = k + 1
  end
  r = r + 1
end
print(count .. " " .. total)

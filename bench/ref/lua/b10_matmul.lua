-- B10: product of two 120 x 120 number matrices held as lists of rows (1,728,000 multiply-adds)
-- (indexes run from 1, so the entries' formulas use i - 1 and j - 1)
local n = 120
local a = {}
local b = {}
local i = 1
while i <= n do
  local ra = {}
  local rb = {}
  local j = 1
  while j <= n do
    ra[#ra + 1] = ((i - 1) * (j - 1) + 1) % 7
    rb[#rb + 1] = ((i - 1) + 2 * (j - 1)) % 5
    j = j + 1
  end
  a[#a + 1] = ra
  b[#b + 1] = rb
  i = i + 1
end
local c = {}
i = 1
while i <= n do
  local ai = a[i]
  local ci = {}
  local j = 1
  while j <= n do
    local s = 0
    local k = 1
    while k <= n do
      s = s + ai[k] * b[k][j]
      k = k + 1
    end
    ci[#ci + 1] = s
    j = j + 1
  end
  c[#c + 1] = ci
  i = i + 1
end
local total = 0
i = 1
while i <= n do
  local j = 1
  while j <= n do
    total = total + c[i][j]
    j = j + 1
  end
  i = i + 1
end
print(total .. " " .. c[n][n])

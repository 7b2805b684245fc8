-- B8: sort of 200,000 numbers, then sort of 50,000 with a script comparator.
-- As in the Lumo program, both sorts are the same bottom-up merge sort written in the program; the
-- second calls the comparator for every comparison. Element i of a list is lst[i + 1] (Lua's lists
-- start at 1), so the positions below count from 0 as the Lumo program's do.
local function desc(p, q)
  local r = 0
  if q > p then
    r = 1
  end
  if q < p then
    r = -1
  end
  return r
end

-- Merges runs of width w from src into dst; by_cmp chooses the comparator instead of "<=".
local function merge_pass(src, dst, n, w, by_cmp)
  local lo = 0
  while lo < n do
    local mid = lo + w
    if mid > n then
      mid = n
    end
    local hi = lo + 2 * w
    if hi > n then
      hi = n
    end
    local a = lo
    local b = mid
    local k = lo
    while k < hi do
      local take_a = false
      if a < mid then
        if b >= hi then
          take_a = true
        else
          if by_cmp then
            take_a = desc(src[a + 1], src[b + 1]) <= 0
          else
            take_a = src[a + 1] <= src[b + 1]
          end
        end
      end
      if take_a then
        dst[k + 1] = src[a + 1]
        a = a + 1
      else
        dst[k + 1] = src[b + 1]
        b = b + 1
      end
      k = k + 1
    end
    lo = hi
  end
end

local function copy_list(src, n)
  local out = {}
  local i = 0
  while i < n do
    out[#out + 1] = src[i + 1]
    i = i + 1
  end
  return out
end

local function merge_sort(lst, by_cmp)
  local n = #lst
  local src = lst
  local dst = copy_list(lst, n)
  local w = 1
  while w < n do
    merge_pass(src, dst, n, w, by_cmp)
    local tmp = src
    src = dst
    dst = tmp
    w = w * 2
  end
  return src
end

local x = 42
local a = {}
local i = 0
while i < 200000 do
  x = (x * 16807) % 2147483647
  a[#a + 1] = x % 1000000
  i = i + 1
end
local b = copy_list(a, 50000)
a = merge_sort(a, false)
b = merge_sort(b, true)
print(tostring(a[1]) .. " " .. tostring(a[100001]) .. " " .. tostring(a[200000]) .. " " .. tostring(b[1]) .. " " ..
      tostring(b[25001]) .. " " .. tostring(b[50000]))

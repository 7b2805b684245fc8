# B4: list append 1,000,000 then indexed sum
lst = []
i = 0
while i < 1000000:
    lst.append(i % 1000)
    i = i + 1
s = 0
i = 0
n = len(lst)
while i < n:
    s = s + lst[i]
    i = i + 1
print(str(n) + " " + str(s))

# B10: product of two 120 x 120 number matrices held as lists of rows (1,728,000 multiply-adds)
n = 120
a = []
b = []
i = 0
while i < n:
    ra = []
    rb = []
    j = 0
    while j < n:
        ra.append((i * j + 1) % 7)
        rb.append((i + 2 * j) % 5)
        j = j + 1
    a.append(ra)
    b.append(rb)
    i = i + 1
c = []
i = 0
while i < n:
    ai = a[i]
    ci = []
    j = 0
    while j < n:
        s = 0
        k = 0
        while k < n:
            s = s + ai[k] * b[k][j]
            k = k + 1
        ci.append(s)
        j = j + 1
    c.append(ci)
    i = i + 1
total = 0
i = 0
while i < n:
    j = 0
    while j < n:
        total = total + c[i][j]
        j = j + 1
    i = i + 1
print(total, c[n - 1][n - 1])

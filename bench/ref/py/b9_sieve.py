# B9: sieve of Eratosthenes to 500,000, two rounds: list element writes by computed index in nested loops
n = 500000
flags = []
i = 0
while i <= n:
    flags.append(1)
    i = i + 1
count = 0
total = 0
r = 0
while r < 2:
    k = 2
    while k <= n:
        flags[k] = 1
        k = k + 1
    p = 2
    while p * p <= n:
        if flags[p] == 1:
            m = p * p
            while m <= n:
                flags[m] = 0
                m = m + p
        p = p + 1
    count = 0
    total = 0
    k = 2
    while k <= n:
        if flags[k] == 1:
            count = count + 1
            total = total + k % 1000
        k = k + 1
    r = r + 1
print(count, total)

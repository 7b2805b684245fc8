# B5: dictionary with text keys: 200,000 inserts, 400,000 lookups (half miss)
d = {}
i = 0
while i < 200000:
    d["k" + str(i)] = i
    i = i + 1
hits = 0
s = 0
i = 0
while i < 400000:
    k = "k" + str(i)
    if k in d:
        s = s + d[k]
        hits = hits + 1
    i = i + 1
# The sum printed in two parts, as the Lumo program prints it.
lo = s % 100000
lo_t = str(lo)
while len(lo_t) < 5:
    lo_t = "0" + lo_t
print(str(len(d)) + " " + str(hits) + " " + str((s - lo) // 100000) + lo_t)

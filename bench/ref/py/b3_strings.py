# B3: text building: short concatenations with number->text, repeated append, join
total = 0
parts = []
i = 1
while i <= 200000:
    t = "k" + str(i) + ":" + str(i % 97)
    total = total + len(t)
    if i % 1000 == 0:
        parts.append(t)
    i = i + 1
s = ""
i = 0
while i < 20000:
    s = s + "ab"
    i = i + 1
joined = ",".join(parts)
print(str(total) + " " + str(len(s)) + " " + str(len(joined)))

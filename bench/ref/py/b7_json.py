# B7: JSON encode + decode of 2,000 records, 20 rounds (compact output)
import json

data = []
i = 0
while i < 2000:
    data.append({"id": i, "name": "item" + str(i), "tags": ["a", "b", str(i % 5)], "score": i * 3, "ok": i % 2 == 0})
    i = i + 1
size = 0
ids = 0
r = 0
while r < 20:
    text = json.dumps(data, ensure_ascii=False, separators=(",", ":"))
    back = json.loads(text)
    size = len(text)
    for rec in back:
        ids = ids + rec["id"]
    r = r + 1
print(str(size) + " " + str(ids))

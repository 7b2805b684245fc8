# B6: small structs and "closures": 300,000 struct allocations, 900,000 calls.
# As in the Lumo program, the counter and the adder keep their state in a dictionary that is passed
# to the function explicitly.
class Point:
    __slots__ = ("x", "y")

    def __init__(self, x=0, y=0):
        self.x = x
        self.y = y


def add(p, q):
    return Point(x=p.x + q.x, y=p.y + q.y)


def make_counter():
    return {"c": 0}


def inc(counter, n):
    counter["c"] = counter["c"] + n
    return counter["c"]


def make_adder(k):
    return {"k": k}


def adder_call(adder, v):
    return v + adder["k"]


acc = Point(x=0, y=0)
counter = make_counter()
add3 = make_adder(3)
t = 0
i = 0
while i < 300000:
    p = Point(x=i % 10, y=i % 7)
    acc = add(acc, p)
    inc(counter, 1)
    t = adder_call(add3, t) % 1000
    i = i + 1
print(str(acc.x) + " " + str(acc.y) + " " + str(inc(counter, 0)) + " " + str(t))

# B8: sort of 200,000 numbers, then sort of 50,000 with a script comparator.
# As in the Lumo program, both sorts are the same bottom-up merge sort written in the program; the
# second calls the comparator for every comparison.
def desc(p, q):
    r = 0
    if q > p:
        r = 1
    if q < p:
        r = -1
    return r


# Merges runs of width w from src into dst; by_cmp chooses the comparator instead of "<=".
def merge_pass(src, dst, n, w, by_cmp):
    lo = 0
    while lo < n:
        mid = lo + w
        if mid > n:
            mid = n
        hi = lo + 2 * w
        if hi > n:
            hi = n
        a = lo
        b = mid
        k = lo
        while k < hi:
            take_a = False
            if a < mid:
                if b >= hi:
                    take_a = True
                else:
                    if by_cmp:
                        take_a = desc(src[a], src[b]) <= 0
                    else:
                        take_a = src[a] <= src[b]
            if take_a:
                dst[k] = src[a]
                a = a + 1
            else:
                dst[k] = src[b]
                b = b + 1
            k = k + 1
        lo = hi


def copy_list(src, n):
    out = []
    i = 0
    while i < n:
        out.append(src[i])
        i = i + 1
    return out


def merge_sort(lst, by_cmp):
    n = len(lst)
    src = lst
    dst = copy_list(lst, n)
    w = 1
    while w < n:
        merge_pass(src, dst, n, w, by_cmp)
        tmp = src
        src = dst
        dst = tmp
        w = w * 2
    return src


x = 42
a = []
i = 0
while i < 200000:
    x = (x * 16807) % 2147483647
    a.append(x % 1000000)
    i = i + 1
b = copy_list(a, 50000)
a = merge_sort(a, False)
b = merge_sort(b, True)
print(str(a[0]) + " " + str(a[100000]) + " " + str(a[199999]) + " " + str(b[0]) + " " + str(b[25000]) + " " + str(b[49999]))

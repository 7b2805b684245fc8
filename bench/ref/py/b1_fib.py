# B1: recursive calls. fib(30) = 832040 (1,664,079 calls)
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


print(fib(30))

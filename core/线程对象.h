// Objects that belong to one thread: made on first use, freed when the thread ends.
//
// Natively they are plain thread_local objects. The Windows build's runtime frees a thread's
// thread_local storage and runs the destructors of its thread_local objects in no fixed order
// when the thread ends, so an object with a destructor may be destroyed after its memory is
// gone. There a thread holds only plain pointers to such objects, and 释放本线程对象 frees them:
// every thread the system starts calls it before it ends (other threads keep theirs).
#pragma once

// Frees this thread's objects (Windows; nothing to do natively, where the runtime does it).
void 释放本线程对象() noexcept;
// Records how to free one of this thread's objects (Windows).
void 登记本线程对象(void (*释放)() noexcept) noexcept;

template <class T>
struct 本线程槽 {
#ifdef _WIN32
    static inline thread_local T* 指针 = nullptr;
    static void 释放() noexcept {
        delete 指针;
        指针 = nullptr;
    }
#endif
};

template <class T>
T& 本线程对象() {
#ifdef _WIN32
    T*& 指针 = 本线程槽<T>::指针;
    if (!指针) [[unlikely]] {
        指针 = new T();
        登记本线程对象(&本线程槽<T>::释放);
    }
    return *指针;
#else
    static thread_local T 物;
    return 物;
#endif
}

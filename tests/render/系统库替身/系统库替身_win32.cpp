// A stand-in for a system DLL planted beside the program: loading it leaves a marker file in the
// working folder, and its entry points fail.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD 原因, LPVOID) {
    if (原因 == DLL_PROCESS_ATTACH) {
        HANDLE f = CreateFileW(L"planted_dll_loaded.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI D3D11CreateDevice(void*, int, void*, UINT, const void*, UINT, UINT,
                                                                  void**, void*, void**) {
    return E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI D3DCompile(const void*, SIZE_T, const char*, const void*, void*,
                                                           const char*, const char*, UINT, UINT, void**, void**) {
    return E_FAIL;
}

// A web view loader that finds a runtime but cannot create its environment.
#include <windows.h>

#include <cstring>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR* version) {
  static const wchar_t text[] = L"120.0.2210.91";
  *version = static_cast<LPWSTR>(CoTaskMemAlloc(sizeof text));
  std::memcpy(*version, text, sizeof text);
  return S_OK;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(PCWSTR, PCWSTR, void*, void*) {
  return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
}

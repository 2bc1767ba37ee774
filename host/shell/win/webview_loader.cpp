/*
 * Loads the loader DLL, looks up its two entry points and forwards calls to them. An object comes
 * only from `load`, so both pointers are set, and it keeps the DLL loaded for as long as they may
 * be called.
 */
#include "shell/win/webview_loader.hpp"

#include "shell/text.hpp"
#include "shell/win/com.hpp"
#include "shell/win/win32_error.hpp"

#include <utility>

namespace zarim::shell::win {

std::expected<webview_loader, error> webview_loader::load(const std::filesystem::path& dll) {
  HMODULE module = LoadLibraryW(dll.c_str());
  if (!module) {
    // The error code is read first, because building the message may call functions that overwrite
    // it.
    error failure = from_win32(GetLastError());
    return std::unexpected(
        error{concat("the web view loader cannot be loaded from ", dll.string(), ": ", failure.message)});
  }
  // The step through void (*)() avoids the compiler's warning about casting between unrelated
  // function types.
  auto create = reinterpret_cast<create_fn>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "CreateCoreWebView2EnvironmentWithOptions")));
  auto version = reinterpret_cast<version_fn>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "GetAvailableCoreWebView2BrowserVersionString")));
  if (!create || !version) {
    FreeLibrary(module);
    return std::unexpected(error{concat("the web view loader ", dll.string(), " lacks its entry points")});
  }
  return webview_loader(module, create, version);
}

webview_loader::webview_loader(webview_loader&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)), create_(other.create_), version_(other.version_) {}

webview_loader::~webview_loader() {
  if (module_) FreeLibrary(module_);
}

std::expected<std::wstring, error> webview_loader::runtime_version() const {
  co_string version;
  // The null folder asks for the installed runtime. A failed call and an empty version both count
  // as none.
  if (FAILED(version_(nullptr, version.put())) || version.view().empty())
    return std::unexpected(error{std::string(runtime_missing_text)});
  return std::wstring(version.view());
}

HRESULT
webview_loader::create_environment(const std::filesystem::path& data_folder,
                                   ICoreWebView2EnvironmentOptions* options,
                                   ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) const {
  // The returned code tells only whether creation started; its outcome goes to `done`.
  return create_(nullptr, data_folder.c_str(), options, done);
}

} // namespace zarim::shell::win

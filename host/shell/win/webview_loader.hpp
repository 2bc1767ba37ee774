#pragma once

// The web view loader DLL shipped beside the program, loaded at run time, and what it finds of
// the installed web view runtime.
#include "shell/error.hpp"
#include "shell/win/webview2.hpp"

#include <expected>
#include <filesystem>
#include <string>

namespace zarim::shell::win {

// What the user is told when the computer has no web view runtime.
inline constexpr std::string_view runtime_missing_text =
    "Zarim needs the Microsoft Edge WebView2 Runtime, which is not installed on this computer.\n\n"
    "Install it from https://go.microsoft.com/fwlink/p/?LinkId=2124703 (the Evergreen Bootstrapper), "
    "then start Zarim again.";

class webview_loader {
public:
  // Loads `dll`; fails when it is missing or lacks the entry points.
  static std::expected<webview_loader, error> load(const std::filesystem::path& dll);

  webview_loader(webview_loader&& other) noexcept;
  webview_loader& operator=(webview_loader&&) = delete;
  webview_loader(const webview_loader&) = delete;
  ~webview_loader();

  // The version of the installed runtime; fails with runtime_missing_text when there is none.
  std::expected<std::wstring, error> runtime_version() const;
  // Starts creating the environment with its data in `data_folder`; `done` runs on the calling
  // thread's message loop.
  HRESULT create_environment(const std::filesystem::path& data_folder,
                             ICoreWebView2EnvironmentOptions* options,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) const;

private:
  using create_fn = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);
  using version_fn = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
  webview_loader(HMODULE module, create_fn create, version_fn version)
      : module_(module), create_(create), version_(version) {}

  HMODULE module_;
  create_fn create_;
  version_fn version_;
};

} // namespace zarim::shell::win

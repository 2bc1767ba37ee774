/*
 * Builds the COM object that tells WebView2 how to set up its environment, with one custom scheme
 * registered on it. The web view reads it through the getters: strings go out as task-memory
 * copies, flags as plain values, and the registration as a counted pointer in a task-memory array.
 * Both classes get their reference counting and interface lookup from com_object.
 */
#include "shell/win/environment_options.hpp"

namespace zarim::shell::win {
namespace {

// Copies `text` into task memory for the caller, or answers null for an empty text.
HRESULT hand_out(const std::wstring& text, LPWSTR* out) {
  if (!out) return E_POINTER;
  *out = text.empty() ? nullptr : co_copy(text);
  // A null result is a failure only when there was text to copy; an empty text gives null with
  // S_OK.
  return text.empty() || *out ? S_OK : E_OUTOFMEMORY;
}

class scheme_registration final : public com_object<ICoreWebView2CustomSchemeRegistration> {
public:
  explicit scheme_registration(std::wstring scheme) : scheme_(std::move(scheme)) {}

  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override { return hand_out(scheme_, name); }
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* value) override { return give(secure_, value); }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL value) override { return take(secure_, value); }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* value) override {
    return give(authority_, value);
  }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL value) override { return take(authority_, value); }
  // No other origin may load the scheme's pages.
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
    if (!count || !origins) return E_POINTER;
    *count = 0;
    *origins = nullptr;
    return S_OK;
  }
  // The origin list is fixed as empty, so a caller is told that it cannot be changed.
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }

private:
  static HRESULT give(BOOL held, BOOL* out) {
    if (!out) return E_POINTER;
    *out = held;
    return S_OK;
  }
  static HRESULT take(BOOL& held, BOOL value) {
    held = value;
    return S_OK;
  }

  std::wstring scheme_;
  BOOL secure_ = TRUE;
  BOOL authority_ = TRUE;
};

// One object with one reference count serves both interfaces; the second, which carries the
// scheme, is reached through QueryInterface.
class options final : public com_object<ICoreWebView2EnvironmentOptions, ICoreWebView2EnvironmentOptions4> {
public:
  // A new object starts with one reference, which com_ptr takes over without adding another.
  explicit options(const std::wstring& scheme) : scheme_(new scheme_registration(scheme)) {}

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return hand_out(arguments_, value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override {
    // A null clears the text; a wstring cannot be built from a null pointer.
    arguments_ = value ? value : L"";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return hand_out(language_, value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override {
    language_ = value ? value : L"";
    return S_OK;
  }
  // Any installed runtime new enough for the interfaces in use serves.
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    return hand_out(std::wstring(), value);
  }
  // Accepts the value and drops it: the getter goes on answering an empty version.
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) override {
    if (!value) return E_POINTER;
    *value = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE
  GetCustomSchemeRegistrations(UINT32* count, ICoreWebView2CustomSchemeRegistration*** out) override {
    if (!count || !out) return E_POINTER;
    *out = static_cast<ICoreWebView2CustomSchemeRegistration**>(CoTaskMemAlloc(sizeof(void*)));
    if (!*out) return E_OUTOFMEMORY;
    // The array slot is a reference of its own for the receiver to release. Without this AddRef
    // that release would use up the one scheme_ holds, and the registration could be deleted while
    // still in use.
    scheme_->AddRef();
    (*out)[0] = scheme_.get();
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(UINT32,
                                                         ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

private:
  com_ptr<ICoreWebView2CustomSchemeRegistration> scheme_;
  std::wstring arguments_, language_;
};

} // namespace

com_ptr<ICoreWebView2EnvironmentOptions> environment_options(const std::wstring& scheme) {
  return com_ptr<ICoreWebView2EnvironmentOptions>(new options(scheme));
}

} // namespace zarim::shell::win

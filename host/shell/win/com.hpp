#pragma once

// COM ownership for the web view glue: an owning interface pointer, the task-memory strings the
// web view hands out, and handler objects that forward `Invoke` to a function.
#include "shell/win/webview2.hpp"

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace zarim::shell::win {

// Owns one reference to a COM object.
template <class T> class com_ptr {
public:
  com_ptr() = default;
  // Takes over `p`'s reference.
  explicit com_ptr(T* p) : p_(p) {}
  com_ptr(const com_ptr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  com_ptr(com_ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  com_ptr& operator=(com_ptr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~com_ptr() {
    if (p_) p_->Release();
  }

  // A new reference to `p`.
  static com_ptr retain(T* p) {
    if (p) p->AddRef();
    return com_ptr(p);
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Releases what is held and answers the slot for a function that hands out a reference.
  T** put() {
    *this = com_ptr();
    return &p_;
  }
  // The same object under interface `U`, or null when it has none.
  template <class U> com_ptr<U> as() const {
    com_ptr<U> out;
    if (p_) p_->QueryInterface(__uuidof(U), reinterpret_cast<void**>(out.put()));
    return out;
  }

private:
  T* p_ = nullptr;
};

// A string the web view allocated with CoTaskMemAlloc.
class co_string {
public:
  co_string() = default;
  co_string(const co_string&) = delete;
  co_string& operator=(const co_string&) = delete;
  ~co_string() { CoTaskMemFree(p_); }

  LPWSTR* put() {
    CoTaskMemFree(std::exchange(p_, nullptr));
    return &p_;
  }
  std::wstring_view view() const { return p_ ? std::wstring_view(p_) : std::wstring_view(); }
  std::string utf8() const;

private:
  LPWSTR p_ = nullptr;
};

// A copy of `text` in task memory, as the web view takes strings it frees itself.
LPWSTR co_copy(std::wstring_view text);

// Reference counting and QueryInterface for an object implementing `Interfaces`; the object
// deletes itself with its last reference.
template <class... Interfaces> class com_object : public Interfaces... {
public:
  com_object() = default;
  com_object(const com_object&) = delete;
  com_object& operator=(const com_object&) = delete;
  virtual ~com_object() = default;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (id == __uuidof(IUnknown))
      *out = static_cast<IUnknown*>(static_cast<first*>(this));
    else
      // The first of the interfaces that matches answers; the fold's own value is not needed.
      static_cast<void>(
          ((id == __uuidof(Interfaces) ? (*out = static_cast<Interfaces*>(this), true) : false) || ...));
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

private:
  template <class T, class...> struct head { using type = T; };
  using first = typename head<Interfaces...>::type;
  std::atomic<ULONG> references_{1};
};

namespace detail {
template <class M> struct invoke_signature;
template <class C, class... Args> struct invoke_signature<HRESULT (STDMETHODCALLTYPE C::*)(Args...)> {
  using function = std::function<HRESULT(Args...)>;
  template <class Interface> class handler final : public com_object<Interface> {
  public:
    explicit handler(function f) : f_(std::move(f)) {}
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return f_(args...); }

  private:
    function f_;
  };
};
} // namespace detail

// A handler object of interface `Interface` (one of the web view's completion and event
// handlers) whose `Invoke` calls `f`.
template <class Interface, class F> com_ptr<Interface> make_handler(F f) {
  using signature = detail::invoke_signature<decltype(&Interface::Invoke)>;
  return com_ptr<Interface>(new typename signature::template handler<Interface>(std::move(f)));
}

} // namespace zarim::shell::win

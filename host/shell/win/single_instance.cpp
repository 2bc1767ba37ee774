/*
 * Uses the existence of a named mutex to pick one process, and a message-only window in it to
 * receive the command lines of later starts. `claim` either builds the object with its window or
 * goes through `hand_over`, which packs the arguments and sends them as WM_COPYDATA to
 * `window_procedure` in the other process; there they are unpacked and passed to the callback.
 * Mutex and window class are both named after `name`, which is how the two sides meet.
 */
#include "shell/win/single_instance.hpp"

#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"

#include <shellapi.h>

#include <chrono>
#include <thread>

namespace zarim::shell::win {
namespace {

// Marks the hand-over message among the WM_COPYDATA a window may get.
constexpr ULONG_PTR arguments_message = 0x5A415247;
// A first instance that has just taken the mutex may not have its window yet.
constexpr auto window_wait = std::chrono::seconds(10);

// The arguments as one block: each followed by a NUL.
std::string pack(const std::vector<std::string>& arguments) {
  // {"a", "", "b"} becomes the bytes a NUL NUL b NUL, so an empty argument survives the trip.
  std::string block;
  for (const auto& a : arguments) {
    block += a;
    block.push_back('\0');
  }
  return block;
}

std::vector<std::string> unpack(std::string_view block) {
  std::vector<std::string> arguments;
  while (!block.empty()) {
    std::size_t end = block.find('\0');
    if (end == std::string_view::npos) end = block.size();
    arguments.emplace_back(block.substr(0, end));
    // A last piece without its NUL makes `end` the block's size; the clamp then keeps
    // remove_prefix within the view.
    block.remove_prefix(std::min(block.size(), end + 1));
  }
  return arguments;
}

std::expected<void, error> hand_over(const std::wstring& class_name,
                                     const std::vector<std::string>& arguments) {
  const auto until = std::chrono::steady_clock::now() + window_wait;
  HWND window = nullptr;
  // A message-only window is found only by searching under HWND_MESSAGE. The search comes before
  // the deadline check, so at least one is made.
  while (!(window = FindWindowExW(HWND_MESSAGE, nullptr, class_name.c_str(), nullptr))) {
    if (std::chrono::steady_clock::now() > until)
      return std::unexpected(error{"the running instance does not answer"});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The running instance may then bring its window to the front.
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  AllowSetForegroundWindow(owner);

  std::string block = pack(arguments);
  COPYDATASTRUCT data{arguments_message, static_cast<DWORD>(block.size()), block.data()};
  DWORD_PTR answer = 0;
  // The message is sent, not posted, because `block` must stay alive until the receiver has copied
  // it. An answer other than TRUE within 10 seconds counts as a failure.
  if (!SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10'000,
                           &answer) ||
      answer != TRUE)
    return std::unexpected(error{"the running instance does not answer"});
  return {};
}

} // namespace

single_instance::single_instance(HANDLE mutex, arguments_receiver on_arguments)
    : mutex_(mutex), on_arguments_(std::move(on_arguments)) {}

single_instance::~single_instance() {
  // A class cannot be unregistered while a window of it exists, so the window goes first, and on
  // the thread that created it. The mutex goes last, so that no new start claims the name while
  // this window is still there.
  if (window_) DestroyWindow(window_);
  if (!class_name_.empty()) UnregisterClassW(class_name_.c_str(), GetModuleHandleW(nullptr));
  CloseHandle(mutex_);
}

std::expected<std::unique_ptr<single_instance>, error>
single_instance::claim(std::wstring_view name, const std::vector<std::string>& arguments,
                       arguments_receiver on_arguments) {
  std::wstring class_name = std::wstring(name) + L".Instance";
  std::wstring mutex_name = L"Local\\" + std::wstring(name) + L".Instance";
  // Nobody waits on the mutex: only whether the name already existed counts, and GetLastError
  // tells that even when the call succeeds.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutex_name.c_str());
  if (!mutex) return std::unexpected(from_win32(GetLastError()));
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Closed before the hand-over, so that this process does not keep the name taken while it
    // waits.
    CloseHandle(mutex);
    if (auto handed = hand_over(class_name, arguments); !handed) return std::unexpected(handed.error());
    return nullptr;
  }

  // From here on the object owns the mutex, and its destructor cleans up when a later step fails.
  std::unique_ptr<single_instance> instance{new single_instance(mutex, std::move(on_arguments))};
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name.c_str();
  if (!RegisterClassExW(&window_class)) return std::unexpected(from_win32(GetLastError()));
  instance->class_name_ = class_name;
  instance->window_ = CreateWindowExW(0, class_name.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      window_class.hInstance, nullptr);
  if (!instance->window_) return std::unexpected(from_win32(GetLastError()));
  SetWindowLongPtrW(instance->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(instance.get()));
  return instance;
}

LRESULT CALLBACK single_instance::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA) {
    auto* self = reinterpret_cast<single_instance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    // `self` is null for a message that arrives before `claim` has stored the pointer in the
    // window.
    if (!self || data->dwData != arguments_message) return FALSE;
    // The sender's block is valid only during this message, so the arguments are copied out of it.
    auto arguments = unpack({static_cast<const char*>(data->lpData), data->cbData});
    if (self->on_arguments_) self->on_arguments_(std::move(arguments));
    return TRUE;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

std::vector<std::string> command_line_arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // `argv` is null when the split fails; the loop is then skipped, and LocalFree accepts null.
  for (int i = 1; argv && i < count; ++i)
    arguments.push_back(narrow(argv[i]));
  LocalFree(static_cast<HLOCAL>(argv));
  return arguments;
}

} // namespace zarim::shell::win

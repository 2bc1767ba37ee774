#pragma once

#include "shell/error.hpp"

#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell::win {

using arguments_receiver = std::function<void(std::vector<std::string> arguments)>;

// The one running instance of the program in this session: a named mutex marks it, and a
// message-only window of it takes the arguments of every later start. The window belongs to the
// calling thread, whose message loop delivers them.
class single_instance {
public:
  // Becomes the running instance `name`, or hands `arguments` to the one that runs and answers
  // null; the caller then ends with exit code 0.
  static std::expected<std::unique_ptr<single_instance>, error>
  claim(std::wstring_view name, const std::vector<std::string>& arguments, arguments_receiver on_arguments);

  ~single_instance();
  single_instance(const single_instance&) = delete;
  single_instance& operator=(const single_instance&) = delete;

private:
  single_instance(HANDLE mutex, arguments_receiver on_arguments);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HANDLE mutex_;
  HWND window_ = nullptr;
  std::wstring class_name_;
  arguments_receiver on_arguments_;
};

// This process's arguments after the program name, in UTF-8.
std::vector<std::string> command_line_arguments();

} // namespace zarim::shell::win

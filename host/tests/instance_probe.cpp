// A program that holds the single-instance rule as zarim.exe does:
//
//   instance_probe NAME LOG [ARGUMENTS...]
//
// The first start writes LOG.ready, waits for the arguments of a later start, writes them to LOG
// one a line and ends with 10 (3 after 30 s without them). A later start hands its ARGUMENTS over
// and ends with 0; a failed hand-over ends with 1.
#include "shell/win/single_instance.hpp"
#include "shell/win/wide.hpp"

#include <filesystem>
#include <fstream>

int main() {
  using namespace zarim::shell::win;
  std::vector<std::string> arguments = command_line_arguments();
  if (arguments.size() < 2) return 2;
  const std::string log = arguments[1];
  const std::vector<std::string> own(arguments.begin() + 2, arguments.end());
  auto instance = single_instance::claim(widen(arguments[0]), own, [&](std::vector<std::string> received) {
    std::ofstream out(std::filesystem::path(widen(log)), std::ios::binary);
    for (const auto& a : received)
      out << a << '\n';
    PostQuitMessage(10);
  });
  if (!instance) return 1;
  if (!*instance) return 0;
  std::ofstream(std::filesystem::path(widen(log + ".ready"))) << "ready\n";
  SetTimer(nullptr, 0, 30'000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(3); });
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  return static_cast<int>(message.wParam);
}

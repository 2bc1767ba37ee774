// A stand-in child for the launcher tests. PROBE_MODE picks what it does:
//   env    writes its environment, one variable a line, to the file PROBE_OUTPUT, then exits
//   flood  writes PROBE_MEGABYTES MiB to standard output and as much to standard error, then exits
//   exit   exits at once with code 3
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
extern char** environ;
#endif

namespace {

std::vector<std::string> environment() {
  std::vector<std::string> entries;
#ifdef _WIN32
  char* block = GetEnvironmentStringsA();
  for (const char* entry = block; *entry; entry += std::strlen(entry) + 1)
    entries.emplace_back(entry);
  FreeEnvironmentStringsA(block);
#else
  for (char** entry = environ; *entry; ++entry)
    entries.emplace_back(*entry);
#endif
  return entries;
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

} // namespace

int main() {
  const std::string mode = variable("PROBE_MODE");
  if (mode == "env") {
    std::FILE* out = std::fopen(variable("PROBE_OUTPUT").c_str(), "wb");
    if (!out) return 1;
    for (const auto& entry : environment())
      std::fprintf(out, "%s\n", entry.c_str());
    return std::fclose(out) == 0 ? 0 : 1;
  }
  if (mode == "flood") {
    const std::string chunk(1 << 20, 'x');
    const int megabytes = std::atoi(variable("PROBE_MEGABYTES").c_str());
    for (int i = 0; i < megabytes; ++i) {
      std::fwrite(chunk.data(), 1, chunk.size(), stdout);
      std::fwrite(chunk.data(), 1, chunk.size(), stderr);
    }
    return 0;
  }
  if (mode == "exit") return 3;
  return 1;
}

// Decodes the first image of an icon file (a 32 x 32, 32-bit bitmap) into RGBA rows from the
// top, and writes them as the constant `zarim::config::default_window_icon_rgba`.
//
//   icon_rgba_gen ICON_ICO OUTPUT_CPP
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  if (at + bytes > b.size()) throw std::runtime_error("truncated icon file");
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: icon_rgba_gen ICON_ICO OUTPUT_CPP\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    std::string ico{std::istreambuf_iterator<char>(in), {}};
    if (le(ico, 0, 2) != 0 || le(ico, 2, 2) != 1 || le(ico, 4, 2) == 0)
      throw std::runtime_error("not an icon file");
    if (le(ico, 6, 1) != 32 || le(ico, 7, 1) != 32)
      throw std::runtime_error("the first image is not 32 x 32");
    const std::size_t image = le(ico, 6 + 12, 4);
    if (le(ico, image, 4) != 40 || le(ico, image + 4, 4) != 32 || le(ico, image + 8, 4) != 64 ||
        le(ico, image + 14, 2) != 32 || le(ico, image + 16, 4) != 0)
      throw std::runtime_error("the first image is not an uncompressed 32-bit bitmap");

    std::string out =
        "// Generated from icons/icon.ico. Do not edit.\n#include \"config/window_icon.hpp\"\n\n"
        "namespace zarim::config {\n\nconst std::array<std::uint8_t, 32 * 32 * 4> "
        "default_window_icon_rgba{\n";
    for (int row = 0; row < 32; ++row) {
      const std::size_t line = image + 40 + static_cast<std::size_t>(31 - row) * 32 * 4; // stored bottom-up
      out += "   ";
      for (int x = 0; x < 32; ++x) {
        const std::size_t p = line + static_cast<std::size_t>(x) * 4;
        for (std::size_t c : {p + 2, p + 1, p, p + 3}) {
          out += ' ';
          out += std::to_string(le(ico, c, 1));
          out += ',';
        }
      }
      out += "\n";
    }
    out += "};\n\n} // namespace zarim::config\n";
    std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << out;
  } catch (const std::exception& e) {
    std::cerr << "icon_rgba_gen: " << e.what() << '\n';
    return 1;
  }
}

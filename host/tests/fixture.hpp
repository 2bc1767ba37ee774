/*
 * Gives tests a generated asset table and the exact bytes of fixture files, read in binary; a file
 * that cannot be opened reads as empty.
 */
#pragma once

#include "shell/assets.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zarim::tests {

// The table generated from tests/fixtures/frontend.
extern const shell::AssetTable fixture_assets;

inline std::string fixture_file(const std::string& relative) {
  std::ifstream in(std::filesystem::path(ZARIM_FIXTURE_DIR) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace zarim::tests

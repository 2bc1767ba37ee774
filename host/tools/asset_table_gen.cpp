// Generates the embedded front-end's constant asset table from a build output directory.
//
//   asset_table_gen DIST_DIR OUTPUT_CPP SYMBOL
//
// Writes OUTPUT_CPP defining `const zarim::shell::AssetTable SYMBOL` (SYMBOL may carry a
// namespace, "a::b::name"), and prints the file count with raw and stored sizes.
#include "shell/assets.hpp"
#include "shell/text.hpp"

#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zarim::shell::concat;
using zarim::shell::Displacement;

namespace {

struct file {
  std::string key;
  std::string bytes;
  std::string stored;
};

std::string lower(std::string s) {
  std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string compress(const std::string& bytes) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(9, 22, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data())))
    throw std::runtime_error("brotli compression failed");
  out.resize(size);
  return out;
}

std::string sha256_source(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return concat("'sha256-", std::string_view(b64), "'");
}

struct perfect_layout {
  std::uint64_t hash_key = 0;
  std::vector<Displacement> displacements;
  std::vector<std::size_t> slot_of; // slot of each key, by key index
};

// Hash and displace: buckets of about five keys, largest first, each displaced into free slots.
bool try_layout(const std::vector<std::string>& keys, std::uint64_t hash_key, perfect_layout& out) {
  const std::size_t n = keys.size();
  const std::size_t buckets = (n + 4) / 5;
  std::vector<zarim::shell::key_hashes> hashes;
  for (const auto& k : keys)
    hashes.push_back(zarim::shell::hash_key_bytes(k, hash_key));
  std::vector<std::vector<std::size_t>> members(buckets);
  for (std::size_t i = 0; i < n; ++i)
    members[hashes[i].g % buckets].push_back(i);
  std::vector<std::size_t> order(buckets);
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(
      order, [&](std::size_t a, std::size_t b) { return members[a].size() > members[b].size(); });

  std::vector<bool> taken(n);
  out = perfect_layout{hash_key, std::vector<Displacement>(buckets), std::vector<std::size_t>(n)};
  for (std::size_t b : order) {
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        Displacement d{d1, d2};
        std::vector<std::size_t> slots;
        for (std::size_t i : members[b]) {
          std::size_t slot = zarim::shell::perfect_slot(hashes[i], std::span{&d, 1}, n);
          if (taken[slot] || std::ranges::find(slots, slot) != slots.end()) break;
          slots.push_back(slot);
        }
        if (slots.size() != members[b].size()) continue;
        for (std::size_t j = 0; j < slots.size(); ++j) {
          taken[slots[j]] = true;
          out.slot_of[members[b][j]] = slots[j];
        }
        out.displacements[b] = d;
        placed = true;
      }
    }
    if (!placed) return false;
  }
  return true;
}

perfect_layout layout(const std::vector<std::string>& keys) {
  perfect_layout out;
  if (keys.empty()) return out;
  for (std::uint64_t hash_key = 0x5a4152494d; hash_key < 0x5a4152494d + 1000; ++hash_key) {
    if (try_layout(keys, hash_key, out)) return out;
  }
  throw std::runtime_error("no perfect hash found");
}

// A C++ string literal of arbitrary bytes, in lines of modest length.
void write_literal(std::ostream& os, const std::string& bytes) {
  os << '"';
  std::size_t column = 0;
  for (unsigned char c : bytes) {
    if (column >= 120) {
      os << "\"\n\"";
      column = 0;
    }
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      os << c;
      ++column;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      os << escape;
      column += 4;
    }
  }
  os << '"';
}

std::vector<std::string> displacement_items(const std::vector<Displacement>& ds) {
  std::vector<std::string> items;
  for (const auto& [a, b] : ds)
    items.push_back(concat("{", a, "u, ", b, "u}"));
  return items;
}

void write_table(const std::vector<file>& files, const std::vector<std::string>& hashes, std::ostream& os,
                 const std::string& symbol) {
  std::vector<std::string> keys;
  for (const auto& f : files)
    keys.push_back(f.key);
  perfect_layout assets = layout(keys);

  std::vector<std::string> pages;
  if (std::ranges::find(keys, "/index.html") != keys.end()) pages.emplace_back("/index.html");
  perfect_layout page_map = layout(pages);

  std::string blob;
  std::vector<std::string> entries(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::size_t path_at = blob.size();
    blob += files[i].key;
    std::size_t data_at = blob.size();
    blob += files[i].stored;
    entries[assets.slot_of[i]] =
        concat("{{blob + ", path_at, ", ", files[i].key.size(), "}, {blob + ", data_at, ", ",
               files[i].stored.size(), "}, ", files[i].bytes.size(), "u}");
  }

  auto ns_end = symbol.rfind("::");
  std::string ns = ns_end == std::string::npos ? "" : symbol.substr(0, ns_end);
  std::string name = ns_end == std::string::npos ? symbol : symbol.substr(ns_end + 2);

  os << "// Generated from the front-end's build output. Do not edit.\n"
        "#include \"shell/assets.hpp\"\n\n"
        "namespace {\n\n"
        "using namespace zarim::shell;\n\n"
        "constexpr char blob[] =\n";
  write_literal(os, blob);
  os << ";\n\n";
  auto array_or_empty = [&](const char* type, const char* var, const std::vector<std::string>& items) {
    if (items.empty()) return concat("constexpr std::span<const ", type, "> ", var, ";\n");
    std::string s = concat("constexpr ", type, " ", var, "[] = {\n");
    for (const auto& item : items)
      s += "    " + item + ",\n";
    return s + "};\n";
  };
  std::vector<std::string> hash_items;
  for (const auto& h : hashes)
    hash_items.push_back(concat("{PolicyHash::kind::script, \"", h, "\"}"));
  std::vector<std::string> page_items;
  for (const auto& p : pages)
    page_items.push_back(concat("{\"", p, "\", {}}"));
  os << array_or_empty("Displacement", "displacements", displacement_items(assets.displacements))
     << array_or_empty("AssetEntry", "entries", entries) << array_or_empty("PolicyHash", "hashes", hash_items)
     << array_or_empty("Displacement", "page_displacements", displacement_items(page_map.displacements))
     << array_or_empty("PageHashes", "pages", page_items) << "\n} // namespace\n\n";
  if (!ns.empty()) os << "namespace " << ns << " {\n\n";
  os << concat("extern const AssetTable ", name, ";\nconst AssetTable ", name, "{displacements, entries, ",
               assets.hash_key, "u, hashes, {page_displacements, pages, ", page_map.hash_key, "u}};\n");
  if (!ns.empty()) os << "\n} // namespace " << ns << "\n";
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: asset_table_gen DIST_DIR OUTPUT_CPP SYMBOL\n";
    return 2;
  }
  try {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
    fs::path dist = argv[1];
    if (!fs::is_directory(dist)) throw std::runtime_error("no front-end build output at " + dist.string());
    std::vector<file> files;
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
      if (!fs::is_regular_file(entry.symlink_status())) continue;
      std::string rel = fs::relative(entry.path(), dist).generic_string();
      std::string bytes = read_file(entry.path());
      files.push_back({"/" + rel, bytes, compress(bytes)});
    }
    std::ranges::sort(files, [](const file& a, const file& b) {
      auto la = lower(a.key), lb = lower(b.key);
      return la != lb ? la < lb : a.key < b.key;
    });
    for (std::size_t i = 1; i < files.size(); ++i) {
      if (lower(files[i - 1].key) == lower(files[i].key))
        throw std::runtime_error("paths differ only in letter case: " + files[i - 1].key + ", " +
                                 files[i].key);
    }
    std::vector<std::string> hashes;
    for (const auto& f : files) {
      if (f.key.ends_with(".js") || f.key.ends_with(".mjs")) hashes.push_back(sha256_source(f.bytes));
    }

    std::string tmp = std::string(argv[2]) + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      write_table(files, hashes, out, argv[3]);
      if (!out) throw std::runtime_error("cannot write " + tmp);
    }
    fs::rename(tmp, argv[2]);

    std::size_t raw = 0, stored = 0;
    for (const auto& f : files) {
      raw += f.bytes.size();
      stored += f.stored.size();
    }
    std::cout << concat("assets: ", files.size(), " files, ", hashes.size(), " scripts hashed, ", raw,
                        " bytes stored in ", stored, " bytes\n");
  } catch (const std::exception& e) {
    std::cerr << "asset_table_gen: " << e.what() << '\n';
    return 1;
  }
}

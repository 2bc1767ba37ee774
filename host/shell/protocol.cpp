/*
 * Answers the web view's page requests from the assets held by the program. serve_page_request
 * cuts the path out of the address, resolve_asset tries a few names for it, and the asset found is
 * returned with a content type and, for HTML, a Content-Security-Policy extended by the page's
 * hashes. The remaining functions settle which addresses belong to the app's own origin and build
 * the address a window starts from. Nothing here keeps state between calls.
 */
#include "shell/protocol.hpp"

#include "shell/text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace zarim::shell {
namespace {

// U+FFFD, the replacement character, in UTF-8.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence at the start of `s`, or of its longest valid prefix
// negated (at least -1) when it is invalid.
int utf8_sequence(std::string_view s) {
  // The cast matters: with a signed char the bytes from 0x80 up would compare as negative. `s`
  // must not be empty, as its first byte is read at once.
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  int need;
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 are left out, since they could only begin overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    // These limits on the second byte shut out overlong forms after 0xE0 and the surrogates U+D800
    // to U+DFFF after 0xED.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    // Likewise, overlong forms after 0xF0 and code points above U+10FFFF after 0xF4.
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return -1;
  }
  for (int i = 1; i <= need; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) return -i;
    unsigned char c = b(static_cast<std::size_t>(i));
    // The offending byte is not counted, so it is read again as a possible start: for E2 41 the
    // result is -1 and the "A" survives. For E2 82 41 it is -2.
    if (c < lo || c > hi) return -i;
    // The narrowed range applies to the second byte only; later ones may be anything from 0x80 to
    // 0xBF.
    lo = 0x80;
    hi = 0xBF;
  }
  return need + 1;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    int n = utf8_sequence(bytes);
    if (n > 0) {
      out.append(bytes.substr(0, static_cast<std::size_t>(n)));
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else {
      out.append(replacement);
      // An invalid sequence is at least one byte long, so the loop always moves on. A broken run
      // such as E2 82 costs one replacement character, not two.
      bytes.remove_prefix(static_cast<std::size_t>(-n));
    }
  }
  return out;
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// An HTML document by the leading tag, after white space, as browsers sniff it.
bool looks_like_html(std::string_view text) {
  // For text that is all white space the search gives npos, which min turns into the full length,
  // leaving an empty view.
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\r\f"), text.size()));
  static constexpr std::array tags{
      "<!DOCTYPE HTML", "<HTML", "<HEAD",  "<SCRIPT", "<IFRAME", "<H1",   "<DIV", "<FONT",
      "<TABLE",         "<A",    "<STYLE", "<TITLE",  "<B",      "<BODY", "<BR",  "<P"};
  for (std::string_view tag : tags) {
    // The tag name has to end there: "<P>" and "<p class" count, while "<PRE>" does not match
    // "<P".
    if (starts_with_ci(text, tag) && text.size() > tag.size() &&
        (text[tag.size()] == ' ' || text[tag.size()] == '>'))
      return true;
  }
  return text.starts_with("<!--");
}

// The type is empty when nothing is recognised. It refers to a literal and not to `body`, so it
// stays valid after the body is gone.
std::string_view sniff(std::span<const std::uint8_t> body) {
  std::string_view text{reinterpret_cast<const char*>(body.data()), body.size()};
  struct signature {
    std::string_view magic;
    std::string_view type;
  };
  static constexpr std::array signatures{
      signature{"\x89PNG\r\n\x1a\n", "image/png"},
      signature{"\xFF\xD8\xFF", "image/jpeg"},
      signature{"GIF87a", "image/gif"},
      signature{"GIF89a", "image/gif"},
      signature{"wOF2", "application/font-woff"},
      signature{"wOFF", "application/font-woff"},
      signature{"%PDF-", "application/pdf"},
      signature{"PK\x03\x04", "application/zip"},
      signature{"<?xml", "text/xml"},
  };
  for (const auto& s : signatures) {
    if (text.starts_with(s.magic)) return s.type;
  }
  // Bytes 4 to 7 of a RIFF file hold its length and vary, so the two fixed parts are compared
  // separately.
  if (text.size() >= 12 && text.starts_with("RIFF") && text.substr(8, 4) == "WEBP") return "image/webp";
  if (looks_like_html(text)) return "text/html";
  return {};
}

} // namespace

std::string percent_decode_lossy(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the sign; in "100%" the sign is kept as it stands. With
    // "%zz" too, only the sign is copied here and the letters follow in later rounds.
    const int hi = text[i] == '%' && i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    const int lo = hi >= 0 ? hex_value(text[i + 2]) : -1;
    if (lo >= 0) {
      bytes.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  // Checked as UTF-8 only once all bytes are together, because one character may span several
  // escapes: "%C3%A9" is a single "é".
  return utf8_lossy(bytes);
}

// Brings a name to the form the assets are looked up by: "a//./b.js" and "\a\b.js" both start with
// one slash and use forward slashes, giving "/a/b.js". An empty name gives "/".
std::string asset_key_of(std::string_view name) {
  std::string prefix = "/";
  // A drive such as "C:" takes the place of the leading slash.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    prefix = std::string(name.substr(0, 2));
    name.remove_prefix(2);
  }
  std::string key;
  while (!name.empty()) {
    std::size_t end = std::min(name.find_first_of("/\\"), name.size());
    std::string_view part = name.substr(0, end);
    // The last part has no separator after it, so the step is capped at what is left.
    name.remove_prefix(std::min(end + 1, name.size()));
    if (part.empty() || part == ".") continue;
    if (!key.empty()) key += '/';
    key += part;
  }
  return prefix + key;
}

std::string page_policy(std::string_view configured, std::span<const PolicyHash> hashes) {
  // Kept sorted by name, so the header lists the directives alphabetically and not in the
  // configured order.
  std::map<std::string, std::vector<std::string>, std::less<>> directives;
  while (!configured.empty()) {
    std::size_t end = std::min(configured.find(';'), configured.size());
    std::string_view piece = configured.substr(0, end);
    configured.remove_prefix(std::min(end + 1, configured.size()));
    std::size_t first = piece.find_first_not_of(" \t\n\r");
    // Skips blank pieces, such as the one after a trailing semicolon.
    if (first == std::string_view::npos) continue;
    piece = piece.substr(first, piece.find_last_not_of(" \t\n\r") - first + 1);
    std::vector<std::string> words;
    while (true) {
      std::size_t space = piece.find(' ');
      words.emplace_back(piece.substr(0, space));
      if (space == std::string_view::npos) break;
      piece.remove_prefix(space + 1);
    }
    std::string directive_name = std::move(words.front());
    words.erase(words.begin());
    directives[std::move(directive_name)] = std::move(words);
  }
  for (auto [kind, directive_name] :
       {std::pair{PolicyHash::kind::script, "script-src"}, std::pair{PolicyHash::kind::style, "style-src"}}) {
    // Without hashes of a kind its directive is neither changed nor created.
    if (std::none_of(hashes.begin(), hashes.end(), [&](const PolicyHash& h) { return h.source == kind; }))
      continue;
    // Creates the directive if the configuration lacks it. A directive of its own overrides
    // default-src, so 'self' is added to keep the app's own files loading: "default-src 'self'"
    // with one script hash H becomes "default-src 'self'; script-src 'self' H".
    auto& sources = directives[directive_name];
    if (std::find(sources.begin(), sources.end(), "'self'") == sources.end()) sources.emplace_back("'self'");
    for (const PolicyHash& h : hashes) {
      if (h.source == kind) sources.emplace_back(h.text);
    }
  }
  std::string header;
  for (const auto& [directive_name, sources] : directives) {
    if (!header.empty()) header += "; ";
    header += directive_name;
    for (const auto& s : sources) {
      header += ' ';
      header += s;
    }
  }
  return header;
}

std::string_view content_type_of(std::span<const std::uint8_t> body, std::string_view name) {
  // An SVG often begins with "<?xml", which sniffing would report as text/xml, so its name
  // decides.
  if (!name.ends_with(".svg")) {
    if (std::string_view sniffed = sniff(body); !sniffed.empty()) return sniffed;
  }
  std::size_t dot = name.rfind('.');
  std::string_view ext = dot == std::string_view::npos ? name : name.substr(dot + 1);
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> types{{
      {"bin", "application/octet-stream"},
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
  }};
  for (const auto& [e, type] : types) {
    if (e == ext) return type;
  }
  // Names without a known extension are taken for pages, which suits "about" served from
  // about.html.
  return "text/html";
}

std::expected<resolved_asset, error>
resolve_asset(const AssetProvider& assets, const std::optional<std::string>& policy, std::string_view path) {
  // Dropping one slash makes "/docs/" the same as "/docs", and "/" empty, which then stands for
  // index.html.
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string name = percent_decode_lossy(path);
  if (name.empty())
    name = "index.html";
  else if (name.front() == '/')
    name.erase(0, 1);

  // For "docs" the order is docs, docs.html, docs/index.html and at last index.html. The last one
  // lets an address that only the page's own script understands still load the start page.
  for (const std::string& candidate :
       {name, name + ".html", name + "/index.html", std::string("index.html")}) {
    std::string key = asset_key_of(candidate);
    auto body = assets.lookup(key);
    if (!body) continue;
    resolved_asset out;
    out.content_type = content_type_of(*body, name);
    // Decided by the key that was found, not the name asked for, so "about" served from about.html
    // gets the policy as well. Only HTML is rewritten as valid UTF-8; other bodies are handed on
    // byte for byte.
    if (key.ends_with(".html")) {
      std::string text = utf8_lossy({reinterpret_cast<const char*>(body->data()), body->size()});
      out.body.assign(text.begin(), text.end());
      if (policy) out.policy = page_policy(*policy, assets.policy_hashes(key));
    } else {
      out.body = std::move(*body);
    }
    return out;
  }
  // Reached only when index.html is missing too.
  return std::unexpected(error{"asset not found: " + name});
}

// The character after the origin must be a slash or the end, otherwise a longer host name
// beginning with the same text would count as the app.
bool in_app_origin(std::string_view address) {
  return address.starts_with(app_origin) &&
         (address.size() == app_origin.size() || address[app_origin.size()] == '/');
}

std::string origin_of(std::string_view address) {
  std::size_t sep = address.find("://");
  // An address without a scheme separator is relative to the app and so has its origin.
  if (sep == std::string_view::npos) return std::string(app_origin);
  return std::string(address.substr(0, address.find_first_of("/?#", sep + 3)));
}

std::string page_address(const WindowUrl& url) {
  if (url.source == WindowUrl::kind::external) return url.value;
  std::string_view path = url.value;
  // All leading slashes go, since exactly one is put back: "a", "/a" and "//a" give the same
  // address.
  while (path.starts_with('/'))
    path.remove_prefix(1);
  return concat(app_origin, "/", path);
}

http_response serve_page_request(const AssetProvider& assets, const std::optional<std::string>& policy,
                                 std::string_view url, std::string_view window_origin) {
  // The query and fragment do not take part in the lookup; without either, npos keeps the whole
  // address.
  url = url.substr(0, url.find_first_of("?#"));
  std::string_view path;
  // The path keeps its leading slash. For an address outside the app's origin it stays empty,
  // which resolve_asset answers with index.html.
  if (url.starts_with(app_origin) && url.size() > app_origin.size() && url[app_origin.size()] == '/')
    path = url.substr(app_origin.size());

  http_response response;
  // Added before the lookup, so the error answer carries it too.
  response.headers.emplace_back("Access-Control-Allow-Origin", window_origin);
  auto resolved = resolve_asset(assets, policy, path);
  if (!resolved) {
    response.status = 500;
    response.headers.emplace_back("Content-Type", "text/plain");
    response.body.assign(resolved.error().message.begin(), resolved.error().message.end());
    return response;
  }
  response.headers.emplace_back("Content-Type", resolved->content_type);
  // Present only for HTML, and only when a policy was configured.
  if (resolved->policy)
    response.headers.emplace_back("Content-Security-Policy", std::move(*resolved->policy));
  response.body = std::move(resolved->body);
  return response;
}

} // namespace zarim::shell

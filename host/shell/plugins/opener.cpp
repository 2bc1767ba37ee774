#include "shell/args.hpp"
#include "shell/plugins.hpp"
#include "shell/text.hpp"

#include <algorithm>

namespace zarim::shell {

std::expected<void, error> opener_allows(const std::vector<glob_pattern>& scope, const std::string& url,
                                         const std::optional<std::string>& with) {
  bool matches = std::ranges::any_of(scope, [&](const glob_pattern& p) { return p.matches(url); });
  if (matches && !with) return {};
  return std::unexpected(error{concat("Not allowed to open url ", url, with ? concat(" with ", *with) : "")});
}

plugin opener_plugin(std::function<std::expected<void, error>(const std::string&)> open,
                     std::function<std::expected<void, error>(const std::filesystem::path&)> reveal) {
  auto scope = std::make_shared<std::vector<glob_pattern>>();
  plugin p{.name = "opener", .commands = {}, .configure = {}};
  p.configure = [scope](const plugin_setup& setup) -> std::expected<void, error> {
    if (!setup.scope) return {};
    for (const nlohmann::json& e : setup.scope->allowed_entries) {
      auto pattern = glob_pattern::compile(e.value("url", ""));
      if (!pattern) return std::unexpected(error{concat("invalid opener scope entry ", e.dump())});
      scope->push_back(std::move(*pattern));
    }
    return {};
  };
  p.commands["open_url"] = [scope, open](app_handle&, command_call& call) {
    std::string url = text_arg(call.payload, "open_url", "url");
    std::optional<std::string> with;
    if (const nlohmann::json& args = std::get<nlohmann::json>(call.payload);
        args.contains("with") && !args["with"].is_null())
      with = text_arg(call.payload, "open_url", "with");
    if (auto allowed = opener_allows(*scope, url, with); !allowed)
      throw std::runtime_error(allowed.error().message);
    if (auto opened = open(url); !opened) throw std::runtime_error(opened.error().message);
    call.responder.resolve(nullptr);
  };
  p.commands["reveal_item_in_dir"] = [reveal](app_handle&, command_call& call) {
    if (auto shown = reveal(text_arg(call.payload, "reveal_item_in_dir", "path")); !shown)
      throw std::runtime_error(shown.error().message);
    call.responder.resolve(nullptr);
  };
  return p;
}

} // namespace zarim::shell

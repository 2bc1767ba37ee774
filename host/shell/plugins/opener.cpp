/*
 * Opens addresses and shows items in the file manager, both through functions handed in by the
 * caller, so the rules here do not depend on a platform. The URL patterns live in a list shared by
 * configure, which fills it, and open_url, which tests against it. An address is opened only after
 * opener_allows has accepted it.
 */
#include "shell/command_args.hpp"
#include "shell/plugins.hpp"
#include "shell/text.hpp"

#include <algorithm>

namespace zarim::shell {

std::expected<void, error> opener_allows(const std::vector<glob_pattern>& scope, const std::string& url,
                                         const std::optional<std::string>& with) {
  // Case-sensitive, scheme included: an address in another spelling is not one the scope lists.
  const bool matches = std::ranges::any_of(scope, [&](const glob_pattern& p) { return p.matches(url); });
  // Naming a program refuses the call even when the address matches. With no patterns nothing
  // matches, so every address is refused.
  if (matches && !with) return {};
  return std::unexpected(error{concat("Not allowed to open url ", url, with ? concat(" with ", *with) : "")});
}

plugin opener_plugin(std::function<std::expected<void, error>(const std::string&)> open,
                     std::function<std::expected<void, error>(const std::filesystem::path&)> reveal) {
  // Held by a shared pointer because configure and the open_url handler are separate copies that
  // must see one list. Until configure has run it is empty and open_url refuses everything.
  auto scope = std::make_shared<std::vector<glob_pattern>>();
  plugin p{.name = "opener", .commands = {}, .configure = {}};
  p.configure = [scope](const plugin_setup& setup) -> std::expected<void, error> {
    if (!setup.scope) return {};
    for (const nlohmann::json& e : setup.scope->allowed_entries) {
      auto pattern = glob_pattern::compile(e.value("url", ""));
      // The first entry that does not compile stops the configuration, and the error quotes the
      // entry as JSON.
      if (!pattern) return std::unexpected(error{concat("invalid opener scope entry ", e.dump())});
      scope->push_back(std::move(*pattern));
    }
    return {};
  };
  p.commands["open_url"] = [scope, open = std::move(open)](app_handle&, command_call& call) {
    const command_args args(call.payload, "open_url");
    auto url = args.text("url");
    if (!url) return call.responder.reject(url.error());
    auto with = args.optional_text("with");
    if (!with) return call.responder.reject(with.error());
    // One string is both tested and opened, so the address that runs is exactly the one that was
    // matched.
    const std::string target(*url);
    if (auto allowed =
            opener_allows(*scope, target, *with ? std::optional<std::string>(**with) : std::nullopt);
        !allowed)
      return call.responder.reject(allowed.error());
    if (auto opened = open(target); !opened) return call.responder.reject(opened.error());
    call.responder.resolve(nullptr);
  };
  p.commands["reveal_item_in_dir"] = [reveal = std::move(reveal)](app_handle&, command_call& call) {
    auto path = command_args(call.payload, "reveal_item_in_dir").text("path");
    if (!path) return call.responder.reject(path.error());
    // The URL patterns play no part here, as they describe addresses and not paths.
    if (auto shown = reveal(*path); !shown) return call.responder.reject(shown.error());
    call.responder.resolve(nullptr);
  };
  return p;
}

} // namespace zarim::shell

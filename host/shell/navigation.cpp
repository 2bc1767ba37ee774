/*
 * Sorts an address by testing for a local origin before the scheme, so a local one stays even over
 * http.
 */
#include "shell/navigation.hpp"

#include "shell/access.hpp"
#include "shell/url.hpp"

#include <string>

namespace zarim::shell {

navigation navigation_for(std::string_view uri) {
  const std::string target = with_lowercase_scheme(uri);
  if (target == "about:blank" || target == "about:srcdoc") return navigation::stay;
  // Only `own` loses the blob prefix: a foreign blob address still fails the http test below.
  std::string_view own = target;
  if (own.starts_with("blob:")) own.remove_prefix(5);
  if (own.find("://") != std::string_view::npos && origin_of_page(own).where == CallOrigin::kind::local)
    return navigation::stay;
  if (target.starts_with("http://") || target.starts_with("https://")) return navigation::outside;
  return navigation::refuse;
}

} // namespace zarim::shell

// The dialog, notification and process plug-ins: what the pages ask is read, handed to the
// platform, and answered the same way on every platform.
#include "shell/plugins/desktop.hpp"

#include "shell/plugins.hpp"
#include "shell/utf.hpp"

namespace zarim::shell {
namespace {

// The picked paths, which join the fs plug-in's scope; null when the user cancelled.
void choose(app_handle& app, command_call& call, const std::shared_ptr<fs_scope>& scope, bool save) {
  // For a save the request's `directory` and `multiple` stay false, because read_file_dialog reads
  // them only for open. The branches below rely on that.
  auto request = read_file_dialog(call.payload, save);
  if (!request) return call.responder.reject(request.error());
  // The callback runs when the dialog has gone, so it holds its own copies of the responder, the
  // scope pointer and the flags rather than references to `call` and `request`.
  platform::show_file_dialog(app, call.window_label, *request,
                             [responder = call.responder, scope, directory = request->directory,
                              recursive = request->recursive,
                              multiple = request->multiple](platform::picked_paths picked) {
                               if (!picked) return responder.reject(picked.error());
                               nlohmann::json paths = nlohmann::json::array();
                               for (const std::filesystem::path& p : *picked) {
                                 // A folder is admitted as a folder, with everything below it only
                                 // if the page asked for `recursive`. Each path joins the scope
                                 // before the page is answered, so an fs call made on receipt of
                                 // the answer already finds it admitted.
                                 if (directory)
                                   scope->allow_directory(p, recursive);
                                 else
                                   scope->allow_file(p);
                                 paths.push_back(path_utf8(p));
                               }
                               // The shape of the answer follows the request, not the number of
                               // picks: with `multiple` one pick is still a list, and cancelling
                               // gives an empty list. Without it the answer is a single string, or
                               // null.
                               if (multiple) return responder.resolve(std::move(paths));
                               responder.resolve(paths.empty() ? nlohmann::json() : paths[0]);
                             });
}

} // namespace

// The scope must be the same object that fs_plugin was given, since picks reach the fs commands
// only through it.
plugin dialog_plugin(const std::shared_ptr<fs_scope>& scope) {
  plugin p{.name = "dialog", .commands = {}, .configure = {}};
  p.commands["save"] = [scope](app_handle& app, command_call& call) { choose(app, call, scope, true); };
  p.commands["open"] = [scope](app_handle& app, command_call& call) { choose(app, call, scope, false); };
  p.commands["message"] = [](app_handle& app, command_call& call) {
    auto request = read_message_dialog(call.payload);
    if (!request) return call.responder.reject(request.error());
    // Closing the box without OK is an ordinary answer, false, and not a rejection.
    platform::show_message_dialog(app, call.window_label, *request,
                                  [responder = call.responder](bool ok) { responder.resolve(ok); });
  };
  return p;
}

plugin notification_plugin() {
  plugin p{.name = "notification", .commands = {}, .configure = {}};
  p.commands["is_permission_granted"] = [](app_handle&, command_call& call) {
    call.responder.resolve(platform::notifications_available());
  };
  p.commands["request_permission"] = [](app_handle&, command_call& call) {
    // Nobody is prompted: the answer comes from the same test as is_permission_granted, put as a
    // word instead of a boolean.
    call.responder.resolve(platform::notifications_available() ? "granted" : "denied");
  };
  p.commands["notify"] = [](app_handle& app, command_call& call) {
    auto request = read_notification(call.payload);
    if (!request) return call.responder.reject(request.error());
    if (auto shown = platform::show_notification(app, *request); !shown)
      return call.responder.reject(shown.error());
    call.responder.resolve(nullptr);
  };
  return p;
}

plugin process_plugin() {
  plugin p{.name = "process", .commands = {}, .configure = {}};
  p.commands["exit"] = [](app_handle&, command_call& call) {
    auto code = read_exit_code(call.payload);
    if (!code) return call.responder.reject(code.error());
    // The page is answered before the loop is told to end. A code that cannot be read has returned
    // above, leaving the program running.
    call.responder.resolve(nullptr);
    platform::end_loop(*code);
  };
  p.commands["restart"] = [](app_handle& app, command_call& call) {
    // The new process must have started before this one ends; if the start fails, the page gets
    // the error and the running program carries on.
    if (auto started = platform::start_again(app); !started) return call.responder.reject(started.error());
    call.responder.resolve(nullptr);
    platform::end_loop(0);
  };
  return p;
}

} // namespace zarim::shell

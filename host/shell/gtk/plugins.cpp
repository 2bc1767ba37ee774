#include "shell/plugins.hpp"

#include "shell/gtk/app_internal.hpp"
#include "shell/gtk/gobject.hpp"
#include "shell/plugins/dialog_requests.hpp"

#include <libnotify/notify.h>

#include <unistd.h>

namespace zarim::shell {
namespace {

void add_filters(GtkFileChooser* chooser, const std::vector<file_filter>& filters) {
  for (const file_filter& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& extension : f.extensions)
      gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

struct chooser_job {
  GtkFileChooserNative* dialog;
  invoke_responder responder;
  std::shared_ptr<fs_scope> scope;
  bool save, multiple, directory, recursive;
};

void on_chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<chooser_job> job{static_cast<chooser_job*>(data)};
  nlohmann::json answer = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    nlohmann::json paths = nlohmann::json::array();
    for (GSList* f = files; f; f = f->next) {
      std::filesystem::path picked(static_cast<char*>(f->data));
      if (job->directory)
        job->scope->allow_directory(picked, job->recursive);
      else
        job->scope->allow_file(picked);
      paths.push_back(picked.string());
    }
    g_slist_free_full(files, g_free);
    answer = job->multiple ? paths : (paths.empty() ? nlohmann::json() : paths[0]);
  }
  job->responder.resolve(std::move(answer));
  g_object_unref(job->dialog);
}

void choose(app_handle& app, command_call& call, const std::shared_ptr<fs_scope>& scope, bool save) {
  auto request = read_file_dialog(call.payload, save);
  if (!request) return call.responder.reject(request.error());
  GtkFileChooserAction action = save                 ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : request->directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                     : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      request->title.c_str(), gtk::window_widget(app, call.window_label), action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_select_multiple(chooser, request->multiple);
  add_filters(chooser, request->filters);
  if (!request->default_path.empty()) {
    std::filesystem::path p(request->default_path);
    if (save && !std::filesystem::is_directory(p)) {
      if (p.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
      gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
    } else {
      gtk_file_chooser_set_current_folder(chooser, p.c_str());
    }
  }
  auto* job = new chooser_job{
      dialog, call.responder, scope, save, request->multiple, request->directory, request->recursive};
  g_signal_connect(dialog, "response", G_CALLBACK(on_chosen), job);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

bool notifications_available() {
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
  bool ok = notify_get_server_info(&name, &vendor, &version, &spec);
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(spec);
  return ok;
}

} // namespace

plugin dialog_plugin(const std::shared_ptr<fs_scope>& scope) {
  plugin p{.name = "dialog", .commands = {}, .configure = {}};
  p.commands["save"] = [scope](app_handle& app, command_call& call) { choose(app, call, scope, true); };
  p.commands["open"] = [scope](app_handle& app, command_call& call) { choose(app, call, scope, false); };
  p.commands["message"] = [](app_handle& app, command_call& call) {
    auto request = read_message_dialog(call.payload);
    if (!request) return call.responder.reject(request.error());
    using level = message_dialog_request::kind;
    GtkMessageType type = request->level == level::error     ? GTK_MESSAGE_ERROR
                          : request->level == level::warning ? GTK_MESSAGE_WARNING
                                                             : GTK_MESSAGE_INFO;
    GtkWidget* dialog = gtk_message_dialog_new(gtk::window_widget(app, call.window_label), GTK_DIALOG_MODAL,
                                               type, GTK_BUTTONS_OK, "%s", request->message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), request->title.c_str());
    auto* responder = new invoke_responder(call.responder);
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                       std::unique_ptr<invoke_responder> r{static_cast<invoke_responder*>(data)};
                       r->resolve(response == GTK_RESPONSE_OK);
                       gtk_widget_destroy(GTK_WIDGET(d));
                     }),
                     responder);
    gtk_widget_show(dialog);
  };
  return p;
}

plugin notification_plugin() {
  plugin p{.name = "notification", .commands = {}, .configure = {}};
  p.configure = [](const plugin_setup&) -> std::expected<void, error> {
    notify_init(g_get_application_name() ? g_get_application_name() : "Zarim");
    return {};
  };
  p.commands["is_permission_granted"] = [](app_handle&, command_call& call) {
    call.responder.resolve(notifications_available());
  };
  p.commands["request_permission"] = [](app_handle&, command_call& call) {
    call.responder.resolve(notifications_available() ? "granted" : "denied");
  };
  p.commands["notify"] = [](app_handle&, command_call& call) {
    auto request = read_notification(call.payload);
    if (!request) return call.responder.reject(request.error());
    gtk::object_ptr<NotifyNotification> n{
        notify_notification_new(request->title.c_str(), request->body.c_str(), nullptr)};
    GError* raw = nullptr;
    if (!notify_notification_show(n.get(), &raw)) {
      gtk::gerror_ptr failure{raw};
      return call.responder.reject(failure ? failure.get()->message : "the notification could not be shown");
    }
    call.responder.resolve(nullptr);
  };
  return p;
}

plugin process_plugin() {
  plugin p{.name = "process", .commands = {}, .configure = {}};
  p.commands["exit"] = [](app_handle&, command_call& call) {
    auto code = read_exit_code(call.payload);
    if (!code) return call.responder.reject(code.error());
    call.responder.resolve(nullptr);
    gtk::end_loop(*code);
  };
  p.commands["restart"] = [](app_handle&, command_call& call) {
    char* self = g_file_read_link("/proc/self/exe", nullptr);
    if (!self) return call.responder.reject("the running executable cannot be found");
    char* argv[] = {self, nullptr};
    GError* raw = nullptr;
    bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &raw);
    g_free(self);
    gtk::gerror_ptr failure{raw};
    if (!started) return call.responder.reject(failure ? failure.get()->message : "the restart failed");
    call.responder.resolve(nullptr);
    gtk::end_loop(0);
  };
  return p;
}

} // namespace zarim::shell

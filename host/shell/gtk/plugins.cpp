// What the dialog, notification and process plug-ins show on Linux: GTK's file choosers and
// message dialogs, libnotify's notifications, and a new start of the program.
#include "shell/plugins/desktop.hpp"

#include "shell/gtk/app_internal.hpp"
#include "shell/gtk/gobject.hpp"

#include <libnotify/notify.h>

#include <memory>

namespace zarim::shell::platform {
namespace {

// Turns each extension into a glob, so "png" becomes "*.png". The chooser takes over the new
// filter's floating reference, which is why nothing is released here.
void add_filters(GtkFileChooser* chooser, const std::vector<file_filter>& filters) {
  for (const file_filter& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& extension : f.extensions)
      gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// Travels as the signal's data from show_file_dialog to on_chosen, which frees it. The dialog
// pointer carries the reference gained at creation, so it has to be released exactly once.
struct chooser_job {
  GtkFileChooserNative* dialog;
  std::function<void(picked_paths)> done;
};

// A source that runs once and does nothing but let its data go.
gboolean done_with(gpointer) { return G_SOURCE_REMOVE; }

// The chooser answers from inside its own widgets' handlers (a Return in its file list, an Escape),
// which go on using them once the answer is given: it is let go on a later turn of the loop, when
// they are done, and not in the middle of them.
void on_chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  // From here the job is freed on return, so the handler that still points to it is disconnected
  // next; a second response would otherwise use freed memory.
  std::unique_ptr<chooser_job> job{static_cast<chooser_job*>(data)};
  g_signal_handlers_disconnect_by_data(dialog, data);
  std::vector<std::filesystem::path> picked;
  // Any other response, such as a cancel, leaves the list empty, and the callback still runs with
  // it.
  if (response == GTK_RESPONSE_ACCEPT) {
    // Both the list and its strings belong to the caller; they are copied into paths before being
    // freed together.
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* f = files; f; f = f->next)
      picked.emplace_back(static_cast<char*>(f->data));
    g_slist_free_full(files, g_free);
  }
  // The unref is the source's destroy notification: it runs when done_with has asked for the
  // source's removal.
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, done_with, job->dialog, g_object_unref);
  job->done(std::move(picked));
}

// libnotify is set up on first use, under the application's name.
bool notify_ready() {
  // A failed start is not remembered, so the next call tries again.
  return notify_is_initted() || notify_init(g_get_application_name() ? g_get_application_name() : "Zarim");
}

} // namespace

// Returns as soon as the dialog is shown; the answer comes later through on_chosen. A label
// without a window gives a null parent, and the dialog then opens without one.
void show_file_dialog(app_handle& app, const std::string& window_label, const file_dialog_request& request,
                      const std::function<void(picked_paths)>& done) {
  const bool save = request.save;
  // Save wins when a request asks for both save and directory.
  GtkFileChooserAction action = save                ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      request.title.c_str(), gtk::window_widget(app, window_label), action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_select_multiple(chooser, request.multiple);
  add_filters(chooser, request.filters);
  if (!request.default_path.empty()) {
    std::filesystem::path p(request.default_path);
    // When saving, a path that is not an existing directory is split: "/home/u/notes.txt" opens
    // /home/u with "notes.txt" as the proposed name, while a bare "notes.txt" sets the name alone.
    // An existing directory is opened as it is, with no name proposed.
    if (save && !std::filesystem::is_directory(p)) {
      if (p.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, p.parent_path().c_str());
      gtk_file_chooser_set_current_name(chooser, p.filename().c_str());
    } else {
      gtk_file_chooser_set_current_folder(chooser, p.c_str());
    }
  }
  // The callback is copied because the caller's reference may be gone by the time the user
  // answers.
  auto* job = new chooser_job{dialog, done};
  g_signal_connect(dialog, "response", G_CALLBACK(on_chosen), job);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Does not wait for the user: the answer arrives in the response handler, which owns the copied
// callback and frees it after its one use.
void show_message_dialog(app_handle& app, const std::string& window_label,
                         const message_dialog_request& request, const std::function<void(bool ok)>& done) {
  using level = message_dialog_request::kind;
  GtkMessageType type = request.level == level::error     ? GTK_MESSAGE_ERROR
                        : request.level == level::warning ? GTK_MESSAGE_WARNING
                                                          : GTK_MESSAGE_INFO;
  // The message is passed as an argument to "%s", so a percent sign in it is shown as text and not
  // read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(gtk::window_widget(app, window_label), GTK_DIALOG_MODAL, type,
                                             GTK_BUTTONS_OK, "%s", request.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
  // Closing the dialog without pressing OK gives another response and so reports false. The
  // callback runs before the dialog is destroyed.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
                     std::unique_ptr<std::function<void(bool)>> closed{
                         static_cast<std::function<void(bool)>*>(data)};
                     (*closed)(response == GTK_RESPONSE_OK);
                     gtk_widget_destroy(GTK_WIDGET(d));
                   }),
                   new std::function<void(bool)>(done));
  gtk_widget_show(dialog);
}

// Asks the notification server for its details only to learn whether one answers; the details
// themselves are dropped.
bool notifications_available() {
  if (!notify_ready()) return false;
  // The pointers start as null so that freeing them is valid even when the query fails and sets
  // none.
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
  bool ok = notify_get_server_info(&name, &vendor, &version, &spec);
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(spec);
  return ok;
}

// Success means that the server accepted the notification, not that the user saw it. The local
// object is released on return.
std::expected<void, error> show_notification(app_handle&, const notification_request& request) {
  if (!notify_ready()) return std::unexpected(error{"the notification could not be shown"});
  gtk::object_ptr<NotifyNotification> n{
      notify_notification_new(request.title.c_str(), request.body.c_str(), nullptr)};
  GError* raw = nullptr;
  if (notify_notification_show(n.get(), &raw)) return {};
  gtk::gerror_ptr failure{raw};
  return std::unexpected(error{failure ? failure.get()->message : "the notification could not be shown"});
}

// Starts a second process and leaves this one running; ending it is up to the caller. The new
// process gets the executable's path as its only argument, so the arguments of the current run are
// not passed on.
std::expected<void, error> start_again(app_handle&) {
  // The link names the running binary itself, whatever relative path or working directory it was
  // started with.
  char* self = g_file_read_link("/proc/self/exe", nullptr);
  if (!self) return std::unexpected(error{"the running executable cannot be found"});
  char* argv[] = {self, nullptr};
  GError* raw = nullptr;
  bool started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &raw);
  g_free(self);
  gtk::gerror_ptr failure{raw};
  if (!started) return std::unexpected(error{failure ? failure.get()->message : "the restart failed"});
  return {};
}

// Only records the code and asks the GTK loop to quit. The process exits in app_run once the loop
// has returned, so code after this call still runs.
void end_loop(int code) { gtk::end_loop(code); }

} // namespace zarim::shell::platform

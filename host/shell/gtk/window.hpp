#pragma once

#include "shell/gtk/gobject.hpp"
#include "shell/window_config.hpp"
#include "shell/window_event.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zarim::shell::gtk {

// What a window needs from the application that owns it.
struct window_host {
  WebKitWebContext* web_context;
  bool automation;
  /// The start-up script for this window's top frame.
  std::function<std::string(const std::string& label)> bridge_script;
  std::function<void(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply)>
      on_message;
  std::function<void(const std::string& label, window_event_kind kind)> on_event;
  std::function<void(const std::string& label, int width, int height)> on_resize;
  /// Files or folders the user dropped on the window.
  std::function<void(const std::vector<std::filesystem::path>& paths)> on_drop;
  /// A link in a page leads outside the application origin; the window stays where it is.
  std::function<void(const std::string& uri)> on_outside_link;
  GdkPixbuf* icon;
};

// One top-level window with its web view. Owned by the application; the GTK widgets are
// destroyed by GTK (close button, `close()`), after which `on_event(destroyed)` runs.
class window {
public:
  window(const window_host& host, const WindowConfig& config);
  window(const window&) = delete;
  window& operator=(const window&) = delete;
  ~window();

  const std::string& label() const { return label_; }
  GtkWindow* widget() const { return window_; }
  WebKitWebView* view() const { return view_; }
  // The address of the page last committed in the view; empty before the first.
  const std::string& committed_uri() const { return committed_uri_; }

  bool maximized() const { return gtk_window_is_maximized(window_); }
  void toggle_maximize();
  // Moves the window with the pointer, from the last button press in its web view.
  bool start_dragging();
  // Runs `script` in the page's top frame.
  void evaluate(const std::string& script);

private:
  static void on_drop(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint,
                      gpointer self);
  static gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                            gpointer self);
  static void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer self);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer self);
  void notify_size();

  const window_host& host_;
  std::string label_;
  GtkWindow* window_;
  WebKitWebView* view_;
  object_ptr<WebKitUserContentManager> content_;
  std::string committed_uri_;
  GdkEventButton last_press_{};
  int width_ = 0, height_ = 0;
  bool was_maximized_ = false;
  bool destroyed_ = false;
};

} // namespace zarim::shell::gtk

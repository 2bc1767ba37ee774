#pragma once

#include "shell/gtk/gobject.hpp"
#include "shell/native_window.hpp"
#include "shell/window_config.hpp"
#include "shell/window_edges.hpp"
#include "shell/window_event.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <optional>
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
  /// Files or folders the user dropped on the window, and where.
  std::function<void(const std::string& label, const std::vector<std::filesystem::path>& paths,
                     drop_point where)>
      on_drop;
  /// A frame is about to load `uri`, or the page asks for a new window showing it: true lets the
  /// load go on.
  std::function<bool(const std::string& uri)> on_navigation;
  GdkPixbuf* icon;
  /// The title of the page's alert, confirm and prompt dialogs: the application's name.
  std::string dialog_title;
  /// The web view's patterns of addresses read without cross-origin checks.
  std::vector<std::string> cors_allowlist;
};

// Removes a window's hook on every widget's drop.
void remove_drop_hook(gulong hook);
// Removes a main-loop source that has not run yet.
void remove_source(guint id);

// One top-level window with its web view. Owned by the application; the GTK widgets are
// destroyed by GTK (close button, `close()`), after which `on_event(destroyed)` runs. Without the
// system's frame, the view's edges and corners resize the window as the frame's would.
class window final : public native_window {
public:
  window(const window_host& host, const WindowConfig& config);
  window(const window&) = delete;
  window& operator=(const window&) = delete;
  ~window() override;

  const std::string& label() const { return label_; }
  GtkWindow* widget() const { return window_; }
  WebKitWebView* view() const { return view_; }

  const std::string& committed_uri() const override { return committed_uri_; }
  bool maximized() const override { return gtk_window_is_maximized(window_); }
  bool resizable() const override { return gtk_window_get_resizable(window_); }
  void minimize() override { gtk_window_iconify(window_); }
  void toggle_maximize() override;
  void close() override;
  void focus() override { gtk_window_present(window_); }
  bool start_dragging() override;
  void set_title(const std::string& title) override { gtk_window_set_title(window_, title.c_str()); }
  void set_zoom(double factor) override { webkit_web_view_set_zoom_level(view_, factor); }
  void evaluate(const std::string& script) override;

private:
  static void on_drag_data(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                           guint, gpointer self);
  static gboolean on_drag_drop(GSignalInvocationHint*, guint count, const GValue* params, gpointer self);
  static gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_motion(GtkWidget* view, GdkEventMotion* event, gpointer self);
  static gboolean on_release(GtkWidget*, GdkEventButton*, gpointer self);
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                  WebKitHitTestResult* hit, gpointer);
  static gboolean on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                            gpointer self);
  static void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_close_due(gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer self);
  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer self);
  void notify_size();
  // The edge under a point of the view that resizes the window: none with the system's frame, or
  // while the window cannot be resized, is maximized or fills the screen.
  std::optional<window_edge> edge_under(double x, double y) const;
  void show_edge(std::optional<window_edge> edge);

  const window_host& host_;
  std::string label_;
  /// The address the window opens with.
  std::string initial_uri_;
  GtkWindow* window_;
  WebKitWebView* view_;
  object_ptr<WebKitUserContentManager> content_;
  std::string committed_uri_;
  GdkEventButton last_press_{};
  // A move the page asked for with `last_press_`, which starts once the held pointer moves.
  bool move_pending_ = false;
  bool frameless_;
  std::optional<window_edge> shown_edge_;
  // The files of the drag over the view, read when it entered: they count once it is dropped.
  object_ptr<GdkDragContext> drag_;
  std::vector<std::filesystem::path> dragged_;
  handle<gulong, remove_drop_hook> drop_hook_;
  int width_ = 0, height_ = 0;
  bool was_maximized_ = false;
  bool destroyed_ = false;
  // The close asked for by `close()`, due on the next turn of the loop.
  handle<guint, remove_source> close_due_;
};

} // namespace zarim::shell::gtk

#include "shell/gtk/window.hpp"

#include "shell/gtk/context_menu.hpp"
#include "shell/protocol.hpp"

namespace zarim::shell::gtk {
namespace {

guint drag_drop_signal() { return g_signal_lookup("drag-drop", GTK_TYPE_WIDGET); }

struct edge_look {
  GdkWindowEdge edge;
  const char* cursor;
};

edge_look look_of(window_edge edge) {
  switch (edge) {
  case window_edge::north_west:
    return {GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize"};
  case window_edge::north:
    return {GDK_WINDOW_EDGE_NORTH, "n-resize"};
  case window_edge::north_east:
    return {GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize"};
  case window_edge::west:
    return {GDK_WINDOW_EDGE_WEST, "w-resize"};
  case window_edge::east:
    return {GDK_WINDOW_EDGE_EAST, "e-resize"};
  case window_edge::south_west:
    return {GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize"};
  case window_edge::south:
    return {GDK_WINDOW_EDGE_SOUTH, "s-resize"};
  case window_edge::south_east:
    return {GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"};
  }
  return {GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"};
}

void apply_size_limits(GtkWindow* w, const WindowConfig& c) {
  // The gravity is read only under GDK_HINT_WIN_GRAVITY, which is never given.
  GdkGeometry geometry{}; // NOLINT(bugprone-invalid-enum-default-initialization)
  int hints = 0;
  if (c.minWidth || c.minHeight) {
    geometry.min_width = static_cast<int>(c.minWidth.value_or(0));
    geometry.min_height = static_cast<int>(c.minHeight.value_or(0));
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (c.maxWidth || c.maxHeight) {
    geometry.max_width = static_cast<int>(c.maxWidth.value_or(G_MAXSHORT));
    geometry.max_height = static_cast<int>(c.maxHeight.value_or(G_MAXSHORT));
    hints |= GDK_HINT_MAX_SIZE;
  }
  if (hints) gtk_window_set_geometry_hints(w, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
}

} // namespace

void remove_drop_hook(gulong hook) { g_signal_remove_emission_hook(drag_drop_signal(), hook); }
void remove_source(guint id) { g_source_remove(id); }

window::window(const window_host& host, const WindowConfig& c)
    : host_(host), label_(c.label), initial_uri_(page_address(c.url)),
      window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))), frameless_(!c.decorations) {
  content_ = object_ptr<WebKitUserContentManager>{webkit_user_content_manager_new()};
  webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(), "zarim", nullptr);
  g_signal_connect(content_.get(), "script-message-with-reply-received::zarim", G_CALLBACK(on_script_message),
                   this);
  std::string script = host.bridge_script(label_);
  // Only the application's own documents get the bridge and its key.
  const std::string own_documents = std::string(app_origin) + "/*";
  const char* const allowed[] = {own_documents.c_str(), nullptr};
  WebKitUserScript* bridge =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_add_script(content_.get(), bridge);
  webkit_user_script_unref(bridge);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", host.web_context,
                                       "user-content-manager", content_.get(), "is-controlled-by-automation",
                                       host.automation, nullptr));
  std::vector<const char*> cors_allowlist;
  for (const std::string& pattern : host.cors_allowlist)
    cors_allowlist.push_back(pattern.c_str());
  cors_allowlist.push_back(nullptr);
  webkit_web_view_set_cors_allowlist(view_, cors_allowlist.data());
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_developer_extras(settings, c.devtools.value_or(false));
  webkit_settings_set_enable_javascript(settings, !c.javascriptDisabled);
  if (c.userAgent) webkit_settings_set_user_agent(settings, c.userAgent->c_str());
  if (c.backgroundColor) {
    GdkRGBA rgba{c.backgroundColor->red / 255.0, c.backgroundColor->green / 255.0,
                 c.backgroundColor->blue / 255.0, c.backgroundColor->alpha / 255.0};
    webkit_web_view_set_background_color(view_, &rgba);
  }

  gtk_window_set_title(window_, c.title.c_str());
  gtk_window_set_default_size(window_, static_cast<int>(c.width), static_cast<int>(c.height));
  apply_size_limits(window_, c);
  gtk_window_set_decorated(window_, c.decorations);
  gtk_window_set_resizable(window_, c.resizable);
  gtk_window_set_deletable(window_, c.closable);
  gtk_window_set_keep_above(window_, c.alwaysOnTop);
  gtk_window_set_keep_below(window_, c.alwaysOnBottom);
  gtk_window_set_skip_taskbar_hint(window_, c.skipTaskbar);
  gtk_window_set_focus_on_map(window_, c.focus);
  gtk_window_set_accept_focus(window_, c.focusable);
  if (host.icon) gtk_window_set_icon(window_, host.icon);
  if (c.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  if (c.x && c.y) gtk_window_move(window_, static_cast<int>(*c.x), static_cast<int>(*c.y));
  if (c.maximized) gtk_window_maximize(window_);
  if (c.fullscreen) gtk_window_fullscreen(window_);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_press), this);
  g_signal_connect(view_, "motion-notify-event", G_CALLBACK(on_motion), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(on_release), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(on_context_menu), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_policy), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(on_script_dialog), this);
  if (c.dragDropEnabled) {
    g_signal_connect(view_, "drag-data-received", G_CALLBACK(on_drag_data), this);
    // The engine's own handler takes the drop and ends its emission: a hook sees it first.
    drop_hook_ =
        decltype(drop_hook_){g_signal_add_emission_hook(drag_drop_signal(), 0, on_drag_drop, this, nullptr)};
  }
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_state), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "focus-in-event", G_CALLBACK(on_focus), this);
  g_signal_connect(window_, "focus-out-event", G_CALLBACK(on_focus), this);

  webkit_web_view_load_uri(view_, initial_uri_.c_str());
  gtk_widget_show(GTK_WIDGET(view_));
  if (c.visible) gtk_widget_show(GTK_WIDGET(window_));
}

window::~window() {
  g_signal_handlers_disconnect_by_data(content_.get(), this);
  if (!destroyed_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(GTK_WIDGET(window_));
  }
}

// The frame's close button's steps, a turn later (the caller may be this window's own page). Not
// through GTK's delete event: GTK drops it for a window outside a modal dialog's grab, and sends
// none for a window never shown, and the close would be answered as done with the window still
// there.
void window::close() {
  if (!close_due_) close_due_.reset(g_idle_add(on_close_due, this));
}

gboolean window::on_close_due(gpointer self) {
  auto* w = static_cast<window*>(self);
  w->close_due_.release();
  w->host_.on_event(w->label_, window_event_kind::close_requested);
  // The last step: the window's end may end `w`.
  if (!w->destroyed_) gtk_widget_destroy(GTK_WIDGET(w->window_));
  return G_SOURCE_REMOVE;
}

void window::toggle_maximize() {
  if (maximized())
    gtk_window_unmaximize(window_);
  else
    gtk_window_maximize(window_);
}

// The move starts once the held pointer has gone past the drag threshold, not on the press: the
// window manager would take the pointer with it, the next press too, and the page would never see
// the second press of a double click.
bool window::start_dragging() {
  if (last_press_.type != GDK_BUTTON_PRESS) return false;
  move_pending_ = true;
  return true;
}

void window::evaluate(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

// The engine asks for a drag's data as it enters the view, long before any drop: the files are
// kept until the drag is dropped.
void window::on_drag_data(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                          guint, gpointer self) {
  gchar** uris = gtk_selection_data_get_uris(data);
  if (!uris) return;
  std::vector<std::filesystem::path> paths;
  for (gchar** uri = uris; *uri; ++uri) {
    if (gchar* file = g_filename_from_uri(*uri, nullptr, nullptr)) {
      paths.emplace_back(file);
      g_free(file);
    }
  }
  g_strfreev(uris);
  auto* w = static_cast<window*>(self);
  w->drag_ = retain(context);
  w->dragged_ = std::move(paths);
}

// Every widget's drop passes here; this window's view's drop hands its files over.
gboolean window::on_drag_drop(GSignalInvocationHint*, guint count, const GValue* params, gpointer self) {
  auto* w = static_cast<window*>(self);
  if (count < 4 || g_value_get_object(&params[0]) != static_cast<gpointer>(w->view_)) return TRUE;
  auto* context = static_cast<GdkDragContext*>(g_value_get_object(&params[1]));
  if (context == w->drag_.get() && !w->dragged_.empty()) {
    const double zoom = webkit_web_view_get_zoom_level(w->view_);
    w->host_.on_drop(w->label_, w->dragged_,
                     {g_value_get_int(&params[2]) / zoom, g_value_get_int(&params[3]) / zoom});
  }
  w->drag_.reset();
  w->dragged_.clear();
  return TRUE;
}

std::optional<window_edge> window::edge_under(double x, double y) const {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_));
  const bool fills_screen = surface && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN);
  if (!frameless_ || !resizable() || maximized() || fills_screen) return std::nullopt;
  return edge_at(x, y, gtk_widget_get_allocated_width(GTK_WIDGET(view_)),
                 gtk_widget_get_allocated_height(GTK_WIDGET(view_)));
}

// Over an edge the resize cursor shows; off it the page's own comes back with the next move.
void window::show_edge(std::optional<window_edge> edge) {
  if (edge == shown_edge_) return;
  shown_edge_ = edge;
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!surface) return;
  object_ptr<GdkCursor> cursor;
  if (edge)
    cursor = object_ptr<GdkCursor>{
        gdk_cursor_new_from_name(gdk_window_get_display(surface), look_of(*edge).cursor)};
  gdk_window_set_cursor(surface, cursor.get());
}

// A press on an edge resizes the window and does not reach the page.
gboolean window::on_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* w = static_cast<window*>(self);
  if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
    if (auto edge = w->edge_under(event->x, event->y)) {
      gtk_window_begin_resize_drag(w->window_, look_of(*edge).edge, static_cast<int>(event->button),
                                   static_cast<int>(event->x_root), static_cast<int>(event->y_root),
                                   event->time);
      return TRUE;
    }
  }
  w->last_press_ = *event;
  return FALSE;
}

// Moves over an edge are the frame's, not the page's, but for those of a drag the page began; a
// move past the threshold after the page asked to move the window starts the move, while the
// press's button is still held. The page's ask can come after a brisk click's release: a move
// started then would carry the window along with no button down.
gboolean window::on_motion(GtkWidget* view, GdkEventMotion* event, gpointer self) {
  auto* w = static_cast<window*>(self);
  // Pending only after a press, whose button is 1 to 5.
  if (w->move_pending_ &&
      (event->state & (static_cast<guint>(GDK_BUTTON1_MASK) << (w->last_press_.button - 1))) == 0)
    w->move_pending_ = false;
  if (w->move_pending_ &&
      gtk_drag_check_threshold(view, static_cast<int>(w->last_press_.x), static_cast<int>(w->last_press_.y),
                               static_cast<int>(event->x), static_cast<int>(event->y))) {
    w->move_pending_ = false;
    w->last_press_.type = GDK_NOTHING;
    gtk_window_begin_move_drag(w->window_, static_cast<int>(w->last_press_.button),
                               static_cast<int>(w->last_press_.x_root),
                               static_cast<int>(w->last_press_.y_root), event->time);
    return TRUE;
  }
  constexpr auto buttons = GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK;
  if (event->state & buttons) return FALSE;
  const auto edge = w->edge_under(event->x, event->y);
  w->show_edge(edge);
  return edge ? TRUE : FALSE;
}

// A press let go before the pointer moved was a click: the move it asked for never starts.
gboolean window::on_release(GtkWidget*, GdkEventButton*, gpointer self) {
  static_cast<window*>(self)->move_pending_ = false;
  return FALSE;
}

// The engine's own menu (back, forward, reload and the like) never shows: the pages open theirs,
// and where they have none an editable field keeps only its editing actions.
gboolean window::on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit,
                                 gpointer) {
  return trim_engine_menu(menu, hit) ? FALSE : TRUE;
}

// Every navigation and new-window request, whatever started it, is put to the application; what
// it refuses is ignored and the page stays.
gboolean window::on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                           gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  auto* w = static_cast<window*>(self);
  // The window's own first load is the configuration's choice, not the page's.
  const bool own_first_load = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                              w->committed_uri_.empty() && uri && w->initial_uri_ == uri;
  if (own_first_load || w->host_.on_navigation(uri ? uri : "")) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// One open script dialog: the page waits until the box goes, whichever way it goes.
struct open_script_dialog {
  WebKitScriptDialog* dialog;
  GtkEntry* entry;

  static void on_response(GtkDialog* box, gint response, gpointer data) {
    auto* open = static_cast<open_script_dialog*>(data);
    const bool ok = response == GTK_RESPONSE_OK;
    switch (webkit_script_dialog_get_dialog_type(open->dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(open->dialog, ok);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      // Without a text the prompt answers null, as a cancelled one does.
      if (ok) webkit_script_dialog_prompt_set_text(open->dialog, gtk_entry_get_text(open->entry));
      break;
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      break;
    }
    gtk_widget_destroy(GTK_WIDGET(box));
  }
  // The box is gone (answered, or destroyed with its window): the page goes on.
  static void on_gone(gpointer data, GClosure*) {
    auto* open = static_cast<open_script_dialog*>(data);
    webkit_script_dialog_close(open->dialog);
    webkit_script_dialog_unref(open->dialog);
    delete open;
  }
};

// The page's alert, confirm and prompt show as the application's own dialogs, titled with its
// name rather than the page's address.
gboolean window::on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
  auto* w = static_cast<window*>(self);
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
  const bool alert = type == WEBKIT_SCRIPT_DIALOG_ALERT;
  GtkWidget* box = gtk_message_dialog_new(
      w->window_, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      alert ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION, alert ? GTK_BUTTONS_OK : GTK_BUTTONS_OK_CANCEL, "%s",
      webkit_script_dialog_get_message(dialog));
  gtk_window_set_title(GTK_WINDOW(box), w->host_.dialog_title.c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  GtkEntry* entry = nullptr;
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
    entry = GTK_ENTRY(gtk_entry_new());
    gtk_entry_set_text(entry, webkit_script_dialog_prompt_get_default_text(dialog));
    gtk_entry_set_activates_default(entry, TRUE);
    gtk_container_add(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box))),
                      GTK_WIDGET(entry));
    gtk_widget_show(GTK_WIDGET(entry));
  }
  g_signal_connect_data(box, "response", G_CALLBACK(open_script_dialog::on_response),
                        new open_script_dialog{webkit_script_dialog_ref(dialog), entry},
                        open_script_dialog::on_gone, static_cast<GConnectFlags>(0));
  gtk_widget_show(box);
  return TRUE;
}

void window::on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(view);
  static_cast<window*>(self)->committed_uri_ = uri ? uri : "";
}

void window::notify_size() {
  int width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  bool now_maximized = maximized();
  if (width == width_ && height == height_ && now_maximized == was_maximized_) return;
  width_ = width;
  height_ = height;
  was_maximized_ = now_maximized;
  host_.on_resize(label_, width, height);
}

gboolean window::on_configure(GtkWidget*, GdkEventConfigure*, gpointer self) {
  static_cast<window*>(self)->notify_size();
  return FALSE;
}

gboolean window::on_state(GtkWidget*, GdkEventWindowState*, gpointer self) {
  static_cast<window*>(self)->notify_size();
  return FALSE;
}

gboolean window::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* w = static_cast<window*>(self);
  w->host_.on_event(w->label_, window_event_kind::close_requested);
  return FALSE;
}

void window::on_destroy(GtkWidget*, gpointer self) {
  auto* w = static_cast<window*>(self);
  w->destroyed_ = true;
  w->close_due_.reset();
  w->host_.on_event(w->label_, window_event_kind::destroyed);
}

gboolean window::on_focus(GtkWidget*, GdkEventFocus*, gpointer self) {
  auto* w = static_cast<window*>(self);
  w->host_.on_event(w->label_, window_event_kind::focus_changed);
  return FALSE;
}

gboolean window::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                   WebKitScriptMessageReply* reply, gpointer self) {
  auto* w = static_cast<window*>(self);
  w->host_.on_message(w->label_, value, reply);
  return TRUE;
}

} // namespace zarim::shell::gtk

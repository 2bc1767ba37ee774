#pragma once

#include "shell/handle.hpp"

#include <glib-object.h>

namespace zarim::shell::gtk {

// An owned GLib error, as the functions that fail hand it out.
using gerror_ptr = handle<GError*, g_error_free>;

template <typename T> void unref_object(T* object) { g_object_unref(object); }

// An owned reference to a GObject.
template <typename T> using object_ptr = handle<T*, unref_object<T>>;

// Takes a new reference to `object`.
template <typename T> object_ptr<T> retain(T* object) {
  return object_ptr<T>{static_cast<T*>(g_object_ref(object))};
}

} // namespace zarim::shell::gtk

#pragma once

// The host's own text prompt: a question, a text field holding a default, OK and Cancel, in a
// modal dialog owned by a window. Return takes the text, Escape cancels, Tab moves between the
// field and the buttons.
#include <windows.h>

#include <optional>
#include <string>

namespace zarim::shell::win {

// The field's control identifier, for whoever drives the dialog.
inline constexpr int prompt_text_field = 101;
// The question's control identifier.
inline constexpr int prompt_question = 100;

// Asks `question` in a dialog titled `title` over `owner`, the field holding `default_text`
// selected: the text when the user chose OK, nothing when they cancelled or the dialog could
// not be shown.
std::optional<std::wstring> ask_for_text(HWND owner, const std::wstring& title, const std::wstring& question,
                                         const std::wstring& default_text);

} // namespace zarim::shell::win

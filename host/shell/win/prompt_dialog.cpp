/*
 * Asks the user for one line of text in a modal dialog whose template is built in memory instead
 * of taken from a resource. ask_for_text lays out the question, the field and two buttons, then
 * runs the dialog with a prompt_state on its own stack. The dialog procedure fills the controls
 * from that state and, on OK, writes the answer back into it.
 */
#include "shell/win/prompt_dialog.hpp"

#include <string_view>
#include <vector>

namespace zarim::shell::win {
namespace {

// The system's control classes by their atoms, as dialog templates name them.
constexpr WORD button_class = 0x0080;
constexpr WORD edit_class = 0x0081;
constexpr WORD static_class = 0x0082;

// An in-memory dialog template: a header and its items, each on a DWORD boundary.
class dialog_template {
public:
  // The order is fixed by the template format: header, menu, class, caption, then font size and
  // name. The last two are read only when the style has DS_SETFONT, so a caller must pass it.
  dialog_template(DWORD style, short width, short height, std::wstring_view font, WORD points) {
    DLGTEMPLATE header{};
    header.style = style;
    header.cx = width;
    header.cy = height;
    append(header);
    words_.push_back(0); // no menu
    words_.push_back(0); // the standard dialog class
    text(L"");           // the caption, set when the dialog opens
    words_.push_back(points);
    text(font);
  }

  void item(WORD id, WORD control_class, std::wstring_view label, DWORD style, short x, short y, short width,
            short height) {
    // The header with this dialog's font takes 22 words and its first item 13, which makes 35; one
    // zero word then puts the second item on an even index, a DWORD boundary.
    align();
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = width;
    item.cy = height;
    item.id = id;
    append(item);
    // 0xFFFF says that the class follows as an atom and not as a name.
    words_.push_back(0xFFFF);
    words_.push_back(control_class);
    text(label);
    words_.push_back(0); // no creation data
    // The count sits in the header at the front. Its address is taken anew each time, since adding
    // words may have moved the storage.
    ++reinterpret_cast<DLGTEMPLATE*>(words_.data())->cdit;
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
  template <class T> void append(const T& part) {
    static_assert(sizeof(T) % sizeof(WORD) == 0);
    const auto* begin = reinterpret_cast<const WORD*>(&part);
    words_.insert(words_.end(), begin, begin + sizeof(T) / sizeof(WORD));
  }
  void text(std::wstring_view s) {
    words_.insert(words_.end(), s.begin(), s.end());
    words_.push_back(0);
  }
  void align() {
    if (words_.size() % 2 != 0) words_.push_back(0);
  }

  // The allocation starts on a DWORD boundary, as the dialog manager reads it.
  std::vector<WORD> words_;
};

// The texts are references to the caller's strings; they stay valid because the dialog is modal
// and ends before ask_for_text returns.
struct prompt_state {
  const std::wstring& title;
  const std::wstring& question;
  const std::wstring& default_text;
  std::wstring answer;
};

std::wstring field_text(HWND dialog) {
  HWND field = GetDlgItem(dialog, prompt_text_field);
  // The extra character is room for the terminator; the resize then keeps just the characters
  // copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return text;
}

INT_PTR CALLBACK prompt_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_INITDIALOG: {
    // Only this message carries the state's address, so it is stored in the dialog for WM_COMMAND
    // to find.
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    const auto& state = *reinterpret_cast<const prompt_state*>(lparam);
    SetWindowTextW(dialog, state.title.c_str());
    SetDlgItemTextW(dialog, prompt_question, state.question.c_str());
    SetDlgItemTextW(dialog, prompt_text_field, state.default_text.c_str());
    HWND field = GetDlgItem(dialog, prompt_text_field);
    // The whole default text is selected, so typing replaces it.
    SendMessageW(field, EM_SETSEL, 0, -1);
    SetFocus(field);
    return FALSE; // the focus is set
  }
  case WM_COMMAND:
    if (LOWORD(wparam) == IDOK) {
      // Enter arrives here as IDOK too. The text is taken while the field still exists, before the
      // dialog ends.
      reinterpret_cast<prompt_state*>(GetWindowLongPtrW(dialog, DWLP_USER))->answer = field_text(dialog);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    // Escape and the close box also send IDCANCEL; the answer stays untouched.
    if (LOWORD(wparam) == IDCANCEL) {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    break;
  default:
    break;
  }
  return FALSE;
}

} // namespace

std::optional<std::wstring> ask_for_text(HWND owner, const std::wstring& title, const std::wstring& question,
                                         const std::wstring& default_text) {
  // In dialog units of the dialog's font; the question wraps over up to three lines.
  dialog_template layout(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 260, 88,
                         L"Segoe UI", 9);
  // The margins are 7 units: the field ends at 7 + 246 = 253, as does Cancel at 203 + 50, and OK
  // ends 4 units before Cancel.
  layout.item(prompt_question, static_class, L"", SS_LEFT | SS_NOPREFIX, 7, 7, 246, 30);
  layout.item(prompt_text_field, edit_class, L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 42, 246, 14);
  layout.item(IDOK, button_class, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 149, 66, 50, 14);
  layout.item(IDCANCEL, button_class, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 203, 66, 50, 14);
  prompt_state state{title, question, default_text, {}};
  const INT_PTR chosen = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.get(), owner,
                                                 prompt_procedure, reinterpret_cast<LPARAM>(&state));
  // A cancelled dialog and one that could not be created both give no value, while OK on an empty
  // field gives an empty string.
  if (chosen != IDOK) return std::nullopt;
  return std::move(state.answer);
}

} // namespace zarim::shell::win

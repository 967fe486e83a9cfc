// The form stand-in on Windows: a real top-level window per form, with panels, push buttons and
// an edit box as child windows, a message loop that ends when the main form has closed, dialog
// keys (Enter for the default button, Escape for the cancel button) and a message box as the
// default error report. When no window can be made (no display), forms still run their events
// and the run frame still works; only the user is missing, and an open form is then closed as
// its close box would close it.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Forms.h"

namespace platform {

struct TForm::Native {
  HWND window = nullptr;
  HFONT font = nullptr;
  // Every child window with the control it shows, and the brush of each coloured window (the
  // form's own under the form's handle); brushes from CreateSolidBrush are deleted at the end.
  std::vector<std::pair<HWND, TControl*>> children;
  std::vector<std::pair<HWND, HBRUSH>> brushes;
  std::vector<HBRUSH> ownBrushes;
  // While the backend itself moves or shows the window, the window's changes are not copied
  // back into the form's properties.
  bool applying = false;

  ~Native() {
    if (window != nullptr) {
      // The form is going: its windows must not call back into it while they are destroyed.
      for (const auto& child : children) SetWindowLongPtrW(child.first, GWLP_USERDATA, 0);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      DestroyWindow(window);
    }
    if (font != nullptr) DeleteObject(font);
    for (HBRUSH brush : ownBrushes) DeleteObject(brush);
  }
};

namespace {

constexpr wchar_t kFormClass[] = L"M726Form";
constexpr wchar_t kPanelClass[] = L"M726Panel";
constexpr int kFirstButtonId = 1000;

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

TForm* FormOf(HWND window) {
  return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Runs an event handler inside a window procedure: an error must not unwind through the
// system's frames, so it gets the default report here and the message loop goes on.
template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
}

HBRUSH BrushOf(const TForm& form, HWND window) {
  for (const auto& [owner, brush] : form.native()->brushes) {
    if (owner == window) return brush;
  }
  return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH MakeBrush(TForm::Native& native, HWND window, TColor color) {
  HBRUSH brush = nullptr;
  if (color == kColorButtonFace) {
    brush = GetSysColorBrush(COLOR_BTNFACE);
  } else {
    // TColor and COLORREF share their layout: red in the low byte, blue in the third.
    brush = CreateSolidBrush(static_cast<COLORREF>(color) & 0x00FFFFFFu);
    native.ownBrushes.push_back(brush);
  }
  native.brushes.emplace_back(window, brush);
  return brush;
}

TButton* ButtonOf(const TForm& form, WPARAM wParam, LPARAM lParam) {
  const HWND sender = reinterpret_cast<HWND>(lParam);
  if (sender != nullptr) {
    for (const auto& [window, control] : form.native()->children) {
      if (window == sender) return dynamic_cast<TButton*>(control);
    }
  }
  // Enter and Escape arrive from the dialog keys without a sender.
  switch (LOWORD(wParam)) {
    case IDOK:
      return form.DefaultButton();
    case IDCANCEL:
      return form.CancelButton();
    default:
      return nullptr;
  }
}

// The work area's origin: window placements are in work-area coordinates, the form's Left and
// Top in screen coordinates.
POINT WorkAreaOrigin() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return POINT{0, 0};
  return POINT{area.left, area.top};
}

void CopyPositionFromWindow(TForm& form) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(form.native()->window, &placement)) return;
  const POINT origin = WorkAreaOrigin();
  form.Left = placement.rcNormalPosition.left + origin.x;
  form.Top = placement.rcNormalPosition.top + origin.y;
}

void ApplyProperties(TForm& form) {
  TForm::Native& native = *form.native();
  if (form.Closed() || native.window == nullptr) return;
  native.applying = true;
  SetWindowTextW(native.window, Wide(form.Caption).c_str());
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(native.window, &placement)) {
    const RECT& normal = placement.rcNormalPosition;
    const POINT origin = WorkAreaOrigin();
    const LONG width = normal.right - normal.left;
    const LONG height = normal.bottom - normal.top;
    placement.rcNormalPosition.left = form.Left - origin.x;
    placement.rcNormalPosition.top = form.Top - origin.y;
    placement.rcNormalPosition.right = placement.rcNormalPosition.left + width;
    placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + height;
    placement.flags = 0;
    // A minimised form is not activated: the tool works in the background of the host.
    switch (form.WindowState) {
      case TWindowState::Minimized:
        placement.showCmd = SW_SHOWMINNOACTIVE;
        break;
      case TWindowState::Maximized:
        placement.showCmd = SW_SHOWMAXIMIZED;
        break;
      case TWindowState::Normal:
        placement.showCmd = SW_SHOWNORMAL;
        break;
    }
    SetWindowPlacement(native.window, &placement);
  }
  for (const auto& [window, control] : native.children) {
    const bool visible = IsWindowVisible(window) != 0;
    if (visible != control->Visible) ShowWindow(window, control->Visible ? SW_SHOWNA : SW_HIDE);
  }
  native.applying = false;
}

// Messages that forms and panels answer alike: their background and their children's colour.
bool HandleColourMessage(const TForm& form, HWND window, UINT message, WPARAM wParam,
                         LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(form, window));
      result = 1;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HBRUSH brush = BrushOf(form, window);
      LOGBRUSH info{};
      if (GetObjectW(brush, sizeof info, &info) != 0) {
        SetBkColor(reinterpret_cast<HDC>(wParam), info.lbColor);
      }
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  TForm* form = FormOf(window);
  if (form != nullptr) {
    LRESULT result = 0;
    if (HandleColourMessage(*form, window, message, wParam, result)) return result;
    // The buttons' notifications go to their parent; the form is the one that acts on them.
    if (message == WM_COMMAND) return SendMessageW(GetParent(window), message, wParam, lParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  TForm* form = FormOf(window);
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleColourMessage(*form, window, message, wParam, result)) return result;
  switch (message) {
    case DM_GETDEFID:
      if (form->DefaultButton() != nullptr) return MAKELRESULT(IDOK, DC_HASDEFID);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        if (TButton* button = ButtonOf(*form, wParam, lParam);
            button != nullptr && button->OnClick) {
          RunHandler(button->OnClick);
          ApplyProperties(*form);
        }
        return 0;
      }
      break;
    case WM_CLOSE:
      // The close box, Alt+F4 and the system menu close the form through its own Close, which
      // runs the close event first.
      RunHandler([form] { form->Close(); });
      return 0;
    case WM_EXITSIZEMOVE:
      CopyPositionFromWindow(*form);
      break;
    case WM_SIZE:
      if (!form->native()->applying) {
        if (wParam == SIZE_MINIMIZED) form->WindowState = TWindowState::Minimized;
        if (wParam == SIZE_MAXIMIZED) form->WindowState = TWindowState::Maximized;
        if (wParam == SIZE_RESTORED) form->WindowState = TWindowState::Normal;
      }
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      form->native()->window = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterClasses() {
  static const bool registered = [] {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The program's icon is the resource MAINICON; a build without it shows the system's.
    HICON icon = LoadIconW(instance, L"MAINICON");
    HICON smallIcon = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    if (icon == nullptr) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = instance;
    form.hIcon = icon;
    form.hIconSm = smallIcon;
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    form.lpszClassName = kFormClass;

    WNDCLASSEXW panel{};
    panel.cbSize = sizeof panel;
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = instance;
    panel.hCursor = form.hCursor;
    panel.lpszClassName = kPanelClass;
    return RegisterClassExW(&form) != 0 && RegisterClassExW(&panel) != 0;
  }();
  return registered;
}

// Places the aligned children of a holder in its client area, the way the window platform
// does: top, then bottom, left, right, and what is left to the client-aligned ones.
void AlignChildren(TWinControl& holder, int width, int height) {
  RECT rest{0, 0, width, height};
  const TAlign order[] = {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right,
                          TAlign::Client};
  for (TAlign align : order) {
    for (const std::unique_ptr<TControl>& child : holder.Controls()) {
      TControl& c = *child;
      if (c.Align != align) continue;
      switch (align) {
        case TAlign::Top:
          c.Left = rest.left, c.Top = rest.top, c.Width = rest.right - rest.left;
          rest.top += c.Height;
          break;
        case TAlign::Bottom:
          c.Left = rest.left, c.Width = rest.right - rest.left;
          c.Top = rest.bottom - c.Height;
          rest.bottom -= c.Height;
          break;
        case TAlign::Left:
          c.Left = rest.left, c.Top = rest.top, c.Height = rest.bottom - rest.top;
          rest.left += c.Width;
          break;
        case TAlign::Right:
          c.Top = rest.top, c.Height = rest.bottom - rest.top;
          c.Left = rest.right - c.Width;
          rest.right -= c.Width;
          break;
        case TAlign::Client:
          c.Left = rest.left, c.Top = rest.top;
          c.Width = rest.right - rest.left, c.Height = rest.bottom - rest.top;
          break;
        case TAlign::None:
          break;
      }
    }
  }
}

std::wstring MemoText(const TMemo& memo) {
  std::wstring text;
  for (std::size_t i = 0; i < memo.Lines.size(); ++i) {
    if (i > 0) text += L"\r\n";
    text += Wide(memo.Lines[i]);
  }
  return text;
}

void CreateChildren(TForm& form, TWinControl& holder, HWND parent, int& nextButtonId) {
  TForm::Native& native = *form.native();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  AlignChildren(holder, holder.Width, holder.Height);
  for (const std::unique_ptr<TControl>& child : holder.Controls()) {
    TControl& control = *child;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (control.Visible) style |= WS_VISIBLE;
    HWND window = nullptr;
    if (auto* panel = dynamic_cast<TPanel*>(&control)) {
      // WS_EX_CONTROLPARENT lets the dialog keys reach the buttons inside the panel.
      window = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, Wide(panel->Caption).c_str(),
                               style | WS_CLIPCHILDREN, control.Left, control.Top,
                               control.Width, control.Height, parent, nullptr, instance, &form);
      if (window != nullptr) {
        MakeBrush(native, window, panel->Color);
        native.children.emplace_back(window, &control);
        CreateChildren(form, *panel, window, nextButtonId);
      }
      continue;
    }
    if (auto* button = dynamic_cast<TButton*>(&control)) {
      if (control.TabStop) style |= WS_TABSTOP;
      style |= button->Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      const int id = button->Default  ? IDOK
                     : button->Cancel ? IDCANCEL
                                      : nextButtonId++;
      window = CreateWindowExW(0, L"BUTTON", Wide(button->Caption).c_str(), style, control.Left,
                               control.Top, control.Width, control.Height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                               nullptr);
    } else if (auto* memo = dynamic_cast<TMemo*>(&control)) {
      if (control.TabStop) style |= WS_TABSTOP;
      style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
      if (!memo->WordWrap) style |= ES_AUTOHSCROLL;
      window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", MemoText(*memo).c_str(), style,
                               control.Left, control.Top, control.Width, control.Height, parent,
                               nullptr, instance, nullptr);
    }
    if (window == nullptr) continue;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(native.font), FALSE);
    native.children.emplace_back(window, &control);
  }
}

DWORD FormStyle(const TForm& form) {
  DWORD style = WS_CLIPCHILDREN;
  if (form.BorderStyle == TFormBorderStyle::None) return style | WS_POPUP;
  style |= WS_OVERLAPPED | WS_CAPTION;
  if (form.BorderIcons.SystemMenu) {
    style |= WS_SYSMENU;
    if (form.BorderIcons.Minimize) style |= WS_MINIMIZEBOX;
    if (form.BorderIcons.Maximize) style |= WS_MAXIMIZEBOX;
  }
  if (form.BorderStyle == TFormBorderStyle::Sizeable) style |= WS_THICKFRAME;
  return style;
}

// Makes the window and its children; leaves the form without a window when the system cannot
// make one.
void CreateFormWindow(TForm& form) {
  if (!RegisterClasses()) return;
  TForm::Native& native = *form.native();
  const DWORD style = FormStyle(form);
  DWORD exStyle = WS_EX_CONTROLPARENT;
  if (form.BorderStyle == TFormBorderStyle::Dialog) exStyle |= WS_EX_DLGMODALFRAME;
  if (&form == Application().MainForm() && Application().MainFormOnTaskBar) {
    exStyle |= WS_EX_APPWINDOW;
  }
  const int clientWidth = form.ClientWidth > 0 ? form.ClientWidth : form.Width;
  const int clientHeight = form.ClientHeight > 0 ? form.ClientHeight : form.Height;
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const HWND window = CreateWindowExW(
      exStyle, kFormClass, Wide(form.Caption).c_str(), style, form.Left, form.Top,
      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
      GetModuleHandleW(nullptr), &form);
  if (window == nullptr) return;
  native.window = window;
  form.Width = frame.right - frame.left;
  form.Height = frame.bottom - frame.top;
  form.ClientWidth = clientWidth;
  form.ClientHeight = clientHeight;
  MakeBrush(native, window, form.Color);

  int fontHeight = form.FontHeight;
  if (form.Scaled) {
    const HDC screen = GetDC(nullptr);
    fontHeight = MulDiv(fontHeight, GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
  }
  // A negative height asks for the characters' height in pixels, not the cell's.
  native.font = CreateFontW(-fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            Wide(form.FontName).c_str());
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(native.font), FALSE);

  // The children lay out within the client area.
  const int savedWidth = form.Width;
  const int savedHeight = form.Height;
  form.Width = clientWidth;
  form.Height = clientHeight;
  int nextButtonId = kFirstButtonId;
  CreateChildren(form, form, window, nextButtonId);
  form.Width = savedWidth;
  form.Height = savedHeight;
}

std::u16string MessageOf(std::exception_ptr error) {
  std::string message;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  if (message.empty()) return u"Unknown error";
  std::u16string text;
  if (Utf8ToUtf16(message, text) || AnsiToUtf16(message, text)) return text;
  return U16(message);
}

}  // namespace

TForm::TForm() : TWinControl(nullptr), native_(std::make_unique<Native>()) {}

TForm::~TForm() = default;

void TForm::Show() {
  if (shown_ || closed_) return;
  shown_ = true;
  if (native_->window == nullptr) CreateFormWindow(*this);
  // What the show event set (a minimised state, a position) takes effect when it returns, also
  // when it fails: the form then stays open as the event left it.
  struct ApplyAfterEvent {
    TForm& form;
    ~ApplyAfterEvent() { ApplyProperties(form); }
  } applyAfterEvent{*this};
  if (OnShow) OnShow();
}

void TForm::ReleaseWindow() noexcept {
  if (native_->window != nullptr) DestroyWindow(native_->window);
}

void TApplication::Initialize() {}

void TApplication::HandleException(std::exception_ptr error) {
  const std::wstring text = Wide(MessageOf(error));
  const std::wstring caption = Wide(Title);
  // Task-modal with no owner: the form may be minimised or gone, and the box must still come
  // up in front and keep the form from being used until it is answered.
  MessageBoxW(nullptr, text.c_str(), caption.c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

void TApplication::Run() {
  TForm* form = MainForm();
  if (form == nullptr) return;
  RunHandler([form] { form->Show(); });
  while (!form->Closed()) {
    const HWND window = form->native()->window;
    if (window == nullptr) {
      // No window, so nobody can press OK or Cancel: the form closes as its close box would.
      RunHandler([form] { form->Close(); });
      continue;
    }
    MSG message{};
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // Asked to quit, or the queue is broken: close the form and leave.
      RunHandler([form] { form->Close(); });
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace platform

// The window platform as the tool needs it: one application object with its message loop, and
// forms built from panels, buttons and a hidden multi-line text box. Controls are plain objects
// whose public fields are the properties; a backend reads them when it shows the form (Win32:
// real windows; POSIX: no window at all, the terminal stands in for the user).
//
// Ownership: a form owns its controls (it creates them through Add); the application owns the
// forms it creates. Controls refer to their parent by pointer, parents never outlive children.
// The properties are read by the backend when a form is shown and again after each handler has
// run (so a handler that sets WindowState takes effect when it returns).
//
// platform/Forms.cpp holds the portable part (the application's form list, the button look-up,
// closing a form); each backend's Forms.cpp holds TForm's constructor, destructor, Show and
// ReleaseWindow, and TApplication's Initialize, Run and HandleException.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Colours are RGB values: red + green * 256 + blue * 65536.
using TColor = int;
constexpr TColor kColorMoneyGreen = 192 + 220 * 256 + 192 * 65536;
constexpr TColor kColorButtonFace = -1;  // the system's default face colour

enum class TAlign { None, Top, Bottom, Left, Right, Client };
enum class TWindowState { Normal, Minimized, Maximized };
enum class TFormBorderStyle { Sizeable, Single /* fixed, not resizable */, Dialog, None };

struct TBorderIcons {
  bool SystemMenu = true;
  bool Minimize = true;
  bool Maximize = true;
};

class TWinControl;

// Common part of every control: position relative to the parent, size, visibility.
class TControl {
 public:
  explicit TControl(TWinControl* parent) : parent_(parent) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TWinControl* Parent() const { return parent_; }

  std::u16string Name;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  bool TabStop = true;
  TAlign Align = TAlign::None;

 private:
  TWinControl* parent_;
};

// A control that holds other controls. Add creates a child owned by this control.
class TWinControl : public TControl {
 public:
  using TControl::TControl;

  template <class T>
  T* Add() {
    auto child = std::make_unique<T>(this);
    T* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
  }
  // Children in creation order.
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return children_; }

 private:
  std::vector<std::unique_ptr<TControl>> children_;
};

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  TColor Color = kColorButtonFace;
  std::u16string Caption;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  std::u16string Caption;
  bool Default = false;  // pressed by Enter, and by OK in the error report
  bool Cancel = false;   // pressed by Escape, and by Cancel in the error report
  std::function<void()> OnClick;
};

// Multi-line text box; Lines is its text, one entry per line, usable as a plain line buffer.
class TMemo : public TControl {
 public:
  using TControl::TControl;
  std::vector<std::u16string> Lines;
  bool WordWrap = true;
};

// A top-level window. The client area holds the controls; Align is applied by the backend.
// OnShow runs once, the first time the form is shown; OnClose runs whenever the form closes.
class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;

  std::u16string Caption;
  int ClientWidth = 0;
  int ClientHeight = 0;
  TColor Color = kColorButtonFace;
  TFormBorderStyle BorderStyle = TFormBorderStyle::Sizeable;
  TBorderIcons BorderIcons;
  std::u16string FontName = u"Tahoma";
  int FontHeight = 13;   // pixels
  bool Scaled = true;    // false: sizes are pixels whatever the screen density
  TWindowState WindowState = TWindowState::Normal;

  std::function<void()> OnShow;
  std::function<void()> OnClose;

  // Closes the form: runs OnClose, then the form is closed (even when OnClose throws; the error
  // then reaches the caller). Closing a closed form does nothing.
  void Close();
  bool Closed() const { return closed_; }

  // Shows the form; runs OnShow the first time. An error in OnShow reaches the caller.
  void Show();

  // The default and the cancel button among the form's controls, or null.
  TButton* DefaultButton() const;
  TButton* CancelButton() const;

  // Backend data (native window handles); opaque to everything else.
  struct Native;
  Native* native() const { return native_.get(); }

 private:
  // Backend: takes down the window of a form that has just closed (POSIX has none). Runs
  // however the close event ended, so it must not throw.
  void ReleaseWindow() noexcept;

  bool shown_ = false;
  bool closed_ = false;
  bool closing_ = false;
  std::unique_ptr<Native> native_;
};

// The application object. The first form created is the main form; Run shows it and runs the
// message loop until it has closed.
class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  bool MainFormOnTaskBar = false;
  std::u16string Title;

  // Creates a form of type T (default-constructible, derived from TForm), owned here.
  template <class T>
  T* CreateForm() {
    auto form = std::make_unique<T>();
    T* raw = form.get();
    AddForm(std::move(form));
    return raw;
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form (running its OnShow) and processes user input until the main form has
  // closed. An error that escapes a handler goes to HandleException and the loop goes on.
  // Returns at once when no form was created.
  void Run();

  // The default report of an error that escaped an event handler. Windows: a message box.
  // POSIX: one line on standard error; the windows stay as they are.
  void HandleException(std::exception_ptr error);

 private:
  void AddForm(std::unique_ptr<TForm> form);

  std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object of the process.
TApplication& Application();

}  // namespace platform

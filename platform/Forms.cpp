// The portable part of the form stand-in: the application's list of forms, the look-up of a
// form's default and cancel buttons and the closing of a form, which both backends share.
#include "platform/Forms.h"

namespace platform {

namespace {

// Depth-first, in creation order, so the first marked button wins as it does in the window
// platform.
TButton* FindButton(const TWinControl& parent, bool TButton::*mark) {
  for (const std::unique_ptr<TControl>& child : parent.Controls()) {
    if (auto* button = dynamic_cast<TButton*>(child.get()); button != nullptr && button->*mark) {
      return button;
    }
    if (auto* holder = dynamic_cast<const TWinControl*>(child.get())) {
      if (TButton* found = FindButton(*holder, mark)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TButton* TForm::DefaultButton() const { return FindButton(*this, &TButton::Default); }

TButton* TForm::CancelButton() const { return FindButton(*this, &TButton::Cancel); }

void TForm::Close() {
  if (closed_ || closing_) return;
  closing_ = true;
  // The form is closed however its close event ends, as a window whose close handler fails is
  // gone all the same; the error still reaches the caller.
  struct MarkClosed {
    TForm& form;
    ~MarkClosed() {
      form.closing_ = false;
      form.closed_ = true;
      form.ReleaseWindow();
    }
  } markClosed{*this};
  if (OnClose) OnClose();
}

void TApplication::AddForm(std::unique_ptr<TForm> form) { forms_.push_back(std::move(form)); }

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace platform

// The portable part of the form stand-in: the application's list of forms and the look-up of a
// form's default and cancel buttons, which both backends share.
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

void TApplication::AddForm(std::unique_ptr<TForm> form) { forms_.push_back(std::move(form)); }

TApplication& Application() {
  static TApplication application;
  return application;
}

}  // namespace platform

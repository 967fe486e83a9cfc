// The form stand-in on POSIX: there is no window. Showing a form runs its show event; the
// message loop has nothing to wait for unless an error left the main form open, and then the
// terminal plays the user, who answers the error report with OK (the default button) or Cancel
// (the cancel button). Without a terminal nobody can answer, and the answer is Cancel.
#include "platform/Forms.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/Encoding.h"

namespace platform {

struct TForm::Native {};

TForm::TForm() : TWinControl(nullptr), native_(std::make_unique<Native>()) {}

TForm::~TForm() = default;

void TForm::Show() {
  if (shown_ || closed_) return;
  shown_ = true;
  if (OnShow) OnShow();
}

void TForm::ReleaseWindow() noexcept {}

namespace {

enum class Answer { Ok, Cancel, NoUser };

void WriteError(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

// One line from standard input, read byte by byte so that nothing beyond it is consumed.
// False at end of input or on a read error.
bool ReadAnswerLine(std::string& line) {
  line.clear();
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got <= 0) return !line.empty();
    if (c == '\n') return true;
    if (c != '\r') line.push_back(c);
  }
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Enter or "o"/"ok"/"y"/"yes" is OK; Escape or "c"/"cancel"/"n"/"no" is Cancel; anything else
// asks again.
Answer AskUser() {
  if (!::isatty(STDIN_FILENO)) return Answer::NoUser;
  for (;;) {
    WriteError("OK (Enter) or Cancel (c)? ");
    std::string line;
    if (!ReadAnswerLine(line)) return Answer::NoUser;
    const std::string word = Lower(line);
    if (word.empty() || word == "o" || word == "ok" || word == "y" || word == "yes") {
      return Answer::Ok;
    }
    if (word == "\x1b" || word == "c" || word == "cancel" || word == "n" || word == "no") {
      return Answer::Cancel;
    }
  }
}

}  // namespace

void TApplication::Initialize() {}

void TApplication::HandleException(std::exception_ptr error) {
  std::string message = "unknown error";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  const std::string title = U8(Title);
  WriteError((title.empty() ? std::string() : title + ": ") + message + "\n");
}

void TApplication::Run() {
  TForm* form = MainForm();
  if (form == nullptr) return;
  auto runHandler = [this](const std::function<void()>& handler) {
    try {
      if (handler) handler();
    } catch (...) {
      HandleException(std::current_exception());
    }
  };
  runHandler([form] { form->Show(); });
  while (!form->Closed()) {
    const Answer answer = AskUser();
    TButton* button = answer == Answer::Ok ? form->DefaultButton() : form->CancelButton();
    if (button != nullptr) runHandler(button->OnClick);
    // With nobody at the terminal the loop could wait for ever; the form is closed as its close
    // box would close it.
    if (answer == Answer::NoUser && !form->Closed()) runHandler([form] { form->Close(); });
  }
}

}  // namespace platform

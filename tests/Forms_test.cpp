// The POSIX form stand-in: show and close events, the message loop's end, and what happens
// when an error escapes a handler and nobody is at the terminal to answer.
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"
#if M726_POSIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <stdexcept>
#include <string>

namespace {

using platform::TApplication;
using platform::TButton;
using platform::TForm;
using platform::TPanel;

#if M726_POSIX
// Standard input from /dev/null while the object lives: no terminal, no answer.
class NoTerminal {
 public:
  NoTerminal() : saved_(::dup(STDIN_FILENO)) {
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::close(null);
  }
  ~NoTerminal() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};
#endif

// A form with an OK and a Cancel button that count their clicks.
class TwoButtonForm : public TForm {
 public:
  TwoButtonForm() {
    TPanel* panel = Add<TPanel>();
    ok = panel->Add<TButton>();
    ok->Default = true;
    ok->OnClick = [this] { ++okClicks; Close(); };
    cancel = panel->Add<TButton>();
    cancel->Cancel = true;
    cancel->OnClick = [this] { ++cancelClicks; Close(); };
    OnClose = [this] { ++closes; };
  }
  TButton* ok;
  TButton* cancel;
  int okClicks = 0;
  int cancelClicks = 0;
  int closes = 0;
};

TEST(Forms, ShowAndCloseRunTheirEventsOnce) {
  TForm form;
  int shows = 0;
  int closes = 0;
  form.OnShow = [&] { ++shows; };
  form.OnClose = [&] { ++closes; form.Close(); };  // closing from the close event does nothing
  form.Show();
  form.Show();
  form.Close();
  form.Close();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(form.Closed());
}

TEST(Forms, FailingCloseEventStillClosesTheForm) {
  TForm form;
  form.OnClose = [] { throw std::runtime_error("close failed"); };
  EXPECT_THROW(form.Close(), std::runtime_error);
  EXPECT_TRUE(form.Closed());
}

TEST(Forms, LoopEndsWhenTheShowEventCloses) {
  TApplication application;
  application.Run();  // no form: nothing to wait for
  TwoButtonForm* form = application.CreateForm<TwoButtonForm>();
  form->OnShow = [form] { form->Close(); };
  application.Run();
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(form->okClicks + form->cancelClicks, 0);
  EXPECT_EQ(form->closes, 1);
}

TEST(Forms, ErrorInShowIsReportedAndAnsweredWithCancelWithoutTerminal) {
  M726_POSIX_ONLY("the POSIX error report on standard error; Windows shows a message box");
#if M726_POSIX
  NoTerminal noTerminal;
  TApplication application;
  application.Title = u"タイトル";
  TwoButtonForm* form = application.CreateForm<TwoButtonForm>();
  form->OnShow = [] { throw std::runtime_error("show failed"); };
  testing::internal::CaptureStderr();
  application.Run();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "タイトル: show failed\n");
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(form->cancelClicks, 1);
  EXPECT_EQ(form->okClicks, 0);
#endif
}

TEST(Forms, WithoutCancelButtonTheFormIsClosedAllTheSame) {
  M726_POSIX_ONLY("the POSIX error report on standard error; Windows shows a message box");
#if M726_POSIX
  NoTerminal noTerminal;
  TApplication application;
  TForm* form = application.CreateForm<TForm>();
  int closes = 0;
  form->OnShow = [] { throw 42; };
  form->OnClose = [&] { ++closes; throw std::runtime_error("close failed too"); };
  testing::internal::CaptureStderr();
  application.Run();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "unknown error\nclose failed too\n");
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(closes, 1);
#endif
}

}  // namespace

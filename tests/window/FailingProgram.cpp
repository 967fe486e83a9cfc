// m726 with a drawing step that fails after it has added its lines, for the window test under
// Xvfb: the run is then not complete, the platform's error report comes up and the window stays
// open, minimised, for the user's OK or Cancel. Everything else is the real program's start.
#include <stdexcept>

#include "app/Unit1.h"
#include "platform/Forms.h"
#include "platform/System.h"

namespace {

class FailingForm : public TForm1 {
 public:
  void RunDrawCommand() override {
    TForm1::RunDrawCommand();
    throw std::runtime_error("drawing step failed");
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  platform::TApplication& application = platform::Application();
  application.Initialize();
  application.MainFormOnTaskBar = true;
  application.Title = u"m726 - コマンドライン";
  application.CreateForm<FailingForm>();
  application.Run();
  return 0;
}

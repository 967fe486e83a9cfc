// Program start: the application object, the one window, and the message loop that the window's
// run frame ends by closing it.
#include "app/Unit1.h"
#include "platform/Forms.h"
#include "platform/System.h"

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  platform::TApplication& application = platform::Application();
  application.Initialize();
  application.MainFormOnTaskBar = true;
  application.Title = u"m726 - コマンドライン";
  application.CreateForm<TForm1>();
  application.Run();
  return 0;
}

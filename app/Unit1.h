// The tool's single window and its run. Each process start is one run: when the window is
// first shown, FormShow reads the settings file and the host's exchange file, answers the
// command line (a command batch file for "/C", a drawing command otherwise) and closes the
// window; closing writes the exchange file back and saves the settings file.
#pragma once

#include <memory>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Forms.h"

class TForm1 : public platform::TForm {
 public:
  // The window's controls, owned by the form.
  platform::TPanel* Panel2 = nullptr;
  platform::TButton* Button1 = nullptr;
  platform::TButton* Button2 = nullptr;
  platform::TPanel* Panel1 = nullptr;
  platform::TMemo* MemoT = nullptr;

  // Builds the window and its controls and connects the handlers; nothing is read yet.
  TForm1();
  ~TForm1() override;

  // The run frame: everything a run does, once, then the window closes itself. When an error
  // escapes it the run is not complete and the window stays open for the user's answer.
  void FormShow();
  // Writes the exchange file when the run is complete, frees JG, saves the settings file.
  void FormClose();
  // OK: the run counts as complete, so closing writes the exchange file.
  void Button1Click();
  // Cancel: closing leaves the exchange file as the host wrote it.
  void Button2Click();

  // Window position and last point from the settings file; the defaults (50, 50; 0, 0) where
  // the file, or a line of it, is missing or cannot be read.
  void OpenDatFile();
  // The window position and the last point into the settings file (UTF-8 with its mark, CR LF);
  // a file that cannot be written completely is not left behind.
  void SaveDatFile();

  // The drawing commands "/R1" to "/R5" from the command-line arguments into JG's output line
  // list: the current attributes, then one shape and "hr", or "h/m726.bat" when the values make
  // no shape. Sets the last point to the shape's point. JG must exist. Virtual so that a form
  // with other drawing commands can take the step's place in the run frame.
  virtual void RunDrawCommand();

 private:
  String AppPath;  // the program's folder, ending in the path delimiter
  String DatFile;  // the settings file: the program file's name with ".dat"
  String BatFile;  // the command batch file m726a.bat in the program's folder
  bool OKflag = false;

  // Writes the command batch file for drawing command n (1 line, 2 circle, 3 arc, 4 point mark,
  // 5 text) in the ANSI code page; on failure no file of that name is left.
  void MakeBatFile(int n);
  // "/C": the command letter's batch file and the response line naming it.
  void RunBatchMode();

 public:
  std::unique_ptr<TJGdata> JG;  // the drawing state of the run, from the run frame to closing
  double LastPx = 0.0;
  double LastPy = 0.0;
};

// One exchange with the transform, as the host performs it for one batch file: write
// JWC_TEMP.TXT with the drawing's header (and, when asked, its attribute and entity lines),
// run the batch file's start line with the typed values, wait, and read the file back.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "tools/host/BatchFile.h"
#include "tools/host/DrawingFile.h"
#include "tools/host/HostSettings.h"

namespace host {

struct ExchangeSettings {
  std::string toolDir;                   // the transform's folder, where JWC_TEMP.TXT lives
  HostSettings host = DefaultHostSettings();  // character kinds and font handed over
  bool utf8 = false;                     // write JWC_TEMP.TXT in UTF-8 with its mark
  std::vector<std::string> interpreter;  // empty: interpret the start line here
  bool handOver = false;                 // hand the drawing's body over after the header
  int timeoutSeconds = 600;              // longest wait for the transform to end
};

// The full name of the file `name` in the tool folder, joined with the system's own delimiter.
std::string InToolFolder(const ExchangeSettings& settings, const std::string& name);

// The full name of the exchange file in the tool folder.
std::string ExchangeFileName(const ExchangeSettings& settings);

// What the host writes before the drawing's lines: the drawing's header (the axis angle first,
// then the current attributes) with the host's character-kind table and current font after the
// axis angle.
std::vector<String> HandedOverHeader(const ExchangeSettings& settings, const DrawingHeader& header);

// The typed value as the batch parameters carry it: through the ANSI code page, so that a
// character the code page cannot hold arrives as "?". A value that is not UTF-8 is read as the
// code page, leniently as Windows reads it. False only when a conversion fails.
bool ThroughAnsiCodePage(const std::string& typed, std::string& carried);

// Runs the command of `batch` (the file `batchName` of the tool folder) with the typed values
// on `drawing` (its header lines, and its body too when the settings hand it over) and gives
// the lines that the transform left in JWC_TEMP.TXT. Without an interpreter the start line's
// %0..%9 are filled from the typed values split into batch parameters and the program NAME
// of "NAME.exe" in the tool folder is executed directly; with one (on Windows the system's
// cmd when the settings name none), the command INTERPRETER /c NAME.bat VALUE... runs in the
// tool folder. The command is shown on `out`, and after it what the command printed on its
// standard output and error, each line after "  | ". False, with `error` set, when the exchange
// fails: JWC_TEMP.TXT cannot be written, the program is missing, cannot start, crashes, exits
// non-zero or does not end within the time limit, or no answer comes back (the file is gone,
// unreadable or unchanged); the message names the program of the start line and the batch
// file that started it.
bool RunExchange(const ExchangeSettings& settings, const String& batchName,
                 const BatchFile& batch, const std::vector<std::string>& typed,
                 const Drawing& drawing, std::vector<String>& reply, std::string& error,
                 std::ostream& out);

}  // namespace host

// One exchange: the exchange file out, the transform run, the exchange file back.
#include "tools/host/ExchangeRun.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/Encoding.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "tools/host/BatchParameters.h"
#include "tools/host/CapturedOutput.h"
#include "tools/host/ProgramRun.h"

namespace host {
namespace {

std::string JoinWithBlanks(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
  return joined;
}

// An argument as the user would have to write it to get it whole: in double quotes when it
// is empty or holds a blank.
std::string Shown(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t") == std::string::npos) return argument;
  return "\"" + argument + "\"";
}

// The argument list of the start line, or false with `error` set.
bool OwnCommand(const ExchangeSettings& settings, const String& batchName,
                const BatchFile& batch, const std::vector<std::string>& typed,
                std::vector<std::string>& argv, std::string& shown, std::string& error) {
  const std::vector<String> parameters =
      SplitBatchParameters(platform::U16(JoinWithBlanks(typed)));
  const String line = SubstituteBatchParameters(batch.startLine, batchName, parameters);
  StartCommand command;
  if (!ParseStartCommand(line, command)) {
    error = platform::U8(batchName) + " has no start line that names a program";
    return false;
  }
  const String name = ProgramBaseName(command.program);
  const std::string program = InToolFolder(settings, platform::U8(name));
  if (name.empty() || !FileExistsSafe(platform::U16(program))) {
    error = "the program " + platform::U8(command.program) + " that " + platform::U8(batchName) +
            " starts is missing: there is no " + program;
    return false;
  }
  argv = {program};
  shown = "start /w " + platform::U8(command.program);
  for (const String& a : command.arguments) {
    argv.push_back(platform::U8(a));
    shown += ' ';
    shown += Shown(platform::U8(a));
  }
  return true;
}

// The program that the batch file's start line names, with the typed values in place ("" when
// it names none).
std::string StartedProgram(const String& batchName, const BatchFile& batch,
                           const std::vector<std::string>& typed) {
  const String line = SubstituteBatchParameters(
      batch.startLine, batchName, SplitBatchParameters(platform::U16(JoinWithBlanks(typed))));
  StartCommand command;
  return ParseStartCommand(line, command) ? platform::U8(command.program) : std::string();
}

// What the command printed, one line after another behind "  | ". It is shown as UTF-8: bytes
// that are not UTF-8 are taken as the ANSI code page, in which the command interpreter writes.
void ShowPrinted(const std::string& printed, std::ostream& out) {
  String text;
  if (!platform::Utf8ToUtf16(printed, text) && !platform::AnsiToUtf16(printed, text)) return;
  std::string shown = platform::U8(text);
  std::erase(shown, '\r');
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  size_t start = 0;
  while (!shown.empty() && start <= shown.size()) {
    const size_t end = std::min(shown.find('\n', start), shown.size());
    out << "  | " << shown.substr(start, end - start) << "\n";
    start = end + 1;
  }
}

}  // namespace

std::string InToolFolder(const ExchangeSettings& settings, const std::string& name) {
  return settings.toolDir + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

std::string ExchangeFileName(const ExchangeSettings& settings) {
  return InToolFolder(settings, "JWC_TEMP.TXT");
}

std::vector<String> HandedOverHeader(const ExchangeSettings& settings,
                                     const DrawingHeader& header) {
  std::vector<String> lines = HeaderLines(header);
  const std::vector<String> host = HostSettingLines(settings.host);
  lines.insert(lines.begin() + 1, host.begin(), host.end());
  return lines;
}

bool ThroughAnsiCodePage(const std::string& typed, std::string& carried) {
  String text;
  if (!platform::Utf8ToUtf16(typed, text) && !platform::AnsiToUtf16(typed, text)) return false;
  String back;
  if (!platform::AnsiToUtf16(platform::Utf16ToAnsi(text), back)) return false;
  carried = platform::U8(back);
  return true;
}

bool RunExchange(const ExchangeSettings& settings, const String& batchName,
                 const BatchFile& batch, const std::vector<std::string>& typed,
                 const Drawing& drawing, std::vector<String>& reply, std::string& error,
                 std::ostream& out) {
  std::vector<std::string> carried;
  for (const std::string& value : typed) {
    std::string c;
    if (!ThroughAnsiCodePage(value, c)) {
      error = "the typed value \"" + value + "\" is not text";
      return false;
    }
    carried.push_back(c);
  }

  std::vector<std::string> argv;
  std::string shown;
  const std::vector<std::string> interpreter =
      settings.interpreter.empty() ? SystemInterpreter() : settings.interpreter;
  if (interpreter.empty()) {
    if (!OwnCommand(settings, batchName, batch, carried, argv, shown, error)) return false;
  } else {
    error = BatchCommandProblem(platform::U8(batchName), carried);
    if (!error.empty()) return false;
    shown = BatchCommandLine(interpreter, platform::U8(batchName), carried, settings.toolDir);
  }

  const String exchange = platform::U16(ExchangeFileName(settings));
  std::vector<String> written = HandedOverHeader(settings, drawing.header);
  if (settings.handOver) {
    written.insert(written.end(), drawing.body.begin(), drawing.body.end());
  }
  const auto encoding = settings.utf8 ? platform::TextEncoding::Utf8 : platform::TextEncoding::Ansi;
  bool saved = false;
  {
    // A full disk (a file-size limit) is said like any other failure, not a silent end by
    // SIGXFSZ; the transform, started after, gets the signal as it was.
    const platform::FileSizeLimitAsError fileSizeLimit;
    saved = platform::SaveTextLines(exchange, written, encoding);
  }
  if (!saved) {
    error = "cannot write " + ExchangeFileName(settings);
    return false;
  }

  out << "  " << shown << "\n";
  // The program of the start line and the batch file that started it: a failure names both,
  // and says so when the program is not in the tool folder.
  const std::string batchText = platform::U8(batchName);
  const std::string program = StartedProgram(batchName, batch, carried);
  const std::string runner =
      program.empty() ? batchText : program + " (started by " + batchText + ")";
  CapturedOutput capture;
  const ProgramOutcome outcome =
      interpreter.empty()
          ? RunAndWait(argv, settings.toolDir, settings.timeoutSeconds)
          : RunBatchFile(interpreter, batchText, carried, settings.toolDir,
                         settings.timeoutSeconds);
  ShowPrinted(capture.Finish(), out);
  if (!outcome.started || outcome.timedOut || outcome.signal != 0 || outcome.waitError != 0 ||
      outcome.exitCode != 0) {
    error = DescribeFailure(runner, outcome);
    const bool plainName = !program.empty() && program.find_first_of("/\\:") == std::string::npos;
    if (!interpreter.empty() && plainName &&
        !FileExistsSafe(platform::U16(InToolFolder(settings, program)))) {
      error += "; " + program + " is not in the tool folder " + settings.toolDir;
    }
    return false;
  }

  platform::TextEncoding found;
  reply.clear();
  if (!FileExistsSafe(exchange)) {
    error = "no JWC_TEMP.TXT came back from " + runner;
    return false;
  }
  if (!platform::LoadTextLines(exchange, reply, found)) {
    error = "the JWC_TEMP.TXT that came back cannot be read";
    return false;
  }
  if (reply == written) {
    error = runner + " left JWC_TEMP.TXT unanswered";
    return false;
  }
  return true;
}

}  // namespace host

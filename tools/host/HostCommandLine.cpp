// Parsing the stand-in's options. Numbers are read locale-free with std::from_chars.
#include "tools/host/HostCommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Encoding.h"
#include "tools/host/HostSettings.h"

namespace host {
namespace {

// The text counts as a number only when from_chars consumes it whole and the result lies in
// low..high, both ends included. With 0..15, "15" gives 15, while "16", "7x", "+7", " 7" and the
// empty text are refused. On a refusal value keeps what it held, so a caller may test the result
// alone.
bool ReadInt(const std::string& text, int low, int high, int& value) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // A number too large for int comes back as an error code, not as a wrapped value. The test of
  // ptr against end catches trailing characters: for "7x" the parse succeeds with 7 but stops at
  // the x.
  if (ec != std::errc() || ptr != end || v < low || v > high) return false;
  value = v;
  return true;
}

// Works like ReadInt, without a range: "22.5" and "1e2" are taken, "22,5" stops at the comma and
// is refused. On a refusal value is left as it was.
bool ReadDouble(const std::string& text, double& value) {
  double v = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars also reads words such as "inf" and "nan" as numbers without an error, so finiteness
  // needs a test of its own; otherwise such an angle would get into the drawing's header.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// A relative folder name as the full name of that folder from the current folder. The name is
// UTF-8 on every system (the stand-in's texts are), so it goes through the UTF-8 form of paths.
bool MakeAbsolute(std::string& folder) {
  // With an error code passed in, absolute reports a failure here instead of throwing, and the
  // parser can turn it into an ordinary error message.
  std::error_code ec;
  // The bytes are copied unchanged into a char8_t string, because the type tells the path
  // constructor that they are UTF-8. From a plain std::string, Windows would read them in its
  // narrow code page and garble names outside ASCII.
  const std::u8string utf8(folder.begin(), folder.end());
  // On Windows the name gets the system's delimiter throughout, so that the names joined to it
  // read as one path ("Z:\\t\\a.bat", never "Z:\\t/a.bat").
  std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(utf8), ec);
  // The folder is assigned only after this test, so on a failure it still holds the name as typed,
  // which the caller quotes in its message.
  if (ec) return false;
  full.make_preferred();
  const std::u8string fullUtf8 = full.u8string();
  folder.assign(fullUtf8.begin(), fullUtf8.end());
  return true;
}

// Splits at blanks and tabs without regard to quotes: "wine  cmd" gives "wine" and "cmd", and a
// quoted part with a blank in it is split too. A text that is empty or all blanks gives an empty
// list, which --interpreter takes as a missing command.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      // The test for an empty word makes a run of blanks count once and lets leading blanks add
      // nothing.
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no blank after it to push it in the loop, so it is added here.
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

// The text is one raw string literal: backslashes and quotes stand as they print, and the first
// closing parenthesis directly followed by a double quote ends it, so that pair must not occur in
// the text. Ranges and defaults are written out by hand; a limit changed in ParseHostCommandLine,
// such as 0..15 for the layer, has to be changed here as well.
std::string HostUsage() {
  return R"(usage: m726host --tool-dir DIR --drawing FILE [OPTION...] [BATCH.bat [--] [VALUE...]]

Plays the host CAD program's part of an external transform. It runs the batch file
BATCH.bat of the tool folder DIR as the host does: shows each "REM #c" prompt and takes one
VALUE for it (the VALUEs are used in order across the whole chain of batch files; when
they run out, further values are asked for on a terminal, and without one the prompt is
cancelled), writes DIR/JWC_TEMP.TXT with the drawing's axis angle and current attributes
(with --hand-over its attribute and entity lines as well), runs the batch file's start
line and waits, reads JWC_TEMP.TXT back, adds the returned attribute and entity lines to
the drawing (with --hand-over puts them in place of the drawing's), and follows
"h/NAME.bat" to the next batch file until the answer is "hr" or "hq". Options come
before BATCH.bat: an option after it is refused, and everything after it (after "--",
which may follow it, even what begins with "--") is a typed value. Values that no prompt
took are named at the end.

What a transform can rely on in JWC_TEMP.TXT, as the host writes it: first the axis
angle "hk DEG"; then the host's table of character kinds 1..10, "hcw", "hch", "hcd" and
"hcc" with ten widths, heights, spacings and colour codes, and its current font
(cn"$NAME); then the current layer group, layer, colour, line type and width (lgG, lyL,
lcC, ltT, lwW), and with --hand-over the drawing's lines. The table is by default
   kind     1    2    3    4    5    6    7    8    9   10
   width    2  2.5    3    4    5    6    7    8   10   12   (hcw; the height, hch, alike)
   spacing 0 for every kind (hcd), colour code 2 for every kind (hcc)
and the font <ＭＳ ゴシック>; --settings and --char-kind, --font change them.

What the command prints on its standard output and error is shown after it, each line
after "  | ". On Windows a program that the batch file starts with "start /w" gets a
console of its own, as under the host, and what it prints there is seen by nobody: a
transform tells its user something with a comment line in its answer (h#TEXT), which is
shown among the returned lines.

The start line is interpreted here, never by a shell: the typed values are joined by
blanks and split into the batch parameters %1..%9 at blanks, tabs, commas, semicolons
and equals signs (a run of them counts once; "double quotes" group), so "10,20" is two
parameters and "@" alone one. After %0..%9, %* and %% are replaced, the line is split at
blanks (double quotes group and are removed) and "start /w NAME.exe ARG..." runs the
program NAME of the tool folder with those arguments. Typed values pass through the ANSI
code page (932, or M726_CODEPAGE) as they do on Windows: a character it cannot hold
arrives as "?". On Windows (m726host.exe) the batch file runs in the system's command
interpreter instead, as "cmd /s /c ""DIR\BATCH.bat" VALUE..."" in DIR (the batch file by its
full path in quotes, so that cmd runs that file and no built-in or other file of a like
name; a name with % or ! is refused, as cmd expands them even in quotes), the VALUEs
with a caret before & | < > ( ) ^ outside double quotes, so that none ends the command.

The drawing FILE holds exchange lines: six header lines (hk, lg, ly, lc, lt, lw) and then
every line applied so far. It is read as UTF-8, or as its byte-order mark says (UTF-8,
UTF-16), and saved as UTF-8 with the mark. A FILE that does not decode so is an error and
is left as it is. A missing FILE is a new drawing. FILE (or, when it is a symbolic link,
the file it names) is replaced only once its new text is complete and keeps its mode: a
save that fails leaves it as it was. A save makes a new file under the name: another name
that was a hard link to the old file keeps the old text. A FILE that you may not write, or
that nobody may (read-only), is refused before anything runs.

With --hand-over the host hands the transform its drawing to rewrite: JWC_TEMP.TXT holds,
after the header lines, every attribute and entity line of the drawing, and the lines
that come back (all but the response line) replace them; whatever the transform does not
write back is gone from the drawing. An answer of "hq" alone leaves the drawing as it was.

options:
  --tool-dir DIR        the transform's folder (JWC_TEMP.TXT, batch files, programs);
                        a relative DIR is taken from the current folder
  --drawing FILE        the drawing file
  --axis DEG            set the drawing's axis angle (hk)
  --layer-group G       set the current layer group, 0..15
  --layer L             set the current layer, 0..15
  --colour C            set the current colour code
  --line-type T         set the current line-type code
  --width W             set the current line width
  --utf8                write JWC_TEMP.TXT in UTF-8 with its mark (default: ANSI code page)
  --hand-over           hand the drawing's attribute and entity lines to the transform
                        and take what comes back in their place
  --interpreter CMD     run "CMD /c .\BATCH.bat VALUE..." in DIR instead of interpreting the
                        start line (e.g. --interpreter "wine cmd"); CMD is split at blanks.
                        The values are split at blanks, with a caret before & | < > ( ) ^
                        outside double quotes, so that each reaches the batch file as
                        typed; a batch file name with % ! " , ; = ( ), or a value whose
                        double quotes are not around a whole value with a blank, is
                        refused (cmd could not be handed it whole)
  --max-exchanges N     give up after N exchanges in one session (default 100), against
                        batch files that answer each other forever
  --timeout S           stop a transform that has not ended after S seconds (default 600),
                        together with every program it started, and fail the exchange
  --allow-lost-characters
                        go on when the system's ANSI code page is not 932 and cannot carry
                        the font name, a handed-over drawing line or a typed value: they
                        reach the transform with "?" for what it lacks, and a drawing
                        written back keeps the "?". Without it such a session is refused
                        before anything runs (status 1), the drawing as it was
  --show                print the drawing's lines and a summary at the end (a missing
                        drawing file is an error)
  --svg FILE            write the picture of the drawing (SVG) to FILE at the end, saved
                        as the drawing is (a device or fifo is written to); not the drawing
  --settings FILE       the host's character kinds and font from FILE (UTF-8, or as its
                        byte-order mark says): lines "hcw W1 .. W10", "hch H1 .. H10",
                        "hcd D1 .. D10", "hcc C1 .. C10" and cn"$NAME; # starts a comment
  --char-kind K=W,H,D,C give character kind K (1..10) width W, height H, spacing D and
                        colour code C (after --settings; may be given again for other kinds)
  --font NAME           the host's current font
  --help                this text

exit status: 0 when the session ended ("hr", "hq", no response line, a cancelled
prompt); 1 when an exchange failed (program missing, crashed, failed or stopped at the
time limit, JWC_TEMP.TXT not answered), a file could not be read or written (also a
drawing FILE to --show that does not exist), or characters would be lost in the code page
(see --allow-lost-characters); 2 for a wrong command line (also a settings file that cannot
be read or holds a wrong line, an --svg FILE that is the drawing file, or a drawing FILE
that is DIR/JWC_TEMP.TXT itself, also through a link: every exchange writes over it). A
failed exchange, or a save of the drawing that fails, leaves the drawing file as the
exchanges before it made it. A failure names the
program of the batch file's start line and the batch file; a Windows exception code is
said in words (0xC0000135: a DLL it needs is missing; 0xC0000005: an access violation;
0xC00000FD: a stack overflow).
)";
}

// Works in four steps: options up to the batch file's name, typed values after it, the host's
// settings in layers, and last the checks that need the whole command line. The error text is
// expected to be empty on entry, since --axis uses that to see whether a message is already set.
// After Error or Help the options may be partly filled and are not fit for a run.
ParseOutcome ParseHostCommandLine(const std::vector<std::string>& args, HostOptions& options,
                                  std::string& error) {
  // One index serves both loops and the value lambda. The lambda moves it onto the option's value,
  // and the loop's own increment then steps past that value.
  size_t i = 0;
  auto value = [&](const std::string& name, std::string& out) {
    // An option that is the last argument has nothing after it; the test comes before the index
    // moves, so args is not read beyond its end.
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // The next argument is taken whatever it begins with, which is what lets "--axis -45" work.
    out = args[++i];
    return true;
  };
  // The target is set only after the number has passed, so an empty optional goes on meaning "not
  // given". ApplyHeaderOptions relies on this to leave the drawing's own header values alone.
  auto intOption = [&](const std::string& name, int low, int high, std::optional<int>& target) {
    std::string text;
    int v = 0;
    if (!value(name, text)) return false;
    if (!ReadInt(text, low, high, v)) {
      error = name + " wants a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not \"" + text + "\"";
      return false;
    }
    target = v;
    return true;
  };
  // These three are held back until the arguments are read, so that --font or --char-kind wins
  // over the settings file even when it is written before --settings.
  std::string settingsFile;
  std::vector<std::string> charKinds;
  // An optional tells a font that was not given from one given as an empty name.
  std::optional<std::string> font;
  // The loop ends once a batch file is named. The increment still runs after that round, so the
  // next loop starts at the first argument behind the name.
  for (; i < args.size() && options.batch.empty(); ++i) {
    const std::string& a = args[i];
    std::string text;
    // Help ends the parse at once, before the checks for needed options, so "--help" works alone.
    // A faulty option before it is still reported first: "--layer 99 --help" gives Error.
    if (a == "--help" || a == "-h") return ParseOutcome::Help;
    bool ok = true;
    if (a == "--tool-dir") {
      ok = value(a, options.exchange.toolDir);
    } else if (a == "--drawing") {
      ok = value(a, options.drawingFile);
    } else if (a == "--axis") {
      double v = 0.0;
      ok = value(a, text) && ReadDouble(text, v);
      // When the value itself is missing, the lambda has already worded the error; the test for an
      // empty error keeps that message from being replaced by one that quotes an empty text.
      if (ok) options.axis = v;
      else if (error.empty()) error = "--axis wants a number, not \"" + text + "\"";
    } else if (a == "--layer-group") {
      ok = intOption(a, 0, 15, options.layerGroup);
    } else if (a == "--layer") {
      ok = intOption(a, 0, 15, options.layer);
    } else if (a == "--colour" || a == "--color") {
      // These bounds let through every 32-bit int but the lowest, so in practice the check is that
      // the text is a whole number. The line type and the width below are read the same way.
      ok = intOption(a, -2147483647, 2147483647, options.colour);
    } else if (a == "--line-type") {
      ok = intOption(a, -2147483647, 2147483647, options.lineType);
    } else if (a == "--width") {
      ok = intOption(a, -2147483647, 2147483647, options.width);
    } else if (a == "--utf8") {
      options.exchange.utf8 = true;
    } else if (a == "--hand-over") {
      options.exchange.handOver = true;
    } else if (a == "--interpreter") {
      ok = value(a, text);
      options.exchange.interpreter = SplitAtBlanks(text);
      // ok is tested first so that a missing value keeps its own message; an argument of blanks
      // alone does arrive here and is refused, because an empty list would mean that no
      // interpreter was asked for.
      if (ok && options.exchange.interpreter.empty()) {
        error = "--interpreter wants a command";
        ok = false;
      }
    } else if (a == "--max-exchanges") {
      // The limit goes through a local optional, so the default stays in place unless a valid
      // number came. The lowest is 1 because RunBatchFiles compares its count with the limit
      // before each exchange: with 0 it would stop before the first, with 1 it runs one and stops
      // when the answer names another batch file.
      std::optional<int> limit;
      ok = intOption(a, 1, 1000000, limit);
      if (ok) options.maxExchanges = *limit;
    } else if (a == "--timeout") {
      std::optional<int> seconds;
      ok = intOption(a, 1, 1000000, seconds);
      if (ok) options.exchange.timeoutSeconds = *seconds;
    } else if (a == "--allow-lost-characters") {
      options.allowLostCharacters = true;
    } else if (a == "--show") {
      options.show = true;
    } else if (a == "--svg") {
      ok = value(a, options.svgFile);
    } else if (a == "--settings") {
      // Only the name is kept here, so when the option is repeated the last file named is the one
      // that is read.
      ok = value(a, settingsFile);
    } else if (a == "--char-kind") {
      ok = value(a, text);
      if (ok) charKinds.push_back(text);
    } else if (a == "--font") {
      ok = value(a, text);
      // The name is written as part of one line of the exchange file; a line break in it would
      // start a further line there, which the transform would read as a line of its own.
      if (ok && text.find_first_of("\r\n") != std::string::npos) {
        error = "--font wants a name on one line";
        ok = false;
      }
      if (ok) font = text;
    } else if (a.rfind("--", 0) == 0) {
      // This branch has to stay behind the known options, since they begin with "--" too. The
      // search looks at the start of the argument alone, so a batch file such as "a--b.bat" is
      // still taken as a name.
      error = "unknown option " + a;
      ok = false;
    } else {
      // The name is taken as typed; RunBatchFiles checks later that it is a plain name in the tool
      // folder and that the file can be read.
      options.batch = a;
    }
    // The branches set error before they clear ok, so this one exit serves them all.
    if (!ok) return ParseOutcome::Error;
  }
  // After the batch file come the typed values. An option there is a mistake that would pass
  // silently as a value (and the picture or the listing would never come): it is refused. "--"
  // ends the options, so that a value that begins with "--" can still be typed after it.
  bool valuesOnly = false;
  for (; i < args.size(); ++i) {
    // Only the first "--" is dropped, wherever it stands among the values. From "a.bat 10 -- --5
    // --" the typed values are "10", "--5" and "--". A value with a single dash, such as "-5",
    // needs no "--" before it.
    if (!valuesOnly && args[i] == "--") {
      valuesOnly = true;
      continue;
    }
    if (!valuesOnly && args[i].size() > 2 && args[i].rfind("--", 0) == 0) {
      error = "the option " + args[i] + " comes after the batch file " + options.batch +
              ": options go before it, and what follows it is typed at its prompts (write -- "
              "before a typed value that begins with --)";
      return ParseOutcome::Error;
    }
    // The values are kept in order for the prompts of the whole chain; RunChain names at the end
    // those that no prompt took.
    options.values.push_back(args[i]);
  }
  // The host's character kinds and font: the stand-in's own, then the settings file, then the
  // command line.
  if (!settingsFile.empty() &&
      !ReadHostSettingsFile(settingsFile, options.exchange.host, error)) {
    return ParseOutcome::Error;
  }
  for (const std::string& kind : charKinds) {
    if (!SetCharacterKind(kind, options.exchange.host, error)) return ParseOutcome::Error;
  }
  // The test asks whether the option was given, not whether the name has characters. The settings
  // hold UTF-16 text, hence the conversion from the UTF-8 argument.
  if (font) options.exchange.host.font = platform::U16(*font);
  // This check follows the reading of the settings, so a faulty settings file or character kind is
  // reported before a missing folder or drawing.
  if (options.exchange.toolDir.empty() || options.drawingFile.empty()) {
    error = "--tool-dir and --drawing are needed";
    return ParseOutcome::Error;
  }
  // The programs of the tool folder run in that folder, where a relative name would no longer
  // lead to them: a relative folder is taken from the current folder here, once.
  if (!MakeAbsolute(options.exchange.toolDir)) {
    error = "--tool-dir " + options.exchange.toolDir + " cannot be made a full path";
    return ParseOutcome::Error;
  }
  // A run needs at least one job. Header options count as one, since RunHostSession applies them
  // and saves the drawing even without a batch file. The optionals are tested for presence, so
  // "--axis 0" is a job; --utf8, --hand-over or --settings alone is not.
  if (options.batch.empty() && !options.show && options.svgFile.empty() && !options.axis &&
      !options.layerGroup && !options.layer && !options.colour && !options.lineType &&
      !options.width) {
    error = "nothing to do: give a batch file, --show or --svg";
    return ParseOutcome::Error;
  }
  // The tool folder is now a full path, while the drawing and picture names stay as typed. That
  // these are different files, and that the drawing is not the exchange file, is tested by
  // RunHostSession before it loads or saves the drawing.
  return ParseOutcome::Run;
}

}  // namespace host

// The host's loop over batch files. The drawing file is saved after every exchange, so a
// failure later in the chain keeps what earlier exchanges added.
#include "tools/host/HostSession.h"

#include <istream>
#include <ostream>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/UserFile.h"
#include "preview/PictureFile.h"
#include "tools/host/BatchFile.h"
#include "tools/host/CodePageLoss.h"
#include "tools/host/DrawingFile.h"
#include "tools/host/ProgramRun.h"
#include "tools/host/TypedValues.h"
#include "tools/ToolArguments.h"

namespace host {
namespace {

// A batch file name that stays in the tool folder: no path delimiter, not "." or "..".
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

void ApplyHeaderOptions(const HostOptions& options, DrawingHeader& header) {
  if (options.axis) header.axis = *options.axis;
  if (options.layerGroup) header.layerGroup = *options.layerGroup;
  if (options.layer) header.layer = *options.layer;
  if (options.colour) header.colour = *options.colour;
  if (options.lineType) header.lineType = *options.lineType;
  if (options.width) header.width = *options.width;
}

bool HasHeaderOptions(const HostOptions& o) {
  return o.axis || o.layerGroup || o.layer || o.colour || o.lineType || o.width;
}

// The entities that an exchange file holds, read with JwwGaibu: "1 line, 2 circles" or ""
// for none. The solids of all seven kinds count as one kind here.
std::string Entities(const String& fileName) {
  TJGdata jg;
  jg.OpenTempFile(fileName);
  const std::pair<const char*, int> kinds[] = {
      {"line", jg.EntLineN},
      {"circle", jg.EntCircN},
      {"arc", jg.EntArcN},
      {"text", jg.EntTextN},
      {"point", jg.EntPntN},
      {"point mark", jg.EntMarkN},
      {"dimension", jg.EntDimN},
      {"block insertion", jg.EntBlkN},
      {"solid", jg.EntSld2N + jg.EntSld3N + jg.EntSld4N + jg.EntSldCN + jg.EntSldEN +
                    jg.EntSldON + jg.EntSldGN},
  };
  std::string text;
  for (const auto& [name, count] : kinds) {
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + name + (count > 1 ? "s" : "");
  }
  return text;
}

std::vector<HandedText> TypedTexts(const std::vector<std::string>& typed) {
  std::vector<HandedText> texts;
  for (const std::string& value : typed) texts.push_back({"the typed value", platform::U16(value)});
  return texts;
}

// What goes to the transform in the ANSI code page besides the typed values: the exchange file's
// font name and, handed over, the drawing's lines; nothing when the file is written in UTF-8.
std::vector<HandedText> ExchangeTexts(const HostOptions& options, const Drawing& drawing) {
  std::vector<HandedText> texts;
  if (options.exchange.utf8) return texts;
  texts.push_back({"the font name", options.exchange.host.font});
  if (options.exchange.handOver) {
    for (const String& line : drawing.body) texts.push_back({"the drawing line", line});
  }
  return texts;
}

// Whether `texts` may be handed over: they pass the ANSI code page whole, or the user allowed
// the loss. A loss is said on `err` either way.
bool HandedOverWhole(const HostOptions& options, const std::vector<HandedText>& texts,
                     std::ostream& err) {
  const std::string loss = CodePageLoss(texts);
  if (loss.empty()) return true;
  err << "m726host: " << CodePageLossMessage(loss, options.allowLostCharacters) << "\n";
  return options.allowLostCharacters;
}

// Runs the chain of batch files with `values`; 0 or 1 as RunHostSession.
int RunBatchFiles(const HostOptions& options, Drawing& drawing, TypedValues& values,
                  std::ostream& out, std::ostream& err) {
  std::string batchName = options.batch;
  for (int exchanges = 0;; ++exchanges) {
    if (exchanges == options.maxExchanges) {
      err << "m726host: stopped after " << exchanges << " exchanges\n";
      return 1;
    }
    if (!IsPlainFileName(batchName)) {
      err << "m726host: the batch file \"" << batchName << "\" is not a name in the tool folder\n";
      return 1;
    }
    BatchFile batch;
    const std::string batchFile = InToolFolder(options.exchange, batchName);
    if (!LoadBatchFile(platform::U16(batchFile), batch)) {
      err << "m726host: cannot read the batch file " << batchFile << "\n";
      return 1;
    }
    out << batchName << "\n";
    std::vector<std::string> typed;
    for (const String& prompt : batch.prompts) {
      std::optional<std::string> value = values.Ask(platform::U8(prompt));
      if (!value) return 0;
      typed.push_back(*value);
    }
    if (!HandedOverWhole(options, TypedTexts(typed), err)) return 1;
    if (batch.startLine.empty() && options.exchange.interpreter.empty() &&
        SystemInterpreter().empty()) {
      err << "m726host: " << batchFile << " has no start line\n";
      return 1;
    }
    if (options.exchange.handOver) {
      // The drawing file holds what is handed over: it is saved after every change.
      const std::string handed = Entities(platform::U16(options.drawingFile));
      out << "  handed over: " << (handed.empty() ? "no entity" : handed) << "\n";
    }
    std::vector<String> reply;
    std::string error;
    if (!RunExchange(options.exchange, platform::U16(batchName), batch, typed, drawing, reply,
                     error, out)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    for (const String& line : reply) out << "  <- " << platform::U8(line) << "\n";
    const bool answered = !reply.empty() && IsResponseLine(reply.back());
    const String response = answered ? reply.back() : String();
    if (answered) reply.pop_back();
    // Comment lines were shown above with the rest of the answer; the drawing keeps only
    // attribute and entity lines.
    std::erase_if(reply, [](const String& line) { return !IsDrawingLine(line); });
    const std::string entities = Entities(platform::U16(ExchangeFileName(options.exchange)));
    if (!entities.empty()) {
      out << (options.exchange.handOver ? "  returned: " : "  drawn: ") << entities << "\n";
    }
    if (!options.exchange.handOver) {
      drawing.body.insert(drawing.body.end(), reply.begin(), reply.end());
    } else if (response == u"hq" && reply.empty()) {
      // A lone "hq" is the answer of a transform that wrote nothing: it gave up, it did not
      // erase the drawing.
      out << "  (hq: the drawing stays as it was handed over)\n";
    } else {
      drawing.body = reply;
    }
    if (!SaveDrawing(platform::U16(options.drawingFile), drawing, error)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    if (!answered) {
      out << "  (no response line: the host goes on)\n";
      return 0;
    }
    if (response.rfind(u"h/", 0) != 0) return 0;
    batchName = platform::U8(response.substr(2));
  }
}

// Runs the chain of batch files and says which given values no prompt took: a value typed once
// too often, or an option written after the batch file's name, would otherwise go unnoticed.
int RunChain(const HostOptions& options, Drawing& drawing, std::istream& in, std::ostream& out,
             std::ostream& err) {
  TypedValues values(options.values, options.askTerminal, in, out);
  const int status = RunBatchFiles(options, drawing, values, out, err);
  const std::size_t left = options.values.size() - values.used();
  if (left > 0) {
    err << "m726host: " << left << (left == 1 ? " typed value was" : " typed values were")
        << " left over, which no prompt asked for:";
    for (std::size_t i = values.used(); i < options.values.size(); ++i) {
      err << " " << options.values[i];
    }
    err << "\n";
  }
  return status;
}

}  // namespace

bool IsResponseLine(const String& line) {
  return line == u"hr" || line == u"hq" || (line.size() > 2 && line.rfind(u"h/", 0) == 0);
}

bool IsDrawingLine(const String& line) {
  if (RemoveBlanks(line).empty()) return false;
  // The h lines are the host's header values and the answer's comments (h#) and responses;
  // hhp alone belongs to the entity after it.
  return line[0] != u'h' || line.rfind(u"hhp", 0) == 0;
}

int RunHostSession(const HostOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  const String drawingFile = platform::U16(options.drawingFile);
  if (!options.svgFile.empty() &&
      platform::SameFile(drawingFile, platform::U16(options.svgFile))) {
    err << "m726host: the picture file " << options.svgFile
        << " is the drawing file; --svg needs a file of its own\n";
    return 2;
  }
  // The exchange file is written over before every run of a transform: a drawing kept under
  // that name would be lost to the first exchange, and to a transform that fails with it.
  if (platform::SameFile(drawingFile, platform::U16(ExchangeFileName(options.exchange)))) {
    err << "m726host: the drawing file " << options.drawingFile
        << " is the tool folder's exchange file, which every exchange writes over; keep the "
           "drawing in a file of its own\n";
    return 2;
  }
  int status = 0;
  if (!options.batch.empty() || HasHeaderOptions(options)) {
    Drawing drawing;
    std::string error;
    if (!LoadDrawing(drawingFile, drawing, error)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    if (!options.batch.empty() && !HandedOverWhole(options, ExchangeTexts(options, drawing), err)) {
      return 1;
    }
    ApplyHeaderOptions(options, drawing.header);
    if (!SaveDrawing(drawingFile, drawing, error)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    if (!options.batch.empty()) status = RunChain(options, drawing, in, out, err);
  }
  if (options.show) {
    std::string text, error;
    if (!ShowDrawing(drawingFile, text, error)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    out << text;
  }
  if (!options.svgFile.empty()) {
    // The picture shows what the drawing file holds, after every exchange that succeeded.
    TJGdata jg;
    std::string error;
    if (!ReadDrawingState(drawingFile, jg, error)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    size_t leftOut = 0;
    if (!preview::SavePicture(jg, tools::ToolPath(options.svgFile), error, &leftOut)) {
      err << "m726host: " << error << "\n";
      return 1;
    }
    if (leftOut > 0) {
      err << "m726host: " << leftOut << (leftOut == 1 ? " entity" : " entities")
          << " not drawn in the picture: values beyond 1e300 either way, or not finite, which "
             "no picture can hold\n";
    }
  }
  return status;
}

}  // namespace host

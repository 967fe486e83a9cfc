// Writing a whole drawing back to the host, as a transform that changed records in place does
// it: the host replaces its drawing by the answer, so every entity it handed over must be in it.
//
//   jg.OpenTempFile(jwwgaibu::ExchangeFileBesideProgram());
//   jwwgaibu::Move(jg, 10, 0);
//   if (jwwgaibu::WriteBackDrawing(jg)) jg.SendMem(u"hr");
//   jg.SaveTempFile(jwwgaibu::ExchangeFileBesideProgram());
#pragma once

#include "exchange/JwwGaibu.h"

namespace jwwgaibu {

// Writes every block insertion ("BL x y name"), each after its own layer group, layer, colour,
// line type, width and marks. S_EntAll, S_EntAllp and S_EntAllInPlace leave them out.
void SendBlockInsertions(TJGdata& jg);

// The whole drawing as it stands: S_Init (the host knows none of our attributes yet), the block
// insertions, then every other entity where the order list has it (S_EntAllInPlace keeping
// each entity's own attributes), which ends by setting the host's current layer group and layer
// back. False when Escape stopped it: the output line list is then emptied, and the caller
// should add nothing, so that the host reads "hq" alone and keeps its drawing.
bool WriteBackDrawing(TJGdata& jg);

}  // namespace jwwgaibu

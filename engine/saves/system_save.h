#pragma once
// Reading and writing the system save file "Save00.dat" (its layout:
// formats/system_save_format.h).

#include "formats/system_save_format.h"

namespace morvanta {

struct Engine;

bool persistIntVar(Engine& engine, int index);
bool persistAllIntVars(Engine& engine);
bool persistStrVar(Engine& engine, int index);
bool persistAllStrVars(Engine& engine);
bool persistReadFlags(Engine& engine);
bool createSystemSave(Engine& engine);
// Reads the persistent variables and the read-message flags back; creates the file from
// memory when it is missing.
bool loadSystemSave(Engine& engine);

}  // namespace morvanta

#pragma once

namespace morvanta {

class ParsedProfile;
struct Engine;
struct DataLocation;

// Reads [Environment] of morvanta.env (`file`, read by the caller from
// engine.environmentFile): the title and where each kind of data lives.
// Fails after reporting error 5 (a location that is neither "I" nor "C") or 2 (data on
// disc but no drive to find it in).
bool readEnvironment(Engine& engine, const ParsedProfile& file);

// True when at least one kind of data is read from the game disc.
bool anyDataOnDisc(const DataLocation& location);

}  // namespace morvanta

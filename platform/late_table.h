#pragma once
// What the tables of late-bound functions share (media/audio/codec_library.h,
// platform/sound/ffmpeg_util_library.h, media/midi/synth_library.h,
// platform/sdl/sdl_library.h): their libraries opened in order, the table filled by a
// binder of the table's own, and one line on standard error when it cannot be used.

#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shared_library.h"

namespace morvanta {

template <typename Table>
struct LateTable {
  std::vector<SharedLibrary> libraries;  // in the order they were named
  Table table{};
  bool complete = false;

  // The table; null when a library could not be loaded or lacked a function.
  const Table* get() const { return complete ? &table : nullptr; }
};

// Opens `sonames` in order, then calls `bind(libraries, table, error)`, which fills the
// table and returns false with the reason in `error` when a function is missing. On any
// failure says "morvanta: " + `failure` + the reason.
template <typename Table, typename Bind>
LateTable<Table> loadLateTable(std::initializer_list<const char*> sonames, Bind bind,
                               std::string_view failure) {
  LateTable<Table> loaded;
  std::string error;
  for (const char* soname : sonames) {
    std::optional<SharedLibrary> library = SharedLibrary::open(soname, error);
    if (!library) break;
    loaded.libraries.push_back(std::move(*library));
  }
  loaded.complete =
      loaded.libraries.size() == sonames.size() && bind(loaded.libraries, loaded.table, error);
  if (!loaded.complete) std::cerr << "morvanta: " << failure << error << std::endl;
  return loaded;
}

}  // namespace morvanta

// In a binder: sets `table.name` from `libraries[library]` (an index named after the
// library, which the message names), or returns false with the reason in `error`.
#define MORVANTA_LATE_BIND(library, name)            \
  if (!libraries[library].bind(table.name, #name)) { \
    error = "no " #name " in " #library;             \
    return false;                                    \
  }

// Update.inf and mvtClean.inf from arbitrary bytes, read as the two updaters read them.

#include <stdlib.h>

#include <cstdint>

#include "fuzz/memory_file.h"
#include "scenario-updater/update_inf.h"
#include "updater/clean_inf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  static fuzz::MemoryFile file;
  file.write(data, size);
  const UpdateInfo info = readUpdateInfo(file.path());
  // The list ends at the first empty name.
  for (const std::string& name : info.files) {
    if (name.empty()) abort();
  }
  if (readCleanInfTitle(file.path()).size() > 255) abort();
  return 0;
}

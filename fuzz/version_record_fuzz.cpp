// An engine file from arbitrary bytes, read for its version record as the engine updater
// reads every engine file it finds; and the same bytes as the record's section alone.

#include <stdlib.h>

#include <cstdint>
#include <string_view>

#include "formats/version_record.h"
#include "fuzz/memory_file.h"

namespace {

void checkFields(const morvanta::VersionRecord& record) {
  for (const std::string* field :
       {&record.companyName, &record.fileDescription, &record.fileVersion, &record.internalName,
        &record.legalCopyright, &record.originalFilename, &record.productName, &record.versionText,
        &record.spare, &record.specialBuild}) {
    if (field->size() > 255) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  static fuzz::MemoryFile file;
  file.write(data, size);
  checkFields(readVersionRecord(file.path()));
  checkFields(parseVersionSection(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}

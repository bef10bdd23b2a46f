// msg.dat from arbitrary bytes: load it, restore every message and split it into
// characters and escape codes, which must cover the text exactly.

#include <stdlib.h>

#include <cstdint>

#include "formats/message_escape.h"
#include "formats/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  MessageFileLoad load = MessageFile::fromBytes({data, size});
  if (!load.file) return 0;
  const MessageFile& file = *load.file;
  if (file.readFlagBytes() != readFlagByteCount(file.count())) abort();
  for (std::uint32_t i = 0; i <= file.count(); ++i) {
    const std::optional<std::string> text = file.text(i);
    if (!text) continue;
    std::size_t covered = 0;
    for (const MessageItem& item : parseMessage(*text)) {
      if (item.consumed == 0) abort();
      covered += item.consumed;
    }
    if (covered != text->size()) abort();
  }
  return 0;
}

#pragma once
// Reading the system's font configuration, once per configuration wanted.

#include <fontconfig/fontconfig.h>

#include <memory>

namespace morvanta {

struct FontConfigurationDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using FontConfiguration = std::unique_ptr<FcConfig, FontConfigurationDeleter>;

// The system's rules and font list as fontconfig's own initialisation reads them, less
// the templates of conf.avail: fontconfig parses every one of them only so that they can
// be listed (fc-conflist), applies none, and they are nearly half of the reading. Where
// the rules name no cache folder, or cannot be read, fontconfig's own initialisation
// (with its defaults and fallback rules) is used. Null only if that fails as well.
FontConfiguration loadFontConfiguration();

// Makes the configuration above fontconfig's current one, the one the toolkit asks for
// without naming any; fontconfig's own initialisation if it cannot be read.
void installFontConfiguration();

}  // namespace morvanta

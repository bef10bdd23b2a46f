#include "platform/font_configuration.h"

namespace morvanta {
namespace {

bool namesCacheFolder(FcConfig* config) {
  FcStrList* folders = FcConfigGetCacheDirs(config);
  if (folders == nullptr) return false;
  const bool any = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return any;
}

}  // namespace

FontConfiguration loadFontConfiguration() {
  FontConfiguration config(FcConfigCreate());
  if (config && FcConfigParseAndLoad(config.get(), nullptr, FcTrue) &&
      namesCacheFolder(config.get()) && FcConfigBuildFonts(config.get())) {
    return config;
  }
  return FontConfiguration(FcInitLoadConfigAndFonts());
}

void installFontConfiguration() {
  FontConfiguration config = loadFontConfiguration();
  if (!config || !FcConfigSetCurrent(config.get())) {
    FcInit();
    return;
  }
  // The current configuration lasts as long as the program. Older fontconfig releases
  // keep the caller's reference rather than taking one of their own, so ours is left to
  // fontconfig.
  static_cast<void>(config.release());
}

}  // namespace morvanta

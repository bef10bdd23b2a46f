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
  // Fontconfig 2.14 takes a reference of its own (the toolkit drops it at its teardown,
  // which frees the configuration); older releases keep the caller's instead.
  constexpr int kTakesItsOwnReference = 21400;
  if (FcGetVersion() < kTakesItsOwnReference) static_cast<void>(config.release());
}

}  // namespace morvanta

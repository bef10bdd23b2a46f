#include "media/glyphs/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

#include "platform/font_configuration.h"

namespace morvanta {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct Candidate {
  const char* family;
  // The generic family steers fontconfig's fallback towards the right style: on a
  // system whose serif default is a Japanese Mincho, "MS Mincho" lands there rather than
  // on the Gothic the sans-serif default would give.
  const char* generic;
};

constexpr std::array<Candidate, 3> kGothic{
    {{"MS Gothic", "sans-serif"}, {"IPAGothic", "sans-serif"}, {"IPAMincho", "serif"}}};
constexpr std::array<Candidate, 3> kMincho{
    {{"MS Mincho", "serif"}, {"IPAMincho", "serif"}, {"IPAGothic", "sans-serif"}}};

const FcChar8* fc(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

bool coversJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  return FcLangSetHasLang(langs, fc("ja")) != FcLangDifferentLang;
}

// fontconfig always answers with some font; a Latin face without kana or kanji would
// draw every message as missing-glyph boxes, so such an answer counts as no answer.
std::optional<FontFile> matchJapanese(FcConfig* config, const Candidate& candidate) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, fc(candidate.family));
  FcPatternAddString(pattern.get(), FC_FAMILY, fc(candidate.generic));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(config, pattern.get(), &result));
  if (!font || !coversJapanese(font.get())) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile found{reinterpret_cast<const char*>(file), 0};
  FcPatternGetInteger(font.get(), FC_INDEX, 0, &found.index);
  return found;
}

}  // namespace

struct FontLookup::Config {
  // A configuration of our own rather than fontconfig's process-wide default one.
  FontConfiguration config{loadFontConfiguration()};
};

FontLookup::FontLookup() = default;
FontLookup::~FontLookup() = default;

std::optional<FontFile> FontLookup::find(FaceKind kind) {
  if (!config_) config_ = std::make_unique<Config>();
  if (!config_->config) return std::nullopt;
  for (const Candidate& candidate : kind == FaceKind::Mincho ? kMincho : kGothic) {
    if (auto found = matchJapanese(config_->config.get(), candidate)) return found;
  }
  return std::nullopt;
}

std::optional<FontFile> findFontFile(FaceKind kind) {
  return FontLookup().find(kind);
}

}  // namespace morvanta

// The font configuration the engine reads itself must choose the fonts fontconfig's own
// initialisation chooses: it only leaves out the templates that are never applied.

#include "platform/font_configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace morvanta {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The file and face index fontconfig matches for a pattern such as "sans-serif:lang=ja".
std::string matchedFile(FcConfig* config, const char* name) {
  PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  int index = 0;
  FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
  return reinterpret_cast<const char*>(file) + std::string("#") + std::to_string(index);
}

TEST(FontConfiguration, ChoosesWhatFontconfigsOwnInitialisationChooses) {
  const FontConfiguration ours = loadFontConfiguration();
  const FontConfiguration own(FcInitLoadConfigAndFonts());
  ASSERT_TRUE(ours);
  ASSERT_TRUE(own);
  for (const char* name : {"sans-serif", "serif", "monospace", "sans-serif:lang=ja",
                           "serif:lang=ja", "MS Gothic", "MS Mincho", "Sans:bold:italic"}) {
    EXPECT_EQ(matchedFile(ours.get(), name), matchedFile(own.get(), name)) << name;
  }
  const FcFontSet* ourFonts = FcConfigGetFonts(ours.get(), FcSetSystem);
  const FcFontSet* ownFonts = FcConfigGetFonts(own.get(), FcSetSystem);
  ASSERT_NE(ourFonts, nullptr);
  ASSERT_NE(ownFonts, nullptr);
  EXPECT_EQ(ourFonts->nfont, ownFonts->nfont);
}

// Rules that cannot be read leave fontconfig's own fallback rules, not no fonts at all.
TEST(FontConfiguration, UnreadableRulesFallBackToFontconfigsDefaults) {
  const char* previous = std::getenv("FONTCONFIG_FILE");
  const std::string saved = previous ? previous : "";
  setenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf", 1);
  const FontConfiguration config = loadFontConfiguration();
  if (previous) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  ASSERT_TRUE(config);
  EXPECT_FALSE(matchedFile(config.get(), "sans-serif").empty());
}

}  // namespace
}  // namespace morvanta

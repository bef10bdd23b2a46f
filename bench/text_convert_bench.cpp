// Wide text to CP932 as a program reading it through an "A" function gets it (registry
// values, drive labels): 320 characters of Japanese converted unit by unit, with the time
// per character as the counter per_char. Next to it the same text converted from UTF-8 in
// one call, the least a conversion through iconv costs.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "common/cp932.h"
#include "common/utf16.h"

namespace morvanta::bench {
namespace {

// Kana, kanji and full-width punctuation, 16 characters repeated as a long value would.
constexpr const char* kSentence = "吾輩は猫である。名前はまだ無い。";
constexpr std::size_t kSentenceCharacters = 16;
constexpr std::size_t kRepeats = 20;
constexpr std::size_t kCharacters = kSentenceCharacters * kRepeats;

std::string japaneseText() {
  std::string text;
  for (std::size_t i = 0; i < kRepeats; ++i) text += kSentence;
  return text;
}

void perCharacter(benchmark::State& state) {
  state.counters["chars"] = double(kCharacters);
  state.counters["per_char"] =
      benchmark::Counter(double(kCharacters), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_Utf16ToCp932(benchmark::State& state) {
  const std::u16string text = utf8ToUtf16(japaneseText());
  if (text.size() != kCharacters) state.SkipWithError("the text is not all in the BMP");
  for (auto _ : state) benchmark::DoNotOptimize(utf16ToCp932(text));
  perCharacter(state);
}
BENCHMARK(BM_Utf16ToCp932);

void BM_Utf8ToCp932InOneCall(benchmark::State& state) {
  const std::string text = japaneseText();
  for (auto _ : state) benchmark::DoNotOptimize(utf8ToCp932(text));
  perCharacter(state);
}
BENCHMARK(BM_Utf8ToCp932InOneCall);

}  // namespace
}  // namespace morvanta::bench

/*
 * Builds test sound files byte by byte and reads the engine's capture back. midiFile turns notes
 * into a one-track standard MIDI file and toneWave writes a PCM WAVE sine, both through small big-
 * and little-endian writers. readCapture parses a stereo 16-bit WAVE into a Capture, whose rms and
 * peak turn milliseconds into indices of interleaved samples.
 */
#include "support/audio_files.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string_view>

namespace morvanta::test {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Most significant byte first, as the MIDI headers need; 500 in two bytes gives 0x01 0xF4.
void putBig(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A MIDI variable-length quantity holds seven bits a byte, most significant group first, with 0x80
// set on every byte but the last. Groups are collected low first and then reversed: 200 gives
// groups 0x48 and 0x81 and writes 0x81 0x48, and 0 writes a single 0x00.
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::vector<std::uint8_t> groups{std::uint8_t(v & 0x7F)};
  while (v >>= 7) groups.push_back(std::uint8_t(0x80 | (v & 0x7F)));
  out.insert(out.end(), groups.rbegin(), groups.rend());
}

struct Event {
  std::uint32_t tick;
  std::vector<std::uint8_t> bytes;
};

// Folds from the highest byte down into a little-endian value; callers keep at + bytes within b.
std::uint32_t littleAt(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + std::size_t(i)];
  return v;
}

}  // namespace

std::vector<std::uint8_t> midiFile(const std::vector<MidiNote>& notes, std::uint32_t endMs,
                                   std::uint8_t program) {
  // 500 ticks a quarter note at the default 500000 microseconds a quarter: 1 ms a tick.
  std::vector<Event> events{{0, {0xC0, program}}};
  for (const MidiNote& n : notes) {
    events.push_back({n.startMs, {0x90, n.key, n.velocity}});
    events.push_back({n.startMs + n.lengthMs, {0x80, n.key, 0}});
  }
  // The sort is stable, so events with equal ticks stay in insertion order and the program change
  // stays ahead of any note starting at 0.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.tick < b.tick; });
  std::vector<std::uint8_t> track;
  std::uint32_t now = 0;
  for (const Event& e : events) {
    putVarLen(track, e.tick - now);
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  // Pads the end-of-track event out to endMs. When the last note ends later, say at 300 with endMs
  // 0, the delta is 0 and the track ends with that note.
  putVarLen(track, std::max(endMs, now) - now);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  std::vector<std::uint8_t> file;
  put(file, "MThd");
  putBig(file, 6, 4);
  putBig(file, 0, 2);    // format 0
  putBig(file, 1, 2);    // one track
  putBig(file, 500, 2);  // ticks a quarter note
  put(file, "MTrk");
  putBig(file, std::uint32_t(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

std::vector<std::uint8_t> toneWave(std::uint32_t ms, double hz, int amplitude,
                                   std::uint16_t channels, std::uint32_t rate) {
  // Widened to 64 bits before the multiply so rate * ms cannot wrap; 22050 Hz for 100 ms gives
  // 2205 frames, 4410 data bytes in mono.
  const std::uint32_t frames = std::uint32_t(std::uint64_t(rate) * ms / 1000);
  const std::uint32_t dataBytes = frames * channels * 2;
  std::vector<std::uint8_t> out;
  put(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 36 bytes of WAVE tag, fmt chunk and
  // data header, plus the samples.
  putLittle(out, 36 + dataBytes, 4);
  put(out, "WAVEfmt ");
  putLittle(out, 16, 4);
  putLittle(out, 1, 2);
  putLittle(out, channels, 2);
  putLittle(out, rate, 4);
  putLittle(out, rate * channels * 2, 4);
  putLittle(out, channels * 2u, 2);
  putLittle(out, 16, 2);
  put(out, "data");
  putLittle(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate);
    // Converting a negative value to uint16_t gives its two's-complement pattern, which is the
    // signed 16-bit sample.
    for (std::uint16_t c = 0; c < channels; ++c) putLittle(out, std::uint16_t(std::lrint(v)), 2);
  }
  return out;
}

double Capture::rms(double fromMs, double toMs) const {
  // Milliseconds become a frame index, doubled for interleaved stereo and clamped to the end; at
  // 22050 Hz, 100 ms is sample 4410.
  const std::size_t from = std::min(samples.size(), std::size_t(fromMs * rate / 1000.0) * 2);
  const std::size_t to = std::min(samples.size(), std::size_t(toMs * rate / 1000.0) * 2);
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(to - from)) / 32768.0;
}

double Capture::peak(double fromMs, double toMs) const {
  const std::size_t from = std::min(samples.size(), std::size_t(fromMs * rate / 1000.0) * 2);
  const std::size_t to = std::min(samples.size(), std::size_t(toMs * rate / 1000.0) * 2);
  int best = 0;
  for (std::size_t i = from; i < to; ++i) best = std::max(best, std::abs(int(samples[i])));
  return best / 32768.0;
}

std::optional<Capture> readCapture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  // Reads the fixed offsets of a 44-byte header: channels at 22, rate at 24, bits per sample at
  // 34, data length at 40, samples from 44.
  if (b.size() < 44 || std::string_view(reinterpret_cast<const char*>(b.data()), 4) != "RIFF")
    return std::nullopt;
  if (littleAt(b, 22, 2) != 2 || littleAt(b, 34, 2) != 16) return std::nullopt;
  Capture c;
  c.rate = littleAt(b, 24, 4);
  // The stated data length is capped by the bytes present, so a truncated file yields fewer
  // samples.
  const std::size_t bytes = std::min<std::size_t>(littleAt(b, 40, 4), b.size() - 44);
  c.samples.resize(bytes / 2);
  for (std::size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = std::int16_t(littleAt(b, 44 + 2 * i, 2));
  return c;
}

}  // namespace morvanta::test

#pragma once
// Sound data written by the tests themselves (standard MIDI files, PCM WAVE files) and a
// reader for what the headless sound device captured.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace morvanta::test {

struct MidiNote {
  std::uint32_t startMs;
  std::uint32_t lengthMs;
  std::uint8_t key = 69;  // A4
  std::uint8_t velocity = 100;
};

// A format-0 standard MIDI file with one tick per millisecond, the notes on channel 0 with
// the given General MIDI program; the track ends at `endMs` or with the last note.
std::vector<std::uint8_t> midiFile(const std::vector<MidiNote>& notes, std::uint32_t endMs = 0,
                                   std::uint8_t program = 0);

// A 16-bit PCM WAVE file: a sine at `hz` with peak `amplitude` (0..32767),
// lasting `ms`, in every channel.
std::vector<std::uint8_t> toneWave(std::uint32_t ms, double hz = 440.0, int amplitude = 16000,
                                   std::uint16_t channels = 1, std::uint32_t rate = 22050);

// A 16-bit stereo WAVE file read back: interleaved samples.
struct Capture {
  std::uint32_t rate = 0;
  std::vector<std::int16_t> samples;

  std::uint64_t frames() const { return samples.size() / 2; }
  double durationMs() const { return rate ? double(frames()) * 1000.0 / rate : 0.0; }
  // Root mean square of both channels over [fromMs, toMs), on a scale of 1.0 full.
  double rms(double fromMs, double toMs) const;
  // Largest absolute sample over [fromMs, toMs), on a scale of 1.0 full.
  double peak(double fromMs, double toMs) const;
};
std::optional<Capture> readCapture(const std::filesystem::path& file);

}  // namespace morvanta::test

#pragma once
// One named channel of the mixer and the fills and streaming passes that keep its device
// buffer loaded. Shared by the mixer's operations and its streaming tasks.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/file.h"
#include "media/audio/compressed_audio_decoder.h"
#include "platform/sound_device.h"

namespace morvanta {

inline constexpr std::uint32_t kNoEndMarker = 0xFFFFFFFF;

struct SoundChannel {
  std::string name;
  File* source = nullptr;                           // PCM channels; not owned
  std::unique_ptr<CompressedAudioDecoder> decoder;  // compressed channels
  std::uint32_t dataStart = 0;
  std::uint32_t readPosition = 0;
  std::uint32_t dataEnd = 0;
  std::uint32_t dataLength = 0;
  std::atomic<std::uint32_t> flags = 0;
  int volume = 100;
  PcmFormat format;
  std::unique_ptr<SoundBuffer> buffer;

  // Streaming state. The task's passes and the main thread's changes to a running stream
  // take `streamLock`; StopChannel and ReleaseChannel end the task before touching it.
  std::unique_ptr<PeriodicTask> task;
  std::atomic<bool> stopRequest = false;
  std::atomic<std::uint32_t> playedBytes = 0;
  std::mutex streamLock;
  std::uint32_t lastPlayCursor = 0;
  std::vector<std::uint8_t> staging;
  std::uint32_t writeCursor = 0;
  std::array<int, 3> segmentFlags{};
  std::uint32_t endMarker = kNoEndMarker;
  std::uint32_t playCursorAtEnd = 0;

  bool streamed() const { return (flags & 0x10000u) != 0; }
  bool looping() const { return (flags & 0x1u) != 0; }
  // One ring segment: a second of the channel's format.
  std::uint32_t segmentBytes() const { return format.bytesPerSecond(); }
  std::uint8_t silence() const { return format.bitsPerSample == 16 ? 0x00 : 0x80; }
};

// Loads the whole static buffer, or the next second of a streamed ring. Callers hold the
// mixer's fill lock.
bool fillChannel(SoundChannel& channel, bool whole);

// Puts a stream back at its beginning: cursors, end marker, segment flags and source.
// The buffer is stopped at offset 0 and its first second refilled (fill lock taken inside).
bool rewindStream(SoundChannel& channel, std::mutex& fillLock);

// One pass of a streaming task; runs every kStreamPollMs while the channel exists.
void pollStream(SoundChannel& channel, std::mutex& fillLock);

}  // namespace morvanta

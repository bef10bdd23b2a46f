// Filling a channel's device buffer: whole at load for static channels, one second at a
// time ahead of the player for streamed ones.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/audio/sound_channel.h"

namespace morvanta {
namespace {

constexpr std::uint64_t kSecond = 10'000'000;  // in the decoder's 100-ns units

std::uint64_t wholeDecodeTime(const SoundChannel& ch) {
  return std::uint64_t(double(ch.dataLength) / double(ch.segmentBytes()) * double(kSecond));
}

// Reads up to `count` bytes of the source at the read position into the staging buffer at
// `into`, never past the data end. Returns the bytes read.
std::uint32_t readSource(SoundChannel& ch, std::uint32_t into, std::uint32_t count) {
  count = std::min(count, ch.dataEnd - ch.readPosition);
  if (count == 0) return 0;
  const std::int64_t got =
      ch.source->readAt(ch.readPosition, std::span(ch.staging).subspan(into, count));
  if (got <= 0) return 0;
  ch.readPosition += std::uint32_t(got);
  return std::uint32_t(got);
}

// The next second of a PCM source into the staging buffer; a looping source continues at
// its start (as often as it takes for a sound shorter than the rest of the second).
std::uint32_t stagePcm(SoundChannel& ch, bool& ended) {
  const std::uint32_t s = ch.segmentBytes();
  std::uint32_t g = readSource(ch, 0, s);
  while (g < s && ch.looping()) {
    ch.readPosition = ch.dataStart;
    const std::uint32_t more = readSource(ch, g, s - g);
    if (more == 0) break;  // nothing to loop over, or the file cannot be read
    g += more;
  }
  // A one-shot ends with the fill that reads its last byte, even when that fill is a
  // whole second: the silence after it then goes in at once, not a fill later.
  ended = !ch.looping() && (g < s || ch.readPosition >= ch.dataEnd);
  return g;
}

// The next second of a compressed source; a looping one restarts the decoder and completes
// the second from the start of the sound.
std::uint32_t stageCompressed(SoundChannel& ch, bool& ended) {
  CompressedAudioDecoder& dec = *ch.decoder;
  const std::uint32_t s = ch.segmentBytes();
  const std::uint64_t total = wholeDecodeTime(ch);
  ended = dec.decodeTime() + kSecond > total;
  if (ended) {
    dec.setDecodeTime(total);
  } else {
    dec.advanceDecodeTime(kSecond);
  }
  std::fill(ch.staging.begin(), ch.staging.end(), ch.silence());
  std::uint32_t g = dec.decodeUntil(ch.staging);
  if (!ended) ended = dec.endOfFile();
  if (!ended || !ch.looping()) return g;
  ended = false;
  if (g >= s) return g;
  dec.stop();
  dec.start(0);
  std::fill(ch.staging.begin() + g, ch.staging.end(), ch.silence());
  dec.setDecodeTime(std::uint64_t(double(s - g) / double(s) * double(kSecond)));
  g += dec.decodeUntil(std::span(ch.staging).subspan(g));
  return g;
}

bool fillWhole(SoundChannel& ch) {
  SoundBuffer& buffer = *ch.buffer;
  if (!ch.decoder) {
    std::vector<std::uint8_t> bytes(ch.dataLength);
    if (ch.source->readAt(ch.dataStart, bytes) != std::int64_t(bytes.size())) return false;
    return buffer.write(0, bytes);
  }
  std::vector<std::uint8_t> bytes(buffer.size(), ch.silence());
  ch.decoder->setDecodeTime(wholeDecodeTime(ch));
  ch.decoder->decodeUntil(bytes);
  return buffer.write(0, bytes);
}

bool fillPartial(SoundChannel& ch) {
  bool ended = false;
  const std::uint32_t g = ch.decoder ? stageCompressed(ch, ended) : stagePcm(ch, ended);
  SoundBuffer& buffer = *ch.buffer;
  const std::uint32_t ring = buffer.size();
  if (g > 0) {
    if (!buffer.write(ch.writeCursor, std::span(ch.staging).first(g))) return false;
    ch.writeCursor = (ch.writeCursor + g) % ring;
  }
  if (!ended) return true;
  ch.endMarker = ch.writeCursor;
  ch.playCursorAtEnd = (buffer.status() & kBufferPlaying) ? buffer.playCursor() : 0;
  // At least a second of silence follows the last sound byte, so whatever the player
  // reaches before the end is noticed is quiet.
  return g == 0 || buffer.writeSilence(ch.writeCursor, ch.segmentBytes());
}

bool stillPlaying(const SoundChannel& ch, std::uint32_t p) {
  const std::uint32_t e = ch.endMarker;
  const std::uint32_t f = ch.playCursorAtEnd;
  if (e >= f) return f <= p && p < e;
  return p >= f || p < e;
}

}  // namespace

bool fillChannel(SoundChannel& ch, bool whole) {
  if (ch.buffer->status() & kBufferLost) ch.buffer->restore();
  return whole ? fillWhole(ch) : fillPartial(ch);
}

bool rewindStream(SoundChannel& ch, std::mutex& fillLock) {
  ch.buffer->stop();
  ch.buffer->setCurrentPosition(0);
  ch.playedBytes = 0;
  ch.lastPlayCursor = 0;
  ch.writeCursor = 0;
  ch.endMarker = kNoEndMarker;
  if (ch.decoder) ch.decoder->stop();
  if (!ch.streamed()) return true;
  ch.segmentFlags = {};
  if (ch.decoder) {
    ch.decoder->start(0);
  } else {
    ch.readPosition = ch.dataStart;
  }
  std::lock_guard lock(fillLock);
  return fillChannel(ch, false);
}

void pollStream(SoundChannel& ch, std::mutex& fillLock) {
  if (ch.stopRequest) return;
  std::lock_guard lock(ch.streamLock);
  if (!(ch.buffer->status() & kBufferPlaying)) return;
  const std::uint32_t p = ch.buffer->playCursor();
  const std::uint32_t ring = ch.buffer->size();
  const std::uint32_t last = ch.lastPlayCursor;
  ch.playedBytes += p >= last ? p - last : ring - last + p;
  ch.lastPlayCursor = p;
  if (ch.endMarker == kNoEndMarker) {
    const std::uint32_t i = std::min<std::uint32_t>(p / ch.segmentBytes(), 2);
    if (ch.segmentFlags[i] != 0) return;
    ch.segmentFlags = {};
    ch.segmentFlags[i] = 1;
    std::lock_guard fill(fillLock);
    fillChannel(ch, false);
    return;
  }
  if (stillPlaying(ch, p) || ch.looping()) return;
  rewindStream(ch, fillLock);
}

}  // namespace morvanta

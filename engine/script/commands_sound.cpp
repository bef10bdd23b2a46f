// The sound and movie commands: the audio link files, music, voices and effects, how far
// each has played, and movies. The audio policy decides channels, switches, volumes and waits.

#include <algorithm>
#include <string>

#include "engine/data/linked_resources.h"
#include "engine/movie/movie_control.h"
#include "engine/script/command_table.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// Modes and flags are values of which only the low byte counts.
std::uint8_t readByte(CommandCall& call) {
  return std::uint8_t(call.in.value());
}

void openMusicLink(CommandCall& call) {
  openLinkedFile(call.engine, DataKind::Music, call.in.text());
}

void openSoundLink(CommandCall& call) {
  openLinkedFile(call.engine, DataKind::Sound, call.in.text());
}

void playMusic(CommandCall& call) {
  const std::string name = call.in.text();
  const std::uint8_t mode = readByte(call);
  call.engine.audio.lastMusicMode = mode;
  playBgm(call.engine, name, mode);
}

void startVoice(CommandCall& call) {
  const std::string name = call.in.text();
  playVoice(call.engine, name, readByte(call));
}

void cancelVoice(CommandCall& call) {
  stopVoice(call.engine);
}

void playSound(CommandCall& call) {
  const std::string name = call.in.text();
  const std::int32_t number = call.in.value();
  playEffect(call.engine, name, number, readByte(call));
}

void stopSound(CommandCall& call) {
  stopEffect(call.engine, call.in.value());
}

// The far edge of a rectangle given by an edge and a size, kept inside int whatever the
// scenario passes.
int farEdge(std::int32_t edge, std::int32_t size) {
  return int(std::clamp<std::int64_t>(std::int64_t(edge) + size, INT32_MIN, INT32_MAX));
}

void startMovie(CommandCall& call) {
  const std::string name = call.in.text();
  const std::int32_t left = call.in.value();
  const std::int32_t top = call.in.value();
  const std::int32_t width = call.in.value();
  const std::int32_t height = call.in.value();
  Engine& engine = call.engine;
  engine.movie.skippable = readByte(call);
  playMovie(engine, name, Rect{left, top, farEdge(left, width), farEdge(top, height)});
  setRunState(engine, RunState::MovieWait);
}

void cancelMovie(CommandCall& call) {
  closeMovie(call.engine);
}

void getMusicPosition(CommandCall& call) {
  call.engine.vars.setInt(0, bgmPosition(call.engine));
}

void getVoicePosition(CommandCall& call) {
  call.engine.vars.setInt(0, voicePosition(call.engine));
}

void getSoundPosition(CommandCall& call) {
  const std::int32_t number = call.in.value();
  call.engine.vars.setInt(0, effectPosition(call.engine, number));
}

}  // namespace

void bindSoundCommands(CommandTable& table) {
  table[2] = &openMusicLink;
  table[3] = &openSoundLink;
  table[30] = &playMusic;
  table[32] = &startVoice;
  table[33] = &cancelVoice;
  table[34] = &playSound;
  table[35] = &stopSound;
  table[36] = &startMovie;
  table[37] = &cancelMovie;
  table[76] = &getMusicPosition;
  table[77] = &getVoicePosition;
  table[78] = &getSoundPosition;
}

}  // namespace morvanta

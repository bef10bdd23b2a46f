// Sound effects: a static mixer channel per effect number, tracked in the engine's effect
// list so that the scenario can stop them, the effect switch can stop and resume the
// looping ones, and the main loop can sweep the one-shot ones that have ended.

#include <algorithm>
#include <string>

#include "engine/data/linked_sound.h"
#include "engine/sound/audio_policy.h"
#include "engine/sound/audio_wait.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

constexpr std::uint8_t kOnce = 1;

// Every mode but "once" loops, and all of those must survive the effect switch and come
// back with it, not only the mode the scenarios usually write (0).
bool loops(const EffectRecord& record) {
  return record.mode != kOnce;
}

std::string effectChannel(std::int32_t number) {
  return "SE_" + std::to_string(number);
}

bool channelPlaying(Engine& engine, const std::string& channel) {
  return engine.audio.mixer && engine.audio.mixer->isChannelPlaying(channel) == 1;
}

void release(Engine& engine, const std::string& channel) {
  if (engine.audio.mixer) engine.audio.mixer->releaseChannel(channel);
}

// The most recent record of the number: a number played twice is listed twice, and the
// later play is the one that sounds.
std::vector<EffectRecord>::iterator latestRecord(Engine& engine, std::int32_t number) {
  std::vector<EffectRecord>& effects = engine.audio.effects;
  const std::string channel = effectChannel(number);
  auto found = std::find_if(effects.rbegin(), effects.rend(),
                            [&](const EffectRecord& r) { return r.channel == channel; });
  return found == effects.rend() ? effects.end() : std::prev(found.base());
}

}  // namespace

void playEffect(Engine& engine, std::string_view name, std::int32_t number, std::uint8_t mode) {
  if (!engine.settings.effectsOn) return;
  EffectRecord record{effectChannel(number), mode};
  if (engine.audio.mixer) {
    engine.audio.mixer->stopChannel(record.channel);
    engine.audio.mixer->releaseChannel(record.channel);
  }
  if (engine.keys.query(vk::kCtrl, false) != 0) return;
  if (!fetchLinkedSound(engine, record.channel, DataKind::Sound, std::string(name), 0, true))
    return;
  SoundMixer& mixer = *engine.audio.mixer;
  mixer.setChannelVolume(record.channel, engine.settings.effectVolume);
  mixer.playChannel(record.channel, loops(record) ? kChannelLoop : 0);
  engine.audio.effects.push_back(std::move(record));
}

void stopEffect(Engine& engine, std::int32_t number) {
  auto record = latestRecord(engine, number);
  if (record == engine.audio.effects.end()) return;
  release(engine, record->channel);
  engine.audio.effects.erase(record);
}

std::int32_t effectPosition(Engine& engine, std::int32_t number) {
  auto record = latestRecord(engine, number);
  if (record == engine.audio.effects.end() || !channelPlaying(engine, record->channel)) return -1;
  return engine.audio.mixer->channelPosition(record->channel).milliseconds;
}

void stopAllEffects(Engine& engine, bool releaseAll) {
  std::vector<EffectRecord>& effects = engine.audio.effects;
  for (auto i = effects.size(); i-- > 0;) {
    const std::string channel = effects[i].channel;
    if (engine.audio.mixer) engine.audio.mixer->stopChannel(channel);
    waitForAudio(engine.platform.clock(), [&] { return !channelPlaying(engine, channel); });
    if (!loops(effects[i]) || releaseAll) {
      release(engine, channel);
      effects.erase(effects.begin() + std::ptrdiff_t(i));
    }
  }
}

void resumeLoopingEffects(Engine& engine) {
  if (!engine.audio.mixer) return;
  for (const EffectRecord& record : engine.audio.effects) {
    if (loops(record)) engine.audio.mixer->playChannel(record.channel, kChannelLoop);
  }
}

void sweepFinishedEffects(Engine& engine) {
  std::vector<EffectRecord>& effects = engine.audio.effects;
  for (auto i = effects.size(); i-- > 0;) {
    if (loops(effects[i]) || channelPlaying(engine, effects[i].channel)) continue;
    release(engine, effects[i].channel);
    effects.erase(effects.begin() + std::ptrdiff_t(i));
  }
}

bool effectsNeedSweeping(const Engine& engine) {
  const std::vector<EffectRecord>& effects = engine.audio.effects;
  return std::any_of(effects.begin(), effects.end(),
                     [](const EffectRecord& r) { return r.mode == kOnce; });
}

}  // namespace morvanta

#pragma once
// The engine's audio policy: which channel or segment a sound uses, how music, voices and
// effects follow the player's switches and volumes, how a voice holds up the scenario and
// how the music fades. Nothing here shows a message: a sound that cannot be had is silence.

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvanta {

struct Engine;

inline constexpr std::string_view kMusicSegment = "BGM";
inline constexpr std::string_view kMusicChannel = "BGMWAVE";
inline constexpr std::string_view kVoiceChannel = "VOICE";

// True for a name whose last three characters are "mid" in any case.
bool isMidiName(std::string_view name);

// Music. PlayBgm without a name plays the current music again from its start.
void playBgm(Engine& engine, std::optional<std::string_view> name, std::uint8_t mode);
void stopBgm(Engine& engine, bool forget);
// Milliseconds played; 0 for playing MIDI; -1 when no music plays.
std::int32_t bgmPosition(Engine& engine);
// Applies a level in percent to whatever music is current.
void setMusicLevel(Engine& engine, int percent);

// Voices. PlayVoice enters the voice wait when the voice starts; PlayVoiceFromText (the
// voice code of message text) lets the message go on while it plays.
void playVoice(Engine& engine, std::string_view name, std::uint8_t skippable);
void playVoiceFromText(Engine& engine, std::string_view name);
void stopVoice(Engine& engine);
std::int32_t voicePosition(Engine& engine);

// Effects, tracked in the engine's effect list by number.
void playEffect(Engine& engine, std::string_view name, std::int32_t number, std::uint8_t mode);
void stopEffect(Engine& engine, std::int32_t number);
std::int32_t effectPosition(Engine& engine, std::int32_t number);
// releaseAll false keeps the looping effects, stopped but loaded.
void stopAllEffects(Engine& engine, bool releaseAll);
void resumeLoopingEffects(Engine& engine);
// Once per main-loop pass: one-shot effects that have ended leave the list.
void sweepFinishedEffects(Engine& engine);
// True while a listed one-shot effect may still need sweeping.
bool effectsNeedSweeping(const Engine& engine);

// Applies the player's three volumes to everything that may be sounding; the devices skip
// the channels and segments that do not exist.
void applyVolumeLevels(Engine& engine);

// Music off, effects released, voice stopped (returning to the title, loading a game).
void silenceAll(Engine& engine);

// Run state VoiceWait: one check per main-loop pass; back to Running when the voice ends.
void stepVoiceWait(Engine& engine);
// The player's advance input during the voice wait: ends it only when the voice command
// allowed that.
void advanceVoiceWait(Engine& engine);

// The music side of run state Fade: the music level after `elapsed` of `duration` ms.
void fadeMusicStep(Engine& engine, std::uint32_t elapsed, std::uint32_t duration);

}  // namespace morvanta

#pragma once

#include <cstdint>
#include <string>

namespace morvanta {

struct Engine;

// The errors the engine reports. The values are the numbers the box shows and the halt
// code keeps, which games and the runner see, so they never change.
enum class ErrorCode : std::uint32_t {
  AlreadyRunning = 1,
  NoCdRomDrive = 2,
  WindowClassRegistrationFailed = 3,
  WindowCreationFailed = 4,
  BadEnvironmentFile = 5,
  GraphicsLinkOpenFailed = 6,
  SoundLinkOpenFailed = 7,
  MusicLinkOpenFailed = 8,
  ScenarioOpenFailed = 9,
  MessageFileOpenFailed = 10,
  NotInLinkFile = 11,
  ScenarioReadFailed = 12,
  MessageFileReadFailed = 13,
  MenuCreationFailed = 14,
  MoviePlaybackFailed = 15,
  UnknownEscape = 16,
  EscapeParameterMissing = 17,
  NoMessageWindow = 18,
  NoGraphicsLink = 19,
  UnknownCommand = 0x10000001,
};

// The CP932 message of an error, as shown in the box; empty for codes without a text.
// `detail` fills the second %s of the messages that name a file or code; `offset` and
// `code` belong to the unknown-command message.
std::string errorMessage(const Engine& engine, ErrorCode error, std::uint32_t offset = 0,
                         std::uint32_t code = 0);

// Shows the error's message and halts the engine; while the main window is hidden the
// program then closes quietly. Callers that treat the error as harmless put the run state
// back and clear the halt code themselves.
void reportError(Engine& engine, ErrorCode error, std::uint32_t offset = 0, std::uint32_t code = 0);

// The same, after putting `detail` (CP932) into the error detail text.
void reportError(Engine& engine, ErrorCode error, const std::string& detail);

}  // namespace morvanta

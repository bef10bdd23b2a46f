/*
 * Reads scenario files: a six-byte header holding the magic "MSRC" and a version, then the code
 * area that fills the rest of the file. loadScenarioFile installs that code as the running
 * scenario, with disc checks and error reports, while readScenarioCode only returns it.
 */
#include "engine/data/scenario_loader.h"

#include <array>
#include <cstring>

#include "common/file.h"
#include "engine/data/data_path.h"
#include "engine/data/disc_check.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"

namespace morvanta {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::uint16_t kNewestVersion = 200;

bool readScenario(File& file, std::vector<std::uint8_t>& code) {
  auto size = file.size();
  if (!size || *size < kHeaderSize) return false;
  std::array<std::uint8_t, kHeaderSize> header{};
  if (!file.readAll(header)) return false;
  if (std::memcmp(header.data(), "MSRC", 4) != 0) return false;
  // The version is little-endian: bytes 0xC8 0x00 give 200 and pass, while 0x2C 0x01 give 300 and
  // fail.
  if ((header[4] | header[5] << 8) > kNewestVersion) return false;
  // A 1030-byte file gives a 1024-byte code area.
  code.assign(*size - kHeaderSize, 0);
  return file.readAll(code);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readScenarioCode(const Engine& engine,
                                                          const std::string& name) {
  auto file = File::open(dataFilePath(engine, DataKind::Scenario, name), File::Mode::ReadExisting);
  std::vector<std::uint8_t> code;
  if (!file || !readScenario(*file, code)) return std::nullopt;
  return code;
}

bool loadScenarioFile(Engine& engine, const std::string& name) {
  Scenario& scenario = engine.scenario;
  // The running code is emptied before any check, so every failure below leaves it empty.
  scenario.code.clear();
  scenario.code.shrink_to_fit();
  scenario.position = 0;

  if (!engine.location.scenarioInstalled && !checkDisc(engine)) {
    abandonForMissingDisc(engine);
    return false;
  }
  auto file = File::open(dataFilePath(engine, DataKind::Scenario, name), File::Mode::ReadExisting);
  if (!file) {
    reportError(engine, ErrorCode::ScenarioOpenFailed, name);
    return false;
  }
  if (!readScenario(*file, scenario.code)) {
    // readScenario may have sized the code before its read failed.
    scenario.code.clear();
    reportError(engine, ErrorCode::ScenarioReadFailed, name);
    return false;
  }
  // The stored name is cut to its first 259 bytes.
  scenario.currentName = name.substr(0, 259);
  scenario.position = 0;
  return true;
}

}  // namespace morvanta

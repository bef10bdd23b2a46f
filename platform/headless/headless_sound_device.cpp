/*
 * Mixes sound in step with a virtual clock: advanceTo mixes the frames each stretch of
 * milliseconds stands for, in blocks, writes them as 16-bit PCM when a WAV capture is open, and
 * runs the periodic tasks at every multiple of kStreamPollMs. Tasks sit in a list keyed by id; the
 * handle startPeriodic returns removes its entry when it is destroyed.
 */
#include "platform/headless/headless_sound_device.h"

#include <algorithm>
#include <cmath>

namespace morvanta {
namespace {

constexpr std::uint64_t kBlockFrames = 1024;

std::int16_t toPcm16(float sample) {
  // 32768 is the scale 16-bit sources were converted with, so a buffer at full volume
  // comes out bit for bit as it went in.
  const long v = std::lrint(double(sample) * 32768.0);
  return std::int16_t(std::clamp<long>(v, -32768, 32767));
}

}  // namespace

class HeadlessSoundDevice::Task final : public PeriodicTask {
 public:
  Task(HeadlessSoundDevice& device, std::uint64_t id) : device_(device), id_(id) {}
  ~Task() override { device_.removeTask(id_); }

 private:
  HeadlessSoundDevice& device_;
  std::uint64_t id_;
};

HeadlessSoundDevice::~HeadlessSoundDevice() {
  finishCapture();
}

void HeadlessSoundDevice::advanceTo(std::uint64_t ms) {
  while (now_ < ms) {
    // Steps to the next poll boundary or to ms, whichever comes first: were the poll 10 ms, now 25
    // would step to 30.
    const std::uint64_t tick = (now_ / kStreamPollMs + 1) * kStreamPollMs;
    const std::uint64_t next = std::min(ms, tick);
    // The differences of absolute positions add up, so however the time is split, the frames mixed
    // total frameAt(ms) minus frameAt(start).
    mixFrames(frameAt(next) - frameAt(now_));
    now_ = next;
    if (now_ % kStreamPollMs == 0) runTasks();
  }
}

void HeadlessSoundDevice::mixFrames(std::uint64_t frames) {
  while (frames > 0) {
    // At most kBlockFrames stereo pairs at a time, two floats for each.
    const std::uint64_t n = std::min(frames, kBlockFrames);
    block_.resize(2 * n);
    mixBlock(block_);
    if (capture_) {
      pcm_.resize(block_.size());
      std::transform(block_.begin(), block_.end(), pcm_.begin(), toPcm16);
      capture_->append(pcm_);
    }
    frames -= n;
  }
}

void HeadlessSoundDevice::runTasks() {
  // A task may end tasks (its own included) while it runs: go by id, not by position.
  std::vector<std::uint64_t> ids;
  ids.reserve(tasks_.size());
  for (const Entry& e : tasks_) ids.push_back(e.id);
  for (std::uint64_t id : ids) {
    auto it =
        std::find_if(tasks_.begin(), tasks_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == tasks_.end()) continue;
    // The function is copied out, because the task may remove its own entry while it runs.
    std::function<void()> run = it->run;
    run();
  }
}

void HeadlessSoundDevice::removeTask(std::uint64_t id) {
  std::erase_if(tasks_, [id](const Entry& e) { return e.id == id; });
}

std::unique_ptr<PeriodicTask> HeadlessSoundDevice::startPeriodic(std::function<void()> task) {
  const std::uint64_t id = nextTaskId_++;
  tasks_.push_back({id, std::move(task)});
  return std::make_unique<Task>(*this, id);
}

bool HeadlessSoundDevice::startCapture(const std::filesystem::path& file) {
  // A capture already open is finished before the new file is opened.
  finishCapture();
  capture_ = WavCapture::create(file);
  return capture_.has_value();
}

bool HeadlessSoundDevice::finishCapture() {
  if (!capture_) return false;
  const bool ok = capture_->finish();
  capture_.reset();
  return ok;
}

}  // namespace morvanta

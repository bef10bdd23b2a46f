// The MIDI player over FluidSynth: the only file that sees the library. One synthesizer
// renders into the device's mix inside renderAdd, so its players run on the mix's sample
// clock (no audio driver, no timer thread of the library's own).

#include "media/midi/midi_player.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "media/audio/attenuation.h"
#include "media/midi/synth_library.h"
#include "platform/startup_trace.h"

namespace morvanta {
namespace {

constexpr std::int32_t kSilentAttenuation = -9600;
constexpr std::size_t kMaxNameBytes = 63;
// The synthesizer's level at attenuation 0: loud enough to sit beside full-scale wave
// music, with headroom for a full General MIDI arrangement.
constexpr double kFullLevelGain = 0.8;
constexpr int kRenderFrames = 512;

struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { fluid().delete_fluid_settings(s); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { fluid().delete_fluid_synth(s); }
};
struct PlayerDeleter {
  void operator()(fluid_player_t* p) const { fluid().delete_fluid_player(p); }
};
using SettingsPtr = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using SynthPtr = std::unique_ptr<fluid_synth_t, SynthDeleter>;
using PlayerPtr = std::unique_ptr<fluid_player_t, PlayerDeleter>;

// The player must follow the synthesizer's own sample count, which only moves when the
// mix asks for sound; reverb and chorus stay off so that a stopped piece leaves no tail.
SettingsPtr makeSettings() {
  SettingsPtr settings(fluid().new_fluid_settings());
  if (!settings) return nullptr;
  fluid().fluid_settings_setnum(settings.get(), "synth.sample-rate", double(kMixRate));
  fluid().fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  fluid().fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
  fluid().fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
  fluid().fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  fluid().fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  return settings;
}

// SoundFont 2 and 3 files and DLS collections are RIFF forms of their own kind. Anything
// else is refused here: the library's loaders complain about it on standard error.
bool looksLikeInstrumentSet(const std::filesystem::path& path) {
  std::optional<File> file = File::open(path, File::Mode::ReadExisting);
  std::array<std::uint8_t, 12> head{};
  if (!file || file->readAt(0, head) != std::int64_t(head.size())) return false;
  const std::string_view riff(reinterpret_cast<const char*>(head.data()), 4);
  const std::string_view form(reinterpret_cast<const char*>(head.data()) + 8, 4);
  return riff == "RIFF" && (form == "sfbk" || form == "DLS ");
}

struct Synthesizer {
  SettingsPtr settings;
  SynthPtr synth;

  static Synthesizer make() {
    Synthesizer s{makeSettings(), nullptr};
    if (s.settings) s.synth.reset(fluid().new_fluid_synth(s.settings.get()));
    return s;
  }
  explicit operator bool() const { return bool(synth); }
};

// The synthesizer that plays, with the instrument set read into it; empty when the file
// is no instrument set or the library cannot read it. Reading a General MIDI set takes a
// good part of a second for the larger ones.
Synthesizer loadInstruments(const std::filesystem::path& soundFont) {
  if (!synthLibrary() || !looksLikeInstrumentSet(soundFont)) return {};
  Synthesizer s = Synthesizer::make();
  if (!s || fluid().fluid_synth_sfload(s.synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
    return {};
  return s;
}

// Until the instrument set is in, pieces asked to play wait for it.
enum class Instruments { Loading, Ready, Missing };

PlayerPtr startPlayer(fluid_synth_t* synth, std::span<const std::uint8_t> midi, int loops) {
  PlayerPtr player(fluid().new_fluid_player(synth));
  if (!player) return nullptr;
  if (fluid().fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK)
    return nullptr;
  fluid().fluid_player_set_loop(player.get(), loops);
  if (fluid().fluid_player_play(player.get()) != FLUID_OK) return nullptr;
  return player;
}

// The library parses a file only when its player first runs. Running it for one block on
// a synthesizer without instruments tells, without a sound, whether the bytes are a file
// the library plays: a rejected one ends its player at once.
bool libraryAccepts(fluid_synth_t* probe, std::span<const std::uint8_t> midi) {
  PlayerPtr player = startPlayer(probe, midi, 1);
  if (!player) return false;
  std::array<float, 2 * 64> block{};
  fluid().fluid_synth_write_float(probe, 64, block.data(), 0, 2, block.data(), 1, 2);
  return fluid().fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING;
}

struct Segment {
  std::string name;
  std::vector<std::uint8_t> midi;  // the player reads the file from these bytes
  bool repeat = false;
  std::int32_t volume = 0;  // hundredths of a decibel
  PlayerPtr player;         // of the last play; null while stopped
  bool waiting = false;     // asked to play before the instruments were in
};

}  // namespace

struct MidiPlayer::Impl : SoundRenderer {
  SoundDevice* device = nullptr;
  StartupTrace* trace = nullptr;
  // The mix renders on its own thread on the desktop, and the instruments arrive on
  // another; everything below is used under this lock, except the probe (main thread).
  mutable std::mutex mutex;
  bool wanted = false;  // a device and a SoundFont were given
  std::condition_variable settled;
  Instruments instruments = Instruments::Missing;
  Synthesizer main;
  Synthesizer probe;
  std::vector<Segment> segments;  // sorted by name, byte by byte
  std::vector<float> scratch;
  std::jthread loader;  // reads the instruments on a device that plays in real time

  Impl(SoundDevice* d, const std::optional<std::filesystem::path>& soundFont, StartupTrace* t)
      : device(d), trace(t) {
    if (!device || !soundFont) return;
    wanted = true;
    scratch.resize(std::size_t(kRenderFrames) * 2);
    instruments = Instruments::Loading;
    // On a virtual clock a piece must start exactly when it is asked to, so the set is
    // read before anything can ask.
    if (!device->playsInRealTime()) {
      takeInstruments(loadInstruments(*soundFont));
      return;
    }
    loader = std::jthread([this, path = *soundFont](std::stop_token stop) {
      if (trace) trace->awaitBackgroundStart();
      takeInstruments(stop.stop_requested() ? Synthesizer() : loadInstruments(path));
    });
  }

  ~Impl() override {
    // A read still held back is given up; one in progress finishes first.
    loader.request_stop();
    if (trace) trace->startBackground();
    loader = {};
    if (instruments == Instruments::Ready) device->detachRenderer(this);
    const std::lock_guard lock(mutex);
    segments.clear();  // players go before their synthesizer
  }

  // The pieces that were asked to play meanwhile start now, from their beginning; without
  // instruments they never will, and count as stopped.
  void takeInstruments(Synthesizer loaded) {
    const bool ready = bool(loaded);
    // Attached before the set counts as in, so that whoever waited for it (hasPerformance)
    // finds the pieces rendering; until then the renderer renders nothing.
    if (ready) device->attachRenderer(this);
    {
      const std::lock_guard lock(mutex);
      main = std::move(loaded);
      instruments = ready ? Instruments::Ready : Instruments::Missing;
      for (Segment& segment : segments) {
        if (segment.waiting && ready) start(segment);
        segment.waiting = false;
      }
    }
    settled.notify_all();
    if (trace) trace->mark(ready ? "MIDI instruments read" : "MIDI instruments missing");
  }

  bool settle() {
    if (trace) trace->startBackground();
    std::unique_lock lock(mutex);
    settled.wait(lock, [this] { return instruments != Instruments::Loading; });
    return instruments == Instruments::Ready;
  }

  // std::string compares its bytes as unsigned values, the order the list keeps.
  template <typename Self>
  static auto lowerBound(Self& self, std::string_view name) {
    return std::lower_bound(
        self.segments.begin(), self.segments.end(), name,
        [](const Segment& s, std::string_view n) { return std::string_view(s.name) < n; });
  }
  template <typename Self>
  static auto* find(Self& self, std::string_view name) {
    auto it = lowerBound(self, name);
    return it != self.segments.end() && it->name == name ? &*it : nullptr;
  }

  void applyGain(const Segment& segment) {
    fluid().fluid_synth_set_gain(main.synth.get(), float(kFullLevelGain * gainOf(segment.volume)));
  }

  // Cuts the segment off at once, release tails included.
  void silence(Segment& segment) {
    segment.waiting = false;
    if (!segment.player) return;
    segment.player.reset();
    fluid().fluid_synth_all_sounds_off(main.synth.get(), -1);
  }

  // A piece played once has ended when its last event is past, as a sequencer reports
  // it; the library itself goes on "playing" through the release tails and a grace time.
  // Before the first block is rendered nothing is parsed yet and the piece has no length.
  static bool runs(const Segment& segment) {
    if (segment.waiting) return true;
    fluid_player_t* player = segment.player.get();
    if (!player || fluid().fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) return false;
    const int length = fluid().fluid_player_get_total_ticks(player);
    return segment.repeat || length == 0 || fluid().fluid_player_get_current_tick(player) < length;
  }

  // Rendering nothing while nothing sounds keeps an idle game from spending the mix
  // thread's time on silence.
  bool anythingSounds() const {
    return std::any_of(segments.begin(), segments.end(), runs) ||
           fluid().fluid_synth_get_active_voice_count(main.synth.get()) > 0;
  }

  void renderAdd(std::span<float> interleavedStereo) override {
    const std::lock_guard lock(mutex);
    if (instruments != Instruments::Ready || !anythingSounds()) return;
    while (!interleavedStereo.empty()) {
      const std::size_t samples =
          std::min(interleavedStereo.size() & ~std::size_t(1), scratch.size());
      if (samples == 0) return;
      float* out = scratch.data();
      fluid().fluid_synth_write_float(main.synth.get(), int(samples / 2), out, 0, 2, out, 1, 2);
      for (std::size_t i = 0; i < samples; ++i) interleavedStereo[i] += scratch[i];
      interleavedStereo = interleavedStereo.subspan(samples);
    }
  }

  // Made on first use: the library may still be being bound by the loader, and then this
  // waits for it (not for the instruments).
  bool makeProbe() {
    if (!probe && wanted && synthLibrary()) probe = Synthesizer::make();
    return bool(probe);
  }

  bool load(std::string_view name, File& source, std::uint32_t offset, std::uint32_t size,
            std::uint32_t flags) {
    if (name.size() > kMaxNameBytes || !makeProbe()) return false;
    const std::optional<std::uint64_t> fileSize = source.size();
    if (!fileSize || std::uint64_t(offset) + size > *fileSize) return false;
    Segment segment{std::string(name), std::vector<std::uint8_t>(size),
                    (flags & kSegmentRepeat) != 0, 0, nullptr};
    if (source.readAt(offset, segment.midi) != std::int64_t(size)) return false;
    const std::lock_guard lock(mutex);
    if (instruments == Instruments::Missing || find(*this, name) ||
        !libraryAccepts(probe.synth.get(), segment.midi))
      return false;
    auto& placed = *segments.insert(lowerBound(*this, name), std::move(segment));
    return (flags & kSegmentPlayAtOnce) == 0 || play(placed);
  }

  // One synthesizer plays one piece: starting a segment cuts off any other that sounds.
  bool play(Segment& segment) {
    if (instruments == Instruments::Missing) return false;
    for (Segment& other : segments) silence(other);
    if (instruments == Instruments::Loading) {
      segment.waiting = true;
      return true;
    }
    return start(segment);
  }

  bool start(Segment& segment) {
    segment.player = startPlayer(main.synth.get(), segment.midi, segment.repeat ? -1 : 1);
    if (!segment.player) return false;
    applyGain(segment);
    return true;
  }

  bool setVolume(Segment& segment, int percent) {
    const std::int32_t attenuation = attenuationFor(percent, kSilentAttenuation);
    // The range the games' audio paths accepted: boosting above the written level is refused.
    if (attenuation > 0) return false;
    segment.volume = attenuation;
    if (segment.player) applyGain(segment);
    return true;
  }
};

MidiPlayer::MidiPlayer(SoundDevice* device, std::optional<std::filesystem::path> soundFont,
                       StartupTrace* trace)
    : impl_(std::make_unique<Impl>(device, soundFont, trace)) {}

MidiPlayer::~MidiPlayer() = default;

bool MidiPlayer::hasPerformance() const {
  return impl_->settle();
}

bool MidiPlayer::loadSegment(std::string_view name, File& source, std::uint32_t offset,
                             std::uint32_t size, std::uint32_t flags) {
  return impl_->load(name, source, offset, size, flags);
}

bool MidiPlayer::releaseSegment(std::string_view name) {
  const std::lock_guard lock(impl_->mutex);
  auto it = Impl::lowerBound(*impl_, name);
  if (it == impl_->segments.end() || it->name != name) return false;
  impl_->silence(*it);
  impl_->segments.erase(it);
  return true;
}

bool MidiPlayer::playSegment(std::string_view name) {
  const std::lock_guard lock(impl_->mutex);
  Segment* segment = Impl::find(*impl_, name);
  return segment && impl_->play(*segment);
}

bool MidiPlayer::stopSegment(std::string_view name) {
  const std::lock_guard lock(impl_->mutex);
  Segment* segment = Impl::find(*impl_, name);
  if (!segment) return false;
  impl_->silence(*segment);
  return true;
}

int MidiPlayer::isSegmentPlaying(std::string_view name) const {
  const std::lock_guard lock(impl_->mutex);
  const Segment* segment = Impl::find(std::as_const(*impl_), name);
  return segment && Impl::runs(*segment) ? 1 : 0;
}

bool MidiPlayer::setSegmentVolume(std::string_view name, int percent) {
  const std::lock_guard lock(impl_->mutex);
  Segment* segment = Impl::find(*impl_, name);
  return segment && impl_->setVolume(*segment, percent);
}

}  // namespace morvanta

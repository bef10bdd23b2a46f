#pragma once
// A shared library bound when the engine first needs it instead of when the program
// starts. FFmpeg's codecs, FluidSynth and SDL pull in well over a hundred further
// libraries; loading them all before `main` cost a player most of the start-up time, and
// a game may never play a movie or a MIDI piece at all.
//
// The tables of functions built over such a library are process-wide, as the dynamic
// linker's own bindings would have been: a library is loaded once per process whoever
// asks, and stays loaded until the process ends (see open()).

#include <memory>
#include <optional>
#include <string>

namespace morvanta {

class SharedLibrary {
 public:
  // The library of that file name (its soname, searched where the dynamic linker
  // searches); nothing when it cannot be loaded, with the loader's reason in `error`.
  // Closing never unloads it: threads a library started may outlive any one user.
  static std::optional<SharedLibrary> open(const std::string& soname, std::string& error);

  // Sets `slot` to the library's function `name`; false when the library has none.
  template <typename Function>
  bool bind(Function& slot, const char* name) const {
    slot = reinterpret_cast<Function>(symbol(name));
    return slot != nullptr;
  }

 private:
  struct Close {
    void operator()(void* handle) const;
  };
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* symbol(const char* name) const;

  std::unique_ptr<void, Close> handle_;
};

}  // namespace morvanta

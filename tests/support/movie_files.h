#pragma once
// Movie files made by the ffmpeg tool for the tests: plain-colour pictures that change
// colour at known times, and a steady tone, in the containers and codecs games shipped.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace morvanta::test {

// How a test movie is encoded: a container (by the file's extension) and the ffmpeg
// codec options for its picture and its sound; no sound options make a silent movie.
struct MovieFormat {
  std::string name;       // for test names
  std::string extension;  // ".mpg", ".avi", ".wmv"
  std::string video;      // e.g. "-c:v mpeg1video"
  std::string audio;      // e.g. "-c:a mp2", or empty for none
};

// Test listings name the format instead of dumping its bytes.
inline void PrintTo(const MovieFormat& format, std::ostream* out) { *out << format.name; }

// MPEG-1 with MPEG audio, AVI with MJPEG or MPEG-4 part 2 and PCM, WMV, and MPEG-1 silent.
std::vector<MovieFormat> movieFormats();

// One stretch of the movie in one colour (an ffmpeg colour name), `ms` long.
struct ColourSpan {
  std::string colour;
  int ms;
};

// Writes the movie; false when ffmpeg failed. 25 pictures a second; the tone is 440 Hz at
// half of full scale, as long as the pictures.
bool makeMovie(const std::filesystem::path& file, const MovieFormat& format,
               const std::vector<ColourSpan>& spans, int width = 160, int height = 120);

// A silent MPEG-1 movie of one second whose pictures are red in their top half and blue
// in their bottom half.
bool makeTopRedBottomBlueMovie(const std::filesystem::path& file, int width, int height);

}  // namespace morvanta::test

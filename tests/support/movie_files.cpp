/*
 * Makes test movies by building ffmpeg command lines and running them through std::system.
 * makeMovie feeds one generated solid-colour input per span and joins them into a single picture
 * stream. It adds a generated sine track when the format has sound options. movieFormats lists the
 * container and codec pairs the tests run over.
 */
#include "support/movie_files.h"

#include <cstdlib>

namespace morvanta::test {

std::vector<MovieFormat> movieFormats() {
  return {
      {"Mpeg1", ".mpg", "-c:v mpeg1video -q:v 2", "-c:a mp2 -ar 44100"},
      {"AviMjpegPcm", ".avi", "-c:v mjpeg -q:v 2 -pix_fmt yuvj420p", "-c:a pcm_s16le -ar 22050"},
      {"AviMpeg4Pcm", ".avi", "-c:v mpeg4 -q:v 2", "-c:a pcm_s16le -ar 44100"},
      {"Wmv", ".wmv", "-c:v wmv2 -q:v 2", "-c:a wmav2 -ar 44100"},
      {"Mpeg1Silent", ".mpg", "-c:v mpeg1video -q:v 2", ""},
  };
}

bool makeMovie(const std::filesystem::path& file, const MovieFormat& format,
               const std::vector<ColourSpan>& spans, int width, int height) {
  std::string inputs;
  std::string joined;
  int totalMs = 0;
  // Each span is its own lavfi input, so input i is span i; spans red 500 and blue 1000 give
  // "[0:v][1:v]" and a 1.5-second tone.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    inputs += " -f lavfi -i color=c=" + spans[i].colour + ":s=" + std::to_string(width) + "x" +
              std::to_string(height) + ":r=25:d=" + std::to_string(spans[i].ms / 1000.0);
    joined += "[" + std::to_string(i) + ":v]";
    totalMs += spans[i].ms;
  }
  // The tone input comes after all the colour inputs, so its index equals the span count.
  const std::string tone = std::to_string(spans.size());
  std::string command = "ffmpeg -nostdin -loglevel error -y" + inputs;
  if (!format.audio.empty()) {
    command += " -f lavfi -i sine=frequency=440:sample_rate=44100:duration=" +
               std::to_string(totalMs / 1000.0);
  }
  command +=
      " -filter_complex \"" + joined + "concat=n=" + std::to_string(spans.size()) + ":v=1:a=0[v]";
  if (!format.audio.empty()) command += ";[" + tone + ":a]volume=4[a]";
  command += "\" -map \"[v]\" " + format.video;
  if (!format.audio.empty()) command += " -map \"[a]\" " + format.audio;
  command += " \"" + file.string() + "\"";
  // Success means only that ffmpeg's exit status was 0.
  return std::system(command.c_str()) == 0;
}

bool makeTopRedBottomBlueMovie(const std::filesystem::path& file, int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // drawbox fills the lower half of each red picture with blue.
  const std::string command =
      "ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=red:s=" + size +
      ":r=25:d=1 -vf drawbox=x=0:y=ih/2:w=iw:h=ih/2:color=blue:t=fill -c:v mpeg1video -q:v 2 \"" +
      file.string() + "\"";
  return std::system(command.c_str()) == 0;
}

}  // namespace morvanta::test

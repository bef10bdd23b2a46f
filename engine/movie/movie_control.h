#pragma once
// The scenario's movies: opening one in a rectangle of the game window, closing it, the
// player's skip and the end of playback, which is what ends the movie wait.

#include <string_view>

#include "platform/geometry.h"

namespace morvanta {

struct Engine;

// Movies wider or taller than this come only from damaged scenarios.
inline constexpr int kLargestMovieSide = 4096;

// Closes any open movie, then opens `name` from the graphics data's folder and starts it
// in `area` (game pixels). A movie that cannot be found or played reports error 15 with
// its name. An empty area plays the movie unseen, for its sound and its length.
void playMovie(Engine& engine, std::string_view name, Rect area);
// Stops the open movie, if any, and takes it off the screen; the run state stays.
void closeMovie(Engine& engine);
bool movieOpen(const Engine& engine);
// The player's advance input in the movie wait: ends it when the movie command allowed.
void advanceMovieWait(Engine& engine);
// Once per main-loop pass: shows the picture due now; when the movie has played to its
// end it is closed and the movie wait ends.
void updateMovie(Engine& engine);

}  // namespace morvanta

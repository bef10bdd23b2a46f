#pragma once

namespace morvanta {

struct Engine;

// True when the game disc is in the drive, possibly after the player picked another
// drive in the CD-ROM drive dialog. Called before a disc file is opened.
bool checkDisc(Engine& engine);
// True when the game disc is in the drive, after asking the player to insert it as long
// as they are willing. Called before every resource lookup while any link file is on disc.
bool promptForDisc(Engine& engine);
// What callers do when either check fails: the game ends without further questions.
void abandonForMissingDisc(Engine& engine);

}  // namespace morvanta

#pragma once
// The client's sounds, synthesised: effects, voices' stand-ins (a sung
// jingle in a high or a low register for the female and the male voice) and
// music loops, encoded as MP3 with LAME. The same name gives the same sound.
#include <string>
#include <vector>

namespace Sounds {
// Synthesises the sound of a file name (its base name decides what it is) and
// writes it as MP3; false when it cannot be written.
bool make(const std::string& path, const std::string& name);
}  // namespace Sounds

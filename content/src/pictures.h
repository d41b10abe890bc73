// Every picture of the wargame, drawn by our own code.
#pragma once

#include <string>

#include "canvas.h"
#include "description.h"
#include "terrain.h"

namespace content {

// A 25 x 25 chit: side colour, unit-type symbol, short name and values.
Canvas DrawChit(const ChitType& chit);
// A chit type that a description leaves out still needs a picture.
ChitType DefaultChit(int number);

// The preview shown on the module menu (760 x 192).
Canvas DrawInfo(const Scenario& scenario, const Canvas& battlefield);

// The module menu's background over its texts (800 x 600, with alpha);
// `labelsB` and `labelsC` name the scenarios of the second and third column.
Canvas DrawMenuBackground(const std::string (&labelsB)[9], const std::string (&labelsC)[9]);

// Writes every picture of the program's "gfx" folder into `folder`.
// Returns an error text, empty on success.
std::string WriteProgramPictures(const std::string& folder);

}  // namespace content

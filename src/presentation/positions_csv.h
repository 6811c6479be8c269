// The eyepiece's scene as --positions prints it: one CSV row for Jupiter,
// its pole, each moon, each shadow on the disc facing the Earth and the Red
// Spot while it faces the Earth; offsets and diameters in arcseconds to four
// decimals.
#pragma once

#include <ostream>

#include "events/eyepiece.h"

namespace presentation {

// The header and the rows of the scene at its moment.
void WritePositionsCsv(std::ostream& out, const events::EyepieceScene& scene);

}  // namespace presentation

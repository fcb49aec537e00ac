#pragma once

#include "Instruments.h"
#include "Manifest.h"

namespace larkmead::artgen {

class Arguments;

/// The one channel of the effect that a "sound" line describes.
std::vector<Samples> PlaySound(Arguments& arguments);

/// The two channels of the track that a "music" line and its parts describe. Its end leads into its start.
std::vector<Samples> PlayMusic(Arguments& arguments, const std::vector<Line>& parts,
                               const Variables& variables);

} // namespace larkmead::artgen

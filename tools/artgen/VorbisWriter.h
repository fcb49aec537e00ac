#pragma once

#include "Instruments.h"

namespace larkmead::artgen {

/// Saves channels of equal length as an Ogg Vorbis file.
void WriteVorbis(const std::string& path, const std::vector<Samples>& channels);

} // namespace larkmead::artgen

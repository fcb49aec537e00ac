#pragma once

#include "Manifest.h"

#include <cstdint>
#include <string_view>

namespace larkmead::artgen {

/// Works out arithmetic such as "w/2+10*sin(i*30)". Names stand for variables.
double Evaluate(std::string_view expression, const Variables& variables = {});

/// A number from 0 to 1 that looks random but depends on nothing but the seed.
double Noise(std::uint32_t seed);

} // namespace larkmead::artgen

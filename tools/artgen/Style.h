#pragma once

#include "Paint.h"

namespace larkmead::artgen {

class Arguments;

/// How a figure is painted. Lengths are in the figure's own units.
struct Style {
    enum class Mode {
        Normal,
        /// Only within the last figure that was painted normally.
        Inside,
        /// Removes what is already there.
        Erase,
    };

    /// Takes the options and flags that belong to a style.
    explicit Style(Arguments& arguments);

    /// How far from the path anything is painted, the shadow's offset aside.
    double Reach() const;

    Mode mode = Mode::Normal;
    Paint fill;
    /// When not 0, the path is drawn as a line this wide instead of being filled.
    double stroke;
    double grow;
    double blur;
    double opacity;
    double bevel;
    double outlineWidth = 0;
    Rgba outlineColor;
    double rimWidth = 0;
    Rgba rimColor;
    Vec shadowOffset;
    double shadowBlur = 0;
    Rgba shadowColor;
};

} // namespace larkmead::artgen

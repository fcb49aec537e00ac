#pragma once

#include "anim/Transition.h"

namespace larkmead {

/// Covers a new screen with a picture of the old one, which the script "transition" then takes away.
class ScreenTransition : public Transition {
public:
    /// Shows the new screen at once; the caller shows the transition over it.
    explicit ScreenTransition(Menu* screen);
};

} // namespace larkmead

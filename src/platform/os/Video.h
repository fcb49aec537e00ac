#pragma once

#include "platform/os/Desktop.h"

#include <memory>

// Shared by the files of this folder that talk to SDL's video side; not for game code.
namespace larkmead::os {

/// Connects to the desktop on first use. False in headless mode and when there is no desktop.
bool StartVideo();

/// Asks the X server; under any other kind of desktop the screen saver counts as off.
ScreenSaverState QueryScreenSaver();

template <auto Destroy>
struct SdlDeleter {
    template <typename T>
    void operator()(T* object) const {
        Destroy(object);
    }
};

template <typename T, auto Destroy>
using SdlPointer = std::unique_ptr<T, SdlDeleter<Destroy>>;

} // namespace larkmead::os

/*
 * Passes text to SDL's clipboard, or keeps it in gHeadlessText in headless mode. If video fails to
 * start outside headless mode, setting fails and getting falls back to gHeadlessText.
 */
#include "platform/os/Clipboard.h"

#include "platform/os/Environment.h"
#include "platform/os/Video.h"

#include <SDL.h>

namespace larkmead::os {

namespace {

std::string gHeadlessText;

} // namespace

bool SetClipboardText(const std::string& text) {
    if (IsHeadless()) {
        gHeadlessText = text;
        return true;
    }
    return StartVideo() && SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetClipboardText() {
    if (!StartVideo())
        return gHeadlessText;
    const SdlPointer<char, SDL_free> text(SDL_GetClipboardText());
    return text ? text.get() : "";
}

} // namespace larkmead::os

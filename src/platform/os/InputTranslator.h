#pragma once

#include "platform/os/Desktop.h"
#include "platform/os/Messages.h"

#include <optional>
#include <vector>

union SDL_Event;

namespace larkmead::os {

/// Where a frame lies in a window: as large as fits without changing its shape, centred.
Area FitFrame(Size frame, Size window);

/// Turns SDL's key and mouse events into messages (with no window filled in).
class InputTranslator {
public:
    /// Mouse positions are reported in pixels of a frame that is fitted into the window.
    void SetSizes(Size frame, Size window);

    /// Nothing for an event that is not input.
    std::vector<Message> Translate(const SDL_Event& event);

private:
    struct Press {
        int button;
        uint32_t time;
        Position position;
    };

    std::vector<Message> TranslateKey(const SDL_Event& event);
    std::vector<Message> TranslateButton(const SDL_Event& event);
    uint32_t PackPosition(int x, int y) const;

    Size mFrame;
    Area mView;
    /// The press that a second one would turn into a double click.
    std::optional<Press> mFirstPress;
    /// The last key went down as a shortcut with Alt, so its text is not typing.
    bool mSystemKey = false;
};

} // namespace larkmead::os

#pragma once

#include "app/GameApp.h"
#include "platform/text/Utf8.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace larkmead::test {

/// A button as the player sees it: where it is drawn on the screen, and what it says.
struct ShownButton {
    std::string label;
    int x, y, width, height;
};

/// The buttons drawn on the screen in front that the player reads: visible, with every widget above them
/// visible, drawn (not only taking the mouse), and labelled. Unlabelled image buttons are islands and pieces
/// of food, which are hit by their own pixels and may come in from beyond the edge.
inline std::vector<ShownButton> ShownButtons(const GameApp& game) {
    std::vector<ShownButton> found;
    if (!game.mFocusMenu || !game.mFocusMenu->mVisible)
        return found;
    const auto walk = [&found](const Widget* widget, const auto& self) -> void {
        for (const Widget* child : widget->GetChildren()) {
            if (!child->mVisible || child->mPendingRemoval)
                continue;
            const auto* button = dynamic_cast<const ButtonWidget*>(child);
            if (button && !button->mHidden && !button->mLabel.empty() && button->mWidth > 0 &&
                button->mHeight > 0) {
                const Point corner = button->GetAbsolutePosition();
                found.push_back(
                    {text::ToUtf8(button->mLabel), corner.x, corner.y, button->mWidth, button->mHeight});
            }
            self(child, self);
        }
    };
    walk(game.mFocusMenu, walk);
    return found;
}

/// On the screen in front, every button lies inside the 800×600 screen and no two of them overlap, so each
/// can be read and clicked. The screen's class names the screen in a failure.
inline void ExpectButtonsFit(const GameApp& game) {
    const std::vector<ShownButton> buttons = ShownButtons(game);
    if (buttons.empty())
        return;
    const std::string screen = typeid(*game.mFocusMenu).name();
    const auto describe = [](const ShownButton& b) {
        return "\"" + b.label + "\" at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ") " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ShownButton& a = buttons[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 800 && a.y + a.height <= 600)
            << "on " << screen << " the button " << describe(a) << " leaves the screen";
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const ShownButton& b = buttons[j];
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "on " << screen << " the buttons " << describe(a) << " and " << describe(b)
                               << " overlap";
        }
    }
}

} // namespace larkmead::test

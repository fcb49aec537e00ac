#pragma once

#include "render/Image.h"
#include "widgets/Menu.h"

#include <memory>

namespace larkmead {

/// A screen before the title. After a while, or at a click, it makes way for the next one.
class IntroScreen : public Menu {
public:
    void Update() override;
    void OnMouseDown(int x, int y, int clickCode) override;

protected:
    /// The screen stays for `updates` updates and closes in the one after.
    IntroScreen(Image* background, int updates) : Menu(background), mUpdatesLeft(updates) {}

private:
    void CloseIntroScreen();

    int mUpdatesLeft;
};

/// Shows a distributor's picture.
class DistributorScreen : public IntroScreen {
public:
    explicit DistributorScreen(std::unique_ptr<Image> picture);

private:
    std::unique_ptr<Image> mPicture;
};

} // namespace larkmead

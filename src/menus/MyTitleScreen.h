#pragma once

#include "widgets/TitleScreen.h"

namespace larkmead {

/// The game's logo over a loading bar, which gives way to the play button.
class MyTitleScreen : public TitleScreen {
public:
    MyTitleScreen();

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

protected:
    void CreatePlayButton() override;
};

} // namespace larkmead

#pragma once

#include "data/ScriptRecord.h"
#include "widgets/Menu.h"

#include <string>

namespace larkmead {

class RecipeRun;

/// The "how to play" box of the step being played, over the running minigame.
class TutorialMenu : public Menu {
public:
    explicit TutorialMenu(RecipeRun* run);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    std::wstring mTitle;
    std::wstring mBody;
    ButtonWidget* mBackButton;
};

/// Replaces "[A+]", "[A]", "[B]" and "[C]" by the step's grade thresholds, as written in the file.
std::wstring InsertGradeCounts(std::wstring text, const ScriptElement& step);

} // namespace larkmead

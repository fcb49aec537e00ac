#pragma once

#include "menus/ChefMenu.h"
#include "menus/InstructionMenu.h"

#include <string>

namespace larkmead {

class RecipeRun;

/// Names and explains the next step of a recipe; Cook starts its minigame.
class MinigameIntroMenu : public InstructionMenu {
public:
    MinigameIntroMenu(int categoryIndex, int recipeIndex, int stepIndex, RecipeRun* run);

    void OnButtonClick(int id) override;

    int mStepIndex;
    RecipeRun* mRun;
};

/// After a step: its score, time bonus, subtotal and the run's total in clouds, the chef's remark, and the
/// buttons Quit, Retry and Continue.
class MinigameScoreMenu : public ChefMenu {
public:
    /// `mood` is "happy", "neutral" or "upset".
    MinigameScoreMenu(int categoryIndex, int itemIndex, int stepIndex, int score, int timeBonus,
                      const std::wstring& mood, RecipeRun* run);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    int mCategoryIndex;
    int mItemIndex;
    std::wstring mTitle;
    std::wstring mStepTitle;
    std::wstring mComment;
    int mCommentX;
    int mCommentY;
    RecipeRun* mRun;
    ButtonWidget* mQuitButton = nullptr;
    ButtonWidget* mRetryButton = nullptr;
    ButtonWidget* mContinueButton = nullptr;
};

} // namespace larkmead

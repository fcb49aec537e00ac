#pragma once

#include "widgets/Menu.h"

#include <atomic>
#include <string>
#include <thread>

namespace larkmead {

struct Exam;
struct Recipe;

/// The hand-held organiser screen of the recipe, practice and step introductions: a title, a text, and the
/// buttons Back, Practice and Cook.
class InstructionMenu : public Menu {
public:
    InstructionMenu(int categoryIndex, int itemIndex);

    /// The title and text of the key with the food filled in. For a step (index 0 or more) also the
    /// recipe's title as header and the step counter; the recipe's last step is not counted.
    void SetTexts(const std::wstring& key, const std::wstring& food, int stepIndex, int stepCount);
    void Draw(Graphics* g) override;

    int mCategoryIndex;
    int mItemIndex;
    std::wstring mTitle;
    std::wstring mBody;
    std::wstring mHeader;
    std::wstring mStepCounter;
    int mCentreX;
    ButtonWidget* mBackButton;
    ButtonWidget* mPracticeButton;
    ButtonWidget* mCookButton;

private:
    /// Reports a text of the screen that the data lacks.
    void RequireText(const std::wstring& key) const;
};

/// Introduces a recipe or an exam and loads its on-demand pictures on a worker thread meanwhile. Cook
/// starts the run; Practice (for a recipe cooked before) opens the practice screen.
class RecipeIntroMenu : public InstructionMenu {
public:
    RecipeIntroMenu(int categoryIndex, int itemIndex, bool isExam);
    ~RecipeIntroMenu() override;

    void Draw(Graphics* g) override;
    void UpdateSelf() override;
    void RemovedFromManager(WidgetManager* manager) override;
    void OnButtonClick(int id) override;

    /// Waits for the loader to end (it stops early once asked to), then shows the buttons.
    void JoinLoader();
    bool IsLoaded() const { return mLoaded; }

    bool mExamMode;
    std::wstring mCategoryName;
    std::wstring mItemId;
    bool mTried = false;

private:
    void ShowButtons();

    /// Written last by the loader; the main thread then shows the buttons.
    std::atomic<bool> mLoaded = false;
    std::atomic<bool> mAbortRequest = false;
    bool mButtonsShown = false;
    std::thread mLoader;
};

/// Picks one step of a recipe cooked before, to practise it alone.
class PracticeIntroMenu : public InstructionMenu {
public:
    PracticeIntroMenu(int categoryIndex, int recipeIndex, int stepIndex);

    void ShowStep(int stepIndex);
    void OnButtonClick(int id) override;

    int mCurrentStep = 0;
    ButtonWidget* mUpButton;
    ButtonWidget* mDownButton;
};

/// The recipe of a category, or null outside the lists.
const Recipe* FindRecipe(int categoryIndex, int recipeIndex);
const Exam* FindExam(int categoryIndex, int examIndex);

} // namespace larkmead

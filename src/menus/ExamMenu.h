#pragma once

#include "menus/ChooseRecipeMenu.h"

namespace larkmead {

/// A country's exams and skill tests, or a notice while they are locked. The exam under the mouse shows its
/// best score and picture; a skill test shows its best count.
class ExamMenu : public Menu {
public:
    ExamMenu(int categoryIndex, int selectedExam);

    /// An index the category does not have shows none.
    void SelectExam(int index);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;
    void OnButtonMouseEnter(int id) override;

    /// Empty while the exams are locked.
    const std::vector<DishLink>& GetEntries() const { return mEntries; }
    int GetSelectedIndex() const { return mSelectedIndex; }
    const std::wstring& GetSelectedTitle() const { return mSelectedTitle; }
    const RecipeProgress* GetSelectedProgress() const { return mSelectedProgress; }
    ButtonWidget* GetBackButton() const { return mBackButton; }
    ButtonWidget* GetRecipesButton() const { return mRecipesButton; }

private:
    int mCategoryIndex;
    std::wstring mTitleKey;
    int mListCenter;
    std::vector<DishLink> mEntries;
    ButtonWidget* mBackButton;
    ButtonWidget* mRecipesButton;
    int mSelectedIndex = -1;
    std::wstring mSelectedTitle;
    RecipeProgress* mSelectedProgress = nullptr;
    Image* mSelectedPlate = nullptr;
};

} // namespace larkmead

/*
 * Lists the exams of one category as links and shows the details of the selected one next to them.
 * The constructor makes one link per exam in the category's own order, so a position in mEntries
 * is also the exam's index, and hovering, drawing and clicking all rely on that. SelectExam stores
 * the title, picture and progress that Draw reads later. A click on a known button or link opens
 * the next menu and removes this one.
 */
#include "menus/ExamMenu.h"

#include "app/Board.h"
#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/InstructionMenu.h"
#include "menus/MenuProgress.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/HyperlinkWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

ExamMenu::ExamMenu(int categoryIndex, int selectedExam)
    : Menu(GetCountryMenuImage(categoryIndex)), mCategoryIndex(categoryIndex),
      mListCenter(GetIntConstant(L"listing_center")) {
    mBackButton = AddButton(680, 515, L"Back");
    mRecipesButton = AddButton(530, 515, L"Recipes");
    gGameApp->PlayMusicTrack(GetCountryMenuMusic(categoryIndex));

    const Category& category = GetCategory(categoryIndex);
    mTitleKey = category.name;
    CategoryProgress& progress = GetCategoryProgress(category.name);
    // While the exams are locked no link is made, and the empty list is what tells Draw to show
    // the notice instead.
    if (progress.examUnlocked) {
        for (const Exam& exam : category.exams) {
            DishLink entry = AddDishLink(*this, exam, progress.exams[exam.id].grade);
            entry.isSkillTest = exam.isSkillTest;
            mEntries.push_back(entry);
        }
    }
    LayOutDishLinks(mEntries, 200, 260);
    SelectExam(selectedExam);
}

void ExamMenu::SelectExam(int index) {
    const Category& category = GetCategory(mCategoryIndex);
    mSelectedIndex = index;
    MarkDirty();
    // An index outside the list clears the details, but mSelectedIndex keeps the value it was
    // given. Code that indexes mEntries with it must check the range itself, as Draw does.
    if (index < 0 || index >= int(category.exams.size())) {
        mSelectedPlate = nullptr;
        mSelectedTitle.clear();
        mSelectedProgress = nullptr;
        return;
    }
    const Exam& exam = category.exams[index];
    mSelectedPlate = exam.plateImage;
    mSelectedTitle = GetLocalizedTitle(exam.id);
    // Indexing by id adds a default record for an exam that has none yet, so a valid selection
    // always has progress to point to.
    mSelectedProgress = &GetCategoryProgress(category.name).exams[exam.id];
}

void ExamMenu::OnButtonMouseEnter(int id) {
    Menu::OnButtonMouseEnter(id);
    for (int i = 0; i < int(mEntries.size()); ++i) {
        if (mEntries[i].link->mId == id)
            SelectExam(i);
    }
}

void ExamMenu::Draw(Graphics* g) {
    Menu::Draw(g);
    g->SetColor(Color(255, 255, 255));
    g->SetFont(GetRequiredFont(L"large"));
    g->WriteText(GetLocalizedString(mTitleKey), mListCenter, 110);
    Font* font = GetRequiredFont(L"medium_dark");
    g->SetFont(font);
    if (mEntries.empty()) {
        g->WriteWrappedText({mListCenter - 140, 240, 280, 300}, GetLocalizedString(L"exams_locked"),
                            Graphics::kFontLineSpacing, GetIntConstant(L"justification"));
        return;
    }
    g->WriteWrappedText({460, 100, 290, 100}, mSelectedTitle, Graphics::kFontLineSpacing, kJustifyCentre);
    const int score = mSelectedProgress ? mSelectedProgress->score : 0;
    const bool isSkillTest =
        mSelectedIndex >= 0 && mSelectedIndex < int(mEntries.size()) && mEntries[mSelectedIndex].isSkillTest;
    if (isSkillTest) {
        // Lines stand 8 closer than the font is high: a height of 30 gives a spacing of 22.
        // Without a font the default spacing is used.
        g->WriteWrappedText({460, 200, 290, 100},
                            FormatTextWithInt(GetLocalizedString(L"skill_score"), score),
                            font ? font->GetHeight() - 8 : Graphics::kFontLineSpacing, kJustifyCentre);
        return;
    }
    const int maxScore = mSelectedProgress ? mSelectedProgress->maxScore : 0;
    g->WriteText(text::Format(L"%d/%d", score, maxScore), 605, 160);
    DrawDishPictures(g, mSelectedPlate, mSelectedProgress);
}

void ExamMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    if (id == mBackButton->mId) {
        gGameApp->mBoard->ShowMainMenu();
    } else if (id == mRecipesButton->mId) {
        ShowMenu(new ChooseRecipeMenu(mCategoryIndex, 0));
    } else {
        const auto entry =
            std::ranges::find_if(mEntries, [&](const DishLink& link) { return link.link->mId == id; });
        // An id that belongs to no link returns here, before RemoveFromParent, so the screen stays
        // open.
        if (entry == mEntries.end())
            return;
        ShowMenu(new RecipeIntroMenu(mCategoryIndex, int(entry - mEntries.begin()), true));
    }
    RemoveFromParent();
}

} // namespace larkmead

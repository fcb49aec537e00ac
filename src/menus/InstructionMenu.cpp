/*
 * Builds the organiser screen and its two uses: introducing a recipe or exam while its images
 * load, and choosing a single step to practise. The base class owns the buttons and texts;
 * SetTexts prepares the strings and Draw places them. RecipeIntroMenu loads on a worker thread
 * that reports back through an atomic flag, which the main thread polls in UpdateSelf to reveal
 * the buttons. Clicks lead to another menu or to a new current RecipeRun, which gets the category
 * and item and, for practice, the step.
 */
#include "menus/InstructionMenu.h"

#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "menus/TutorialMenu.h"
#include "platform/crash/Crash.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

constexpr Point kBackPosition{279, 485};
constexpr int kPracticeX = 397;
constexpr int kCookX = 518;
constexpr Point kUpArrowPosition{545, 65};
constexpr Point kDownArrowPosition{545, 390};
constexpr int kTextWidth = 270;
constexpr int kTopLine = 80;
constexpr int kTitleBelowHeader = 140;
constexpr int kBodyBelowTitle = 60;
constexpr int kBottomLine = 460;

const Category* FindCategory(int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(CategoryList.size()))
        return nullptr;
    return &CategoryList[categoryIndex];
}

/// The player's record of a recipe, made when missing; null without a selected player.
RecipeProgress* FindRecipeProgress(const std::wstring& categoryName, const std::wstring& recipeId) {
    ProfileState* state = GetCurrentProfileState();
    return state ? &state->categories[categoryName].recipes[recipeId] : nullptr;
}

// The food is read from the step's first element only; a step without elements gives an empty
// string.
std::wstring FoodOf(const ScriptRecord& step) {
    return step.elements.empty() ? std::wstring() : step.elements.front().Get(L"food");
}

} // namespace

const Recipe* FindRecipe(int categoryIndex, int recipeIndex) {
    const Category* category = FindCategory(categoryIndex);
    if (!category || recipeIndex < 0 || recipeIndex >= static_cast<int>(category->recipes.size()))
        return nullptr;
    return &category->recipes[recipeIndex];
}

const Exam* FindExam(int categoryIndex, int examIndex) {
    const Category* category = FindCategory(categoryIndex);
    if (!category || examIndex < 0 || examIndex >= static_cast<int>(category->exams.size()))
        return nullptr;
    return &category->exams[examIndex];
}

// The organiser screen.

InstructionMenu::InstructionMenu(int categoryIndex, int itemIndex)
    : Menu(GetRequiredImage(L"pda")), mCategoryIndex(categoryIndex), mItemIndex(itemIndex),
      mCentreX(mWidth / 2 - 20) {
    mBackButton = AddNamedButton(kBackPosition.x, kBackPosition.y, L"PDALeft", L"PDA_Back", true);
    mPracticeButton = AddNamedButton(kPracticeX, kBackPosition.y, L"PDAMiddle", L"PDA_Practice", true);
    mCookButton = AddNamedButton(kCookX, kBackPosition.y, L"PDARight", L"PDA_Cook", true);
}

void InstructionMenu::SetTexts(const std::wstring& key, const std::wstring& food, int stepIndex,
                               int stepCount) {
    // Reports each missing text under its full key, such as the step id followed by "_title". The
    // lookups below run in either case.
    for (const wchar_t* suffix : {L"_title", L"_text"})
        RequireText(key + suffix);
    mTitle = GetLocalizedTitleWithFood(key, food);
    mBody = GetLocalizedTextWithFood(key, food);
    // A negative index means the texts belong to no step. The header then stays as it is, empty on
    // an introduction, and Draw leaves out both header and counter.
    if (stepIndex < 0)
        return;
    const Recipe* recipe = FindRecipe(mCategoryIndex, mItemIndex);
    if (recipe)
        RequireText(recipe->id + L"_title");
    mHeader = recipe ? GetLocalizedTitle(recipe->id) : std::wstring();
    // The last step, the plating, is not counted.
    mStepCounter = text::Format(GetRequiredText(L"steps", this), stepIndex + 1, stepCount - 1);
}

void InstructionMenu::RequireText(const std::wstring& key) const {
    if (!LocalizationTable.Contains(key))
        ReportMissingText(key, this);
}

void InstructionMenu::Draw(Graphics* g) {
    Menu::Draw(g);
    g->SetFont(GetRequiredFont(L"pda"));
    g->SetColor(Color(255, 255, 255));
    // Wrapped text is placed by its left edge, the counter by its centre. For a width of 640 the
    // centre is 300, and the text column runs from 165 to 435.
    const int left = mCentreX - kTextWidth / 2;
    int titleY = kTopLine;
    // The header pushes the rest down: with one, the title starts at 140 and the body at 200;
    // without one, they start at 80 and 140.
    if (!mHeader.empty()) {
        g->WriteWrappedTextAt(mHeader, left, kTopLine, kTextWidth, Graphics::kFontLineSpacing,
                              kJustifyCentre);
        g->WriteText(mStepCounter, mCentreX, kBottomLine, -1, kJustifyCentre);
        titleY = kTitleBelowHeader;
    }
    g->WriteWrappedTextAt(mTitle, left, titleY, kTextWidth, Graphics::kFontLineSpacing, kJustifyCentre);
    g->WriteWrappedTextAt(mBody, left, titleY + kBodyBelowTitle, kTextWidth, Graphics::kFontLineSpacing,
                          kJustifyLeft);
}

// The recipe introduction.

RecipeIntroMenu::RecipeIntroMenu(int categoryIndex, int itemIndex, bool isExam)
    : InstructionMenu(categoryIndex, itemIndex), mExamMode(isExam) {
    const Category* category = FindCategory(categoryIndex);
    mCategoryName = category ? category->name : std::wstring();
    const Recipe* record = isExam ? FindExam(categoryIndex, itemIndex) : FindRecipe(categoryIndex, itemIndex);
    mItemId = record ? record->id : std::wstring();
    // For an exam mTried stays false, so the Practice button is never revealed.
    if (!isExam) {
        const RecipeProgress* progress = FindRecipeProgress(mCategoryName, mItemId);
        mTried = progress && progress->tried;
    }
    mPracticeButton->SetVisible(mTried);
    SetTexts(mItemId, L"", -1, -1);

    // Must follow SetTexts, which overwrites mBody. A skill test keeps the values for its text in
    // the first element of its first step; if that element is missing, the text stays as it was.
    if (const Exam* exam = isExam ? FindExam(categoryIndex, itemIndex) : nullptr;
        exam && exam->isSkillTest && !exam->steps.empty() && !exam->steps.front().elements.empty())
        mBody = InsertGradeCounts(mBody, exam->steps.front().elements.front());

    // The images of this item are already in memory, so no thread is started and the buttons keep
    // the visibility set above.
    if (GetLoadedDynamicImageGroupName() == mItemId) {
        mLoaded = true;
        mButtonsShown = true;
        return;
    }
    mPracticeButton->SetVisible(false);
    mCookButton->SetVisible(false);
    // The record lives as long as the program; the loader reads nothing else of the screen but the flags.
    const std::wstring group = mItemId;
    const std::set<std::wstring>* names = record ? &record->preloadImages : nullptr;
    // The thread holds its own copy of the group name, but uses the image set and the two flags in
    // place. The screen must therefore not be destroyed before the thread has been joined.
    mLoader = std::thread([this, group, names] {
        crash::PrepareThread();
        // Gives the loader a set to refer to when there is no record; being static, it outlives
        // the call.
        static const std::set<std::wstring> kNoImages;
        LoadDynamicImageGroup(group, names ? *names : kNoImages, &mAbortRequest);
        // The release pairs with the acquire in ShowButtons and Draw: whoever reads true also sees
        // what the loader wrote before. The flag is set after an aborted load too, so it means
        // that the loader has ended, not that every image is there.
        mLoaded.store(true, std::memory_order_release);
    });
}

RecipeIntroMenu::~RecipeIntroMenu() {
    // Asked for before the join, so that the wait is short. The join itself cannot be left out:
    // destroying a std::thread that is still joinable ends the program.
    mAbortRequest = true;
    JoinLoader();
}

void RecipeIntroMenu::JoinLoader() {
    // Not joinable when no loader was started or when it has been joined before, so repeated calls
    // are harmless.
    if (mLoader.joinable())
        mLoader.join();
    // After a join the flag is set, so the buttons appear at once instead of at the next update.
    ShowButtons();
}

void RecipeIntroMenu::ShowButtons() {
    // The buttons change on the main thread only, once the loader has said it is done.
    if (mButtonsShown || !mLoaded.load(std::memory_order_acquire))
        return;
    // Makes this a one-time step: later updates return early and do not override the visibility
    // again.
    mButtonsShown = true;
    mPracticeButton->SetVisible(mTried);
    mCookButton->SetVisible(true);
    MarkDirty();
}

void RecipeIntroMenu::UpdateSelf() {
    InstructionMenu::UpdateSelf();
    ShowButtons();
}

void RecipeIntroMenu::Draw(Graphics* g) {
    InstructionMenu::Draw(g);
    if (mLoaded.load(std::memory_order_acquire))
        return;
    g->SetFont(GetRequiredFont(L"pda"));
    g->SetColor(Color(255, 255, 255));
    // Uses the line where step screens show their counter. The two cannot collide, as an
    // introduction has no header and so no counter.
    g->WriteText(GetRequiredText(L"loading", this), mCentreX, kBottomLine, -1, kJustifyCentre);
}

void RecipeIntroMenu::RemovedFromManager(WidgetManager* manager) {
    // A screen that leaves while loading cuts the loading short, and never outlives its loader.
    mAbortRequest = true;
    if (mLoader.joinable())
        mLoader.join();
    InstructionMenu::RemovedFromManager(manager);
}

void RecipeIntroMenu::OnButtonClick(int id) {
    InstructionMenu::OnButtonClick(id);
    if (id == mPracticeButton->mId) {
        RemoveFromParent();
        ShowMenu(new PracticeIntroMenu(mCategoryIndex, mItemIndex, 0));
    } else if (id == mBackButton->mId) {
        // Goes back to the exam or recipe list the player came from. Each entry of TheRunScreens
        // may be unset or yield null; the map is then tried, and if that fails too, the screen
        // closes without a successor.
        Menu* list =
            mExamMode
                ? (TheRunScreens.examList ? TheRunScreens.examList(mCategoryIndex, mItemIndex) : nullptr)
                : (TheRunScreens.recipeList ? TheRunScreens.recipeList(mCategoryIndex, mItemIndex) : nullptr);
        if (!list && TheRunScreens.map)
            list = TheRunScreens.map(false);
        if (list)
            ShowMenu(list);
        RemoveFromParent();
    } else if (id == mCookButton->mId) {
        if (mExamMode) {
            RemoveFromParent();
            // kExamRun takes the argument place in which the practice screen passes a step index.
            // The tried flag is left alone, since it belongs to recipes.
            RecipeRun::SetCurrent(std::make_unique<RecipeRun>(mCategoryIndex, mItemIndex, kExamRun));
            return;
        }
        // Set first, so that Practice is offered next time even when this run is abandoned.
        if (RecipeProgress* progress = FindRecipeProgress(mCategoryName, mItemId))
            progress->tried = true;
        // Copied so that starting the run reads nothing from this screen once it has been removed.
        const int category = mCategoryIndex;
        const int item = mItemIndex;
        RemoveFromParent();
        RecipeRun::SetCurrent(std::make_unique<RecipeRun>(category, item));
    }
}

// The practice screen.

PracticeIntroMenu::PracticeIntroMenu(int categoryIndex, int recipeIndex, int stepIndex)
    : InstructionMenu(categoryIndex, recipeIndex) {
    ShowStep(stepIndex);
    mCookButton->SetVisible(false);
    mUpButton = AddNamedButton(kUpArrowPosition.x, kUpArrowPosition.y, L"PDAUpArrow", L"", false);
    mDownButton = AddNamedButton(kDownArrowPosition.x, kDownArrowPosition.y, L"PDADownArrow", L"", false);
}

void PracticeIntroMenu::ShowStep(int stepIndex) {
    const Recipe* recipe = FindRecipe(mCategoryIndex, mItemIndex);
    // An index outside the recipe changes nothing, so the step and texts shown before remain.
    if (!recipe || stepIndex < 0 || stepIndex >= static_cast<int>(recipe->steps.size()))
        return;
    mCurrentStep = stepIndex;
    const ScriptRecord& step = recipe->steps[stepIndex];
    // The full number of steps is passed on; SetTexts takes off the last one itself.
    SetTexts(step.id, FoodOf(step), stepIndex, static_cast<int>(recipe->steps.size()));
    MarkDirty();
}

void PracticeIntroMenu::OnButtonClick(int id) {
    InstructionMenu::OnButtonClick(id);
    const Recipe* recipe = FindRecipe(mCategoryIndex, mItemIndex);
    // Without a recipe the count is 0, which makes the test for the down arrow fail for every
    // step.
    const int stepCount = recipe ? static_cast<int>(recipe->steps.size()) : 0;
    if (id == mBackButton->mId) {
        ShowMenu(new RecipeIntroMenu(mCategoryIndex, mItemIndex, false));
        RemoveFromParent();
    } else if (id == mPracticeButton->mId) {
        if (!recipe || mCurrentStep >= stepCount)
            return;
        const int category = mCategoryIndex;
        const int item = mItemIndex;
        const int step = mCurrentStep;
        RemoveFromParent();
        RecipeRun::SetCurrent(std::make_unique<RecipeRun>(category, item, step));
    } else if (id == mUpButton->mId) {
        if (mCurrentStep > 0)
            ShowStep(mCurrentStep - 1);
    } else if (id == mDownButton->mId) {
        // The plating, the last step, cannot be practised alone.
        if (mCurrentStep + 1 < stepCount - 1)
            ShowStep(mCurrentStep + 1);
    }
}

} // namespace larkmead

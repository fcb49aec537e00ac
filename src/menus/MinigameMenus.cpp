/*
 * Shows the screens before and after a step of a recipe and passes the player's choice to the
 * RecipeRun. The introduction starts the step; the score screen retries it, goes on to the next or
 * leaves for a list or the map. Both find their texts from the category, item and step indices,
 * and cope with a missing record or run. The score screen works out its texts and clouds in the
 * constructor, so drawing just reads them.
 */
#include "menus/MinigameMenus.h"

#include "anim/AnimationWidget.h"
#include "anim/FramedTextBox.h"
#include "app/GameApp.h"
#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/GradeStars.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <memory>

namespace larkmead {

namespace {

constexpr int kButtonRowCentre = 550;
constexpr int kButtonRowY = 480;
constexpr int kCloudX = 550;
// The clouds start one after another, with delays of 1, 41, 81 and 121.
constexpr int kCloudDelayStep = 40;
constexpr Point kTitlePosition{550, 220};
constexpr Point kStepTitlePosition{550, 250};
constexpr int kCommentRightMargin = 30;

// Null stands for both a missing record and a step index out of range, and FoodOf accepts that
// null, so callers need no check of their own.
const ScriptRecord* StepOf(const Recipe* record, int stepIndex) {
    if (!record || stepIndex < 0 || stepIndex >= static_cast<int>(record->steps.size()))
        return nullptr;
    return &record->steps[stepIndex];
}

std::wstring FoodOf(const ScriptRecord* step) {
    return step && !step->elements.empty() ? step->elements.front().Get(L"food") : std::wstring();
}

/// The grade's stars drawn into one picture, so that the cloud's script can move them as one object.
DynamicWidget* MakeStarsPicture(int grade) {
    // The star widgets are needed just for copying and are deleted on return.
    std::unique_ptr<DynamicWidget> stars(MakeGradeStars(grade, L"_small"));
    auto image = std::make_unique<Image>();
    // With no size, or when the image cannot be created, drawing is skipped and the caller still
    // gets a widget to add.
    if (stars->mWidth > 0 && stars->mHeight > 0 && image->Create(stars->mWidth, stars->mHeight)) {
        Graphics g(image.get());
        for (const Widget* child : stars->GetChildren()) {
            if (const auto* star = dynamic_cast<const PassiveWidget*>(child); star && star->mImage)
                g.DrawImage(star->mImage, star->mX, star->mY);
        }
        image->SetAlphaFlags(true, true);
    }
    auto* picture = new DynamicWidget(0, 0, image.release());
    // The image was released from its unique_ptr, so the widget has to take it over or it would
    // leak.
    picture->TakeImageOwnership();
    return picture;
}

} // namespace

// The step introduction.

MinigameIntroMenu::MinigameIntroMenu(int categoryIndex, int recipeIndex, int stepIndex, RecipeRun* run)
    : InstructionMenu(categoryIndex, recipeIndex), mStepIndex(stepIndex), mRun(run) {
    const Recipe* recipe = FindRecipe(categoryIndex, recipeIndex);
    const ScriptRecord* step = StepOf(recipe, stepIndex);
    // An unknown recipe gives empty texts and a step count of 0.
    SetTexts(step ? step->id : std::wstring(), FoodOf(step), stepIndex,
             recipe ? static_cast<int>(recipe->steps.size()) : 0);
    mPracticeButton->SetVisible(false);
}

void MinigameIntroMenu::OnButtonClick(int id) {
    InstructionMenu::OnButtonClick(id);
    if (id == mBackButton->mId) {
        // The run's minigames close with every other open screen, so that none of them keeps drawing
        // pictures the recipe introduction is about to free.
        if (gGameApp)
            gGameApp->RememberOpenMenus();
        ShowMenu(new RecipeIntroMenu(mCategoryIndex, mItemIndex, false));
        if (gGameApp)
            gGameApp->CloseRememberedMenus();
        // The minigames have just been closed, so the run must not go on pointing at them.
        if (mRun) {
            mRun->mCurrentMinigame = nullptr;
            mRun->mPreviousMinigame = nullptr;
        }
    } else if (id == mCookButton->mId) {
        RemoveFromParent();
        if (mRun)
            mRun->StartStep();
    }
}

// The score screen.

MinigameScoreMenu::MinigameScoreMenu(int categoryIndex, int itemIndex, int stepIndex, int score,
                                     int timeBonus, const std::wstring& mood, RecipeRun* run)
    : ChefMenu(GetRequiredImage(L"scorescreen"), mood, false, run ? &run->GetCategoryChef() : nullptr),
      mCategoryIndex(categoryIndex), mItemIndex(itemIndex), mRun(run) {
    const ChefInfo chef = *mChef;
    const bool examMode = run && run->mMode == RunMode::Exam;
    const bool skillTest = run && run->IsSkillTest();

    // Exams and recipes are looked up separately, and the cast gives both branches one pointer
    // type.
    const Recipe* record = examMode ? static_cast<const Recipe*>(FindExam(categoryIndex, itemIndex))
                                    : FindRecipe(categoryIndex, itemIndex);
    mTitle = record ? GetLocalizedTitle(record->id) : std::wstring();
    const ScriptRecord* step = StepOf(record, stepIndex);
    mStepTitle = GetLocalizedTitleWithFood(step ? step->id : std::wstring(), FoodOf(step));

    const bool showQuit = !skillTest;
    // A score of 100 or more leaves nothing to improve, and an exam step cannot be repeated.
    const bool showRetry = !examMode && score < 100;
    const int spacing = showQuit && showRetry ? 150 : 200;
    // Starts one spacing left of the first button, as each button adds the spacing before it is
    // placed. Three buttons use 150: x starts at 550 - 4 * 150 / 2 = 250, giving 400, 550 and 700.
    // Two use 200 and land on 450 and 650; Continue alone lands on 550.
    int x = kButtonRowCentre - ((showQuit + showRetry + 2) * spacing) / 2;
    if (showQuit)
        mQuitButton = AddButton(x += spacing, kButtonRowY, L"Quit");
    if (showRetry)
        mRetryButton = AddButton(x += spacing, kButtonRowY, L"Retry");
    mContinueButton = AddButton(x += spacing, kButtonRowY, L"Continue");

    mComment = LocalizationTable.Get(text::Format(L"score_%s_%s", chef.chefName, mood));
    mCommentX = chef.textX;
    mCommentY = chef.textY;

    struct ScoreLine {
        std::wstring label;
        std::wstring value;
        int y;
        DynamicWidget* picture;
    };
    std::vector<ScoreLine> lines{{L"score_score", text::Format(L"%d", score), 270, nullptr}};
    // A skill test shows its score and grade. Otherwise a score of 80 with a bonus of 15 gives a
    // subtotal of 95, while the total comes from the run and is 0 without one. skillTest implies a
    // run, so reading its grade needs no null check.
    if (skillTest) {
        lines.push_back({L"score_grade", L"", 330, MakeStarsPicture(run->mGrade)});
    } else {
        lines.push_back({L"score_time_bonus", text::Format(L"%d", timeBonus), 300, nullptr});
        lines.push_back({L"score_subtotal", text::Format(L"%d", score + timeBonus), 330, nullptr});
        lines.push_back({L"score_total", text::Format(L"%d", run ? run->mPointsEarned : 0), 390, nullptr});
    }
    int delay = 1;
    for (const ScoreLine& line : lines) {
        auto* cloud = new AnimationWidget(L"score-cloud", kCloudX, line.y);
        cloud->SetIntVariable(L"delay", delay);
        cloud->SetVariable(L"text-label", LocalizationTable.Get(line.label));
        // A cloud gets either a picture or a text, and "got-text-score" tells the script which.
        // Everything is set before the cloud joins the menu.
        if (line.picture) {
            cloud->AddObject(L"score", line.picture);
        } else {
            cloud->SetVariable(L"text-score", line.value);
            cloud->SetIntVariable(L"got-text-score", 1);
        }
        AddWidget(cloud);
        delay += kCloudDelayStep;
    }
}

void MinigameScoreMenu::Draw(Graphics* g) {
    ChefMenu::Draw(g);
    g->SetFont(GetRequiredFont(L"medium_dark"));
    g->SetColor(Color(255, 255, 255));
    // The box runs from the chef's text position to 30 short of the right edge: at x 300 on a menu
    // 800 wide it is 470 wide.
    DrawFramedTextBox(g, L"lefttextbox", mCommentX, mCommentY, mWidth - mCommentX - kCommentRightMargin, 0,
                      -1, 0, mComment, kJustifyLeft);
    g->SetFont(GetRequiredFont(L"pda"));
    g->SetColor(Color(255, 255, 255));
    g->WriteText(mTitle, kTitlePosition.x, kTitlePosition.y, -1, kJustifyCentre);
    g->WriteText(mStepTitle, kStepTitlePosition.x, kStepTitlePosition.y, -1, kJustifyCentre);
}

void MinigameScoreMenu::OnButtonClick(int id) {
    ChefMenu::OnButtonClick(id);
    // Taken into a local first, so the calls after RemoveFromParent need nothing from this menu.
    RecipeRun* run = mRun;
    if (mQuitButton && id == mQuitButton->mId) {
        // The open menus are remembered before the next screen is made, so that closing them later
        // spares the new one.
        if (gGameApp)
            gGameApp->RememberOpenMenus();
        const bool examMode = run && run->mMode == RunMode::Exam;
        Menu* list = nullptr;
        // If the matching list has not been registered, the map takes its place; with no map
        // either, the open menus are just closed.
        if (examMode && TheRunScreens.examList)
            list = TheRunScreens.examList(mCategoryIndex, mItemIndex);
        else if (!examMode && TheRunScreens.recipeList)
            list = TheRunScreens.recipeList(mCategoryIndex, mItemIndex);
        else if (TheRunScreens.map)
            list = TheRunScreens.map(false);
        if (list)
            ShowMenu(list);
        if (gGameApp)
            gGameApp->CloseRememberedMenus();
    } else if (mRetryButton && id == mRetryButton->mId) {
        RemoveFromParent();
        if (run)
            run->RetryStep();
    } else if (id == mContinueButton->mId) {
        // This screen goes before the run moves on, so it does not stay over what the run opens
        // next.
        RemoveFromParent();
        if (run)
            run->NextStep();
    }
}

} // namespace larkmead

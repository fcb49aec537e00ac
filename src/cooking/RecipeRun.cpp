/*
 * Carries one recipe, exam or practice run from its first step to the screen that follows it.
 * Start calls NextStep, which shows an intro menu or goes straight to StartStep; that opens a
 * minigame, and MinigameFinished adds up its points and shows the score or, after the final step,
 * moves on directly. With no steps left, EndOfRun shows trophy notices and a beat screen, one per
 * call, then picks the destination. RecordResult writes the profile and sets the queue and flags
 * that EndOfRun reads, so it must run before it.
 */
#include "cooking/RecipeRun.h"

#include "app/AppBase.h"
#include "app/DebugLog.h"
#include "app/GameApp.h"
#include "cooking/Minigame.h"
#include "cooking/StepRegistry.h"
#include "cooking/TrophyLevels.h"
#include "data/Profiles.h"
#include "menus/ChefMenu.h"
#include "menus/ComicMenu.h"
#include "menus/CreditsMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MapMenu.h"
#include "menus/MinigameMenus.h"
#include "platform/images/ImageFile.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <vector>

namespace larkmead {

std::unique_ptr<RecipeRun> CurrentRecipeRun;
// The hooks newTrophy, recipeList and examList are not set here; EndOfRun tests a hook before
// calling it and passes on when it is empty.
RunScreens TheRunScreens{
    .beatCategory = [](RecipeRun* run, bool slideIn) -> Menu* { return new BeatCategoryMenu(run, slideIn); },
    .finalComic = []() -> Menu* { return new ComicMenu(L"comic_final", new CreditsMenu()); },
    .map = [](bool reveal) -> Menu* { return new MapMenu(reveal); },
};

namespace {

const std::wstring kFinalStep = L"final";

// Used when an index is out of range, so that mRecord is never null after LookUpRecord and its id
// and steps can be read without a check.
const Recipe& EmptyRecord() {
    static const Recipe kEmpty;
    return kEmpty;
}

/// The lowest grade of the items, each looked up (and so created) in the progress map.
template <typename Items>
int LowestGrade(const Items& items, std::map<std::wstring, RecipeProgress>& progress) {
    int lowest = kBestGrade;
    for (const auto& item : items)
        lowest = std::min(lowest, progress[item.id].grade);
    return lowest;
}

/// The lowest of `grade` and the grades of the first categories, as many as the player has entries for
/// (that number grows as missing entries are made); never past the categories there are.
int LowestOverall(ProfileState& state, int grade, int CategoryProgress::*field) {
    for (size_t i = 0; i < state.categories.size() && i < CategoryList.size(); ++i)
        grade = std::min(grade, state.categories[CategoryList[i].name].*field);
    return grade;
}

/// The pixels with straight alpha, as image files keep them.
std::vector<uint32_t> StraightPixels(Image& image) {
    const std::span<uint32_t> pixels = image.GetPixels();
    std::vector<uint32_t> straight(pixels.begin(), pixels.end());
    if (!image.IsPremultiplied())
        return straight;
    for (uint32_t& pixel : straight) {
        const uint32_t alpha = pixel >> 24;
        // Dividing by an alpha of 0 is impossible, and such a pixel has no colour to recover.
        if (alpha == 0) {
            pixel = 0;
            continue;
        }
        const auto channel = [&](int shift) {
            const uint32_t value = (pixel >> shift) & 0xFF;
            // Adding half the alpha rounds to the nearest value: 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. The limit keeps a channel larger than its alpha from spilling into
            // the next one.
            return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
        };
        pixel = (alpha << 24) | channel(16) | channel(8) | channel(0);
    }
    return straight;
}

} // namespace

int RunGrade(int pointsEarned, int pointsPossible) {
    if (pointsPossible <= 0)
        return 0;
    // Before the limits, half the points give 0 and all of them 10: 85 of 100 gives 1700 / 100 -
    // 10 = 7. Less than half is raised to 0, and points past the possible ones, as a time bonus
    // can bring, are cut to kBestGrade.
    const long long grade = static_cast<long long>(pointsEarned) * 20 / pointsPossible - 10;
    return static_cast<int>(std::clamp<long long>(grade, 0, kBestGrade));
}

// Replaces each character outside plain letters, digits, underscore and hyphen, so "fish & chips"
// becomes "fish___chips"; an empty id becomes "_".
std::string DishPictureFileName(const std::wstring& recordId) {
    std::string name;
    for (wchar_t character : recordId) {
        const bool kept = (character >= L'a' && character <= L'z') ||
                          (character >= L'A' && character <= L'Z') ||
                          (character >= L'0' && character <= L'9') || character == L'_' || character == L'-';
        name += kept ? static_cast<char>(character) : '_';
    }
    return name.empty() ? "_" : name;
}

RecipeRun::RecipeRun(int categoryIndex, int recipeIndex)
    : mCategoryIndex(categoryIndex), mItemIndex(recipeIndex), mMode(RunMode::Recipe) {
    LookUpRecord();
}

// Practice keeps the step it is given: NextStep does not advance it in this mode.
RecipeRun::RecipeRun(int categoryIndex, int recipeIndex, int stepIndex)
    : mCategoryIndex(categoryIndex), mItemIndex(recipeIndex), mCurrentStep(stepIndex),
      mMode(RunMode::Practice) {
    LookUpRecord();
}

RecipeRun::RecipeRun(int categoryIndex, int examIndex, ExamRunTag)
    : mCategoryIndex(categoryIndex), mItemIndex(examIndex), mMode(RunMode::Exam) {
    LookUpRecord();
}

RecipeRun::~RecipeRun() = default;

void RecipeRun::LookUpRecord() {
    // Set first, so an index out of range leaves the empty record and not a null one. EndOfRun
    // later moves the mode and indexes to the next goal without calling this, so mRecord goes on
    // naming the run just played.
    mRecord = &EmptyRecord();
    mExam = nullptr;
    mCategoryName.clear();
    if (mCategoryIndex < 0 || mCategoryIndex >= static_cast<int>(CategoryList.size()))
        return;
    const Category& category = CategoryList[mCategoryIndex];
    mCategoryName = category.name;
    if (mMode == RunMode::Exam) {
        if (mItemIndex >= 0 && mItemIndex < static_cast<int>(category.exams.size()))
            mRecord = mExam = &category.exams[mItemIndex];
    } else if (mItemIndex >= 0 && mItemIndex < static_cast<int>(category.recipes.size())) {
        mRecord = &category.recipes[mItemIndex];
    }
}

void RecipeRun::SetCurrent(std::unique_ptr<RecipeRun> run) {
    // The former run is destroyed here. Start comes after the assignment, so that whatever it
    // opens already finds the new run in CurrentRecipeRun.
    CurrentRecipeRun = std::move(run);
    if (CurrentRecipeRun)
        CurrentRecipeRun->Start();
}

void RecipeRun::DeleteCurrent() {
    CurrentRecipeRun.reset();
}

const ScriptRecord* RecipeRun::GetCurrentStep() const {
    if (mCurrentStep < 0 || mCurrentStep >= GetStepCount())
        return nullptr;
    return &mRecord->steps[mCurrentStep];
}

const ChefInfo& RecipeRun::GetCategoryChef() const {
    static const ChefInfo kNone;
    if (mCategoryIndex < 0 || mCategoryIndex >= static_cast<int>(CountryList.size()))
        return kNone;
    return CountryList[mCategoryIndex].chef;
}

std::wstring RecipeRun::GetRecipeName() const {
    return mRecord->id;
}

bool RecipeRun::IsSkillTest() const {
    return mMode == RunMode::Exam && mExam && mExam->isSkillTest;
}

bool RecipeRun::IsCountedSkillTest() const {
    return IsSkillTest() && mExam->skillCountMode;
}

void RecipeRun::AddPoints(int earned, int possible) {
    mPointsEarned += earned;
    mPointsPossible += possible;
}

void RecipeRun::SetResultImage(std::unique_ptr<Image> image) {
    mResultImage = std::move(image);
}

void RecipeRun::Show(Menu* menu) {
    if (menu)
        ShowMenu(menu);
}

void RecipeRun::Close(WeakRef<Minigame>& minigame) {
    if (Minigame* open = minigame.Get())
        open->RemoveFromParent();
    minigame = nullptr;
}

// The road through the steps.

void RecipeRun::Start() {
    WriteLog((mMode == RunMode::Exam ? L"Starting exam " : L"Starting recipe ") + mRecord->id);
    if (ProfileState* state = GetCurrentProfileState())
        state->chef = GetCategoryChef().chefName;
    NextStep();
}

void RecipeRun::NextStep() {
    // The minigame left behind is just remembered here; StartStep closes it once the next one
    // exists, and RecreatePreviousStep can rebuild it if it has gone.
    mPreviousMinigame = mCurrentMinigame;
    mPreviousStepName = mCurrentStepName;

    switch (mMode) {
    case RunMode::Recipe:
        ++mCurrentStep;
        if (mCurrentStep < GetStepCount()) {
            // The final step starts at once; before another step the intro menu comes first and is
            // given the run to carry on with.
            if (mRecord->steps[mCurrentStep].name == kFinalStep)
                StartStep();
            else
                Show(new MinigameIntroMenu(mCategoryIndex, mItemIndex, mCurrentStep, this));
            return;
        }
        WriteLog(L"Beat recipe " + mRecord->id);
        EndOfRun();
        return;
    case RunMode::Exam:
        ++mCurrentStep;
        if (mCurrentStep < GetStepCount()) {
            StartStep();
            return;
        }
        WriteLog(L"Beat exam " + mRecord->id);
        EndOfRun();
        return;
    case RunMode::Practice:
        // Practice has a single step: the first call starts it and the next ends the run.
        if (!mStepStarted)
            StartStep();
        else
            EndOfRun();
        return;
    }
}

std::unique_ptr<Minigame> RecipeRun::CreateMinigame() {
    const ScriptRecord* step = GetCurrentStep();
    if (!step)
        return nullptr;
    const StepKind* kind = FindStepKind(step->name);
    if (!kind || !kind->factory)
        return nullptr;
    return kind->factory(this);
}

void RecipeRun::StartStep() {
    // Set even when no minigame can be made: in practice the NextStep below would otherwise start
    // the same step again without end.
    mStepStarted = true;
    mStepEarned = mStepPossible = 0;
    std::unique_ptr<Minigame> minigame = CreateMinigame();
    if (!minigame) {
        const ScriptRecord* step = GetCurrentStep();
        const std::wstring stepName = step ? step->name : std::wstring();
        const std::string where =
            step && !step->elements.empty() ? step->elements.front().source.ToString() : "";
        os::LogWarning(
            text::Format("%s: the step \"%s\" of \"%s\" is skipped: there is no minigame of that kind", where,
                         text::ToUtf8(stepName), text::ToUtf8(mRecord->id)));
        // In a recipe or exam this goes on to the following step. The earlier minigame stays open
        // and remembered until a step does start.
        NextStep();
        return;
    }
    mCurrentMinigame = minigame.get();
    // The step cannot be null here, because CreateMinigame returns nothing without one.
    mCurrentStepName = GetCurrentStep()->name;
    Close(mPreviousMinigame);
    if (gApp)
        gApp->AddDialog(minigame.release());
}

void RecipeRun::RetryStep() {
    // What the minigame reports now may differ from what it reported: a finished minigame goes on updating.
    AddPoints(-mStepEarned, -mStepPossible);
    mStepEarned = mStepPossible = 0;
    Close(mCurrentMinigame);
    StartStep();
}

void RecipeRun::MinigameFinished() {
    Minigame* minigame = mCurrentMinigame.Get();
    if (!minigame)
        return;
    minigame->SetPauseWhenInactive(false);
    const int score = minigame->GetScore();
    const int timeBonus = minigame->GetTimeBonus();
    const int maxScore = minigame->GetMaxScore();
    const bool finalStep = mCurrentStepName == kFinalStep;
    // The final step earns nothing, and with both at 0 a retry of it takes nothing off.
    mStepEarned = mStepPossible = 0;
    if (!finalStep) {
        mStepEarned = score + timeBonus;
        mStepPossible = maxScore;
        AddPoints(mStepEarned, mStepPossible);
    }

    std::wstring mood = L"upset";
    // A skill test takes its grade from the minigame, not from the points, and is recorded at
    // once. The mood is happy from grade 8 and neutral from kPassingGrade.
    if (IsSkillTest()) {
        mGrade = minigame->GetGrade();
        RecordResult();
        if (mGrade >= 8)
            mood = L"happy";
        else if (mGrade >= kPassingGrade)
            mood = L"neutral";
    } else if (mPointsPossible > 0) {
        // The grade covers the run so far, the mood this step alone. After 100 of 100 in one step
        // and 50 of 100 in the next, the run has 150 of 200, grade 5, and the second step a
        // neutral mood.
        mGrade = RunGrade(mPointsEarned, mPointsPossible);
        if (score + timeBonus >= maxScore)
            mood = L"happy";
        else if (score > 0)
            mood = L"neutral";
    }

    if (finalStep)
        NextStep();
    else
        Show(new MinigameScoreMenu(mCategoryIndex, mItemIndex, mCurrentStep, score, timeBonus, mood, this));
}

void RecipeRun::RecreatePreviousStep() {
    // Before the first step there is nothing to make.
    if (mPreviousMinigame.Get() || mCurrentStep <= 0)
        return;
    // CreateMinigame reads mCurrentStep, so the index is set back for the two lookups and restored
    // before the return below.
    --mCurrentStep;
    std::unique_ptr<Minigame> minigame = CreateMinigame();
    const std::wstring stepName = GetCurrentStep() ? GetCurrentStep()->name : std::wstring();
    ++mCurrentStep;
    if (!minigame)
        return;
    mPreviousMinigame = minigame.get();
    mPreviousStepName = stepName;
    minigame->SetVisible(false);
    // Kept because release empties the owner, while the two statements at the end still need the
    // minigame.
    Minigame* shown = minigame.get();
    if (gApp)
        gApp->AddDialog(minigame.release());
    // Only for its pictures: it must never start, count down or report to the run.
    shown->mFinished = true;
    shown->PrepareFinishedState();
}

// The end of the run.

void RecipeRun::EndOfRun() {
    // A notice or beat screen that cannot be made is passed over, so that the run still reaches its end.
    while (!mTrophyNotices.empty()) {
        // A call that shows a screen returns at once, and taking the notice off the queue is what
        // makes the next call move on.
        const TrophyNotice notice = mTrophyNotices.front();
        mTrophyNotices.pop_front();
        const bool last = mTrophyNotices.empty() && !mCategoryBeaten;
        Menu* screen = TheRunScreens.newTrophy ? TheRunScreens.newTrophy(notice.trophyName, notice.level,
                                                                         this, mFirstNotice, last)
                                               : nullptr;
        if (!screen)
            continue;
        mFirstNotice = false;
        Show(screen);
        return;
    }
    if (mCategoryBeaten && !mBeatMenuShown) {
        // Set before the screen is made, so one that cannot be made is not tried again.
        mBeatMenuShown = true;
        if (Menu* screen =
                TheRunScreens.beatCategory ? TheRunScreens.beatCategory(this, mFirstNotice) : nullptr) {
            mFirstNotice = false;
            Show(screen);
            return;
        }
    }
    // Beaten recipes lead to the exams of the same category, beaten exams to the recipes of the
    // next: after the exams of category 2 the index is 3 and the mode is Recipe.
    if (mCategoryBeaten && !mGameBeaten) {
        mItemIndex = 0;
        if (mMode == RunMode::Recipe) {
            mMode = RunMode::Exam;
        } else if (mMode == RunMode::Exam) {
            ++mCategoryIndex;
            mMode = RunMode::Recipe;
        }
    }

    // The open menus are noted before the destination appears and closed after it, so the
    // destination itself is not among those closed.
    if (gGameApp)
        gGameApp->RememberOpenMenus();
    Menu* destination = nullptr;
    // The order matters. The finished game comes first; after the switch above, a beaten category
    // in Recipe mode means that its exams were passed, so the map opens with its reveal on. Beaten
    // recipes are in Exam mode by now and go to the exam list. A list hook that is not set lets
    // the choice fall through to the plain map.
    if (mGameBeaten && TheRunScreens.finalComic)
        destination = TheRunScreens.finalComic();
    else if (mCategoryBeaten && mMode == RunMode::Recipe && TheRunScreens.map)
        destination = TheRunScreens.map(true);
    else if (mMode == RunMode::Recipe && TheRunScreens.recipeList)
        destination = TheRunScreens.recipeList(mCategoryIndex, mItemIndex);
    else if (mMode == RunMode::Exam && TheRunScreens.examList)
        destination = TheRunScreens.examList(mCategoryIndex, mItemIndex);
    else if (mMode == RunMode::Practice)
        destination = new PracticeIntroMenu(mCategoryIndex, mItemIndex, std::max(mCurrentStep, 0));
    else if (TheRunScreens.map)
        destination = TheRunScreens.map(false);
    Show(destination);
    if (gGameApp)
        gGameApp->CloseRememberedMenus();
}

// Trophies.

void RecipeRun::QueueGradeTrophy(const std::wstring& name, int newGrade, int oldGrade) {
    const int level = GradeToTrophyLevel(newGrade);
    // A notice is due just when the level rises, so the caller must pass the old grade before
    // overwriting it.
    if (GradeToTrophyLevel(oldGrade) >= level)
        return;
    WriteLog(text::Format(L"Got trophy %s with level %d", name, level));
    mTrophyNotices.push_back({name, level});
}

void RecipeRun::QueueScoreTrophy(const std::wstring& name, int newScore, int oldScore) {
    const int level = ScoreTrophyLevel(newScore);
    if (ScoreTrophyLevel(oldScore) >= level)
        return;
    WriteLog(text::Format(L"Got trophy %s with level %d", name, level));
    mTrophyNotices.push_back({name, level});
}

// The result.

bool RecipeRun::StorePicture(RecipeProgress& entry) {
    Image* picture = mResultImage.get();
    const std::string path = GetProfileFolder() + DishPictureFileName(mRecord->id) + ".png";
    const std::vector<uint32_t> pixels = StraightPixels(*picture);
    // Written before the image is handed over, so a failed write leaves the entry with its old
    // picture. mResultImage must not be null on entry, which RecordResult checks.
    if (!images::WritePng(path, pixels, picture->GetWidth(), picture->GetHeight())) {
        os::LogWarning("The picture of the dish could not be written to " + path + "; the old one is kept.");
        return false;
    }
    picture->SetPath(text::ToWide(path));
    entry.picture = std::move(mResultImage);
    entry.unloadedPicturePath.clear();
    return true;
}

void RecipeRun::RecordResult() {
    ProfileState* state = GetCurrentProfileState();
    if (!state)
        return;
    mRecorded = true;
    CategoryProgress& category = state->categories[mCategoryName];
    if (mMode == RunMode::Practice)
        return;
    auto& results = mMode == RunMode::Recipe ? category.recipes : category.exams;
    RecipeProgress& entry = results[mRecord->id];
    // Just the improvement over the best run counts. A best of 400 beaten with 450 adds 50 to the
    // profile's score, so a dish is not counted twice; an equal or lower result leaves the old
    // score, grade and picture.
    const int gain = mPointsEarned - entry.score;
    if (gain < 1)
        return;

    entry.score = mPointsEarned;
    entry.maxScore = mPointsPossible;
    entry.grade = mGrade;
    entry.tried = true;
    // A run without a picture, or one that cannot be written, leaves the old picture.
    if (mResultImage && mResultImage.get() != entry.picture.get())
        StorePicture(entry);

    const Category* data = mCategoryIndex >= 0 && mCategoryIndex < static_cast<int>(CategoryList.size())
                               ? &CategoryList[mCategoryIndex]
                               : nullptr;
    const Country* country = mCategoryIndex >= 0 && mCategoryIndex < static_cast<int>(CountryList.size())
                                 ? &CountryList[mCategoryIndex]
                                 : nullptr;
    const std::wstring countryName = country ? country->name : mCategoryName;
    if (data && mMode == RunMode::Recipe) {
        // Read after entry.grade has been set, so this run counts. One recipe below the passing
        // grade holds the category back.
        const int categoryGrade = LowestGrade(data->recipes, category.recipes);
        if (categoryGrade >= kPassingGrade) {
            QueueGradeTrophy(country ? country->trophyName : std::wstring(), categoryGrade,
                             category.recipeGrade);
            // Stored after the trophy check, which needs the old grade, and before LowestOverall,
            // which reads the new one.
            category.recipeGrade = categoryGrade;
            const int overall = LowestOverall(*state, categoryGrade, &CategoryProgress::recipeGrade);
            QueueGradeTrophy(L"stars", overall, state->recipeGrade);
            state->recipeGrade = overall;
            // Holds once per category: replaying a recipe for a better grade does not beat the
            // category again.
            if (!category.examUnlocked) {
                WriteLog(L"Beat all recipes for " + countryName);
                mCategoryBeaten = true;
                category.examUnlocked = true;
            }
        }
    } else if (data && mMode == RunMode::Exam) {
        const size_t nextIndex = static_cast<size_t>(mCategoryIndex) + 1;
        CategoryProgress* next =
            nextIndex < CategoryList.size() ? &state->categories[CategoryList[nextIndex].name] : nullptr;
        const int categoryGrade = LowestGrade(data->exams, category.exams);
        if (categoryGrade >= kPassingGrade) {
            category.examGrade = categoryGrade;
            const int overall = LowestOverall(*state, categoryGrade, &CategoryProgress::examGrade);
            // The first pass of all exams is no trophy yet; raising it later is.
            if (GradeToTrophyLevel(state->examGrade) >= 0)
                QueueGradeTrophy(L"final", overall, state->examGrade);
            state->examGrade = overall;
            // With a next category, beating this one unlocks its recipes; the last category ends
            // the game instead. The stored flags make either happen once.
            if ((next && !next->recipeUnlocked) || (!next && !state->beatGame)) {
                WriteLog(L"Beat all exams for " + countryName);
                mCategoryBeaten = true;
                if (next) {
                    next->recipeUnlocked = true;
                } else {
                    mGameBeaten = true;
                    state->beatGame = true;
                }
            }
        }
    }

    const int oldScore = state->score;
    state->score += gain;
    QueueScoreTrophy(L"trophy", state->score, oldScore);
    // A picture that could not be stored is dropped here as well.
    mResultImage.reset();
    SaveProfiles();
}

} // namespace larkmead

#pragma once

#include "cooking/Minigame.h"
#include "data/GameData.h"
#include "render/Image.h"
#include "widgets/WeakRef.h"

#include <deque>
#include <memory>
#include <string>

namespace larkmead {

class Menu;
struct RecipeProgress;

enum class RunMode : int { Practice = 0, Recipe = 1, Exam = 2 };

struct TrophyNotice {
    std::wstring trophyName;
    int level = 0;
};

/// Picks the exam constructor of `RecipeRun`.
struct ExamRunTag {};
inline constexpr ExamRunTag kExamRun{};

/// One playing of a recipe, an exam (a skill test is an exam) or the practice of one recipe step: walks the
/// steps, makes each step's minigame, shows the screens between them, adds up the points, grades the run,
/// stores a better result with its dish picture in the profile and leads to the next screen at the end.
///
/// Main thread only. The minigames and screens it opens are dialogs of the application, not its own.
class RecipeRun {
public:
    /// A recipe run.
    RecipeRun(int categoryIndex, int recipeIndex);
    /// The practice of one step of a recipe.
    RecipeRun(int categoryIndex, int recipeIndex, int stepIndex);
    /// An exam or skill test run.
    RecipeRun(int categoryIndex, int examIndex, ExamRunTag);
    ~RecipeRun();

    RecipeRun(const RecipeRun&) = delete;
    RecipeRun& operator=(const RecipeRun&) = delete;

    /// Replaces the current run (deleting the old one) and starts the new one.
    static void SetCurrent(std::unique_ptr<RecipeRun> run);
    /// At shut-down, after the profiles are saved.
    static void DeleteCurrent();

    /// Logs the start, makes the category's chef the player's, then the first step.
    void Start();
    /// After a step: its introduction, the next step at once, or the end of the run.
    void NextStep();
    /// Makes and shows the current step's minigame. A step of a kind that does not exist is skipped.
    void StartStep();
    /// Takes back what the current step added and plays it again.
    void RetryStep();
    /// The minigame's play has ended: points, grade, then the score screen (or, after "final", the next
    /// step).
    void MinigameFinished();
    /// Shows the next screen of the run's end; runs again as each notice or beat screen closes.
    void EndOfRun();
    /// Stores a better result in the profile with the dish picture, queues trophy notices and saves.
    void RecordResult();
    /// Negative values take points back.
    void AddPoints(int earned, int possible);
    /// The picture of the finished dish, handed to the profile when the result is stored.
    void SetResultImage(std::unique_ptr<Image> image);
    Image* GetResultImage() const { return mResultImage.get(); }

    /// An empty record for a category index no country has.
    const ChefInfo& GetCategoryChef() const;
    std::wstring GetRecipeName() const;
    bool IsSkillTest() const;
    /// An exam whose score is the raw count of successes.
    bool IsCountedSkillTest() const;
    /// For the final plating step: when no previous step's minigame is held, makes it again, hidden and in
    /// its finished look, so that its result images can be taken. Nothing before the first step.
    void RecreatePreviousStep();
    /// The minigame of the current step, made by the step registry; null for a kind that does not exist.
    std::unique_ptr<Minigame> CreateMinigame();

    void QueueGradeTrophy(const std::wstring& name, int newGrade, int oldGrade);
    void QueueScoreTrophy(const std::wstring& name, int newScore, int oldScore);

    /// The record the run plays; never null (an empty one when the indices are out of range).
    const Recipe& GetRecord() const { return *mRecord; }
    /// The current step's record, or null outside the step list.
    const ScriptRecord* GetCurrentStep() const;
    int GetStepCount() const { return static_cast<int>(mRecord->steps.size()); }

    int mCategoryIndex = 0;
    /// The recipe (practice and recipe runs) or the exam within the category.
    int mItemIndex = 0;
    /// -1 before the first step; in a practice run the chosen step.
    int mCurrentStep = -1;
    /// The minigames are owned by the application while they are shown; these read as null once deleted.
    WeakRef<Minigame> mCurrentMinigame;
    std::wstring mCurrentStepName;
    WeakRef<Minigame> mPreviousMinigame;
    std::wstring mPreviousStepName;
    RunMode mMode = RunMode::Recipe;
    std::wstring mCategoryName;
    bool mCategoryBeaten = false;
    bool mBeatMenuShown = false;
    bool mGameBeaten = false;
    bool mFirstNotice = true;
    std::deque<TrophyNotice> mTrophyNotices;
    int mPointsEarned = 0;
    int mPointsPossible = 0;
    int mGrade = 0;
    bool mRecorded = false;

private:
    /// Points the record at the category's recipe or exam for the mode and indices.
    void LookUpRecord();
    /// Shows a screen the run opens.
    void Show(Menu* menu);
    /// Closes a minigame the run holds, if it is still open.
    void Close(WeakRef<Minigame>& minigame);
    /// Stores the dish picture as the entry's; false when it could not be written.
    bool StorePicture(RecipeProgress& entry);

    const Recipe* mRecord = nullptr;
    /// Set in exam mode.
    const Exam* mExam = nullptr;
    /// A step has been started (practice runs end after their one step).
    bool mStepStarted = false;
    /// What the current step's end added to the totals; a retry takes back exactly this.
    int mStepEarned = 0;
    int mStepPossible = 0;
    std::unique_ptr<Image> mResultImage;
};

/// The current run; only `RecipeRun::SetCurrent` and `RecipeRun::DeleteCurrent` change it.
extern std::unique_ptr<RecipeRun> CurrentRecipeRun;

/// The screens of the run's end (and the lists that Back and Quit return to) that other units build. An
/// entry left null is skipped (a notice) or falls back to the map (a list).
struct RunScreens {
    Menu* (*newTrophy)(const std::wstring& trophyName, int level, RecipeRun* run, bool slideIn,
                       bool slideOut) = nullptr;
    Menu* (*beatCategory)(RecipeRun* run, bool slideIn) = nullptr;
    /// The final comic followed by the credits.
    Menu* (*finalComic)() = nullptr;
    Menu* (*map)(bool reveal) = nullptr;
    Menu* (*recipeList)(int categoryIndex, int recipeIndex) = nullptr;
    Menu* (*examList)(int categoryIndex, int examIndex) = nullptr;
};
extern RunScreens TheRunScreens;

/// A recipe's grade from its points: 10 when they reach the possible total, 0 at half of it or less, one
/// step for every 5 % between. 0 when nothing was possible.
int RunGrade(int pointsEarned, int pointsPossible);

/// The file name of a dish picture: the record id with every character outside [A-Za-z0-9_-] replaced.
std::string DishPictureFileName(const std::wstring& recordId);

} // namespace larkmead

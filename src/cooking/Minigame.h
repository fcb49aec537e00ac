#pragma once

#include "cooking/CookMenu.h"
#include "cooking/PathListener.h"
#include "data/GameData.h"
#include "render/Rect.h"
#include "widgets/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;

class ButtonWidget;
class Image;
class RecipeRun;
class Widget;

/// The base of every cooking step: a full-screen cook menu whose script is the step's record. The step's
/// elements are its parameters (a plain minigame holds on each; `NextScriptStep` moves on). It reads the
/// parameters all steps share, builds the frame, runs intro -> play -> finish -> report to the run, counts
/// the time down, keeps the recent mouse positions, and scores the step.
class Minigame : public CookMenuAnimation, public PathListener {
public:
    enum HudMode : int { kNoHud = 0, kProgressBarHud = 1, kChecklistHud = 2 };
    enum ItemState : int { kItemOpen = 0, kItemDone = 1, kItemWrong = 2 };

    struct ChecklistEntry {
        int state = kItemOpen;
        Image* icon = nullptr;
    };

    /// Most minigames pass `startNow` false and call `StartIntro` when their own set-up is done.
    Minigame(RecipeRun* run, bool startNow);
    ~Minigame() override;

    // Tuning values of the minigame's definition (its parameter element `mParamIndex`); a missing
    // attribute reads as empty or 0.
    std::wstring GetParamString(const std::wstring& name) const;
    int GetParamInt(const std::wstring& name) const;
    float GetParamFloat(const std::wstring& name) const;
    int GetParamSound(const std::wstring& name) const;
    Image* GetParamImage(const std::wstring& name) const;

    /// The attributes of the step's own `minigame` element, whatever element the script is on.
    const ScriptElement& GetStepAttributes() const;
    const ScriptRecord& GetStepRecord() const { return *mStep; }

    // What a minigame may override.
    /// 0, 50 or 100 from the bars or the checklist; a count or a percentage in skill tests.
    virtual int GetScore();
    /// A minigame made again for the final plating puts itself into its finished look.
    virtual void PrepareFinishedState();
    /// Adds the pictures of the food the step made, for the final plating.
    virtual void GetResultImages(std::vector<Image*>& images);
    /// Draws the visible children as the screen shows them, into a picture's graphics (for result pictures).
    void DrawChildrenInto(Graphics& g);
    /// Moves to the next element of the step; at the end finishes and returns false.
    virtual bool NextScriptStep();
    virtual void OnPlayStarted() {}

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void OnKeyChar(wchar_t character) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    bool IsNotPaused() const override;
    void DrawUnderHud(Graphics* g) override;
    void DrawBottomHud(Graphics* g) override;
    void OnButtonClick(int id) override;
    /// Every element is a parameter: the script holds on each.
    bool HandleCustomCommand(std::wstring& tag) override;
    /// The end of the step's elements finishes the minigame.
    void OnScriptFinished() override;

    // The life cycle.
    /// Playing, and neither in the start overlay nor finished: whether hints and objects may react.
    bool IsPlaying() const { return mPlaying && !mIntroRunning && !mFinished; }
    bool IsFinished() const { return mFinished; }
    /// Shows the start overlay once; nothing after the intro has begun.
    void StartIntro();
    void OnIntroEnded();
    /// Ends play once: stops the loops and shows the finish overlay (or, for "final", reports at once).
    void Finish();
    /// The shown bars show the progress and the mistakes, or there are no bars to show them.
    bool BarsCaughtUp() const;
    void OnFinishOverlayEnded();

    // The mouse trail.
    /// Newest minus oldest point.
    Point GetMouseTrailDelta() const;
    Point GetNewestMousePoint() const;
    Point GetOldestMousePoint() const;
    /// New points are (0, 0). For constructors.
    void ResizeMouseTrail(int length);

    /// Halfway between the play field's top and the bottom display.
    int GetPlayAreaCenterY() const;
    /// For the final plating: the pictures of the previous step's food.
    void CollectPreviousStepImages(std::vector<Image*>& images);
    /// Steps that work through trays in turn send the finished one out to the left, where it removes itself,
    /// and bring the next in from the right edge to rest at `x`. The new tray ignores the mouse.
    void SendOut(DynamicWidget* tray, double speed);
    DynamicWidget* BringIn(Image* image, int x, int y, double speed);

    // Scoring and the bottom display.
    void SetProgress(double value);
    void SetMistakes(double value);
    void AddSuccess();
    void AddMistake();
    void ShowHappyChef();
    void ShowUpsetChef();
    /// Index -1 marks the first open entry. In skill tests it counts a success instead.
    void MarkItem(bool correct, int index);
    void SetProgressBarHud(bool wood, int items);
    void SetChecklistHud(int items, Image* icon, bool wood);
    void SetChecklistIcon(int index, Image* icon);
    /// One point for every whole 6 seconds left.
    int GetTimeBonus();
    int GetMaxScore() const;
    /// 0 to 10 from the skill-test thresholds.
    int GetGrade();

    /// Takes an object that lives as long as the minigame.
    template <typename T>
    T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        mOwnedObjects.push_back(std::make_unique<Holder<T>>(std::move(object)));
        return raw;
    }

    // The static image listers of the step registry.
    /// The definition's images of the step's version and the step's own images.
    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    static void ListAnimationImages(const std::wstring& scriptName);
    static void RequireImage(const std::wstring& imageName);
    /// For sorting by depth: a's bottom edge is above b's, or level with it and a's x is smaller.
    static bool CompareByBottom(const Widget* a, const Widget* b);

    // The typed codes (eight letters each).
    static constexpr const wchar_t* kBonusCode = L"plumcake";
    static constexpr const wchar_t* kFinishCode = L"dishdone";

    int mMouseX = 0;
    int mMouseY = 0;
    std::vector<Point> mMouseTrail;
    int mTrailHead = 0;
    int mTrailTail = 0;
    /// In updates (6000 a minute); 0 or less is untimed.
    int mTimeLimit = 0;
    bool mSkillTest = false;
    bool mCounted = false;
    int mSuccessCount = 0;
    int mApCount = 0;
    int mACount = 0;
    int mBCount = 0;
    int mCCount = 0;
    double mHalfThreshold = 0.66;
    double mFullThreshold = 0.98;
    int mHudMode = kNoHud;
    bool mShowHud = true;
    double mProgress = 0;
    double mShownProgress = 0;
    double mMistakes = 0;
    double mShownMistakes = 0;
    /// One success or mistake moves the bars by 1 / this.
    int mItemCount = 1;
    std::vector<ChecklistEntry> mChecklist;
    RecipeRun* mRun;
    std::wstring mVersion;
    /// A counted skill test's title, with one %d for the count.
    std::wstring mProgressMessage;
    ButtonWidget* mHowToPlayButton = nullptr;
    std::wstring mChefName;
    int mFaceTimer = 0;
    bool mIntroRunning = false;
    bool mPlaying = false;
    bool mFinished = false;
    bool mTimedOut = false;
    /// Finished while the shown bars still lag behind: the finish overlay waits until they have caught up,
    /// so that "finished" never shows a bar short of what was done.
    bool mFinishOverlayWaiting = false;
    /// Never null.
    MinigameInfo* mDefinition;
    int mParamIndex = 0;
    std::vector<std::unique_ptr<Component>> mDecorations;
    /// Free for a minigame's own use (an end zone, a catch margin, a reach); 40 at first.
    int mSpareInteger = 40;

private:
    struct OwnedObject {
        virtual ~OwnedObject() = default;
    };
    template <typename T>
    struct Holder : OwnedObject {
        explicit Holder(std::unique_ptr<T> held) : object(std::move(held)) {}
        std::unique_ptr<T> object;
    };

    const ScriptElement& GetParameters() const;
    void SetFace(const std::wstring& mood);
    void React(bool happy);
    void CheckTypedCodes();

    const ScriptRecord* mStep;
    std::vector<std::unique_ptr<OwnedObject>> mOwnedObjects;
};

/// The minigame last built. Paths and kitchen objects reach their minigame through it. Null once that
/// minigame is deleted.
extern Minigame* CurrentMinigame;

} // namespace larkmead

/*
 * Carries one cooking step from its intro through timed play to the report to its run, and keeps
 * the bottom display and the score. The constructor gathers the step's attributes and the
 * definition's parameters. StartIntro adds an overlay whose end calls OnIntroEnded; Finish,
 * reached by the clock, the script's end or a typed code, normally leads through a second overlay
 * to OnFinishOverlayEnded, which tells the run. Scoring calls set the target values mProgress and
 * mMistakes, while UpdateFractionSelf moves the shown values after them. The flags mIntroRunning,
 * mPlaying and mFinished decide which calls still take effect.
 */
#include "cooking/Minigame.h"

#include "app/GameApp.h"
#include "cooking/ImageListers.h"
#include "cooking/MinigameOverlays.h"
#include "cooking/RecipeRun.h"
#include "data/Localization.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "menus/TutorialMenu.h"
#include "platform/audio/MusicInterface.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

Minigame* CurrentMinigame = nullptr;

namespace {

constexpr int kTrailLength = 20;
// Counted down once per UpdateSelf, so at 6000 updates a minute a happy or upset face lasts one
// second.
constexpr int kFaceTicks = 100;
constexpr Point kHowToPlayPosition{550, 10};
/// How far the shown bars may move in one update.
constexpr double kBarLag = 0.003;
// Both ends of the bar pictures lie outside the scale: in a picture of width w, the values 0 to 1
// map to 25 to w - 25.
constexpr int kBarMargin = 25;
constexpr int kTicksPerBonusPoint = 600;

// The result has at least one element, which lets the constructor and GetStepAttributes call
// elements.front() unchecked. The fallback is static because mStep keeps a pointer to whatever is
// returned here.
const ScriptRecord& StepOf(const RecipeRun* run) {
    // A run outside its steps still gets a minigame that can be drawn and closed.
    static const ScriptRecord kEmptyStep{L"", L"", {ScriptElement{}}, {}};
    const ScriptRecord* step = run ? run->GetCurrentStep() : nullptr;
    return step && !step->elements.empty() ? *step : kEmptyStep;
}

// Null when there is no run or its category lies outside the list, so callers must check.
const Country* CountryOf(const RecipeRun* run) {
    if (!run || run->mCategoryIndex < 0 || run->mCategoryIndex >= static_cast<int>(CountryList.size()))
        return nullptr;
    return &CountryList[run->mCategoryIndex];
}

Image* TopHudOf(const RecipeRun* run) {
    const Country* country = CountryOf(run);
    return GetRequiredImage((country ? country->displayName : std::wstring()) + L"TopHud");
}

// Picks at random among the country's tracks that are not playing yet, and starts nothing when all
// of them are. Without a music interface every track counts as silent.
void PlayCountryMusic(const RecipeRun* run) {
    const Country* country = CountryOf(run);
    if (!country || !gGameApp)
        return;
    std::vector<int> silent;
    for (int track : country->music) {
        const bool playing = gGameApp->mMusicInterface && gGameApp->mMusicInterface->IsPlaying(track);
        if (!playing)
            silent.push_back(track);
    }
    if (!silent.empty())
        gGameApp->PlayMusicTrack(silent[Rand(static_cast<int>(silent.size()))]);
}

} // namespace

// A null run is accepted. mStep and mDefinition are set in the initialiser list because
// GetStepAttributes and GetParameters, used in the body, read through them.
Minigame::Minigame(RecipeRun* run, bool startNow)
    : CookMenuAnimation(StepOf(run), TopHudOf(run)), mMouseTrail(kTrailLength), mRun(run),
      mDefinition(&GetMinigameInfo(StepOf(run).elements.front().Get(L"name"))), mStep(&StepOf(run)) {
    const ScriptElement& step = GetStepAttributes();
    mTimeLimit = ParseInt(step.Get(L"time"));
    mSkillTest = run && run->IsSkillTest();
    mCounted = run && run->IsCountedSkillTest();
    mApCount = ParseInt(step.Get(L"ap-count"));
    mACount = ParseInt(step.Get(L"a-count"));
    mBCount = ParseInt(step.Get(L"b-count"));
    mCCount = ParseInt(step.Get(L"c-count"));
    // A counted test shows its count in the title instead. With the display off, the two HUD
    // setters leave mHudMode at kNoHud, so BarsCaughtUp holds at once and the finish overlay never
    // has to wait.
    mShowHud = !mCounted;
    mChefName = run ? run->GetCategoryChef().chefName : std::wstring();

    // Set before the body of a derived constructor runs, so objects built there can already find
    // their minigame.
    CurrentMinigame = this;
    SetPauseWhenInactive(true);
    mTimeLeft = mTimeLimit;

    PlayCountryMusic(run);

    mHowToPlayButton =
        AddNamedButton(kHowToPlayPosition.x, kHowToPlayPosition.y, L"Button", L"HowToPlay", true);
    mHowToPlayButton->SetFont(GetRequiredFont(L"pda"));
    const bool plainExam = run && run->mMode == RunMode::Exam && !mSkillTest;
    mHowToPlayButton->SetVisible(!plainExam);

    SetFace(L"neutral");

    // The step's own title key wins, then the definition's; with neither, the title comes from the
    // step's id.
    std::wstring titleKey = step.Get(L"title");
    if (titleKey.empty())
        titleKey = GetParameters().Get(L"title");
    const std::wstring title =
        titleKey.empty() ? GetLocalizedTitle(mStep->id) : LocalizationTable.Get(titleKey);
    mTitleText = InsertFoodForms(title, step.Get(L"food"), L"food");

    mVersion = step.Get(L"version");
    // An item's modes are bit flags, so one decoration can serve normal runs, skill tests or both.
    const int mode = mSkillTest ? MinigameAddItem::kSkillTests : MinigameAddItem::kNormalRuns;
    for (const MinigameAddItem& item : mDefinition->addItems) {
        if (item.version == mVersion && (item.modes & mode) != 0)
            mDecorations.push_back(std::make_unique<Component>(item.x, item.y, LookupImage(item.image)));
    }

    if (mCounted) {
        // The test is for presence, not content: a step that gives the attribute but leaves it
        // empty does not fall back to the name-based key.
        std::wstring key = step.Get(L"progress-message");
        if (!step.Has(L"progress-message"))
            key = mStep->name + L"_skill_msg";
        mProgressMessage = LocalizationTable.Get(key);
    }

    if (startNow)
        StartIntro();
}

Minigame::~Minigame() {
    // A newer minigame may already have taken the pointer, and deleting this one must not clear
    // it.
    if (CurrentMinigame == this)
        CurrentMinigame = nullptr;
}

const ScriptElement& Minigame::GetParameters() const {
    static const ScriptElement kNone;
    const ScriptElements& parameters = mDefinition->parameters;
    // An index out of range reads as an element without attributes, so the GetParam methods need
    // no check of their own.
    if (mParamIndex < 0 || mParamIndex >= static_cast<int>(parameters.size()))
        return kNone;
    return parameters[mParamIndex];
}

const ScriptElement& Minigame::GetStepAttributes() const {
    return mStep->elements.front();
}

std::wstring Minigame::GetParamString(const std::wstring& name) const {
    return GetParameters().Get(name);
}

int Minigame::GetParamInt(const std::wstring& name) const {
    return ParseInt(GetParamString(name));
}

float Minigame::GetParamFloat(const std::wstring& name) const {
    return ParseFloat(GetParamString(name));
}

int Minigame::GetParamSound(const std::wstring& name) const {
    return LookupSoundId(GetParamString(name));
}

Image* Minigame::GetParamImage(const std::wstring& name) const {
    return LookupImage(GetParamString(name));
}

// The life cycle.

void Minigame::StartIntro() {
    // mPlaying stays true after the finish, so a late call cannot add a second intro.
    if (mIntroRunning || mPlaying || mFinished)
        return;
    mIntroRunning = true;
    AddWidget(new StartMinigame(this));
}

void Minigame::OnIntroEnded() {
    mIntroRunning = false;
    mPlaying = true;
    // A typed code can finish the step while the intro still runs; play then must not start.
    if (!mFinished)
        OnPlayStarted();
}

void Minigame::Finish() {
    if (mFinished)
        return;
    // Set before anything is reported or added, so that a call coming back into Finish returns at
    // once.
    mFinished = true;
    if (gGameApp)
        gGameApp->StopAllLoopingSounds();
    // This step gets no overlay, so OnFinishOverlayEnded does not run for it and nothing here
    // deactivates or hides it.
    if (mDefinition->name == L"final") {
        if (mRun)
            mRun->MinigameFinished();
        return;
    }
    if (BarsCaughtUp())
        AddWidget(new FinishMinigame(this, mTimedOut));
    else
        mFinishOverlayWaiting = true;
}

// Comparing doubles for equality works because UpdateFractionSelf assigns the target itself on the
// last step instead of adding up to it.
bool Minigame::BarsCaughtUp() const {
    return mHudMode != kProgressBarHud || !mShowHud ||
           (mShownProgress == mProgress && mShownMistakes == mMistakes);
}

void Minigame::OnFinishOverlayEnded() {
    SetActive(false);
    if (gGameApp)
        gGameApp->StopAllLoopingSounds();
    // This minigame must survive the call: it still hides itself below, and the overlay that
    // called it then removes itself.
    if (mRun)
        mRun->MinigameFinished();
    SetVisible(false);
}

void Minigame::PrepareFinishedState() {}

void Minigame::GetResultImages(std::vector<Image*>& /*images*/) {}

void Minigame::DrawChildrenInto(Graphics& g) {
    ModalFlags flags = mWidgetManager ? mWidgetManager->GetModalFlags() : ModalFlags{};
    for (Widget* child : GetChildren()) {
        if (!child->mVisible || child->mPendingRemoval)
            continue;
        // Each child draws through its own copy, so one child's offset does not add to the next
        // one's.
        Graphics local(g);
        local.Translate(child->mX, child->mY);
        child->DrawAll(flags, &local);
    }
}

bool Minigame::NextScriptStep() {
    if (!IsAtEnd()) {
        Advance();
        // Asked again because the advance itself may reach the end. Repeated calls after that are
        // harmless, since Finish acts once.
        if (!IsAtEnd())
            return true;
    }
    Finish();
    return false;
}

bool Minigame::HandleCustomCommand(std::wstring& /*tag*/) {
    return true;
}

void Minigame::OnScriptFinished() {
    Finish();
}

void Minigame::UpdateSelf() {
    CookMenuAnimation::UpdateSelf();
    // The timer is not touched at 0, so the neutral face is set once, on the change from 1 to 0.
    if (mFaceTimer > 0 && --mFaceTimer == 0)
        SetFace(L"neutral");
    // The clock stands still during the intro and after the finish. An untimed step starts at 0 or
    // less, never gets in here and so never times out.
    if (IsPlaying() && mTimeLeft > 0) {
        --mTimeLeft;
        MarkDirty();
        if (mTimeLeft == 0) {
            mTimedOut = true;
            Finish();
        }
    }
}

void Minigame::UpdateFractionSelf(float fraction) {
    CookMenuAnimation::UpdateFractionSelf(fraction);
    if (mHudMode != kProgressBarHud)
        return;
    // With a fraction of 1, a bar going from 0 to 0.25 takes 83 steps of 0.003 to reach 0.249 and
    // lands on 0.25 in the 84th call.
    const double step = fraction * kBarLag;
    const auto follow = [step](double& shown, double target) {
        // Within a step the bar lands exactly on its value, so that it is seen to have arrived.
        shown = std::abs(target - shown) <= step ? target : shown + std::clamp(target - shown, -step, step);
    };
    follow(mShownProgress, mProgress);
    follow(mShownMistakes, mMistakes);
    // The flag is cleared as the overlay is added, so later updates do not add another.
    if (mFinishOverlayWaiting && BarsCaughtUp()) {
        mFinishOverlayWaiting = false;
        AddWidget(new FinishMinigame(this, mTimedOut));
    }
}

bool Minigame::IsNotPaused() const {
    return !mIntroRunning && !mFinished && CookMenuAnimation::IsNotPaused();
}

// Input.

void Minigame::OnKeyChar(wchar_t character) {
    CookMenuAnimation::OnKeyChar(character);
    CheckTypedCodes();
}

void Minigame::CheckTypedCodes() {
    const std::wstring& typed = GetTypedCharacters();
    // Only the end of the typed text is compared, so letters typed before a code do not spoil it.
    // The size test comes first because the unsigned subtraction would wrap on a shorter text.
    const auto endsWith = [&typed](std::wstring_view code) {
        return typed.size() >= code.size() &&
               typed.compare(typed.size() - code.size(), code.size(), code) == 0;
    };
    if (mFinished)
        return;
    if (endsWith(kBonusCode)) {
        if (mRun)
            mRun->AddPoints(100, 0);
        Finish();
    } else if (endsWith(kFinishCode)) {
        Finish();
    }
}

void Minigame::OnMouseMove(int x, int y) {
    CookMenuAnimation::OnMouseMove(x, y);
    mMouseX = x;
    mMouseY = y;
}

// A press restarts the trail at one point, so GetMouseTrailDelta gives (0, 0) until the mouse is
// dragged.
void Minigame::OnMouseDown(int x, int y, int clickCode) {
    CookMenuAnimation::OnMouseDown(x, y, clickCode);
    mMouseX = x;
    mMouseY = y;
    if (mMouseTrail.empty())
        return;
    mMouseTrail[mTrailHead] = {x, y};
    mTrailTail = mTrailHead;
}

void Minigame::OnMouseDrag(int x, int y) {
    CookMenuAnimation::OnMouseDrag(x, y);
    mMouseX = x;
    mMouseY = y;
    const int length = static_cast<int>(mMouseTrail.size());
    if (length == 0)
        return;
    // The trail is a ring. With 20 slots, head 19 and tail 0, the new point goes into slot 0,
    // overwriting the oldest, and the tail moves on to 1.
    mTrailHead = (mTrailHead + 1) % length;
    mMouseTrail[mTrailHead] = {x, y};
    if (mTrailHead == mTrailTail)
        mTrailTail = (mTrailTail + 1) % length;
}

void Minigame::OnButtonClick(int id) {
    CookMenuAnimation::OnButtonClick(id);
    if (mHowToPlayButton && id == mHowToPlayButton->mId && mRun)
        ShowMenu(new TutorialMenu(mRun));
}

// The mouse trail.

Point Minigame::GetMouseTrailDelta() const {
    const Point newest = GetNewestMousePoint();
    const Point oldest = GetOldestMousePoint();
    return {newest.x - oldest.x, newest.y - oldest.y};
}

Point Minigame::GetNewestMousePoint() const {
    return mMouseTrail.empty() ? Point() : mMouseTrail[mTrailHead];
}

Point Minigame::GetOldestMousePoint() const {
    return mMouseTrail.empty() ? Point() : mMouseTrail[mTrailTail];
}

void Minigame::ResizeMouseTrail(int length) {
    // The getters check only for an empty trail, so one slot is kept and both indices are pulled
    // back into range. Points are not rearranged, so shrinking a trail in use would lose their
    // order.
    mMouseTrail.resize(std::max(length, 1));
    mTrailHead = std::min(mTrailHead, static_cast<int>(mMouseTrail.size()) - 1);
    mTrailTail = std::min(mTrailTail, static_cast<int>(mMouseTrail.size()) - 1);
}

// Depends on the bottom picture now set, so choose the display before placing things by this. With
// a height of 600, a top of 100 and a picture 80 high it gives 310, midway between 100 and 520.
int Minigame::GetPlayAreaCenterY() const {
    return (GetScreenRect().height + PlayAreaTop - HeightOf(mBottomHudImage)) / 2;
}

void Minigame::CollectPreviousStepImages(std::vector<Image*>& images) {
    if (mRun) {
        mRun->RecreatePreviousStep();
        if (mRun->mPreviousMinigame)
            mRun->mPreviousMinigame->GetResultImages(images);
    }
    // The re-made minigame was the last one built; this one is the current minigame.
    CurrentMinigame = this;
    // This silences every loop, including any of this minigame's own, so start those after this
    // call.
    if (gGameApp)
        gGameApp->StopAllLoopingSounds();
}

// Drawing.

void Minigame::DrawUnderHud(Graphics* g) {
    for (const auto& decoration : mDecorations) {
        if (decoration->mImage)
            decoration->Draw(g);
    }
}

void Minigame::DrawBottomHud(Graphics* g) {
    if (!mShowHud)
        return;
    CookMenuAnimation::DrawBottomHud(g);
    const Rect screen = GetScreenRect();
    const int hudHeight = HeightOf(mBottomHudImage);
    if (mHudMode == kProgressBarHud) {
        const int hudTop = screen.height - hudHeight;
        if (mProgress > 0) {
            if (Image* full = GetRequiredImage(L"bottomhud_fullprogress")) {
                // In a picture 800 wide, a shown progress of 0.5 gives 750 * 0.5 + 25 = 400 pixels
                // from the left.
                const int fill =
                    static_cast<int>((full->GetWidth() - 2 * kBarMargin) * mShownProgress + kBarMargin);
                g->DrawImagePart(full, 0, hudTop, {0, 0, fill, full->GetHeight()});
            }
        }
        if (mShownMistakes > 0) {
            if (Image* bad = GetRequiredImage(L"bottomhud_badprogress")) {
                // Mistakes grow from the right edge: at 0.2 in a picture 800 wide, the part from
                // 625 on is drawn. It comes after the progress and covers it where they meet.
                const int left =
                    static_cast<int>((bad->GetWidth() - 2 * kBarMargin) * (1 - mShownMistakes) + kBarMargin);
                g->DrawImagePart(bad, left, hudTop, {left, 0, bad->GetWidth() - left, bad->GetHeight()});
            }
        }
    } else if (mHudMode == kChecklistHud) {
        // The middle of the bottom picture, moved 8 pixels down.
        const int centreY = (2 * screen.height - hudHeight) / 2 + 8;
        const int count = static_cast<int>(mChecklist.size());
        for (int i = 0; i < count; ++i) {
            const ChecklistEntry& entry = mChecklist[i];
            if (!entry.icon)
                continue;
            // Spreads the icons evenly over a span reaching 40 pixels past both screen edges. On a
            // screen 800 wide, three icons are centred at 180, 400 and 620, and a single one at
            // 400.
            const int centreX = (i + 1) * (screen.width + 80) / (count + 1) - 40;
            g->DrawImage(entry.icon, centreX - entry.icon->GetWidth() / 2,
                         centreY - entry.icon->GetHeight() / 2);
            if (entry.state == kItemOpen)
                continue;
            Image* mark = GetRequiredImage(entry.state == kItemDone ? L"checkmark_hud" : L"error_hud");
            if (mark)
                g->DrawImage(mark, centreX - mark->GetWidth() / 2, centreY - mark->GetHeight() / 2);
        }
    }
}

// Scoring.

void Minigame::SetProgress(double value) {
    mProgress = std::clamp(value, 0.0, 1.0);
}

void Minigame::SetMistakes(double value) {
    mMistakes = std::clamp(value, 0.0, 1.0);
}

void Minigame::AddSuccess() {
    if (mSkillTest)
        ++mSuccessCount;
    if (mCounted) {
        mTitleText = FormatTextWithInt(mProgressMessage, mSuccessCount);
        return;
    }
    // With four items each success adds 0.25. The lower limit of 1 prevents a division by zero.
    SetProgress(mProgress + 1.0 / std::max(mItemCount, 1));
}

void Minigame::AddMistake() {
    SetMistakes(mMistakes + 1.0 / std::max(mItemCount, 1));
}

void Minigame::SetFace(const std::wstring& mood) {
    mFaceImage = GetRequiredImage(L"hud_" + mChefName + L"_" + mood);
}

void Minigame::React(bool happy) {
    // MarkItem still changes its checklist entry in these phases; only the sound and the face are
    // held back.
    if (mIntroRunning || mFinished)
        return;
    if (gGameApp)
        gGameApp->PlaySoundByName(happy ? L"correct" : L"incorrect");
    SetFace(happy ? L"happy" : L"upset");
    mFaceTimer = kFaceTicks;
}

void Minigame::ShowHappyChef() {
    React(true);
}

void Minigame::ShowUpsetChef() {
    React(false);
}

void Minigame::MarkItem(bool correct, int index) {
    if (mSkillTest) {
        if (correct) {
            AddSuccess();
            ShowHappyChef();
        } else {
            ShowUpsetChef();
        }
        return;
    }
    // Done and wrong entries are both closed, so -1 passes over them. When none is open the index
    // stays -1, no entry changes and only the chef reacts.
    if (index == -1) {
        const auto open = std::ranges::find(mChecklist, static_cast<int>(kItemOpen), &ChecklistEntry::state);
        index = open == mChecklist.end() ? -1 : static_cast<int>(open - mChecklist.begin());
    }
    if (index >= 0 && index < static_cast<int>(mChecklist.size())) {
        mChecklist[index].state = correct ? kItemDone : kItemWrong;
        MarkDirty();
    }
    if (correct)
        ShowHappyChef();
    else
        ShowUpsetChef();
}

void Minigame::SetProgressBarHud(bool wood, int items) {
    mItemCount = items;
    if (!mShowHud)
        return;
    mBottomHudImage = GetRequiredImage(wood ? L"bottomhud_wood" : L"bottomhud_metal");
    mHudMode = kProgressBarHud;
}

void Minigame::SetChecklistHud(int items, Image* icon, bool wood) {
    // The item count also scales a skill test's percentage, so it is set with either display.
    mItemCount = items;
    if (!mShowHud)
        return;
    mBottomHudImage = GetRequiredImage(wood ? L"bottomhud_wood_blank" : L"bottomhud_metal_blank");
    mHudMode = kChecklistHud;
    // Entries already present keep their state and icon; only added ones start open with this
    // icon.
    mChecklist.resize(std::max(items, 0), ChecklistEntry{kItemOpen, icon});
}

void Minigame::SendOut(DynamicWidget* tray, double speed) {
    // The tray moves by a full width rather than to a fixed place: from x = 250 in a minigame 800
    // wide it goes to -550.
    tray->MoveTo(tray->GetX() - mWidth, kKeep, 0, 0, true, speed);
}

DynamicWidget* Minigame::BringIn(Image* image, int x, int y, double speed) {
    auto* tray = new DynamicWidget(mWidth, y, image, 1);
    tray->mMouseVisible = false;
    AddWidget(tray);
    tray->MoveTo(x, kKeep, 0, 0, false, speed);
    return tray;
}

void Minigame::SetChecklistIcon(int index, Image* icon) {
    if (index < 0)
        return;
    // Entries added to fill the gap are open and have no icon: DrawBottomHud skips them, but
    // GetScore counts them.
    if (static_cast<int>(mChecklist.size()) < index + 1)
        mChecklist.resize(index + 1);
    mChecklist[index].icon = icon;
}

int Minigame::GetScore() {
    // Either bar can hold the score down: full progress with mistakes of 0.4 gives 0.6, which is
    // below the default half threshold and scores 0.
    double ratio = std::min(mProgress, 1 - mMistakes);
    if (mSkillTest) {
        if (mCounted)
            return mSuccessCount;
        // Multiplying first keeps the integer division from losing the percentage: 7 of 9 gives
        // 700 / 9 = 77. Without a counted success the bars decide.
        if (mSuccessCount > 0 && mItemCount > 0)
            return mSuccessCount * 100 / mItemCount;
        return static_cast<int>(ratio * 100);
    }
    if (mHudMode == kChecklistHud) {
        const int count = static_cast<int>(mChecklist.size());
        const int done = static_cast<int>(
            std::ranges::count(mChecklist, static_cast<int>(kItemDone), &ChecklistEntry::state));
        if (done == count - 1)
            return 50;
        // Wrong and open entries both count as not done. Under the default thresholds, four of six
        // done give 0.667 and score 50, while three give 0.5 and score 0.
        ratio = count > 0 ? static_cast<double>(done) / count : 0;
    }
    // The default of 0.98 leaves room for rounding: ten additions of 0.1 end just below 1 and
    // still score 100.
    if (ratio >= mFullThreshold)
        return 100;
    if (ratio >= mHalfThreshold)
        return 50;
    return 0;
}

// A step that scored nothing earns no bonus however much time is left. Otherwise 4000 updates left
// give 6 points, the remainder being dropped.
int Minigame::GetTimeBonus() {
    if (mCounted || mTimeLimit < 1 || GetScore() < 1)
        return 0;
    return std::max(mTimeLeft, 0) / kTicksPerBonusPoint;
}

int Minigame::GetMaxScore() const {
    return mCounted ? mApCount : 100;
}

// The first threshold reached from the top wins, so they must descend from mApCount to mCCount.
// With mCCount at 40, a score of 20 gives 2 and 19 gives 0. A missing attribute reads as 0, so a
// step without ap-count grades 10.
int Minigame::GetGrade() {
    const int score = GetScore();
    if (score >= mApCount)
        return 10;
    if (score >= mACount)
        return 8;
    if (score >= mBCount)
        return 6;
    if (score >= mCCount)
        return 4;
    return score < mCCount / 2 ? 0 : 2;
}

// Image listing.

void Minigame::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ListStepImages(parameters, step);
}

void Minigame::ListAnimationImages(const std::wstring& scriptName) {
    // The namespace is needed: unqualified, the name would find this member, which would call
    // itself without end.
    larkmead::ListAnimationImages(scriptName);
}

void Minigame::RequireImage(const std::wstring& imageName) {
    RequireRecipeImage(imageName);
}

bool Minigame::CompareByBottom(const Widget* a, const Widget* b) {
    const int bottomA = a->mY + a->mHeight;
    const int bottomB = b->mY + b->mHeight;
    // Widgets level in both bottom and x compare false either way round, as a sort's ordering
    // requires.
    return bottomA < bottomB || (bottomA == bottomB && a->mX < b->mX);
}

} // namespace larkmead

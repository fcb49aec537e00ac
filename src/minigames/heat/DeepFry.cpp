/*
 * Runs a deep-frying step in which pieces are dragged into hot oil, fry by themselves and must be
 * moved to a rack while cooked. A piece keeps its own state and frying time: it sinks, fries
 * unseen, rises and floats, and burns if left too long. The step interprets drops by that state,
 * scores the pieces, makes bubbles and keeps the drawing order. Racked, burnt and lost pieces all
 * end up finished, and when no other piece is left the step moves on.
 */
#include "minigames/heat/DeepFry.h"

#include "anim/AnimationWidget.h"
#include "app/AppBase.h"
#include "cooking/CookingPot.h"
#include "cooking/ImageListers.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr int kFryColumns = 4;
// Frames run from 0 (raw) to 3 (burnt), and a piece's current frame is also the index of the
// threshold it waits for.
constexpr int kCookedFrame = 2;
constexpr int kBurntFrame = 3;
constexpr int kBubbleColumns = 4;
constexpr int kBubbleTrim = 7;
/// The first piece's oil line lies this far below the pot's top; each piece after it floats 5 higher.
constexpr int kOilLine = 114;
constexpr int kOilRise = 5;
/// A piece dropped in below the oil line starts to sink from this far above its resting place.
constexpr int kSplashHeight = 20;
constexpr double kSinkAcceleration = 0.2;
constexpr double kRiseSpeed = -0.8;
constexpr double kBurnSinkSpeed = 0.8;
constexpr int kFloatDepth = 4;
constexpr int kScreenBottom = 600;

// The columns are set before the picture reaches the base class.
Image* FryImage(const std::wstring& food) {
    Image* image = GetRequiredImage(L"fry_" + food);
    if (image)
        image->SetColumns(kFryColumns);
    return image;
}

} // namespace

// The durations are summed into points on one frying clock: 200, 300 and 400 give thresholds of
// 200, 500 and 900.
FryableFood::FryableFood(int x, int y, const std::wstring& food, int submerged, int floatUncooked,
                         int floatCooked)
    : DraggableWidget(x, y, FryImage(food), -1), mThresholds{submerged, submerged + floatUncooked,
                                                             submerged + floatUncooked + floatCooked},
      mImage(GetRequiredImage(L"fry_" + food)) {
    mDragEnabled = true;
    mBringToFront = true;
}

// The widget jumps to its resting place at once and the picture alone travels, through mOffsetY.
// With the oil at 300, a piece 60 high at y 100 moves to 240 and gets offset -140, so it is still
// seen at 100.
void FryableFood::DropIntoOil(int oilY) {
    const int oldY = mY;
    SetExactPosition(mX, oilY - mHeight);
    mOffsetY = oldY + mHeight - oilY;
    // A positive offset means the piece was let go with its bottom under the oil line, where there
    // would be no fall to show.
    if (mOffsetY > 0)
        mOffsetY = -kSplashHeight;
    mSpeed = 1;
    // The clip ends at the oil line, so a picture shifted down by its full height has vanished
    // below it.
    mTargetY = mClipHeight = mHeight;
    mState = kSinking;
    // Nothing can be taken out of the oil until it floats again.
    SetDisabled(true);
    MarkDirty();
}

// Frying already stopped when the piece was picked up, so it cannot burn here. The offset is
// cleared because a floating piece sits a little low in the oil.
void FryableFood::PlaceOnRack(int x, int y) {
    mState = kFinished;
    Move(x, y);
    mOffsetY = 0;
    MarkDirty();
}

// Frying time is kept while the piece is held, so frying resumes where it stopped.
void FryableFood::ReturnToOil() {
    mState = kFloating;
    mFryStep = 1;
    ReturnHome();
}

void FryableFood::DropOffScreen() {
    // Keeps the picture where it was let go: from y 420 the offset is -180, and it falls to 0 at
    // the bottom of the screen, where the clip ends.
    mOffsetY = mY - kScreenBottom;
    SetExactPosition(mX, kScreenBottom);
    mClipHeight = 0;
    mState = kFalling;
    mSpeed = 1;
    mTargetY = 0;
    // A lost piece fries no more: it must not burn and be marked a second time.
    mFryStep = 0;
    SetDisabled(true);
}

double FryableFood::GetBob() const {
    // A swing of 4 pixels either way that repeats every 200 units of frying time; at 50 the offset
    // is 4. Held pieces do not bob.
    return mState == kFloating ? 4 * std::sin(std::numbers::pi * mFryTime / 100) : 0;
}

// Draws the bare frame without offset or clip, as the result pictures need it.
void FryableFood::DrawFrame(Graphics* g) {
    g->DrawImageFrame(mImage, 0, 0, mFrame);
}

void FryableFood::OnMouseDown(int x, int y, int clickCode) {
    // Lifting a floating piece stops its frying and records the floating place, to which
    // ReturnHome brings it back after a missed drop.
    if (mState == kFloating) {
        mState = kHeld;
        mFryStep = 0;
        mHomePosition = {mX, mY};
    }
    DraggableWidget::OnMouseDown(x, y, clickCode);
}

void FryableFood::Draw(Graphics* g) {
    if (!mImage)
        return;
    // Hides what lies below the oil line. The rectangle is relative to the piece, so it starts at
    // -mY to leave the whole way down from the top visible. A held piece is at rest and not
    // floating, so it is drawn whole.
    if (mSpeed != 0 || mState == kFloating)
        g->IntersectClip(0, -mY, mWidth, mY + mClipHeight);
    g->DrawImagePartFloat(mImage, 0, static_cast<float>(mOffsetY + GetBob()), mImage->GetFrameRect(mFrame));
}

void FryableFood::UpdateFractionSelf(float fraction) {
    DraggableWidget::UpdateFractionSelf(fraction);
    // A speed of 0 means the picture is at rest; positive is downwards. Sinking and falling speed
    // up, while rising keeps its pace.
    if (mSpeed == 0)
        return;
    if (mState == kSinking || mState == kFalling)
        mSpeed += kSinkAcceleration * fraction;
    mOffsetY += mSpeed * fraction;
    // The comparison follows the direction of travel, since a step may overshoot the target; the
    // offset is then set exactly to it.
    const bool arrived = mSpeed > 0 ? mOffsetY >= mTargetY : mOffsetY <= mTargetY;
    MarkDirty();
    if (!arrived)
        return;
    mOffsetY = mTargetY;
    mSpeed = 0;
    if (mState == kSinking) {
        mState = kUnderOil;
        // The frying clock starts once the piece is fully under, so the time spent sinking does
        // not count.
        mFryStep = 1;
        SetVisible(false);
    } else if (mState == kRising) {
        mState = kFloating;
        SetDisabled(false);
    } else if (mState == kFalling) {
        // Burnt and lost pieces finish here, which lets the step end without them reaching the
        // rack.
        mState = kFinished;
        SetVisible(false);
    }
}

void FryableFood::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    // The frame test also keeps the index into the three thresholds within 0 to 2.
    if (mFryStep == 0 || mFrame >= kBurntFrame)
        return;
    mFryTime += mFryStep;
    if (mFryTime < mThresholds[mFrame])
        return;
    ++mFrame;
    MarkDirty();
    // The first threshold ends the time below the surface. The piece rises from its full height to
    // 4 below its resting place, and the clock keeps running meanwhile.
    if (mState == kUnderOil) {
        SetVisible(true);
        mSpeed = kRiseSpeed;
        mTargetY = kFloatDepth;
        mState = kRising;
    } else if (mFrame == kBurntFrame) {
        mFryStep = 0;
        SetDisabled(true);
        // GetBob gives 0 once the state is no longer floating, so the bob is added to the offset
        // before the state changes; otherwise the picture would jump by up to 4 pixels.
        mOffsetY += GetBob();
        mSpeed = kBurnSinkSpeed;
        mTargetY = mClipHeight;
        mState = kFalling;
        if (CurrentMinigame)
            CurrentMinigame->MarkItem(false, -1);
    }
}

DeepFry::DeepFry(RecipeRun* run) : Minigame(run, true) {
    mBubbleSpeed = GetParamInt(L"bubble-speed");
    mBubbleDx = GetParamInt(L"bubble-dx");
    mBubbleY = GetParamInt(L"bubble-y");
    mBubbleDy = GetParamInt(L"bubble-dy");

    mPot = new CookingPot(GetParamInt(L"burner-x"), GetParamInt(L"burner-y"), GetParamImage(L"pot"),
                          GetParamInt(L"pot-dx"), GetParamInt(L"pot-dy"), GetParamInt(L"food-x"),
                          GetParamInt(L"food-y"), GetParamString(L"food-prefix"), GetParamInt(L"smoke-x"),
                          GetParamInt(L"smoke-y"), GetParamInt(L"smoke-dx"), GetParamInt(L"smoke-dy"));
    AddWidget(mPot);
    mPot->mBurner.SetHeatLevel(2);
    mPot->SetFoodImage(GetParamString(L"pot-food"), true, false, 1);

    mRack = Rect(GetParamInt(L"rack-x"), GetParamInt(L"rack-y"), GetParamInt(L"rack-width"),
                 GetParamInt(L"rack-height"));
    Image* arrow = GetRequiredImage(L"arrow_left");
    // Stands 20 to the right of the rack and is centred on its height: a rack at y 100, 200 high,
    // with an arrow 40 high gives y 180.
    mLeftArrow =
        new DynamicWidget(mRack.x + mRack.width + 20,
                          mRack.y + (mRack.height - (arrow ? arrow->GetFrameHeight() : 0)) / 2, arrow);
    AddWidget(mLeftArrow);
    mLeftArrow->SetVisible(false);

    const ScriptElement& step = GetStepAttributes();
    const std::wstring food = step.Get(L"food");
    const int submerged = ParseInt(step.Get(L"submerged"));
    const int floatUncooked = ParseInt(step.Get(L"float-uncooked"));
    const int floatCooked = ParseInt(step.Get(L"float-cooked"));
    const std::wstring iconName = step.Get(L"icon");

    ReadPiecesAndRackPlaces(*this, "deep-fry", mRackPlaces, [&](int x, int y) {
        auto* piece = new FryableFood(x, y, food, submerged, floatUncooked, floatCooked);
        AddWidget(piece);
        mFoods.push_back(piece);
    });

    Image* icon = iconName.empty() ? nullptr : LookupImage(iconName);
    // Without a usable named icon, the checklist shows a copy of the first piece's cooked frame.
    // The step owns that copy through mOwnedIcon.
    if (!icon && !mFoods.empty() && mFoods.front()->mImage && gApp) {
        Image* pieceImage = mFoods.front()->mImage;
        mOwnedIcon.reset(gApp->CopyImageRect(pieceImage, pieceImage->GetFrameRect(kCookedFrame)));
        icon = mOwnedIcon.get();
    }
    SetChecklistHud(static_cast<int>(mFoods.size()), icon, false);
}

DeepFry::~DeepFry() = default;

int DeepFry::GetOilY() const {
    // mOilOffset drops by 5 after each piece that goes in: with the pot at y 200 the lines are
    // 314, 309, 304 and so on.
    return mPot->mY + kOilLine + mOilOffset;
}

FryableFood* DeepFry::FindFood(int id) const {
    for (FryableFood* piece : mFoods) {
        if (piece->mId == id)
            return piece;
    }
    return nullptr;
}

void DeepFry::UpdateSelf() {
    Minigame::UpdateSelf();
    // The list holds weak references, so bubbles that no longer exist are dropped before anything
    // uses it.
    std::erase_if(mBubbles, [](const WeakRef<AnimationWidget>& bubble) { return !bubble.Get(); });
    if (mBubbleTimer > 0)
        --mBubbleTimer;
    if (mBubbleTimer == 0) {
        Image* image = GetRequiredImage(L"bubble");
        if (image)
            image->SetColumns(kBubbleColumns);
        const int frameWidth = image ? image->GetFrameWidth() : 0;
        const int frameHeight = image ? image->GetFrameHeight() : 0;
        // A random direction and a random share of the half-extents give a point inside an
        // ellipse, more often near its centre. With bubble-dx 100, a share of 0.5 and angle 0, the
        // bubble lies 50 to the right.
        const double s = RandFloat(1);
        const double a = RandFloat(static_cast<float>(2 * std::numbers::pi));
        const int dx = static_cast<int>(std::cos(a) * mBubbleDx * s);
        const int dy = static_cast<int>(std::sin(a) * mBubbleDy * s);
        auto* bubble = new AnimationWidget(L"bubble", mPot->mX + mPot->mWidth / 2 - frameWidth / 2 + dx,
                                           mPot->mY + mBubbleY + dy - frameHeight / 2);
        bubble->Resize(bubble->mX, bubble->mY, frameWidth, frameHeight - kBubbleTrim);
        AddWidget(bubble);
        mBubbles.push_back(bubble);
        // The next bubble comes after at least mBubbleSpeed updates, plus a random part.
        mBubbleTimer = Rand(mBubbleSpeed) + mBubbleSpeed;
        SortDepth();
    }

    // With no pieces at all every piece is done at once: the step ends.
    if (!IsFinished() && std::ranges::all_of(mFoods, [](const FryableFood* piece) {
            return piece->mState == FryableFood::kFinished;
        }))
        NextScriptStep();
}

// Puts bubbles and pieces in the oil in order of their bottom edges, then a raw or held piece
// under the mouse above them all. It has to run again whenever a bubble or piece joins the oil.
void DeepFry::SortDepth() {
    std::vector<Widget*> sorted;
    for (const WeakRef<AnimationWidget>& bubble : mBubbles) {
        if (AnimationWidget* widget = bubble.Get(); widget && widget->mParent == this)
            sorted.push_back(widget);
    }
    FryableFood* held = nullptr;
    for (FryableFood* piece : mFoods) {
        // The range test depends on the order of the state enumerators from sinking to floating.
        if (piece->mState >= FryableFood::kSinking && piece->mState <= FryableFood::kFloating)
            sorted.push_back(piece);
        else if (piece->mState != FryableFood::kSinking && piece->mIsDown)
            held = piece;
    }
    // The sort is stable and bubbles were collected first, so at equal bottoms a piece ends up in
    // front of a bubble.
    std::ranges::stable_sort(sorted, &Minigame::CompareByBottom);
    for (size_t i = 1; i < sorted.size(); ++i)
        PutInFront(sorted[i], sorted[i - 1]);
    if (held)
        BringToFront(held);
}

void DeepFry::OnAnimationFinished(int widgetId) {
    CookMenuAnimation::OnAnimationFinished(widgetId);
    // Removes the finished bubble by id even if its reference still resolves, so SortDepth no
    // longer moves it.
    std::erase_if(mBubbles, [&](const WeakRef<AnimationWidget>& bubble) {
        return !bubble.Get() || bubble.Get()->mId == widgetId;
    });
}

void DeepFry::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    FryableFood* piece = FindFood(id);
    // The arrow points the way for pieces lifted out of the oil; picking up a raw one does not
    // show it.
    if (piece && piece->mState == FryableFood::kHeld) {
        mLeftArrow->SetVisible(true);
        mLeftArrow->Flash(50, 0, -20);
    }
}

// Handles a piece being let go. A raw one goes into the oil, back home or is lost; a held one is
// racked or returns to the oil. Other states are left alone.
void DeepFry::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    mLeftArrow->SetVisible(false);
    FryableFood* piece = FindFood(id);
    if (!piece)
        return;
    const int centreX = piece->mX + piece->mWidth / 2;
    const int centreY = piece->mY + piece->mHeight / 2;

    if (piece->mState == FryableFood::kRaw && mPot->IsOverPot(piece)) {
        piece->DropIntoOil(GetOilY());
        // Raised after GetOilY was read, so the change applies to the next piece.
        mOilOffset -= kOilRise;
        SortDepth();
        return;
    }
    // The centre decides, so a piece may overhang the rack's edge.
    if (piece->mState == FryableFood::kHeld && mRack.Contains(centreX, centreY)) {
        const Point place = mRackPlaces.Take(mRack, piece->mWidth, piece->mHeight);
        piece->PlaceOnRack(place.x, place.y);
        piece->SetDisabled(true);
        // Just the cooked frame counts as good; an uncooked piece is racked and finished too, but
        // as a failure. mLastOnRack still names the previous piece during this call, so it is
        // updated afterwards.
        ScoreRackedPiece(*this, piece, piece->mFrame == kCookedFrame, mLastOnRack);
        mLastOnRack = piece;
        return;
    }
    if (piece->mState == FryableFood::kHeld) {
        piece->ReturnToOil();
        SortDepth();
        return;
    }
    if (piece->mState != FryableFood::kRaw)
        return;
    // A raw piece entirely left of the pot goes home: at x 100 and 60 wide, its right edge of 160
    // is short of a pot at 200. Further right, missing the pot loses it.
    if (piece->mX + piece->mWidth < mPot->mX) {
        piece->ReturnHome();
        return;
    }
    MarkItem(false, -1);
    ShowUpsetChef();
    piece->DropOffScreen();
}

void DeepFry::GetResultImages(std::vector<Image*>& images) {
    // The step owns the pictures, and the caller gets plain pointers that stay valid until the
    // next call clears them or the step is destroyed.
    mResultImages.clear();
    for (FryableFood* piece : mFoods) {
        auto image = std::make_unique<Image>();
        if (!piece->mImage || !image->Create(piece->mImage->GetFrameWidth(), piece->mImage->GetFrameHeight()))
            continue;
        Graphics g(image.get());
        piece->DrawFrame(&g);
        // Taking the pointer before the move is fine, as moving the unique_ptr does not move the
        // picture itself.
        images.push_back(image.get());
        mResultImages.push_back(std::move(image));
    }
}

void DeepFry::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    for (const wchar_t* name : {L"burner_fire", L"bubble", L"arrow_left"})
        RequireRecipeImage(name);
    // The pot's smoke is a script; its puffs are what it needs loaded.
    ListAnimationImages(L"smoke");
    if (!parameters.empty())
        RequireRecipeImage(parameters.front().Get(L"food-prefix") + parameters.front().Get(L"pot-food"));
    if (step.empty())
        return;
    RequireRecipeImage(L"fry_" + step.front().Get(L"food"));
    // Without an icon attribute nothing more is required, because the constructor cuts the icon
    // from the frying picture.
    if (step.front().Has(L"icon"))
        RequireRecipeImage(step.front().Get(L"icon"));
}

} // namespace larkmead

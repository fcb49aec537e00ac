/*
 * Drops pictures from above the screen and stacks those that meet a draggable catcher, round by
 * round. CatchingStep owns the rounds, the falling slots and the count of mistakes; Catch supplies
 * a round's catcher, what falls and which food is wanted next. A round starts with the catcher
 * sliding in and ends with it sliding off to the left, and the catcher's own state steers the
 * step: while disabled it catches nothing, and once invisible it makes UpdateSelf start the next
 * round. A subclass must fill mRounds before it calls BeginRounds.
 */
#include "minigames/ingredients/Catch.h"

#include "data/Parser.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace larkmead {

namespace {

constexpr int kNoLimit = 10000;
// Both slides have negative speeds, so they run to the left; UpdateFractionSelf relies on this
// when it tests for the end.
constexpr double kSlideInSpeed = -7;
constexpr double kSlideAwaySpeed = -4;
constexpr int kSettleSpeed = 2;
/// How far apart, at least, the objects start above the screen.
constexpr int kSpawnSpacing = 300;

} // namespace

// The catcher.

Catcher::Catcher(int centreX, int baseY, Image* image, int height, int left, int right, int bandHeight,
                 bool slideIn, bool catchFromTop)
    : DraggableWidget(centreX - WidthOf(image) / 2, 0, image, -1), mBaseY(baseY), mBandHeight(bandHeight) {
    // An item's y counts from the catcher's bottom edge, so stored items stay valid when the
    // widget grows upwards.
    mItems.push_back({image, 0, -HeightOf(image), -HeightOf(image), height});
    // baseY is where the first food's underside rests, and `height` is how far the catcher reaches
    // below it. With baseY 400, height 20 and a picture 50 pixels tall, the top is at 370 and the
    // bottom at 420.
    mY = baseY + height - HeightOf(image);
    if (catchFromTop)
        mBandTopLimit = mY;
    // A height of 1 leaves a single row to move in, so the catcher can only be dragged sideways.
    mBounds = Rect(left, mY, right - WidthOf(image) - left, 1);
    mDragEnabled = true;
    mExactX = mX;
    if (slideIn) {
        mSlideTarget = mX;
        mSlideSpeed = kSlideInSpeed;
        mX = GetScreenRect().width;
        mExactX = mX;
        SetDisabled(true);
    }
}

Catcher::~Catcher() = default;

void Catcher::AddedToManager(WidgetManager* manager) {
    DraggableWidget::AddedToManager(manager);
    // The catcher is disabled again after the base class has run, so that it cannot be grabbed
    // before it has arrived.
    if (IsSliding())
        SetDisabled(true);
}

bool Catcher::IsPointVisible(int x, int y) {
    // The whole rectangle takes the mouse, see-through parts included, and it grows with the stack
    // because mHeight does.
    return x >= 0 && y >= 0 && x < mWidth && y < mHeight;
}

void Catcher::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    for (Item& item : mItems) {
        if (item.y < item.restY) {
            item.y = std::min(item.y + kSettleSpeed, item.restY);
            MarkDirty();
        }
    }
}

void Catcher::UpdateFractionSelf(float fraction) {
    DraggableWidget::UpdateFractionSelf(fraction);
    if (!IsSliding()) {
        // Following mX here keeps mExactX in step with the player's drags.
        mExactX = mX;
        return;
    }
    // The position is summed up as a fraction, since mX drops the part after the point and would
    // distort a slow slide.
    mExactX += fraction * mSlideSpeed;
    mX = static_cast<int>(mExactX);
    MarkDirty();
    if (mExactX < mSlideTarget) {
        mSlideSpeed = 0;
        mX = static_cast<int>(mSlideTarget);
        mExactX = mX;
        // A negative target belongs to SlideAway, and hiding the catcher there is the signal for
        // the next round. Any other target is the place in the middle, where the player may take
        // over.
        if (mSlideTarget < 0)
            SetVisible(false);
        else
            SetDisabled(false);
    }
}

void Catcher::Draw(Graphics* g) {
    for (const Item& item : mItems) {
        if (item.image)
            g->DrawImage(item.image, item.x, item.y + mHeight);
    }
}

void Catcher::StackItem(Image* image, int x, int y, int thickness) {
    // Take the catcher with baseY 400, top 370 and bottom 420, nothing stacked, and a food 40
    // pixels tall. Its top is 360, so the widget grows to 60 pixels while its bottom stays at 420,
    // and restY is -60. Caught at y = 350, the food starts at -70 and settles in 5 ticks.
    const int top = mBaseY - mStackHeight - HeightOf(image);
    if (top < mY) {
        mHeight += mY - top;
        mY = top;
        // The bounds have to follow the new top, because they allow only one row.
        mBounds.y = top;
    }
    const int restY = top - mHeight - mY;
    // The smaller value is taken so that a food never starts below its resting place; a large `y`
    // therefore stacks it already settled, as the preview needs.
    mItems.push_back({image, x - mX, std::min(y - mHeight - mY, restY), restY, thickness});
    mStackHeight += thickness;
    MarkDirty();
}

bool Catcher::IsInCatchArea(int x, int y) const {
    // The band rises with the stack. With catchFromTop it also never lies below the empty
    // catcher's top: with that at 370, baseY 400 and 15 stacked, it starts at 370 and not at 385.
    const int bandTop = std::min(mBaseY - mStackHeight, mBandTopLimit);
    return mX <= x && x < mX + mWidth && bandTop <= y && y < bandTop + mBandHeight;
}

void Catcher::SlideAway() {
    mSlideSpeed = kSlideAwaySpeed;
    // The target lies one and a half widths off the screen, -120 for a width of 80, which leaves
    // room for food overhanging on the right.
    mSlideTarget = -(3 * mWidth) / 2;
    mExactX = mX;
    SetDisabled(true);
}

std::unique_ptr<Image> Catcher::RenderToImage() {
    int left = 0;
    int right = mWidth;
    // Food may stick out on either side, so the picture is widened to hold it. A food 120 wide
    // centred on a catcher of 80 has x = -20 and ends at 100, which gives a width of 120.
    for (const Item& item : mItems) {
        left = std::min(left, item.x);
        right = std::max(right, item.x + WidthOf(item.image));
    }
    auto image = std::make_unique<Image>();
    if (right - left <= 0 || mHeight <= 0 || !image->Create(right - left, mHeight))
        return nullptr;
    image->SetAlphaFlags(true, true);
    Graphics g(image.get());
    g.Translate(-left, 0);
    Draw(&g);
    return image;
}

// What the catching steps share.

CatchingStep::CatchingStep(RecipeRun* run) : Minigame(run, true) {
    mMistakesAllowed = GetParamInt(L"mistakes");
    mCorrectPercent = GetParamInt(L"correct-percent");
    mTolerance = GetParamInt(L"tolerance");
    const ScriptElement& step = GetStepAttributes();
    mSlots.resize(std::max(0, ParseInt(step.Get(L"objects"))));
    mMinSpeed = ParseFloat(step.Get(L"min-speed"));
    mSpeedRange = ParseFloat(step.Get(L"max-speed")) - mMinSpeed;
}

CatchingStep::~CatchingStep() = default;

// This is called from the subclass's constructor, not from the one above, because SetUpRound has
// to reach the subclass's own version.
void CatchingStep::BeginRounds() {
    mItemCount = std::max(1, static_cast<int>(mRounds.size()));
    // Each place, from the last down, is swapped with a random one at or before it, so the rounds
    // come in random order.
    for (size_t i = mRounds.size(); i > 1; --i)
        std::swap(mRounds[i - 1], mRounds[Rand(static_cast<int>(i))]);
    if (mRounds.empty()) {
        os::LogWarning(text::ToUtf8(L"the catching step \"" + GetStepRecord().id +
                                    L"\" has no rounds; it ends at once"));
        // No catcher exists then, and UpdateSelf finishes the step once play has begun.
        return;
    }
    StartNextRound();
}

void CatchingStep::StartNextRound() {
    ++mRound;
    if (mRound >= static_cast<int>(mRounds.size())) {
        OnScriptFinished();
        return;
    }
    // This has to come first, as it also makes the mPreviewImage shown below.
    Catcher* catcher = SetUpRound(mRounds[mRound]);

    if (DynamicWidget* old = mPreviewWidget.Get())
        old->RemoveFromParent();
    const int previewX = GetParamInt(L"preview-x");
    const int previewY = GetParamInt(L"preview-y");
    const double scale = GetParamFloat(L"preview-scale");
    auto* shown = new DynamicWidget(previewX, previewY, mPreviewImage.get(), 1);
    shown->MultiplyScale(scale, scale);
    // The picture shrinks about its centre, so the widget is shifted to bring the visible corner
    // to the given point. At scale 0.5 and width 200, a previewX of 10 puts the widget at -40 and
    // the picture's left edge at 10.
    shown->MoveTo(previewX - (1 - shown->GetScaleX()) * shown->mWidth / 2,
                  previewY - (1 - shown->GetScaleY()) * shown->mHeight / 2);
    shown->mMouseVisible = false;
    AddWidget(shown);
    mPreviewWidget = shown;

    // This is the right edge of the preview as seen, 110 in that example, so food falls beside it
    // and not over it.
    mSpawnLeft = shown->mX + static_cast<int>(shown->mWidth * shown->GetScaleX()) +
                 static_cast<int>(shown->mWidth * (1 - shown->GetScaleX()) / 2);
    mSpawnRight = GetScreenRect().width;
    mMistakesLeft = mMistakesAllowed;

    AddWidget(catcher);
    SendToBack(catcher);

    // During the intro nothing falls yet; OnPlayStarted then fills the slots.
    if (!mIntroRunning)
        SpawnAll();
}

void CatchingStep::OnPlayStarted() {
    SpawnAll();
}

void CatchingStep::SpawnAll() {
    for (int i = 0; i < static_cast<int>(mSlots.size()); ++i)
        SpawnObject(i, -kSpawnSpacing * (i + 1));
}

void CatchingStep::DropObject(int slot, int y, const std::wstring& name, Image* picture) {
    Slot& place = mSlots[slot];
    place.name = name;
    if (DynamicWidget* old = place.object.Get())
        old->RemoveFromParent();
    // The picture's width is taken off the range so that it stays on the screen.
    const int x = mSpawnLeft + Rand(mSpawnRight - WidthOf(picture) - mSpawnLeft);
    auto* object = new DynamicWidget(x, y, picture, 1);
    object->mMouseVisible = false;
    AddWidget(object);
    place.object = object;
    const double speed = mMinSpeed + (mSpeedRange > 0 ? RandFloat(static_cast<float>(mSpeedRange)) : 0.0);
    // The fall ends at the bottom edge, and an object that no longer moves is what tells
    // UpdateSelf to refill the slot. Missed food costs nothing.
    object->MoveTo(x, mHeight, 0, 0, false, speed, 0, 0, 1, 1);
}

void CatchingStep::UpdateSelf() {
    Minigame::UpdateSelf();
    if (!IsPlaying())
        return;
    Catcher* catcher = RoundCatcher();
    if (!catcher) {
        Finish();
        return;
    }
    if (!catcher->mVisible) {
        StartNextRound();
        return;
    }
    if (catcher->mDisabled)
        return;
    for (int i = 0; i < static_cast<int>(mSlots.size()); ++i) {
        Slot& slot = mSlots[i];
        DynamicWidget* object = slot.object.Get();
        // CatchIfOver also stacks the food, so a wrong one ends up on the pile too.
        if (object && CatchIfOver(slot, *object)) {
            object->RemoveFromParent();
            slot.object = nullptr;
            if (TakeWanted(slot.name)) {
                if (AllCaught()) {
                    ShowHappyChef();
                    AddSuccess();
                    EndRound();
                    return;
                }
            } else if (mMistakesLeft == 0) {
                // With "mistakes" at 2, the third wrong food ends the round.
                ShowUpsetChef();
                EndRound();
                return;
            } else {
                --mMistakesLeft;
            }
        }
        object = slot.object.Get();
        if (object && object->IsMoving())
            continue;
        int top = -100;
        for (const Slot& other : mSlots) {
            if (const DynamicWidget* falling = other.object.Get())
                top = std::min(top, falling->mY);
        }
        // The new object starts 100 to 299 pixels above the highest one, or above -100 if none is
        // higher. With the highest at -250 and a draw of 50, it starts at -400.
        SpawnObject(i, top - Rand(200) - 100);
    }
}

void CatchingStep::EndRound() {
    RoundCatcher()->SlideAway();
    for (Slot& slot : mSlots) {
        DynamicWidget* object = slot.object.Get();
        // Objects not yet in view are dropped, while those on the screen go on falling as the
        // catcher leaves.
        if (object && object->GetScaledBottom() < 0) {
            object->RemoveFromParent();
            slot.object = nullptr;
        }
    }
}

void CatchingStep::HandOut(std::unique_ptr<Image> picture, std::vector<Image*>& images) {
    if (!picture)
        return;
    images.push_back(picture.get());
    mResultImages.push_back(std::move(picture));
}

// The minigame.

Catch::Catch(RecipeRun* run) : CatchingStep(run) {
    // A round whose "base" has no "food" after it has nothing to catch: it is left out, so that it neither
    // spawns from an empty pool nor counts against the score.
    const ScriptElements& elements = GetStepRecord().elements;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].Tag() != L"base")
            continue;
        if (i + 1 < elements.size() && elements[i + 1].Tag() == L"food")
            mRounds.push_back(i);
        else
            os::LogWarning(elements[i].source.ToString() + ": a catching round without food is skipped");
    }
    BeginRounds();
}

Catch::~Catch() = default;

Catcher* Catch::SetUpRound(size_t index) {
    // Every round starts with food after its base (see the constructor), so the walk below never runs past
    // the step's last element.
    const ScriptElements& elements = GetStepRecord().elements;
    SetPosition({GetPosition().script, index});
    Image* catcherImage = GetImageAttribute(L"image");
    const int catcherHeight = GetIntAttribute(L"height");
    const int baseY = GetIntAttribute(L"y");
    const bool fromTop = GetAttribute(L"catch-from-top") == L"true";

    // This catcher is never added as a widget; it serves only to stack the wanted foods and render
    // them as the preview.
    Catcher preview(0, 0, catcherImage, catcherHeight, 0, GetScreenRect().width, 0, false, false);
    mWanted.clear();
    mObjects.clear();
    while (index + 1 < elements.size() && elements[index + 1].Tag() == L"food") {
        ++index;
        SetPosition({GetPosition().script, index});
        const std::wstring name = GetAttribute(L"image");
        Image* picture = GetRequiredImage(name);
        const int thickness = GetIntAttribute(L"height");
        // A name listed twice is wanted twice but is one kind here, with the thickness read last.
        mObjects[name] = {picture, thickness};
        mWanted.push_back(name);
        preview.StackItem(picture, -WidthOf(picture) / 2, GetScreenRect().height, thickness);
    }
    mPreviewImage = preview.RenderToImage();
    mCaught = 0;

    mCatcher = new Catcher(GetScreenRect().width / 2, baseY, catcherImage, catcherHeight, 0,
                           GetScreenRect().width, mTolerance, true, fromTop);
    mCatchers.push_back(mCatcher);
    return mCatcher;
}

void Catch::SpawnObject(int slot, int y) {
    if (mObjects.empty())
        return;
    std::wstring name;
    // The other branch can draw the wanted food as well: with 4 kinds and correct-percent at 40,
    // it comes up 40 + 60 / 4 = 55 times in 100.
    if (Rand(100) < mCorrectPercent && mCaught < static_cast<int>(mWanted.size())) {
        name = mWanted[mCaught];
    } else {
        auto entry = mObjects.begin();
        std::advance(entry, Rand(static_cast<int>(mObjects.size())));
        name = entry->first;
    }
    DropObject(slot, y, name, mObjects[name].image);
}

bool Catch::CatchIfOver(const Slot& slot, const DynamicWidget& object) {
    // The middle of the food's lower edge decides, so up to half of it may hang over the side.
    if (!mCatcher->IsInCatchArea(object.mX + object.mWidth / 2, object.GetScaledBottom()))
        return false;
    const Object& kind = mObjects[slot.name];
    mCatcher->StackItem(kind.image, object.mX, object.mY, kind.height);
    return true;
}

bool Catch::TakeWanted(const std::wstring& name) {
    // The order counts: a food wanted later in the round is still a mistake now.
    if (mCaught >= static_cast<int>(mWanted.size()) || name != mWanted[mCaught])
        return false;
    ++mCaught;
    return true;
}

void Catch::GetResultImages(std::vector<Image*>& images) {
    // mCatchers holds a catcher for each round set up, whereas mCatcher is just the latest.
    HandOutPictures(mCatchers, images);
}

} // namespace larkmead

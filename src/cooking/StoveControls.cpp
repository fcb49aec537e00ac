/*
 * Implements the stove's flame and the slider that sets the heat. The burner turns a level into a
 * row of flame pictures and a looping sound, and needs regular updates to flicker. The slider
 * turns its position into the same 0 to 3 scale, but does not touch a burner itself; its listener
 * hears of changes. Its blinking hint depends on the parent minigame, which it looks up whenever
 * it needs it.
 */
#include "cooking/StoveControls.h"

#include "app/GameApp.h"
#include "cooking/Minigame.h"
#include "cooking/Path.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

/// The loop of a heat level; `kNoSound` for none.
int StoveSound(int level) {
    switch (level) {
    case 1:
        return LookupSoundId(L"stovetoplow");
    case 2:
        return LookupSoundId(L"stovetopmed");
    case 3:
        return LookupSoundId(L"stovetophigh");
    default:
        return kNoSound;
    }
}

} // namespace

Burner::Burner(int x, int y) : Component(x, y, GetRequiredImage(L"burner_fire")) {
    // Draw's frame numbers 0 to 5 rely on this grid of two columns and three rows.
    if (mImage) {
        mImage->SetColumns(2);
        mImage->SetRows(3);
    }
}

void Burner::Update() {
    mFlameTimer = (mFlameTimer + 1) % 30;
}

void Burner::Draw(Graphics* g) {
    // Two frames per level, the highest level first: level 3 uses frames 0 and 1, level 2 uses 2
    // and 3, level 1 uses 4 and 5. The timer picks the second of the pair from 15 on.
    if (mLevel >= 1 && mLevel <= 3)
        g->DrawImageFrame(mImage, mX, mY, mFlameTimer / 15 - 2 * mLevel + 6);
}

void Burner::SetHeatLevel(int level) {
    // Must run before mLevel is overwritten, since the old level names the loop to stop. Going
    // from 2 to 3 stops "stovetopmed" and then starts "stovetophigh".
    if (level != mLevel && mLevel > 0 && gGameApp)
        gGameApp->StopLoopingSound(StoveSound(mLevel));
    mLevel = level;
    // Starting a loop that runs already does nothing, so setting one level twice keeps one loop.
    if (mLevel > 0 && gGameApp)
        gGameApp->StartLoopingSound(StoveSound(mLevel));
}

HeatSlider::HeatSlider(int x, int y, SliderListener* listener)
    : Slider(nullptr, GetRequiredImage(L"heatslider_marker"), listener) {
    mHeatTrack = GetRequiredImage(L"heatslider");
    mNormalMarker = mThumbImage;
    mHighlightMarker = GetRequiredImage(L"heatslider_markerhighlight");
    // Only a drag of the marker changes the heat.
    mClickJumps = false;
    SetValue(0);
    // Must come before the arrow is built, which is centred on mWidth. A 221 pixel track gives a
    // width of 200 and an arrow from x = 20 to 180.
    Resize(x, y, mHeatTrack ? mHeatTrack->GetWidth() - 21 : 0, mHeatTrack ? mHeatTrack->GetHeight() : 0);
    LinePath::BuildArrowImage(mWidth / 2 - 80, -15, mWidth / 2 + 80, -15, true, mArrowImage, mArrowTransform,
                              L"directionalarrow");
}

HeatSlider::~HeatSlider() = default;

int HeatSlider::GetHeatLevel() const {
    // Counts the splits the value lies above: 0.5 is above two of them, so it gives 2.
    return int(mValue > 0.08) + int(mValue > 0.394) + int(mValue > 0.715);
}

void HeatSlider::SetHintShown(bool on) {
    mHintShown = on;
    // The next update raises this to 0, which shows the highlighted marker at once.
    if (on)
        mBlinkCounter = -1;
}

Minigame* HeatSlider::GetMinigame() const {
    return dynamic_cast<Minigame*>(mParent);
}

void HeatSlider::UpdateSelf() {
    if (mDisabled || !mHintShown)
        return;
    if (const Minigame* minigame = GetMinigame(); minigame && minigame->IsFinished()) {
        SetDisabled(true);
        mThumbImage = mNormalMarker;
        MarkDirty();
        return;
    }
    // At 0 the marker is highlighted, at 40 normal, and at 80 highlighted again with the count
    // back at 0.
    if (++mBlinkCounter % 40 == 0) {
        if (mBlinkCounter == 40) {
            mThumbImage = mNormalMarker;
        } else {
            mThumbImage = mHighlightMarker;
            mBlinkCounter = 0;
        }
    }
    MarkDirty();
}

void HeatSlider::Draw(Graphics* g) {
    // The track reaches 10 pixels left of the widget.
    g->ResetClip();
    g->DrawImage(mHeatTrack, -10, 0);
    Slider::Draw(g);
    const Minigame* minigame = GetMinigame();
    // Without a parent minigame the slider counts as being played, so the arrow can show.
    const bool playing = !minigame || (!minigame->mIntroRunning && !minigame->IsFinished());
    if (!mDisabled && mHintShown && playing)
        g->DrawImageTransformed(mArrowImage.get(), mArrowTransform, 0, 0);
}

void HeatSlider::OnMouseDown(int x, int y, int clickCode) {
    // The base class goes first, because mDragging is read right after it to tell whether the
    // press took hold of the marker.
    Slider::OnMouseDown(x, y, clickCode);
    // The hint ends for good once the player has the marker in hand.
    if (mDragging && mHintShown) {
        mThumbImage = mNormalMarker;
        mHintShown = false;
        MarkDirty();
    }
}

} // namespace larkmead

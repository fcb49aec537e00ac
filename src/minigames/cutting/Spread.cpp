/*
 * Spreads a topping over a number of pieces, one after the other. A SpreadSurface lays out hidden
 * patches, shows those the pointer comes near and disables itself once none is left hidden. Spread
 * polls it in UpdateSelf, takes mDisabled as the sign that the piece is done, keeps a picture of
 * it and brings in the next. After the last piece the step waits for RemoveWidget to report that
 * the surface has gone.
 */
#include "minigames/cutting/Spread.h"

#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Menu.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

// Used for both entering and leaving, so a piece comes in from this far right of its place and
// goes this far left of it.
constexpr int kSlideDistance = 1000;
constexpr int kHintGap = 20;

} // namespace

// A patch.

SpreadItem::SpreadItem(int x, int y, Image* image) : PassiveWidget(x, y, image) {}

SpreadItem::~SpreadItem() = default;

// Tests a circle round the patch's centre with a radius of about 0.35 of its width. A patch 80
// wide gives 6400 / 8 = 800, so the pointer must come within some 28 pixels. The height matters
// only for finding the centre.
bool SpreadItem::Contains(int x, int y) const {
    const int dx = x - (mX + mWidth / 2);
    const int dy = y - (mY + mHeight / 2);
    return dx * dx + dy * dy < mWidth * mWidth / 8;
}

// A piece.

SpreadSurface::SpreadSurface(int x, int y, Image* image, Image* patch, int areaX, int areaY, int areaWidth,
                             int areaHeight)
    : DynamicWidget(x, y, image, 1), mArea{areaX, areaY, areaWidth, areaHeight}, mCentreX(areaX),
      mCentreY(areaY), mPatchImage(patch) {
    // For a rectangle the centre is just the area's corner and mRadius keeps its default of 10000,
    // so the circle test in BuildItems has no effect at ordinary screen sizes.
    BuildItems();
}

// The area is the square around the circle; BuildItems leaves out the grid points in its corners
// that lie beyond the radius.
SpreadSurface::SpreadSurface(int x, int y, Image* image, Image* patch, int centreX, int centreY, int radius)
    : DynamicWidget(x, y, image, 1), mArea{centreX - radius, centreY - radius, 2 * radius, 2 * radius},
      mCentreX(centreX), mCentreY(centreY), mRadius(radius), mPatchImage(patch) {
    BuildItems();
}

SpreadSurface::~SpreadSurface() = default;

// Lays the grid while the piece is at its resting place, then moves it aside for its entrance. The
// area is in the same coordinates as mX and mY, so the patch offsets must be worked out before
// that move.
void SpreadSurface::BuildItems() {
    mMouseVisible = true;
    mCovered = 0;
    mIdleTicks = 0;
    mHintArrow = nullptr;
    const int patchWidth = FrameWidthOf(mPatchImage);
    const int patchHeight = FrameHeightOf(mPatchImage);
    // A patch smaller than two pixels would give no step at all.
    const int stepX = std::max(patchWidth * 3 / 5, 1);
    // Steps of three fifths make neighbours overlap: patches 50 high get rows 30 apart.
    const int stepY = std::max(patchHeight * 3 / 5, 1);
    const long long radius2 = static_cast<long long>(mRadius) * mRadius;
    // Patches off the screen could never be spread, and a large area would make millions of them.
    const Rect area = mArea.Intersection(GetScreenRect());
    for (int y = area.y; y < area.y + area.height; y += stepY) {
        // A random shift for the row keeps the patches from lining up in columns.
        const int shift = patchWidth / 2 > 0 ? Rand(patchWidth / 2) : 0;
        for (int x = area.x + shift; x < area.x + area.width; x += stepX) {
            const long long dx = mCentreX - x;
            const long long dy = mCentreY - y;
            if (dx * dx + dy * dy > radius2)
                continue;
            auto* patch = new SpreadItem(x - mX, y - mY, mPatchImage);
            patch->SetVisible(false);
            // Patches take no mouse input, so the drag reaches the surface, which does the hit
            // test itself.
            patch->mMouseVisible = false;
            AddWidget(patch);
            mPatches.push_back(patch);
        }
    }
    // Jumps right by the slide distance and glides back by the same amount, ending where the piece
    // was created.
    Move(mX + kSlideDistance, mY);
    MoveTo(kKeep, kKeep, -kSlideDistance, 0, false, -1);
}

void SpreadSurface::ShowAllItems() {
    // The entrance begun in BuildItems would otherwise carry the piece on from (0, 0).
    StopMotion();
    Move(0, 0);
    for (SpreadItem* patch : mPatches)
        patch->SetVisible(true);
    // Keeps the count in line with the patches shown. mDisabled is left alone, because
    // GetResultImages passes over a disabled surface.
    mCovered = static_cast<int>(mPatches.size());
}

void SpreadSurface::DrawWithItems(Graphics* g) {
    if (mImage)
        g->DrawImage(mImage, 0, 0);
    for (SpreadItem* patch : mPatches) {
        if (patch->mVisible && patch->mImage)
            g->DrawImage(patch->mImage, patch->mX, patch->mY);
    }
}

void SpreadSurface::OnMouseDown(int x, int y, int clickCode) {
    DynamicWidget::OnMouseDown(x, y, clickCode);
    // A press counts as a drag to the same point, so a plain click can show patches too.
    OnMouseDrag(x, y);
}

void SpreadSurface::OnMouseDrag(int x, int y) {
    DynamicWidget::OnMouseDrag(x, y);
    if (mDisabled)
        return;
    for (SpreadItem* patch : mPatches) {
        // Skipping visible patches means each is counted once in mCovered, which the test for
        // completion relies on. One event may show several patches.
        if (patch->mVisible || !patch->Contains(x, y))
            continue;
        patch->SetVisible(true);
        ++mCovered;
        mIdleTicks = 0;
        if (DynamicWidget* arrow = mHintArrow.Get())
            arrow->RemoveFromParent();
        mHintArrow = nullptr;
    }
    // Also true for a piece without patches (0 of 0): its hint is turned off here, but
    // Spread::UpdateSelf sends it away.
    if (mCovered == static_cast<int>(mPatches.size()))
        mIdleTicks = -1;
    if (mCovered == static_cast<int>(mPatches.size()) && !mPatches.empty()) {
        // Stops further dragging and tells Spread::UpdateSelf that this piece is finished.
        SetDisabled(true);
        MoveTo(kKeep, kKeep, -kSlideDistance, 0, true, -1);
    }
}

void SpreadSurface::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    // The hint comes on the 200th update in a row without a new patch. The count then stays at -1
    // until a newly shown patch sets it back to 0, so one pause brings one arrow.
    if (mIdleTicks < 0 || ++mIdleTicks < kIdleHintTicks)
        return;
    mIdleTicks = -1;
    std::vector<SpreadItem*> hidden;
    for (SpreadItem* patch : mPatches) {
        if (!patch->mVisible)
            hidden.push_back(patch);
    }
    if (hidden.empty())
        return;
    const SpreadItem* patch = hidden[Rand(static_cast<int>(hidden.size()))];
    Image* image = GetRequiredImage(L"arrow_right");
    const int centreX = patch->mX + patch->mWidth / 2;
    const int centreY = patch->mY + patch->mHeight / 2;
    // Ends the arrow 20 pixels short of the patch's centre: for a centre at 300 and an arrow 60
    // wide, it runs from 220 to 280.
    auto* arrow = new DynamicWidget(centreX - FrameWidthOf(image) - kHintGap,
                                    centreY - FrameHeightOf(image) / 2, image, 1);
    arrow->mMouseVisible = false;
    AddWidget(arrow);
    arrow->Flash(50, 0, -20);
    mHintArrow = arrow;
}

// The step.

Spread::Spread(RecipeRun* run) : Minigame(run, true), mFood(0, 0, nullptr) {
    // The piece is described by the step's own attributes, so these must be read before
    // NextScriptStep moves on to the topping.
    mFood = Component(GetIntAttribute(L"x"), GetIntAttribute(L"y"), GetRequiredImage(GetAttribute(L"food")));
    mCount = GetIntAttribute(L"count");
    SetProgressBarHud(true, 1);
    // Without a topping command the area stays empty; the pieces then get no patches and count as
    // spread.
    if (!IsOnLastCommand()) {
        NextScriptStep();
        mToppingImage = GetRequiredImage(GetAttribute(L"food"));
        mAreaX = GetIntAttribute(L"x");
        mAreaY = GetIntAttribute(L"y");
        mAreaWidth = GetIntAttribute(L"dx");
        mAreaHeight = GetIntAttribute(L"dy");
        mRadius = GetIntAttribute(L"radius");
    }
    NextSurface();
}

Spread::~Spread() = default;

void Spread::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
    // The first two elements are the piece and its topping; the limit also covers a shorter step.
    for (size_t i = 0; i < std::min<size_t>(step.size(), 2); ++i)
        RequireImage(step[i].Get(L"food"));
    RequireImage(L"arrow_right");
}

void Spread::NextSurface() {
    ++mSurfaceIndex;
    // The index starts at -1. With a count of 2, the constructor's call makes it 0, the next 1,
    // and the third reaches 2 and sets mDone while the last piece is still sliding out.
    if (mSurfaceIndex >= mCount) {
        mDone = true;
        // Nothing to spread ("count" 0) would otherwise wait for a surface that never leaves.
        if (!mSurface.Get())
            NextScriptStep();
        return;
    }
    // A radius other than 0 selects the circle, and mAreaX and mAreaY are then its centre instead
    // of a corner.
    SpreadSurface* surface = mRadius != 0 ? new SpreadSurface(mFood.mX, mFood.mY, mFood.mImage, mToppingImage,
                                                              mAreaX, mAreaY, mRadius)
                                          : new SpreadSurface(mFood.mX, mFood.mY, mFood.mImage, mToppingImage,
                                                              mAreaX, mAreaY, mAreaWidth, mAreaHeight);
    mSurface = surface;
    AddWidget(surface);
}

void Spread::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mDone || IsFinished())
        return;
    SpreadSurface* surface = mSurface.Get();
    double fraction = 0;
    if (surface && mSurfaceIndex < mCount) {
        const int patches = static_cast<int>(surface->mPatches.size());
        // A piece without patches counts as spread.
        fraction = patches > 0 ? static_cast<double>(surface->mCovered) / patches : 1;
    }
    // With 4 pieces, the second half covered gives (1 + 0.5) / 4 = 0.375. The lower limit of 1
    // avoids dividing by a count of 0.
    SetProgress((mSurfaceIndex + fraction) / std::max(mCount, 1));
    if (surface && (surface->mDisabled || surface->mPatches.empty())) {
        if (!surface->mDisabled) {
            surface->SetDisabled(true);
            surface->MoveTo(kKeep, kKeep, -kSlideDistance, 0, true, -1);
        }
        // The picture has to be taken before NextSurface points mSurface at the next piece. The
        // slide does not affect it, since DrawWithItems ignores the piece's position.
        if (auto picture = Picture(*surface))
            mFinishedPieces.push_back(std::move(picture));
        NextSurface();
    }
}

void Spread::RemoveWidget(Widget* widget) {
    // Compared before the base call, after which the weak reference may no longer lead to the
    // widget. Earlier pieces do not match, as mSurface has moved on by the time they are gone.
    const bool surface = widget && widget == mSurface.Get();
    Minigame::RemoveWidget(widget);
    if (surface && mDone && !IsFinished())
        NextScriptStep();
}

void Spread::PrepareFinishedState() {
    if (SpreadSurface* surface = mSurface.Get())
        surface->ShowAllItems();
}

std::unique_ptr<Image> Spread::Picture(SpreadSurface& surface) {
    auto image = std::make_unique<Image>();
    // The minimum of 1 lets a piece without a size still give a picture. Callers skip a null
    // result.
    if (!image->Create(std::max(surface.mWidth, 1), std::max(surface.mHeight, 1)))
        return nullptr;
    Graphics g(image.get());
    surface.DrawWithItems(&g);
    return image;
}

// The caller gets plain pointers; the images belong to mFinishedPieces and mResultImages and last
// as long as this step. A further call adds a new picture and keeps the older ones, so pointers
// handed out before stay valid.
void Spread::GetResultImages(std::vector<Image*>& images) {
    // The pieces spread so far, then the one still on the board as it stands (the only one when the step
    // was made again just for its picture).
    for (const auto& piece : mFinishedPieces)
        images.push_back(piece.get());
    SpreadSurface* surface = mSurface.Get();
    // UpdateSelf puts a disabled surface's picture among the finished pieces, so adding it here
    // would list that piece twice.
    if (!surface || surface->mDisabled)
        return;
    if (auto picture = Picture(*surface)) {
        images.push_back(picture.get());
        mResultImages.push_back(std::move(picture));
    }
}

} // namespace larkmead

/*
 * Lets the player tear leaves off a lettuce from the top one down. A drag reaches
 * TearableLettuce::Bend, which turns the leaf's two halves about a lower corner and, past the tear
 * angle, disables the leaf and sends the halves flying. TearLettuce::UpdateSelf watches the last
 * leaf in mLeaves, scores it once it is disabled and enables the one beneath. A torn leaf removes
 * itself when its first half is gone.
 */
#include "minigames/cutting/TearLettuce.h"

#include "app/GameApp.h"
#include "cooking/ImageListers.h"
#include "cooking/Path.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

// 180 divided by pi. Angles are kept in degrees here, while the maths functions work in radians.
constexpr double kDegreesPerRadian = 57.29577951308232;
/// How far the torn halves fly, sideways and (when torn too fast) up.
constexpr int kFlyAwayX = 1000;
constexpr int kFlyAwayY = -500;
constexpr double kPieceFadeSpeed = 0.025;

const std::wstring kLeaf = L"leaf";
const std::wstring kAdd = L"add";

// Builds names such as "leftleaf_iceberg_torn1". The leaves and ListImages both use it, so the
// images listed match those fetched.
std::wstring PieceName(const std::wstring& word, const std::wstring& food, int half) {
    return word + L"leaf_" + food + L"_torn" + std::to_wstring(half);
}

} // namespace

TearableLettuce::TearableLettuce(int x, int y, const std::wstring& food, bool leftSide, bool flip,
                                 double scale, double tearAngle, int maxSpeed, int tearSound)
    : PassiveWidget(x, y, nullptr, true), mLeftSide(leftSide), mTearAngle(tearAngle), mMaxSpeed(maxSpeed),
      mTearSound(tearSound) {
    // A mirrored right leaf serves as a left one, and the other way round.
    const std::wstring word = flip == leftSide ? L"right" : L"left";
    // Both halves start at the same position and together make up the leaf, which has no image of
    // its own.
    for (int half = 0; half < 2; ++half) {
        auto* piece = new DynamicWidget(x, y, GetRequiredImage(PieceName(word, food, half + 1)), 1);
        // The leaf takes the mouse input for its halves.
        piece->mMouseVisible = false;
        piece->MultiplyScale(scale, scale);
        if (flip)
            piece->Flip(false);
        piece->RotateBy(0, 0);
        mPieces[half] = piece;
        AddCompanion(piece);
    }
    DynamicWidget& first = *mPieces[0];
    // Listening to one half is enough, as both start their flight together. Its id is kept so that
    // OnWidgetRemoved can recognise it without touching the widget.
    first.mRemovalListener = this;
    mFirstPieceId = first.mId;

    // Measured after scaling and flipping, so that the hit area fits the leaf as it appears.
    mX = first.GetScaledLeft();
    mY = first.GetScaledTop();
    mPieceWidth = first.GetScaledRight() - first.GetScaledLeft();
    mPieceHeight = first.GetScaledBottom() - first.GetScaledTop();
    PlaceAt(mX, mY);
    Resize(mX, mY, mPieceWidth, mPieceHeight);
    // Leaves wait disabled until TearLettuce reaches them; just the top one may be torn.
    SetDisabled(true);

    // The leaf is held at its lower inner corner: bottom right for a left leaf, bottom left for a
    // right one.
    mAnchorX = mLeftSide ? mX + mWidth : mX;
    mAnchorY = mY + mHeight;
    // The pivot is given relative to the half's own corner, so that both turn about the same
    // anchor.
    for (DynamicWidget* piece : mPieces)
        piece->SetRotationPivot(float(mAnchorX - piece->mX), float(mAnchorY - piece->mY), 0);
}

TearableLettuce::~TearableLettuce() = default;

void TearableLettuce::Draw(Graphics* g) {
    // The halves draw themselves; this adds the hint arrow, and just while the leaf waits to be
    // taken hold of.
    if (!mArrowShown || mDisabled || mIsDown || !mArrowImage)
        return;
    const Minigame* minigame = CurrentMinigame;
    if (minigame && (minigame->mIntroRunning || minigame->IsFinished()))
        return;
    // The arrow was built in the parent's coordinates, so the leaf's own offset is taken out for
    // the drawing and put back after it.
    g->Translate(-mX, -mY);
    g->DrawImageTransformed(mArrowImage.get(), mArrowTransform, 0, 0);
    g->Translate(mX, mY);
}

void TearableLettuce::OnMouseDown(int x, int y, int clickCode) {
    PassiveWidget::OnMouseDown(x, y, clickCode);
}

void TearableLettuce::OnMouseDrag(int x, int y) {
    PassiveWidget::OnMouseDrag(x, y);
    ShowHandCursor(true);
    if (const Minigame* minigame = CurrentMinigame)
        Bend(minigame->GetOldestMousePoint(), minigame->GetNewestMousePoint(),
             minigame->GetMouseTrailDelta());
}

void TearableLettuce::Bend(Point oldest, Point newest, Point delta) {
    if (mDisabled)
        return;
    // The angle the pointer has swept about the anchor. With y running downwards, a left leaf
    // bending outward gives a positive value and a right leaf a negative one.
    double d = std::atan2(double(oldest.y - mAnchorY), double(oldest.x - mAnchorX)) -
               std::atan2(double(newest.y - mAnchorY), double(newest.x - mAnchorX));
    // Brings a sweep across the half turn back to the short way round: from -175 to 175 degrees
    // gives -350, which becomes 10.
    if (d > std::numbers::pi)
        d -= 2 * std::numbers::pi;
    else if (d < -std::numbers::pi)
        d += 2 * std::numbers::pi;
    d *= kDegreesPerRadian;
    // Only a bend outward, in the leaf's own direction, counts.
    if (mLeftSide ? d <= 0 : d > 0)
        return;

    double total = mRotation + d;
    // The last bend is cut to end exactly at the tear angle. With an angle of 40, a rotation of 35
    // and a bend of 12, the total of 47 becomes 40 and the halves turn by just 5.
    if (std::abs(total) > mTearAngle) {
        total = mLeftSide ? mTearAngle : -mTearAngle;
        d = total - mRotation;
        // Ends the bending and is also the signal TearLettuce::UpdateSelf waits for.
        SetDisabled(true);
        if (mParent)
            mParent->SendToBack(this);
        // The limit is compared with a squared distance, without a root: a last movement of (12,
        // 5) counts as 169 and is too fast for a limit of 150.
        mTornTooFast = mMaxSpeed < delta.x * delta.x + delta.y * delta.y;
        const int flyX = mLeftSide ? -kFlyAwayX : kFlyAwayX;
        const int flyY = mTornTooFast ? kFlyAwayY : 0;
        for (DynamicWidget* piece : mPieces) {
            // A negative speed is the automatic one for the distance.
            piece->MoveTo(kKeep, kKeep, flyX, flyY, true, -1);
            piece->FadeTo(0, kPieceFadeSpeed);
        }
        if (gGameApp)
            gGameApp->PlaySampleAtPan(mTearSound, 0);
    }
    // Comes after the tear test, so that the halves turn by the shortened bend.
    for (DynamicWidget* piece : mPieces)
        piece->RotateBy(d, 0);
    mRotation = total;

    // The hit area follows the bent leaf; a left leaf keeps its right edge at the anchor.
    const double t = std::abs(mRotation) / kDegreesPerRadian;
    // The width of a rectangle turned by t: a leaf 100 wide and 200 high, bent by 30 degrees,
    // takes up 86.6 + 100, cut to 186.
    const int width = static_cast<int>(mPieceWidth * std::cos(t) + mPieceHeight * std::sin(t));
    Resize(mLeftSide ? mAnchorX - width : mX, mY, width, mHeight);
    MarkDirty();
}

void TearableLettuce::OnWidgetRemoved(int widgetId) {
    // The leaf goes with its first half, unless it has no parent or its removal is already under
    // way.
    if (widgetId == mFirstPieceId && mParent && !mPendingRemoval)
        RemoveFromParent();
}

void TearableLettuce::ShowTearArrow() {
    mArrowShown = true;
    const int cx = mX + mWidth / 2;
    const int cy = mY + mHeight / 2;
    // Points outward and down, the way the leaf bends: for a left leaf centred on (300, 200) it
    // runs from (300, 140) to (180, 230).
    LinePath::BuildArrowImage(cx, cy - 60, mLeftSide ? cx - 120 : cx + 120, cy + 30, false, mArrowImage,
                              mArrowTransform, L"directionalarrow");
    MarkDirty();
}

TearLettuce::TearLettuce(RecipeRun* run) : Minigame(run, true) {
    // With two points the trail covers a single movement. Bend adds up what it is given, so a
    // longer trail would count the same movement more than once.
    ResizeMouseTrail(2);
    const double angle = GetParamFloat(L"angle");
    const int maxSpeed = GetParamInt(L"max-speed");
    const int sound = GetParamSound(L"sound");
    // The food and the base position belong to the step's own element and must be read before the
    // loop moves the script on.
    const std::wstring food = GetAttribute(L"food");
    const int baseX = GetIntAttribute(L"base-x");
    const int baseY = GetIntAttribute(L"base-y");
    AddWidget(new PassiveWidget(baseX, baseY, GetRequiredImage(L"base_" + food)));

    // The commands after the step's own element: decorations and leaves, in order.
    const ScriptElements& elements = GetStepRecord().elements;
    // The index and the script move on together: the tag comes from elements[i], the attributes
    // from the current command. Other tags are passed over.
    for (size_t i = 1; i < elements.size() && !IsOnLastCommand(); ++i) {
        NextScriptStep();
        const ScriptElement& command = elements[i];
        if (command.Tag() == kAdd) {
            mDecorations.push_back(std::make_unique<Component>(GetIntAttribute(L"x"), GetIntAttribute(L"y"),
                                                               GetRequiredImage(GetAttribute(L"image"))));
        } else if (command.Tag() == kLeaf) {
            auto* leaf =
                new TearableLettuce(baseX + GetIntAttribute(L"dx"), baseY + GetIntAttribute(L"dy"), food,
                                    GetAttribute(L"side") == L"left", GetAttribute(L"flip") == L"true",
                                    GetDoubleAttributeOr(L"scale", 0), angle, maxSpeed, sound);
            AddWidget(leaf);
            mLeaves.push_back(leaf);
        }
    }
    if (mLeaves.empty()) {
        // Nothing to tear: the first update ends the step.
        os::LogWarning("steps: the lettuce step \"" + text::ToUtf8(GetStepRecord().id) +
                       "\" has no \"leaf\" elements; it ends at once");
        return;
    }
    // The leaf added last is torn first, so mLeaves is worked through from its end.
    mLeaves.back()->SetDisabled(false);
    mLeaves.back()->ShowTearArrow();
    // One more arrow after this one: the first two leaves show the hint, the rest do not.
    mArrowsLeft = 1;
    SetProgressBarHud(true, static_cast<int>(mLeaves.size()));
}

TearLettuce::~TearLettuce() {
    // The halves still flying report to leaves that go with this minigame.
    for (Widget* child : GetChildren()) {
        if (auto* piece = dynamic_cast<DynamicWidget*>(child))
            piece->mRemovalListener = nullptr;
    }
}

void TearLettuce::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mLeaves.empty()) {
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    // Has to come before the leaf is looked at: the last leaf stays in mLeaves after the step
    // ends, though its widget may have removed itself by then.
    if (mIntroRunning || IsFinished())
        return;
    TearableLettuce* leaf = mLeaves.back();
    if (!leaf->mDisabled)
        return;
    // mTornTooFast is settled in the same call that disables the leaf, so it can be relied on
    // here.
    if (leaf->mTornTooFast) {
        ShowUpsetChef();
        AddMistake();
    } else {
        ShowHappyChef();
        AddSuccess();
    }
    if (mLeaves.size() == 1) {
        // The last command was reached at construction: this ends the step.
        while (NextScriptStep()) {
        }
        return;
    }
    // Drops just the pointer; the torn leaf's halves go on flying and it removes itself later.
    mLeaves.pop_back();
    mLeaves.back()->SetDisabled(false);
    if (mArrowsLeft > 0) {
        --mArrowsLeft;
        mLeaves.back()->ShowTearArrow();
    }
}

void TearLettuce::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    // front() needs at least one element.
    if (step.empty())
        return;
    const std::wstring food = step.front().Get(L"food");
    RequireRecipeImage(L"base_" + food);
    // Both sides are listed whatever the leaves use, since a flipped leaf takes the image of the
    // opposite side.
    for (const wchar_t* word : {L"left", L"right"}) {
        for (int half = 1; half <= 2; ++half)
            RequireRecipeImage(PieceName(word, food, half));
    }
}

} // namespace larkmead

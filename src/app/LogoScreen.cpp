/*
 * Animates the maker's name as a chain of events between the letters, the ball and the screen.
 * Letters drop one after another, and the first landing also brings in the ball, which hops over
 * two letters and comes to rest as the last one. The widgets move themselves and raise flags; the
 * screen reads and clears these after passing on the update, and starts the next drop or tilt.
 * Movement is scaled by the fraction of an update, while the ball's squash counts whole updates.
 * The drawing uncovers the trail behind the ball.
 */
#include "app/LogoScreen.h"

#include "app/AppBase.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"

#include <algorithm>
#include <array>
#include <utility>

namespace larkmead {

namespace {

constexpr int kLogoUpdates = 500;
constexpr double kGravity = 0.1;

/// Each letter names its image. The ball stands for the last letter of "Tolvar".
constexpr std::wstring_view kLetters = L"TOLVA";
// Pixels from the left end of the name, one entry for each character of `kLetters`.
constexpr std::array kLetterOffsets = {0, 88, 172, 263, 354};

/// The trail runs to the right up to this column, and downwards from there.
constexpr int kTrailBend = 408;

constexpr int kBallFrames = 3;
constexpr int kSquashPhases = 3;

struct Bounce {
    /// From the middle of the screen.
    int level;
    int squashPhaseLength;
    const wchar_t* sound;
    /// The hop that follows.
    double speedX;
    double speedY;
};

// In the order the ball reaches them. The first flight starts 451 pixels below the first level at
// 9.6 upwards, and gravity leaves about 1.4 downwards on arrival, after some 110 updates. The zero
// speeds of the last entry keep the ball at rest once its squash ends.
constexpr std::array<Bounce, 3> kBounces = {
    {{-101, 6, L"bounce", 2.76, -2.8}, {-102, 7, L"bounce", 1.98, -3.4}, {4, 5, L"land", 0, 0}}};

} // namespace

LogoLetter::LogoLetter(int x, int y, Image* image) : PassiveWidget(x, y, image) {
    mClip = false;
}

void LogoLetter::Drop() {
    mTargetY = gApp->mHeight / 2;
    mVelocity = 12.0;
    mSpringFactor = 0.4;
    mFalling = true;
    gApp->PlaySample(LookupSoundId(L"whoosh"));
}

// Needs an earlier `Drop`, because the new target is relative to the old one. The sideways shift
// happens at once, the sinking over the following updates.
void LogoLetter::Tilt(Image* image, int dx, int dy, double velocity, PassiveWidget* rider) {
    mImage = image;
    PlaceAt(GetX() + dx, GetY());
    mTargetY += dy;
    mVelocity = velocity;
    mSpringFactor = 0.04;
    mFalling = true;
    mRider = rider;
    mRiderOffset = rider->GetY() - GetY();
}

void LogoLetter::UpdateFraction(float fraction) {
    if (mVelocity == 0)
        return;
    MarkDirty();

    double y = GetY() + fraction * mVelocity;
    if (y >= mTargetY)
        mFalling = false;
    if (mFalling) {
        mVelocity += fraction * kGravity;
    } else if (y < mTargetY) {
        y = mTargetY;
        mVelocity = 0;
        // A tilted letter that comes to rest does not report a landing, or the screen would drop
        // the next letter again.
        mLanded = !mRider;
    } else {
        // Below the target, the spring pulls upwards. At 5 pixels too low, a factor of 0.4 takes 2
        // off the velocity in a whole update, and the softer 0.04 takes 0.2. The letter stops once
        // it has risen past the target again.
        mVelocity += fraction * mSpringFactor * (mTargetY - y);
    }

    SetY(y);
    if (mRider)
        mRider->SetY(y + mRiderOffset);
}

LogoBall::LogoBall() : PassiveWidget(gApp->mWidth / 2 - 740, gApp->mHeight / 2 + 350, LookupImage(L"Ball")) {
    mClip = false;
    mWidth = mImage ? mImage->GetWidth() / kBallFrames : 0;
}

void LogoBall::Update() {
    PassiveWidget::Update();
    if (mSquashCount == kFlying)
        return;
    // A squash starts together with a raised bounce count, so the index is at least 0.
    const Bounce& bounce = kBounces[mBounceCount - 1];
    if (++mSquashCount % bounce.squashPhaseLength == 0)
        MarkDirty();
    if (mSquashCount == kSquashPhases * bounce.squashPhaseLength) {
        mSquashCount = kFlying;
        SetY(mY);
        mSpeedX = bounce.speedX;
        mSpeedY = bounce.speedY;
    }
}

void LogoBall::UpdateFraction(float fraction) {
    if (HasLanded())
        return;
    MarkDirty();
    if (mSquashCount != kFlying) {
        // The letter beneath moves it up and down.
        PlaceAt(GetX() + fraction * mSpeedX / 2, GetY());
        return;
    }

    PlaceAt(GetX() + fraction * mSpeedX, GetY() + fraction * mSpeedY);
    mSpeedY += fraction * kGravity;

    // In range, because the third bounce sets the speed to 0 and `HasLanded` then returns early.
    const Bounce& bounce = kBounces[mBounceCount];
    const int level = gApp->mHeight / 2 + bounce.level;
    // Rising does not count. The ball starts below the first level and would otherwise bounce at
    // once.
    if (mSpeedY <= 0 || GetY() < level)
        return;
    mSquashCount = 0;
    mBounced = true;
    gApp->PlaySample(LookupSoundId(bounce.sound));
    if (++mBounceCount == std::ssize(kBounces)) {
        SetY(level);
        mSpeedX = mSpeedY = 0;
    }
}

void LogoBall::Draw(Graphics* g) {
    // Frame 0 is the flying ball. The three phases of a squash show frames 1, 2 and 1: with a
    // length of 6, counts 0 to 5, 6 to 11 and 12 to 17.
    const int frame =
        mSquashCount == kFlying ? 0 : mSquashCount / kBounces[mBounceCount - 1].squashPhaseLength % 2 + 1;
    g->DrawImagePartFloat(mImage, static_cast<float>(GetX() - mX), static_cast<float>(GetY() - mY),
                          {frame * mWidth, 0, mWidth, mHeight});
}

LogoScreen::LogoScreen()
    : IntroScreen(nullptr, kLogoUpdates), mTrail(LookupImage(L"Trail")), mMark(LookupImage(L"TolvarTM")) {
    for (size_t i = 0; i < kLetters.size(); ++i) {
        mLetters.push_back(new LogoLetter(mWidth / 2 - 270 + kLetterOffsets[i], mHeight / 2 - 550,
                                          LookupImage(kLetters.substr(i, 1))));
        AddWidget(mLetters.back());
    }
    mLetters.front()->Drop();
}

void LogoScreen::UpdateFraction(float fraction) {
    IntroScreen::UpdateFraction(fraction);
    // Stops before the last letter, which has no successor to drop.
    for (size_t i = 0; i + 1 < mLetters.size(); ++i) {
        if (!std::exchange(mLetters[i]->mLanded, false))
            continue;
        mLetters[i + 1]->Drop();
        if (!mBall) {
            mBall = new LogoBall;
            AddWidget(mBall);
        }
    }

    if (!mBall || !std::exchange(mBall->mBounced, false))
        return;
    if (mBall->GetBounceCount() == 1)
        TiltLetter(1, -4, 5);
    else if (mBall->GetBounceCount() == 2)
        TiltLetter(3, -6, 17);
}

void LogoScreen::TiltLetter(size_t index, int dx, int dy) {
    Image* image = LookupImage(kLetters[index] + std::wstring(L"_Tilt"));
    // The ball still has its impact speed here, since the next hop's speed is set when the squash
    // ends. The letter takes over that speed.
    mLetters[index]->Tilt(image, dx, dy, mBall->GetSpeedY(), mBall);
}

void LogoScreen::Draw(Graphics* g) {
    g->SetColor(kWhite);
    g->FillRect(0, 0, mWidth, mHeight);
    if (!mBall)
        return;

    // The trail is uncovered as far as the ball's centre has come.
    const int left = mWidth / 2 - 229;
    const int top = mHeight / 2 - 73;
    const int reach = mBall->GetCenterX() - left;
    const Rect trail = mTrail ? mTrail->GetRect() : Rect();
    if (reach <= 0)
        return;
    if (reach > kTrailBend) {
        // Past the bend, the rows are uncovered down to the ball's centre. The width reaches
        // beyond the image and is cut by the intersection.
        const Rect tail = trail.Intersection({kTrailBend, 0, trail.width, mBall->GetCenterY() - top});
        if (!tail.IsEmpty())
            g->DrawImagePart(mTrail, left + kTrailBend, top, tail);
        if (mMark && mBall->HasLanded())
            g->DrawImage(mMark, mBall->mX + mBall->mWidth - 15,
                         mBall->mY + mBall->mHeight - mMark->GetHeight() - 5);
    }
    g->DrawImagePart(mTrail, left, top, {0, 0, std::min({reach, kTrailBend, trail.width}), trail.height});
}

} // namespace larkmead

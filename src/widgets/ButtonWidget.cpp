/*
 * Runs a push button from mouse events to drawing. The mouse handlers play sounds, tell the
 * listener and call `RefreshState`, which derives the state from the disabled, over and down flags
 * and picks its font. `Update` moves the hover fade, held in `mOverLevel`, one step at a time, and
 * `Draw` turns state and fade into an image and a label. `mFont` only points into `mStateFonts`,
 * so replacing a state font must also renew that pointer.
 */
#include "widgets/ButtonWidget.h"

#include "app/AppBase.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ControlSupport.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <iterator>

namespace larkmead {

namespace {

constexpr int kColors[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                              {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
constexpr int kUnlimitedWidth = 1 << 30;

/// The least size of a button whose images are missing, so that the player can still press it.
constexpr struct {
    int width;
    int height;
} kMissingImageSize{80, 32};

/// Steps such as 0.1 do not add up to exactly 1; a fade this close to its end has reached it.
constexpr double kFadeTolerance = 1e-6;

} // namespace

ButtonWidget::ButtonWidget(ButtonListener* listener) : mListener(listener) {
    InitDefaults();
}

ButtonWidget::ButtonWidget(const std::wstring& label, int x, int y, Image* up, Image* down, Image* over,
                           Image* disabled) {
    InitFromImages(label, x, y, up, down, over, disabled);
}

ButtonWidget::ButtonWidget(int x, int y, const std::wstring& imageBase, const std::wstring& label,
                           bool localize)
    : ButtonWidget(localize ? GetLocalizedString(label) : label, x, y, LookupImage(imageBase + L"Up"),
                   LookupImage(imageBase + L"Down"), LookupImage(imageBase + L"Over"),
                   LookupImage(imageBase + L"Disabled")) {
    mImageBase = imageBase;
    if (localize && !label.empty() && !LocalizationTable.Contains(label))
        mMissingTextKey = label;
    // An image name was given but nothing was found. With x = 200 and a label 50 wide and 20 high,
    // the button becomes 80 by 32 with its left edge at 160. An empty name asks for no images, so
    // such a button keeps its size.
    if (!GetFirstImage() && !imageBase.empty()) {
        const int width = std::max(mWidth, kMissingImageSize.width);
        const int height = std::max(mHeight, kMissingImageSize.height);
        Resize(x - width / 2, y, width, height);
    }
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::InitDefaults() {
    mLabelJustification = kJustifyCentre;
    mLabelWrapWidth = 0;
    mLabelYOffset = 0;
    mFont = nullptr;
    mStateFonts = {};
    mUpImage = mOverImage = mDownImage = mDisabledImage = nullptr;
    mInverted = false;
    mHidden = false;
    mOverLevel = 0;
    mFadeOutStep = GetDoubleConstant(L"button_fade_out");
    mFadeInStep = GetDoubleConstant(L"button_fade_in");
    mSoundsOn = true;
    mHoverSound = LookupSoundId(kHoverSoundName);
    mClickSound = LookupSoundId(kClickSoundName);
    mPressedTextOffset = 1;
    mPressedImageOffset = 1;
    mHitByRectangle = true;
    mState = kStateNormal;

    mHasAlpha = true;
    mClip = false;
    mHandCursor = true;
    SetColorsRGB(kColors, std::size(kColors));
}

void ButtonWidget::InitFromImages(const std::wstring& label, int x, int y, Image* up, Image* down,
                                  Image* over, Image* disabled) {
    // Must come first, as it clears the images and fonts set below. The font in turn is needed
    // before the label can be measured.
    InitDefaults();
    SetFont(FontTable.Get(L"medium_light"));
    mLabel = label;
    mUpImage = up;
    mDownImage = down;
    mOverImage = over;
    mDisabledImage = disabled;

    int width = 0;
    int height = 0;
    if (Image* image = GetFirstImage()) {
        width = image->GetWidth();
        height = image->GetHeight();
    } else if (mFont && !mLabel.empty()) {
        width = mFont->GetStringWidth(mLabel);
        height = mFont->GetHeight();
    }
    Resize(x - width / 2, y, width, height);
}

Image* ButtonWidget::GetFirstImage() const {
    for (Image* image : {mUpImage, mOverImage, mDownImage}) {
        if (image)
            return image;
    }
    return mDisabledImage;
}

// Makes the normal font the current one at once, whatever state the button is in.
void ButtonWidget::SetFont(Font* font) {
    SetStateFont(font, kStateNormal);
    mFont = mStateFonts[kStateNormal].get();
}

void ButtonWidget::SetStateFont(Font* font, int state) {
    if (state < 0 || state >= kStateCount)
        return;
    // Checked before the copy replaces the old font, because `mFont` may point to the one about to
    // be destroyed. If it did, it moves to the new copy, or to the normal font when `font` is
    // null.
    const bool wasCurrent = mFont && mFont == mStateFonts[state].get();
    mStateFonts[state] = CopyFont(font);
    if (wasCurrent)
        mFont = mStateFonts[font ? state : kStateNormal].get();
    RefreshState();
}

bool ButtonWidget::IsButtonDown() const {
    return mIsDown && mIsOver && !mDisabled;
}

// Disabled wins over everything else, and a button held down with the pointer outside counts as
// normal. The font changes only if the new state has one, so going from over to down without a
// down font keeps the over font.
void ButtonWidget::RefreshState() {
    State state = kStateNormal;
    if (mDisabled)
        state = kStateDisabled;
    else if (mIsOver)
        state = mIsDown ? kStateDown : kStateOver;

    if (state != mState && mStateFonts[state]) {
        mFont = mStateFonts[state].get();
        MarkDirty();
    }
    mState = state;
}

void ButtonWidget::SetDisabled(bool disabled) {
    // The base class goes first, since `RefreshState` reads the flag.
    Widget::SetDisabled(disabled);
    RefreshState();
    if (mDisabledImage)
        MarkDirty();
}

void ButtonWidget::OnAddedToParent(WidgetContainer* parent) {
    Widget::OnAddedToParent(parent);
    ReportMissingAssets(parent);
    // The cast gives null for a parent that is no `ButtonListener`, and the button then stays
    // without one.
    if (!mListener)
        mListener = dynamic_cast<ButtonListener*>(parent);
}

bool ButtonWidget::IsPointVisible(int x, int y) {
    return mHitByRectangle || IsImagePixelVisible(x, y);
}

void ButtonWidget::ReportMissingAssets(const WidgetContainer* screen) const {
    if (!mImageBase.empty() && !GetFirstImage())
        os::LogWarningOnce("The button image \"" + text::ToUtf8(mImageBase) +
                           "Up\" is missing (on the screen " + DescribeScreen(screen) + ")");
    if (!mMissingTextKey.empty())
        ReportMissingText(mMissingTextKey, screen);
}

bool ButtonWidget::IsImagePixelVisible(int x, int y) const {
    Image* image = GetFirstImage();
    if (!image || !Rect(0, 0, image->GetWidth(), image->GetHeight()).Contains(x, y))
        return false;
    const std::uint32_t* pixels = image->GetBits();
    // The top byte is the alpha. In an image 64 wide, the point (3, 2) is pixel 2 * 64 + 3 = 131.
    return pixels && pixels[y * image->GetWidth() + x] >> 24 != 0;
}

void ButtonWidget::PlaySound(int soundId) const {
    if (mSoundsOn && !mDisabled && gApp)
        gApp->PlaySample(soundId);
}

void ButtonWidget::OnHoverChanged() {
    RefreshState();
    // Redraws only if hovering can change the look: through a press, an over image or a different
    // label colour.
    if (mIsDown || mOverImage || GetColor(kColorLabel).DiffersFrom(GetColor(kColorLabelOver)))
        MarkDirty();
}

void ButtonWidget::OnMouseEnter() {
    PlaySound(mHoverSound);
    // Without a fade-in the level stays 0, and `DrawReleasedImage` shows the over image in full
    // because of `mIsOver`.
    if (mFadeInStep == 0)
        mOverLevel = 0;
    OnHoverChanged();
    if (mListener)
        mListener->OnButtonMouseEnter(mId);
}

void ButtonWidget::OnMouseLeave() {
    // Without a fade-in the level is still 0 while the over image is fully shown, so a fade-out
    // has to start from 1. A level already above 0 fades on from where it stands.
    if (mFadeOutStep == 0)
        mOverLevel = 0;
    else if (mFadeOutStep > 0 && mOverLevel == 0)
        mOverLevel = 1;
    OnHoverChanged();
    if (mListener)
        mListener->OnButtonMouseLeave(mId);
}

void ButtonWidget::OnMouseMove(int x, int y) {
    if (mListener)
        mListener->OnButtonMouseMove(mId, x, y);
}

void ButtonWidget::OnMouseButtonDown(int /*x*/, int /*y*/, int /*button*/, int clickCount) {
    PlaySound(mClickSound);
    if (mListener)
        mListener->OnButtonPressCount(mId, clickCount);
    RefreshState();
    MarkDirty();
}

void ButtonWidget::OnMouseButtonUp(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {
    // The listener may wait for a dialog, in a main loop that deletes this button.
    const WeakRef<Widget> self = this;
    // Letting go outside the button, or while the manager lacks the focus, is no click.
    if (mIsOver && mWidgetManager && mWidgetManager->mHasFocus && mListener)
        mListener->OnButtonClick(mId);
    if (self) {
        RefreshState();
        MarkDirty();
    }
}

void ButtonWidget::Update() {
    Widget::Update();
    if (mIsDown && mIsOver && mListener)
        mListener->OnButtonHeldTick(mId);

    // A button that is still held down does not fade out, even with the pointer outside. From
    // level 1 with a step of 0.25 the fade ends after four updates.
    if (!mIsDown && !mIsOver && mOverLevel > 0) {
        mOverLevel -= mFadeOutStep;
        if (mFadeOutStep <= 0 || mOverLevel < kFadeTolerance)
            mOverLevel = 0;
        MarkDirty();
    } else if (mIsOver && mFadeInStep > 0 && mOverLevel < 1) {
        mOverLevel += mFadeInStep;
        if (mOverLevel > 1 - kFadeTolerance)
            mOverLevel = 1;
        MarkDirty();
    }
}

void ButtonWidget::Draw(Graphics* g) {
    if (mHidden)
        return;
    // `DrawLabel` uses `mFont` without a check, so a label with no font gets the default one at
    // its first drawing.
    if (!mFont && !mLabel.empty()) {
        if (!mStateFonts[kStateNormal])
            mStateFonts[kStateNormal] = MakeDefaultControlFont();
        mFont = mStateFonts[kStateNormal].get();
    }
    g->SetFont(mFont);

    // The comparison flips the look when `mInverted` is set. The qualified call ignores overrides
    // of `IsButtonDown`, so a subclass cannot change the look through them.
    const bool pressed = ButtonWidget::IsButtonDown() != mInverted;
    if (pressed)
        DrawPressedImage(g);
    else
        DrawReleasedImage(g);
    if (!mLabel.empty())
        DrawLabel(g, pressed);
}

void ButtonWidget::DrawPressedImage(Graphics* g) {
    if (mDownImage)
        g->DrawImage(mDownImage, 0, 0);
    else
        g->DrawImage(mOverImage ? mOverImage : mUpImage, mPressedImageOffset, mPressedImageOffset);
}

void ButtonWidget::DrawReleasedImage(Graphics* g) {
    if (mDisabled && mDisabledImage) {
        g->DrawImage(mDisabledImage, 0, 0);
    } else if (mOverLevel > 0 && mOverImage) {
        g->DrawImage(mUpImage, 0, 0);
        g->SetTintImages(true);
        g->SetColor(Color(kWhite, int(mOverLevel * 255)));
        g->DrawImage(mOverImage, 0, 0);
        g->SetTintImages(false);
    } else {
        g->DrawImage((mIsOver || mIsDown) && mOverImage ? mOverImage : mUpImage, 0, 0);
    }
}

void ButtonWidget::DrawLabel(Graphics* g, bool pressed) {
    int wrapWidth = mLabelWrapWidth;
    // A negative width becomes one so large that text does not wrap, yet small enough for the sums
    // below to stay within an int.
    if (wrapWidth <= 0)
        wrapWidth = wrapWidth == 0 ? mWidth : kUnlimitedWidth;

    int x = 0;
    // The wrapping box is centred on the button, even when it is the wider of the two: 60 in a
    // button of 100 starts at 20, and the unlimited one starts far to the left.
    if (mLabelJustification == kJustifyCentre)
        x = (mWidth - wrapWidth) / 2;
    else if (mLabelJustification == kJustifyRight)
        x = mWidth - wrapWidth;

    // The baseline that centres a single line, raised by half of what further lines add.
    const int ascent = mFont->GetAscent();
    const int extraHeight =
        g->GetWrappedTextHeight(wrapWidth, mLabel) + mFont->GetAscentPadding() - mFont->GetHeight();
    // With a height of 40, an ascent of 18 and no offset, one line without extra height sits at
    // (40 + 18 - 3 - 1) / 2 = 27. An extra height of 20 raises that to 17.
    const int y = mLabelYOffset + (mHeight + ascent - ascent / 6 - 1) / 2 - extraHeight / 2;

    const int offset = pressed ? mPressedTextOffset : 0;
    g->SetColor(GetColor(pressed || mIsOver ? kColorLabelOver : kColorLabel));
    g->WriteWrappedTextAt(mLabel, x + offset, y + offset, wrapWidth, Graphics::kFontLineSpacing,
                          mLabelJustification);
}

} // namespace larkmead

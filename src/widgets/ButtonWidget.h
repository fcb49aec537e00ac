#pragma once

#include "widgets/Listeners.h"
#include "widgets/Widget.h"

#include <array>
#include <memory>
#include <string>

namespace larkmead {

class Font;

/// A push button: up to four state images, a label, a hover fade and sounds.
class ButtonWidget : public Widget {
public:
    enum State : int { kStateNormal, kStateOver, kStateDown, kStateDisabled, kStateCount };
    enum ColorIndex : int { kColorLabel, kColorLabelOver };

    /// A button without a listener adopts its parent, if that is a `ButtonListener`.
    explicit ButtonWidget(ButtonListener* listener = nullptr);
    /// See `InitFromImages`.
    ButtonWidget(const std::wstring& label, int x, int y, Image* up, Image* down, Image* over,
                 Image* disabled);
    /// On the images named `imageBase` + "Up", "Down", "Over" and "Disabled". With `localize`, the label is
    /// the key of a localised text. Without any of the images it is still large enough to press; the missing
    /// images and text are reported, with the screen, once the button is added to it.
    ButtonWidget(int x, int y, const std::wstring& imageBase, const std::wstring& label, bool localize);
    ~ButtonWidget() override;

    /// Resets the button and gives it the size of its first image, or else of its label, centred on `x` with
    /// its top at `y`. Any image may be null.
    void InitFromImages(const std::wstring& label, int x, int y, Image* up, Image* down, Image* over,
                        Image* disabled);

    /// The button keeps copies of its fonts. A state without a font keeps the font of the state before it.
    virtual void SetFont(Font* font);
    void SetStateFont(Font* font, int state);
    /// The font the label is drawn in at present; may be null.
    Font* GetFont() const { return mFont; }
    State GetState() const { return mState; }
    virtual bool IsButtonDown() const;
    void RefreshState();

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    bool IsPointVisible(int x, int y) override;
    void OnAddedToParent(WidgetContainer* parent) override;

    ButtonListener* mListener = nullptr;
    std::wstring mLabel;
    /// 0 centred, 1 right-aligned, anything else left-aligned.
    int mLabelJustification;
    /// 0 wraps at the button's width; a negative width never wraps.
    int mLabelWrapWidth;
    int mLabelYOffset;
    Image* mUpImage;
    Image* mOverImage;
    Image* mDownImage;
    Image* mDisabledImage;
    /// Swaps the pressed and the normal look.
    bool mInverted;
    /// Draws nothing but still takes the mouse.
    bool mHidden;
    /// The opacity of the over image while it fades, and its change per update (0: no fade).
    double mOverLevel;
    double mFadeOutStep;
    double mFadeInStep;
    bool mSoundsOn;
    int mHoverSound;
    int mClickSound;
    /// How far the label and, for want of a down image, the over or up image move while pressed.
    int mPressedTextOffset;
    int mPressedImageOffset;
    /// Off: only the pixels of the first image that are not fully transparent take the mouse.
    bool mHitByRectangle;
    /// The name its images were looked up by, for the report when they are missing; empty for a button
    /// that is meant to have none.
    std::wstring mImageBase;

protected:
    void InitDefaults();
    /// The first there is of the up, over, down and disabled images.
    Image* GetFirstImage() const;
    /// Whether a pixel of the first image exists and is not fully transparent.
    bool IsImagePixelVisible(int x, int y) const;

    /// One of the state fonts, or null.
    Font* mFont = nullptr;

private:
    void DrawPressedImage(Graphics* g);
    void DrawReleasedImage(Graphics* g);
    void DrawLabel(Graphics* g, bool pressed);
    void OnHoverChanged();
    void ReportMissingAssets(const WidgetContainer* screen) const;
    void PlaySound(int soundId) const;

    std::array<std::unique_ptr<Font>, kStateCount> mStateFonts;
    /// The key of a label whose text is missing.
    std::wstring mMissingTextKey;
    State mState = kStateNormal;
};

} // namespace larkmead

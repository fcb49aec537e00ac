#pragma once

#include "cooking/DraggableWidget.h"
#include "widgets/PassiveWidget.h"

#include <string>

namespace larkmead {

/// A pot seen from the side, for the measuring steps: what is poured in rises into its level, toward the
/// green line of its target. Its floor is the line y = 156; its inner walls are 29 pixels in from either
/// side.
class FillablePot : public PassiveWidget {
public:
    /// `content` names the pictures of what fills it ("potside_" + content); `food`, when not empty, what
    /// already lies in it. The offset shifts the target line and the surface.
    FillablePot(int x, int y, const std::wstring& content, const std::wstring& food, int contentOffset);
    ~FillablePot() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;

    /// Rises into the level over the next updates.
    void AddPendingLevel(double amount);
    int GetBottomY() const;
    int GetSurfaceY() const;
    /// Whether a span from x, `width` wide, at height y lies above the pot's top and within its walls.
    bool IsAboveOpening(int x, int y, int width) const;

    Image* mExterior;
    Image* mInterior;
    Image* mContentImage;
    Image* mFoodImage = nullptr;
    /// Only water has one: two frames of its moving surface.
    Image* mSurfaceImage = nullptr;
    int mSurfaceFrameTimer = 0;
    /// 0 to 1, of the content picture's height.
    double mLevel = 0;
    double mPending = 0;
    double mTarget = 0;
    int mContentOffset;

private:
    int GetContentHeight() const;
};

/// A measuring cup the player fills and empties into a pot.
class Beaker : public DraggableWidget {
public:
    /// Top-left corner at (x, y), which is also its home; `content` names "measuringcup_" + content.
    Beaker(int x, int y, const std::wstring& content);
    ~Beaker() override;

    void Draw(Graphics* g) override;
    /// Back where it was made, and empty.
    void ReturnHome() override;

    /// Up to full.
    void AddLevel(double amount);

    Image* mContentImage;
    /// 0 to 1.
    double mLevel = 0;
};

} // namespace larkmead

#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "cooking/PathListener.h"
#include "render/Rect.h"
#include "widgets/WeakRef.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;
class Image;
class LinePath;
class PassiveWidget;

/// An item on the grill. Raw, it waits on the start sheet; on the grill it cooks for an interval, then asks
/// to be turned by a line traced over it (and, when the step bastes, to be brushed after the first turn),
/// and once cooked it flashes its arrow until it is served or burns. Its frames run raw, turning, then a
/// pair for each turn or basting, and burnt last; it is drawn mirrored while it faces the other way.
class GrillableFood : public DraggableWidget, public PathListener {
public:
    enum PathKind : int { kTurningLine = 0, kBastingLine = 1 };

    GrillableFood(int x, int y, const std::wstring& food, int interval, int patience, bool marinate);

    void StartCookTimer() { mCookTimer = mInterval; }
    int GetFrameCount() const;
    bool IsCooked() const { return mStage + 3 >= GetFrameCount(); }
    bool IsBurnt() const { return mStage + 1 >= GetFrameCount(); }
    void ShowLine(int kind);
    /// Its own arrow flashes over it: it is cooked and wants serving, or, raw, it is the one to take next.
    void ShowArrow();

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    /// At once, and the place becomes its home.
    void Move(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnPathCompleted(int pathId) override;

    int mStage = 0;
    int mTurnCountdown = 0;
    int mTurnFrame = 0;
    int mTurnShift = 0;
    bool mFacing = true;
    WeakRef<LinePath> mPath;
    DynamicWidget* mArrow = nullptr;
    int mCookTimer = 0;
    int mPatienceTimer = 0;
    int mInterval = 0;
    int mPatience = 0;
    int mSmokeTimer = 0;
    bool mMarinate = false;
    int mRevealCount = 0;
    int mPathKind = kTurningLine;
    Image* mImage = nullptr;

private:
    void Burn();
};

/// The step "grill": items go from the start sheet onto the grill's free places, are turned (and basted)
/// when they ask, and are served on the other sheet once cooked. Each item served cooked is a success, each
/// served burnt a mistake. The raw items are taken in turn from the right-hand end of the row; the next one
/// flashes its arrow. The version "griddle" has no charcoal, grill top or flames.
class Grill : public Minigame {
public:
    struct GrillSpot {
        Rect area;
        DynamicWidget* arrow = nullptr;
        GrillableFood* occupant = nullptr;
    };

    explicit Grill(RecipeRun* run);
    ~Grill() override;

    void UpdateSelf() override;
    void OnButtonClick(int id) override;

    /// For a raw item the free places' arrows flash; for a cooked one the serving sheet's.
    void ShowDropArrows(bool uncooked);
    void UpdateSizzleSound();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    std::deque<GrillableFood*> mWaiting;
    std::deque<Point> mServingPlaces;
    PassiveWidget* mServingSheet = nullptr;
    std::vector<GrillableFood*> mFoods;
    int mOnGrill = 0;
    std::map<int, int> mSizzleSounds;
    DynamicWidget* mCharcoal = nullptr;
    int mFireTimer = -1;
    bool mMarinate = false;
    int mInterval = 0;
    int mPatience = 0;
    std::vector<GrillSpot> mGrillSpots;
    DynamicWidget* mUpArrow = nullptr;
    Point mLastServingPlace;

private:
    void HideArrows();
    /// The next raw item can be taken, and shows it.
    void OfferNext();
};

} // namespace larkmead

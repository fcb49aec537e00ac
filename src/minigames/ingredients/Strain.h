#pragma once

#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/ActiveWidget.h"

#include <deque>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;
class Image;
class Strain;

/// Where a strained piece is laid in the strainer, on the screen; the angle in degrees.
struct StrainPlace {
    int x = 0;
    int y = 0;
    double angle = 0;
};

/// The pot of food in water. Dragged upward it tips, and the water runs out in a stream that builds up
/// with the tipping and dies down again; as the pot empties the pieces slide out one by one. A piece that
/// leaves in a gentle stream drops into the strainer, one that leaves in the full stream is washed away.
class StrainingPot : public ActiveWidget {
public:
    StrainingPot(int x, int y, const std::wstring& food, int pieces, double pieceTurn, int strainerY,
                 double minFlow, double maxFlow, double baseFlow, double flowLoss, double accelerationRate,
                 double maxAcceleration, double accelerationLoss, double accelerationDropRate, int pourSound,
                 Strain* minigame);
    ~StrainingPot() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;

    /// 0 (no stream) to 4 (full stream).
    int GetStreamLevel() const;

    static constexpr double kFull = 100000;

    double mTilt = 0;
    double mPressAngle = 0;
    double mMaximumTilt = std::numbers::pi / 2;
    double mContents = kFull;
    double mFlow = 0;
    double mAcceleration = 0;
    double mDropStep;
    double mNextDropLevel;
    int mPiecesLeft;
    bool mPouring = false;
    int mStreamTimer = 0;
    Image* mWaterImage;
    Image* mPieceImage;
    double mPieceTurn;
    int mStrainerY;
    double mMinFlow;
    double mMaxFlow;
    double mBaseFlow;
    double mFlowLoss;
    double mAccelerationRate;
    double mMaxAcceleration;
    double mAccelerationLoss;
    double mAccelerationDropRate;
    int mPourSound;
    Strain* mMinigame;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
    bool mArrowOn = true;

private:
    void ReleasePiece(int level);
};

/// The step "strain": the player tips a pot of food in water over a strainer. Pieces that drop into it are
/// laid in their places (successes); pieces the full stream washes away are mistakes. The step ends once
/// every piece has left the pot and come to rest or gone.
class Strain : public Minigame {
public:
    explicit Strain(RecipeRun* run);
    ~Strain() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;

    void AddFallingPiece(DynamicWidget* piece) { mFallingPieces.push_back(piece); }
    void AddLostPiece(DynamicWidget* piece) { mLostPieces.push_back(piece); }

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    std::vector<DynamicWidget*> mFallingPieces;
    std::vector<DynamicWidget*> mLostPieces;
    std::deque<StrainPlace> mPlaces;
    int mPlaceCount = 0;
    bool mAllOut = false;
    StrainingPot* mPot = nullptr;
};

} // namespace larkmead

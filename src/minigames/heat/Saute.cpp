/*
 * Runs a pan in which ingredients cook side by side, each on its own clock. Pressing an icon makes
 * Saute create a SauteedFood, which then advances its own stage in UpdateSelf and reports changes
 * to the current minigame's checklist under the index it was given. Saute hands clicks and drags
 * to each food in the pan, and a push that moves a piece resets the unstirred count and takes back
 * some progress. With a matching score row, GetScore counts the checklist items that are done.
 */
#include "minigames/heat/Saute.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "cooking/CookMenu.h"
#include "cooking/DraggableWidget.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr int kSauteColumns = 3;
constexpr int kBurnt = 2;
constexpr int kIconX = 730;
constexpr int kIconGap = 10;
/// The icon column starts this far below the top display.
constexpr int kColumnBelowHud = 20;
constexpr double kDropInScale = 1.5;
constexpr double kDropInSpeed = 0.03;

Image* SauteImage(const std::wstring& food) {
    Image* image = GetRequiredImage(L"saute_" + food);
    if (image)
        image->SetColumns(kSauteColumns);
    return image;
}

} // namespace

SauteedFood::SauteedFood(int panCenterX, int panCenterY, int panRadius, const std::wstring& food, int count,
                         int cookTime, int overcookTime, int checklistIndex)
    : PassiveWidget(0, 0, SauteImage(food)), mCenterX(panCenterX), mCenterY(panCenterY),
      mChecklistIndex(checklistIndex), mThresholds{cookTime, overcookTime},
      mImage(LookupImage(L"saute_" + food)) {
    const int frameWidth = mImage ? mImage->GetFrameWidth() : 0;
    const int frameHeight = mImage ? mImage->GetFrameHeight() : 0;
    // A push reaches pieces within half a frame's height and moves them by as much. The inner
    // radius leaves that margin at the rim, so a piece whose centre stays within it does not stick
    // out: pan radius 200 and frame height 60 give 30 and 170.
    mPieceRadius = mPushRadius = frameHeight / 2;
    mInnerRadius = panRadius - mPieceRadius;
    // The mouse passes through to Saute, which calls PushPieces on every food rather than on the
    // topmost one.
    mMouseVisible = false;
    for (int i = 0; i < count; ++i) {
        const double a = RandFloat(static_cast<float>(2 * std::numbers::pi));
        const double d = RandFloat(static_cast<float>(std::max(mInnerRadius, 0)));
        const Point piece{static_cast<int>(mCenterX + std::cos(a) * d),
                          static_cast<int>(mCenterY + std::sin(a) * d)};
        mPieces.push_back(piece);
        auto* dropIn = new DynamicWidget(piece.x - frameWidth / 2, piece.y - frameHeight / 2, mImage);
        dropIn->MultiplyScale(kDropInScale, kDropInScale);
        dropIn->ScaleTo(1, kDropInSpeed);
        dropIn->mRemoveWhenDone = true;
        dropIn->mMouseVisible = false;
        AddWidget(dropIn);
        // The drop-ins start at one scale and shrink at one speed, so the last stands for them
        // all: while it exists, Draw and UpdateSelf hold the pieces back and no cooking time
        // passes.
        mDropIn = dropIn;
    }
}

void SauteedFood::Draw(Graphics* g) {
    if (mDropIn.Get() || !mImage)
        return;
    const int w = mImage->GetFrameWidth();
    const int h = mImage->GetFrameHeight();
    for (const Point& piece : mPieces)
        g->DrawImageFrame(mImage, piece.x - w / 2, piece.y - h / 2, mStage);
    // A burnt food has no next frame and no threshold, as mThresholds holds entries for stages 0
    // and 1. A threshold of 0 would also be a division by zero below.
    if (mStage >= kBurnt || mThresholds[mStage] <= 0)
        return;
    // The next look fades in, up to half opacity, as the stage runs.
    const bool tinted = g->GetTintImages();
    const Color color = g->GetColor();
    g->SetTintImages(true);
    // Halfway through a cook time of 600, progress 300 gives an opacity of 300 * 128 / 600 = 64
    // out of 255.
    g->SetColor(Color(255, 255, 255, std::min(mProgress * 128 / mThresholds[mStage], 128)));
    for (const Point& piece : mPieces)
        g->DrawImageFrame(mImage, piece.x - w / 2, piece.y - h / 2, mStage + 1);
    g->SetColor(color);
    g->SetTintImages(tinted);
}

void SauteedFood::UpdateSelf() {
    PassiveWidget::UpdateSelf();
    std::erase_if(mSmokes, [](const WeakRef<AnimationWidget>& smoke) { return !smoke.Get(); });
    const Minigame* minigame = CurrentMinigame;
    if (!minigame || !minigame->IsPlaying() || mDropIn.Get())
        return;
    // Counts up, not down: a push that moves something sets it to 0, and PushPieces does nothing
    // until it has reached kPushCooldown again.
    ++mPushCooldown;
    if (mSmokeTimer > 0)
        --mSmokeTimer;
    if (mSmokeTimer == 0 && !mPieces.empty()) {
        const int w = mImage ? mImage->GetFrameWidth() : 0;
        const int h = mImage ? mImage->GetFrameHeight() : 0;
        const Point& p = mPieces[Rand(static_cast<int>(mPieces.size()))];
        auto* smoke = new AnimationWidget(mStage == kBurnt ? L"dark-saute-smoke" : L"light-saute-smoke",
                                          p.x + Rand(w - 40) - w / 2 - 40, p.y + Rand(h - 40) - h / 2 - 40);
        smoke->mMouseVisible = false;
        AddWidget(smoke);
        mSmokes.push_back(smoke);
        // With Rand(20) giving 0 to 19, raw food smokes every 40 to 59 updates and burnt food
        // every 30 to 49.
        mSmokeTimer = Rand(20) + 40 - 5 * mStage;
    }
    // Tested for equality so that one spell of neglect is reported once while the count runs on.
    // Setting the stage to burnt also keeps the threshold test below from advancing it.
    if (++mUnstirred == kUnstirredLimit) {
        mStage = kBurnt;
        MarkDirty();
        if (CurrentMinigame)
            CurrentMinigame->MarkItem(false, mChecklistIndex);
    }
    // Progress starts again from 0 at each stage, so the overcook time counts from the moment the
    // food is cooked. With times of 300 and 150 and no stirring, MarkItem gets true at update 300
    // and false at update 450.
    if (mStage < kBurnt && ++mProgress >= mThresholds[mStage]) {
        ++mStage;
        mProgress = 0;
        if (CurrentMinigame)
            CurrentMinigame->MarkItem(mStage == 1, mChecklistIndex);
    }
    MarkDirty();
}

// Solves |from + t * d| = radius as a quadratic in t, where d runs from `from` to the shortened
// target. For from (60, 0), to (106, 0) and radius 80, the target is 106 * 19 / 20 = 100 in whole
// numbers, t is 0.5 or -3.5, and the crossings are (80, 0) and (-80, 0); the first is nearer the
// target and wins.
Point SauteedFood::ClampToCircle(Point from, Point to, int radius) {
    const double tx = to.x * 19 / 20;
    const double ty = to.y * 19 / 20;
    const double dx = tx - from.x;
    const double dy = ty - from.y;
    const double a = dx * dx + dy * dy;
    const double b = 2 * (from.x * dx + from.y * dy);
    const double c = double(from.x) * from.x + double(from.y) * from.y - double(radius) * radius;
    const double discriminant = b * b - 4 * a * c;
    // When the two points coincide there is no direction, and `a` would be a zero divisor; a
    // negative discriminant means the line misses the circle. The piece then stays where it was.
    if (a == 0 || discriminant < 0)
        return from;
    const double root = std::sqrt(discriminant);
    const auto at = [&](double t) { return Point{int(from.x + t * dx), int(from.y + t * dy)}; };
    const Point first = at((-b + root) / (2 * a));
    const Point second = at((-b - root) / (2 * a));
    const auto distance = [&](Point p) { return (p.x - tx) * (p.x - tx) + (p.y - ty) * (p.y - ty); };
    return distance(first) <= distance(second) ? first : second;
}

void SauteedFood::PushPieces(int x, int y) {
    if (mPushCooldown < kPushCooldown)
        return;
    bool moved = false;
    for (Point& piece : mPieces) {
        const int dx = piece.x - x;
        const int dy = piece.y - y;
        // A piece exactly under the pointer has no direction to be pushed in, so it stays.
        if (dx * dx + dy * dy > mPushRadius * mPushRadius || (dx == 0 && dy == 0))
            continue;
        const double angle = std::atan2(dy, dx);
        Point pushed{static_cast<int>(piece.x + std::cos(angle) * mPieceRadius),
                     static_cast<int>(piece.y + std::sin(angle) * mPieceRadius)};
        const Point relative{pushed.x - mCenterX, pushed.y - mCenterY};
        if (relative.x * relative.x + relative.y * relative.y > mInnerRadius * mInnerRadius) {
            const Point clamped =
                ClampToCircle({piece.x - mCenterX, piece.y - mCenterY}, relative, mInnerRadius);
            pushed = {clamped.x + mCenterX, clamped.y + mCenterY};
        }
        if (pushed.x != piece.x || pushed.y != piece.y) {
            piece = pushed;
            moved = true;
        }
    }
    if (!moved)
        return;
    // Reached when at least one piece moved, so pointing at an empty part of the pan neither
    // counts as stirring nor starts the cooldown. The setback is taken once per push, however many
    // pieces moved, and does not undo a finished stage.
    mUnstirred = 0;
    mPushCooldown = 0;
    mProgress = std::max(mProgress - kStirSetback, 0);
    MarkDirty();
}

Saute::Saute(RecipeRun* run) : Minigame(run, true) {
    mDoneButton = AddButton(70, 350, L"Done");
    mPanCenterX = GetParamInt(L"pan-center-x");
    mPanCenterY = GetParamInt(L"pan-center-y");
    mPanRadius = GetParamInt(L"pan-radius");

    int y = (mTopHudImage ? mTopHudImage->GetHeight() : 0) + kColumnBelowHud;
    const ScriptElements& elements = GetStepRecord().elements;
    for (size_t i = 1; i < elements.size() && !IsOnLastCommand(); ++i) {
        NextScriptStep();
        const ScriptElement& element = elements[i];
        Ingredient ingredient;
        ingredient.food = element.Get(L"food");
        ingredient.icon = new FoodIcon(kIconX, y, GetRequiredImage(L"icon_" + ingredient.food),
                                       std::wstring(), ingredient.food);
        AddWidget(ingredient.icon);
        y += ingredient.icon->mHeight + kIconGap;
        ingredient.count = ParseInt(element.Get(L"count"));
        ingredient.cookTime = ParseInt(element.Get(L"cook-time"));
        ingredient.overcookTime = ParseInt(element.Get(L"overcook-time"));
        mIngredients.push_back(ingredient);
    }
    // One place per ingredient, without pictures yet: OnButtonPress fills them in the order the
    // player adds the food.
    SetChecklistHud(static_cast<int>(mIngredients.size()), nullptr, false);

    const ScriptElements& parameters = mDefinition->parameters;
    for (size_t i = static_cast<size_t>(mParamIndex) + 1; i < parameters.size(); ++i) {
        const ScriptElement& element = parameters[i];
        if (element.Tag() == L"sound")
            mSizzleSounds[ParseInt(element.Get(L"count"))] = LookupSoundId(element.Get(L"sound"));
        else if (element.Tag() == L"score")
            mScoreTable[ParseInt(element.Get(L"count"))] = {ParseInt(element.Get(L"min")),
                                                            ParseInt(element.Get(L"max"))};
    }
    if (!mIngredients.empty() && !mScoreTable.contains(static_cast<int>(mIngredients.size())))
        os::LogWarning("minigames.xml: the saute step has no \"score\" row for " +
                       std::to_string(mIngredients.size()) + " ingredients (step \"" +
                       text::ToUtf8(GetStepRecord().id) + "\"); it is scored by its checklist");
}

Saute::~Saute() = default;

void Saute::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode < 0)
        return;
    for (SauteedFood* pan : mPans)
        pan->PushPieces(x, y);
}

void Saute::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    for (SauteedFood* pan : mPans)
        pan->PushPieces(x, y);
}

int Saute::GetScore() {
    const auto row = mScoreTable.find(static_cast<int>(mIngredients.size()));
    if (row == mScoreTable.end())
        return Minigame::GetScore();
    // For a row with min 2 and max 3, three cooked ingredients give 100, two give 50 and one gives
    // 0.
    const auto cooked = std::ranges::count_if(
        mChecklist, [](const ChecklistEntry& entry) { return entry.state == kItemDone; });
    const auto [min, max] = row->second;
    if (cooked >= max)
        return 100;
    if (cooked < min)
        return 0;
    return 50;
}

void Saute::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    for (Ingredient& ingredient : mIngredients) {
        if (!ingredient.icon || ingredient.icon->mId != id || ingredient.checklistIndex >= 0)
            continue;
        ingredient.checklistIndex = mAdded++;
        SetChecklistIcon(ingredient.checklistIndex, ingredient.icon->mUpImage);
        auto* pan = new SauteedFood(mPanCenterX, mPanCenterY, mPanRadius, ingredient.food, ingredient.count,
                                    ingredient.cookTime, ingredient.overcookTime, ingredient.checklistIndex);
        AddWidget(pan);
        ingredient.icon->RemoveFromParent();
        ingredient.icon = nullptr;
        mPans.push_back(pan);

        const auto sound = [&](int pans) {
            const auto found = mSizzleSounds.find(pans);
            return found == mSizzleSounds.end() ? 0 : found->second;
        };
        const int before = sound(static_cast<int>(mPans.size()) - 1);
        const int after = sound(static_cast<int>(mPans.size()));
        // The new pan is already in mPans, hence the - 1 for the count before. A count without a
        // row gives 0, and when both counts name the same sound the loop plays on without
        // restarting.
        if (before != after && gGameApp) {
            gGameApp->StopLoopingSound(before);
            gGameApp->StartLoopingSound(after);
        }
        return;
    }
}

void Saute::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    if (mDoneButton && id == mDoneButton->mId && !IsFinished())
        NextScriptStep();
}

void Saute::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    RequireRecipeImage(L"smokepuff_dark");
    RequireRecipeImage(L"smokepuff_light");
    for (size_t i = 1; i < step.size(); ++i) {
        RequireRecipeImage(L"icon_" + step[i].Get(L"food"));
        RequireRecipeImage(L"saute_" + step[i].Get(L"food"));
    }
}

} // namespace larkmead

/*
 * Implements the action cards of the step row and the scripted slider lesson. A card takes its
 * colour and levels from a word table when it is built, then slides left; as it enters or leaves
 * the marker's zone its update swaps the picture. Drawing happens in two stages: the card and its
 * label first, then the ingredient bubble as a deferred overlay. The lesson is independent of the
 * cards: its script's "slide" command starts a move and puts the script on hold, and the updates
 * turn the object's progress into slider values until it stops and the script steps on.
 */
#include "cooking/StepNotice.h"

#include "app/AppBase.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Slider.h"

#include <algorithm>
#include <array>

namespace larkmead {

namespace {

// One row per action word. A row sets one of the two levels and leaves the other at -1, so a card
// is either a heat card or a speed card.
struct ActionWord {
    const wchar_t* action;
    int heatLevel;
    int speedLevel;
    const wchar_t* colour;
};

constexpr std::array kActionWords{
    ActionWord{L"high-heat", 3, -1, L"red"},   ActionWord{L"medium-heat", 2, -1, L"orange"},
    ActionWord{L"low-heat", 1, -1, L"yellow"}, ActionWord{L"no-heat", 0, -1, L"blue"},
    ActionWord{L"fast", -1, 3, L"red"},        ActionWord{L"medium", -1, 2, L"orange"},
    ActionWord{L"slow", -1, 1, L"yellow"},     ActionWord{L"stopped", -1, 0, L"blue"},
};

// Without an app object the screen counts as 800 by 600, so cards can still be placed.
int ScreenWidth() {
    return gApp ? gApp->mWidth : 800;
}

int ScreenHeight() {
    return gApp ? gApp->mHeight : 600;
}

const Color kWhiteText(255, 255, 255);

} // namespace

StepNotice::StepNotice(int previousX, int gap, const std::wstring& action, const std::wstring& label)
    : DynamicWidget(previousX, 0, LookupImage(L"notice_blue"), 1), mAction(action),
      mLabelText(GetLocalizedString(label.empty() ? action : label)) {
    // The base was built with the blue card, so mHeight is known by now. On a 600 pixel screen an
    // 80 pixel card gets y = 520.
    MoveTo(previousX + gap, ScreenHeight() - mHeight);
    std::wstring colour = L"blue";
    // The words are distinct, so at most one row matches. An action outside the table keeps the
    // blue card and both levels at -1.
    for (const ActionWord& word : kActionWords) {
        if (action == word.action) {
            mHeatLevel = word.heatLevel;
            mSpeedLevel = word.speedLevel;
            colour = word.colour;
        }
    }
    // "high-heat" gives "notice_red" and "notice_redhighlight"; a new colour in the table needs
    // both pictures.
    mNormalImage = LookupImage(L"notice_" + colour);
    mHighlightImage = LookupImage(L"notice_" + colour + L"highlight");
    ReplaceImage(mNormalImage);
    mZOrder = 1;
    mPriority = 1;
}

StepNotice::~StepNotice() = default;

void StepNotice::StartScrolling() {
    // The target lies a full screen width beyond the left edge: for an 800 pixel screen and a 100
    // pixel card it is x = -900.
    MoveTo(-ScreenWidth() - mWidth, mY, 0, 0, true, mScrollSpeed);
}

void StepNotice::SetFood(const std::wstring& food) {
    mFood = food;
    mFoodText = InsertFoodForms(GetLocalizedString(L"add_food"), food, L"food");
    MarkDirty();
}

void StepNotice::ShowResultMark(bool success) {
    // The first verdict stands; later calls change nothing.
    if (mResultShown)
        return;
    mResultShown = true;
    // A card judged inside the zone is still lit, and UpdateSelf swaps pictures only when the zone
    // is entered or left, so the highlight has to be taken off here.
    ReplaceImage(mNormalImage);
    Image* mark = LookupImage(success ? L"checkmark_hud" : L"error_hud");
    const int markWidth = mark ? mark->GetFrameWidth() : 0;
    const int markHeight = mark ? mark->GetFrameHeight() : 0;
    // The mark is centred and raised by 3 pixels: a 40 by 40 mark on a 100 by 80 card lands at
    // (30, 17).
    AddWidget(new DynamicWidget((mWidth - markWidth) / 2, (mHeight - markHeight) / 2 - 3, mark, 1));
    MarkDirty();
}

void StepNotice::UpdateSelf() {
    // In place of the moving widget's own step: a card neither blinks nor cycles frames.
    const bool inZone = IsInMarkerZone();
    // Acts on a change only. A 100 pixel card lights up at x = 116 and goes dark once x is below
    // -25. After a verdict the crossing is still tracked, but the normal picture stays.
    if (inZone != mInMarkerZone) {
        mInMarkerZone = inZone;
        ReplaceImage(inZone && !mResultShown ? mHighlightImage : mNormalImage);
    }
}

void StepNotice::Draw(Graphics* g) {
    PassiveWidget::Draw(g);
    if (Font* font = FontTable.Get(L"")) {
        g->SetFont(font);
        g->SetColor(kWhiteText);
        g->WriteText(mLabelText, 0, mHeight / 2 + 3, mWidth, kJustifyCentre);
    }
    // The bubble reaches above the card, so it is left to DrawOverlay instead of being painted
    // here.
    if (!mFood.empty())
        DeferOverlay(mPriority);
}

void StepNotice::DrawOverlay(Graphics* g) {
    if (mFood.empty())
        return;
    Font* font = FontTable.Get(L"");
    Image* left = LookupImage(L"textbox_notice_left");
    Image* middle = LookupImage(L"textbox_notice_middle");
    Image* right = LookupImage(L"textbox_notice_right");
    if (!font)
        return;
    g->SetFont(font);
    g->SetColor(kWhiteText);
    const int leftWidth = left ? left->GetWidth() : 0;
    const int rightWidth = right ? right->GetWidth() : 0;
    const int middleHeight = middle ? middle->GetHeight() : 0;
    const int x = mWidth / 2;
    const int y = mHeight / 2 - 69;

    // The first width is a limit for wrapping. The measuring call then reports the widest line,
    // and that becomes the width of the stretched middle piece, so the bubble fits its text. With
    // a 10 pixel left end and a 120 pixel line, the right end starts at x + 130.
    int innerWidth = std::min(font->GetStringWidth(mFoodText), 10000 - leftWidth - rightWidth);
    int widest = 0;
    const int textHeight =
        g->GetWrappedTextHeight(innerWidth, mFoodText, Graphics::kFontLineSpacing, &widest);
    innerWidth = widest;

    if (left)
        g->DrawImage(left, x, y);
    if (middle)
        g->DrawImageStretched(middle, x + leftWidth, y, innerWidth, middleHeight);
    if (right)
        g->DrawImage(right, x + leftWidth + innerWidth, y);
    g->WriteWrappedText(Rect(x + leftWidth, y + (middleHeight - textHeight) / 2 - 4, innerWidth, textHeight),
                        mFoodText, Graphics::kFontLineSpacing, kJustifyLeft);
}

SliderTutorial::SliderTutorial(Slider* slider, double targetValue, int delay)
    : AnimationWidget(L"slider_tutorial", 0, 0), mSlider(slider), mTargetValue(targetValue) {
    SetIntVariable(L"delay", delay);
    mZOrder = 1;
}

SliderTutorial::~SliderTutorial() = default;

bool SliderTutorial::HandleCustomCommand(std::wstring& tag) {
    // Other commands go to the base class, so the script keeps its usual vocabulary.
    if (tag != L"slide")
        return AnimationWidget::HandleCustomCommand(tag);
    DynamicWidget* object = FindObject(L"id");
    Slider* slider = mSlider.Get();
    if (!object || !slider) {
        // Nothing to slide: the lesson goes on without it.
        ReportProblem(object ? L"the slider is gone" : L"\"slide\" names no object");
        tag.clear();
        return false;
    }
    const double speed = GetDoubleAttribute(L"speed");
    // Centres the object on the target point: a slider at 100, 200 wide, with target 0.5 and a 40
    // pixel object gives x = 180.
    const double x = slider->mX + slider->mWidth * mTargetValue - object->mWidth / 2.0;
    object->MoveTo(x, kKeep, 0, 0, false, speed);
    mSlideObject = object;
    mSlideStartX = object->mX;
    // Holds the script until UpdateSelf sees the object stop and calls Step.
    SetWaitState(AnimatorWaitState::HostWait);
    return true;
}

void SliderTutorial::UpdateSelf() {
    AnimationWidget::UpdateSelf();
    DynamicWidget* object = mSlideObject.Get();
    if (GetWaitState() != AnimatorWaitState::HostWait || !object)
        return;
    Slider* slider = mSlider.Get();
    // The slider can vanish in the middle of a slide; the script is then released so that it does
    // not wait for it forever.
    if (!slider) {
        mSlideObject = nullptr;
        Step(true);
        return;
    }
    const int thumbWidth = slider->mThumbImage ? slider->mThumbImage->GetFrameWidth() : 0;
    const int travel = slider->mWidth - thumbWidth;
    // The value is the distance covered since the start, not the object's place on the track. With
    // a 220 pixel slider and a 20 pixel thumb the travel is 200, so 100 pixels give 0.5. A slider
    // without travel goes straight to 1, which also avoids a division by zero.
    slider->SetValue(travel > 0 ? double(object->mX - mSlideStartX) / travel : 1.0);
    if (slider->mListener)
        slider->mListener->OnSliderValue(slider->mId, slider->mValue);
    if (!object->IsMoving()) {
        // Cleared before the listener hears of the release, so the slide already counts as over
        // during that call and is reported once.
        mSlideObject = nullptr;
        if (slider->mListener)
            slider->mListener->OnSliderReleased(slider->mId, slider->mValue);
        Step(true);
    }
}

} // namespace larkmead

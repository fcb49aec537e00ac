/*
 * Compares a typed temperature with the recipe's and, if they match, runs a marker along a bar of
 * zones. OnButtonPress builds mTyped and starts or stops the marker through mMarkerSpeed;
 * UpdateSelf makes it faster, and UpdateFractionSelf moves it and the drifting great zone.
 * mZoneIndex links the parts: it picks the food's frame, the zone end to pass next and the score.
 * Each way of ending goes through EndBaking, whose countdown freezes the bar before the script
 * moves on.
 */
#include "minigames/heat/Bake.h"

#include "app/GameApp.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <cmath>
#include <cwchar>

namespace larkmead {

namespace {

constexpr Point kOvenDoor{184, 174};
constexpr int kTypedRight = 120;
constexpr int kTypedY = 260;
/// Typing stops at three digits.
constexpr int kMaxTypedBeforeLastDigit = 100;

const std::wstring kBakeTag = L"bake";

/// The title's text comes from the data: only its first "%d" (or "%i", with flags and a width) takes the
/// temperature, "%%" is a percent sign, and any other "%" stands as it is.
std::wstring FormatOvenMessage(const std::wstring& pattern, int temperature) {
    // With 350, the pattern "%5d%%" becomes "  350%", and a second "%d" would be copied as plain
    // text.
    std::wstring result;
    bool used = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != L'%' || i + 1 >= pattern.size()) {
            result += pattern[i];
            continue;
        }
        if (pattern[i + 1] == L'%') {
            result += L'%';
            ++i;
            continue;
        }
        size_t end = i + 1;
        // The test for a zero character is needed because wcschr also finds the string's own
        // terminator, so a zero in the pattern would count as a flag.
        while (end < pattern.size() && std::wcschr(L"-+ 0#123456789", pattern[end]) && pattern[end] != 0)
            ++end;
        if (!used && end < pattern.size() && (pattern[end] == L'd' || pattern[end] == L'i')) {
            // The conversion is rebuilt with a "d", so "%05i" is formatted as "%05d". Setting i to
            // the letter's place lets the loop's own step skip it.
            result += text::Format(pattern.substr(i, end - i) + L"d", temperature);
            used = true;
            i = end;
            continue;
        }
        result += pattern[i];
    }
    return result;
}

} // namespace

Point Bake::KeypadCentre(int index) {
    // Three keys to a row: index 4 is column 1, row 1, which gives 47 + 31 = 78 and 44 + 292 =
    // 336.
    return {(index % 3) * 47 + 31, (index / 3) * 44 + 292};
}

void Bake::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
    RequireImage(L"ovendoor");
    for (const wchar_t* base : {L"OvenButton", L"OvenResetButton"}) {
        for (const wchar_t* state : {L"Up", L"Down", L"Over", L"Disabled"})
            RequireImage(base + std::wstring(state));
    }
}

Bake::Bake(RecipeRun* run) : Minigame(run, true), mMarker(0, 0, GetRequiredImage(L"stepmarker_baking")) {
    mMarker.mX = GetParamInt(L"min-position");
    // mExactX keeps the fractions that the whole-pixel mX drops; without it, steps shorter than a
    // pixel would be lost.
    mMarker.mExactX = mMarker.mX;
    mMarker.mY = mHeight - HeightOf(mMarker.mImage);
    mMarker.mExactY = mMarker.mY;
    mSpeedFactor = GetParamFloat(L"speed");
    mMaxPosition = GetParamInt(L"max-position");
    mOvenSound = GetParamSound(L"sound");
    mTemperature = GetIntAttribute(L"temp");
    mDoneTime = GetParamInt(L"done-time");

    mBottomHudImage = GetRequiredImage(L"bottomhud_baking");
    mTitleText = FormatOvenMessage(LocalizationTable.Get(L"set_oven_message"), mTemperature);

    const int good1 = GetIntAttribute(L"good1");
    mGreatStart = GetDoubleAttribute(L"great");
    mGreatWidth = static_cast<int>(GetDoubleAttribute(L"good2") - mGreatStart);
    const int bad = GetIntAttribute(L"bad");
    Image* good = GetRequiredImage(L"bottomhud_good_fullprogress");
    // Each position is where a zone ends and the next begins. With good1 100, great 200, good2
    // 260, bad 400 and max-position 600 the ends are 100, 200, 260, 400 and 600. Ends 1 and 2 move
    // later with the drift.
    mZones = {{nullptr, good1},
              {good, static_cast<int>(mGreatStart)},
              {GetRequiredImage(L"bottomhud_fullprogress"), static_cast<int>(mGreatStart) + mGreatWidth},
              {good, bad},
              {GetRequiredImage(L"bottomhud_badprogress"), mMaxPosition}};

    const int margin = GetParamInt(L"target-margin");
    mDriftSpeed = GetDoubleAttribute(L"target-speed") * (Rand(2) != 0 ? 1 : -1);
    // With those numbers and a margin of 10, the great zone's left edge drifts between 110 and
    // 330, so a strip of good remains on both sides of it.
    mDriftMin = good1 + margin;
    mDriftMax = bad - mGreatWidth - margin;

    // All remaining commands are used up here to place the pictures, so the script already stands
    // on its last one when play begins. Only items tagged "bake" get a frame for each zone and
    // change while baking.
    while (!IsOnLastCommand()) {
        NextScriptStep();
        const bool bakeItem = GetAttribute(kTagKey) == kBakeTag;
        // A missing picture is logged once; the step still plays without it.
        Image* image = GetRequiredImage(GetAttribute(L"image"));
        auto* item = new DynamicWidget(GetIntAttribute(L"x"), GetIntAttribute(L"y"), image, 1,
                                       bakeItem ? kZoneCount : 0);
        AddWidget(item);
        if (bakeItem)
            mBakeItems.push_back(item);
    }

    AddWidget(new PassiveWidget(kOvenDoor.x, kOvenDoor.y, GetRequiredImage(L"ovendoor")));

    const int pressSound = LookupSoundId(L"digitalbutton");
    for (int i = 0; i < kKeypadSize; ++i) {
        std::wstring label;
        // Indexes 0 to 8 show 1 to 9 and index 9 shows 0. OnButtonPress uses the same formula to
        // turn a key back into its digit.
        if (i < 10)
            label = text::Format(L"%d", (i + 1) % 10);
        else
            label = LocalizationTable.Get(i == kOvenOnKey ? L"oven_on" : L"oven_off");
        const Point centre = KeypadCentre(i);
        ButtonWidget* button = AddNamedButton(centre.x, centre.y, L"OvenButton", label, false);
        button->mHoverSound = -1;
        button->mClickSound = pressSound;
        mKeypad.push_back(button);
    }
    // The cancel button is kept out of mKeypad, so the index search in OnButtonPress doesn't find
    // it and EndBaking has to disable it separately.
    mCancelButton =
        AddNamedButton(kCancelCentre.x, kCancelCentre.y, L"OvenResetButton", L"oven_cancel", true);
    mCancelButton->mHoverSound = -1;
    mCancelButton->mClickSound = pressSound;
}

Bake::~Bake() {
    // A step closed while the oven is on leaves no loop running.
    StopOvenSound();
}

void Bake::StopOvenSound() {
    // The flag makes repeated calls harmless: switching off, burning and the destructor can all
    // come here, but the loop is stopped once.
    if (mOvenSoundOn && gGameApp)
        gGameApp->StopLoopingSound(mOvenSound);
    mOvenSoundOn = false;
}

void Bake::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (mCancelButton && id == mCancelButton->mId && mTyped > 0)
        mTyped = 0;

    int index = -1;
    for (int i = 0; i < static_cast<int>(mKeypad.size()); ++i) {
        if (mKeypad[i]->mId == id)
            index = i;
    }
    if (index < 0)
        return;

    if (index < 10) {
        // Typing 3, 5, 0 gives 3, 35, 350, and a fourth digit is ignored. Leading zeros leave the
        // value at 0, which the oven-on key treats as nothing typed.
        if (mTyped < kMaxTypedBeforeLastDigit)
            mTyped = mTyped * 10 + (index + 1) % 10;
    } else if (index == kOvenOnKey) {
        if (mTyped <= 0)
            return;
        // The marker has not moved yet, so mZoneIndex is still 0 and the score is 0.
        if (mTyped != mTemperature) {
            ShowUpsetChef();
            EndBaking();
            return;
        }
        // The speed grows by multiplication, so it needs a start other than zero. Zero also means
        // that the oven is off.
        mMarkerSpeed = 1.0;
        mCancelButton->SetDisabled(true);
        if (gGameApp)
            gGameApp->StartLoopingSound(mOvenSound);
        mOvenSoundOn = true;
        // This covers the digits and the oven-on key, leaving only the oven-off key to press.
        for (int i = kOvenOnKey; i >= 0; --i)
            mKeypad[i]->SetDisabled(true);
    } else if (mTyped > 0 && mMarkerSpeed != 0) {
        StopOvenSound();
        mKeypad[kOvenOffKey]->SetDisabled(true);
        mMarkerSpeed = 0;
        EndBaking();
    }
}

void Bake::EndBaking() {
    for (ButtonWidget* button : mKeypad)
        button->SetDisabled(true);
    mCancelButton->SetDisabled(true);
    mDoneCountdown = mDoneTime;
    // No wait at all still ends the step, at the next update.
    if (mDoneCountdown <= 0)
        mDoneCountdown = 1;
}

void Bake::UpdateSelf() {
    Minigame::UpdateSelf();
    // With a factor of 1.01 the speed is about 2.7 after 100 updates.
    mMarkerSpeed *= mSpeedFactor;
    if (mDoneCountdown > 0 && --mDoneCountdown == 0)
        NextScriptStep();
}

void Bake::UpdateFractionSelf(float fraction) {
    Minigame::UpdateFractionSelf(fraction);
    if (!IsPlaying() || mDoneCountdown > 0)
        return;

    // The great zone drifts as soon as play begins, even before the oven is on, and stops once the
    // countdown runs.
    mGreatStart += fraction * mDriftSpeed;
    mZones[1].position = static_cast<int>(mGreatStart);
    mZones[2].position = mGreatWidth + mZones[1].position;
    // The direction is tested together with the limit. A zone slightly past its limit therefore
    // turns back once instead of flipping on each call until it is inside again.
    if ((mDriftSpeed < 0 && mDriftMin >= mGreatStart) || (mDriftSpeed > 0 && mGreatStart >= mDriftMax))
        mDriftSpeed = -mDriftSpeed;

    if (mMarkerSpeed <= 0)
        return;
    mMarker.mExactX += fraction * mMarkerSpeed;
    mMarker.mX = static_cast<int>(mMarker.mExactX);
    // The marker's centre decides, and at most one zone end is passed in a call.
    if (mMarker.mX + mMarker.GetWidth() / 2 < mZones[mZoneIndex].position)
        return;
    ++mZoneIndex;
    if (mZoneIndex < kZoneCount) {
        for (DynamicWidget* item : mBakeItems)
            item->SetFrame(mZoneIndex);
        return;
    }
    // The marker has reached its end: the food is burnt.
    mZoneIndex = kZoneCount - 1;
    mMarkerSpeed = 0;
    StopOvenSound();
    EndBaking();
}

void Bake::Draw(Graphics* g) {
    Minigame::Draw(g);
    g->SetFont(GetRequiredFont(L"medium_light"));
    g->SetColor(kWhite);
    g->WriteText(text::Format(L"%d", mTyped), kTypedRight, kTypedY, 0, kJustifyRight);
}

void Bake::DrawBottomHud(Graphics* g) {
    Minigame::DrawBottomHud(g);
    const int bottom = mHeight;
    for (int i = 1; i < kZoneCount; ++i) {
        Image* image = mZones[i].image;
        if (!image)
            continue;
        const int left = mZones[i - 1].position;
        // The last slice is drawn to the edge of the screen, although the marker stops at
        // max-position.
        const int right = i == kZoneCount - 1 ? mWidth : mZones[i].position;
        if (right <= left)
            continue;
        // The source starts at the same x as the target, so each picture acts as a full-width
        // strip of which only its own zone shows.
        g->DrawImagePart(image, left, bottom - image->GetHeight(),
                         {left, 0, right - left, image->GetHeight()});
    }
    if (mMarker.mImage)
        mMarker.Draw(g);
}

int Bake::GetScore() {
    if (mZoneIndex == 2)
        return 100;
    if (mZoneIndex == 1 || mZoneIndex == 3)
        return 50;
    return 0;
}

void Bake::GetResultImages(std::vector<Image*>& images) {
    for (DynamicWidget* item : mBakeItems) {
        // mResultImages owns the pictures and the caller gets plain pointers, valid only as long
        // as this step lives. Moving the unique_ptr doesn't change the address already handed out.
        auto image = std::make_unique<Image>();
        if (!item->mImage || !image->Create(item->mWidth, item->mHeight))
            continue;
        {
            Graphics g(image.get());
            item->Draw(&g);
        }
        images.push_back(image.get());
        mResultImages.push_back(std::move(image));
    }
}

} // namespace larkmead

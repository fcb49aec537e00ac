/*
 * Plays the closing scene of a recipe as a chain of states. While the script runs, its commands
 * place pictures copied from the previous step; the end of the script starts the count-up instead
 * of ending the step. From there UpdateSelf drives the count, the score's flight and the lifting
 * of the cover, and the removal of that cover brings on the verdict. The two buttons stay disabled
 * until the song is started, and only Continue passes the end on to the base class. Draw and
 * DrawOverlayLayer choose what to show from the same state.
 */
#include "minigames/ingredients/Final.h"

#include "anim/FramedTextBox.h"
#include "app/GameApp.h"
#include "cooking/ImageListers.h"
#include "cooking/RecipeRun.h"
#include "data/GradeStars.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/OptionsMenu.h"
#include "platform/audio/MusicInterface.h"
#include "platform/text/Format.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr Point kOptionsButtonPosition{80, 520};
constexpr Point kContinueButtonPosition{720, 520};

// The picture of the dish is cut from these rectangles of the screen and shrunk to four fifths.
constexpr Rect kAngledCrop{135, 70, 495, 450};
constexpr Rect kTopDownCrop{185, 158, 420, 407};

// The two yuck points are centres, from which half the picture's size is taken; the two cover
// points are top-left corners.
constexpr Point kAngledYuck{378, 320};
constexpr Point kTopDownYuck{393, 355};
constexpr Point kAngledCover{135, 100};
constexpr Point kTopDownCover{176, 133};

constexpr double kScoreGrowSpeed = 0.0017;
constexpr double kScoreFlySpeed = 1.5;
/// The logarithmic glide of `DynamicWidget::MoveTo`.
constexpr double kLogarithmicSpeed = -1;
constexpr int kStarsMargin = 20;
constexpr int kStarsY = 30;
constexpr int kCommentX = 128;
constexpr int kCommentY = 20;
constexpr int kCommentWidth = 300;
constexpr int kScoreBoxPadding = 30;

int HeightOf(const wchar_t* name) {
    const Image* image = GetRequiredImage(name);
    return image ? image->GetHeight() : 0;
}

audio::MusicInterface* Music() {
    return gGameApp ? gGameApp->mMusicInterface.get() : nullptr;
}

} // namespace

Final::Final(RecipeRun* run) : ScriptedMinigame(run, false, true) {
    if (run) {
        mPointsEarned = run->mPointsEarned;
        mPointsPossible = run->mPointsPossible;
        mGrade = run->mGrade;
    }
    mScoreScale = GetParamFloat(L"score-scale");
    mCenterX = mWidth / 2 - 15;
    mTopDown = GetStepAttributes().Get(L"angle") == L"topdown";
    mCountSound = GetParamSound(L"count-sound");
    mSadSound = GetParamSound(L"sad-sound");
    mHappySound = GetParamSound(L"happy-sound");
    mSadSong = MusicTable.Get(GetParamString(L"sad-song"));
    mHappySong = MusicTable.Get(GetParamString(L"happy-song"));
    mSadSongDelay = GetParamInt(L"sad-song-delay");
    mHappySongDelay = GetParamInt(L"happy-song-delay");
    mSong = kNoMusic;

    // The step has no clock; play never starts, so the time never runs.
    mTimeLeft = -1;
    if (mOptionsButton)
        mOptionsButton->SetVisible(false);
    if (mHowToPlayButton)
        mHowToPlayButton->SetVisible(false);
    if (audio::MusicInterface* music = Music())
        music->StopAllMusic();

    mOptionsMenuButton = Menu::AddButton(kOptionsButtonPosition.x, kOptionsButtonPosition.y, L"Options");
    mContinueButton = Menu::AddButton(kContinueButtonPosition.x, kContinueButtonPosition.y, L"Continue");
    // Both stay off until StartSong, so the player can't leave while the count and the verdict are
    // still running.
    mOptionsMenuButton->SetDisabled(true);
    mContinueButton->SetDisabled(true);

    mTitle = GetLocalizedTitle(run ? run->GetRecipeName() : std::wstring());
    // Grades 8 and up are happy, 4 to 7 neutral and 3 or less upset, so upset falls together with
    // a grade below kPassingGrade.
    const std::wstring mood = mGrade > 7 ? L"happy" : mGrade > 3 ? L"neutral" : L"upset";
    mTitleText = LocalizationTable.Get(L"final_" + mChefName + L"_" + mood);

    std::vector<Image*> images;
    CollectPreviousStepImages(images);
    for (Image* image : images) {
        // A missing picture still takes its place as null, so that the index in add-final keeps
        // matching the list of the step before.
        mResultImages.emplace_back(gApp && image ? gApp->CopyImage(image) : nullptr);
        if (mResultImages.back())
            mResultImages.back()->CopyFrameGrid(*image);
    }
}

Final::~Final() = default;

// The base class sees each tag first, and its result is returned whatever happens here. Below the
// passing grade all tags are emptied, not just add-final; otherwise add-final alone is handled and
// emptied.
bool Final::HandleCustomCommand(std::wstring& tag) {
    const bool result = ScriptedMinigame::HandleCustomCommand(tag);
    if (mGrade < kPassingGrade) {
        // A failed dish is not laid out.
        tag.clear();
        return result;
    }
    if (tag == L"add-final") {
        AddFinal();
        tag.clear();
    }
    return result;
}

void Final::AddFinal() {
    const int index = GetIntAttribute(L"index");
    if (index < 0 || index >= static_cast<int>(mResultImages.size()) || !mResultImages[index]) {
        ReportProblem(text::Format(L"there is no picture %d of the step before: it has %d", index,
                                   static_cast<int>(mResultImages.size())));
        return;
    }
    Image* image = mResultImages[index].get();
    // Placed by the frame as the image has it before this command's grid is applied.
    const int x = HasAttribute(L"x") && !GetAttribute(L"x").empty()
                      ? GetIntAttribute(L"x")
                      : GetIntAttribute(L"center") - image->GetFrameWidth() / 2;
    // An attribute that is present but empty counts as absent. With bottom 400 and a frame 150
    // high the picture goes to y 250; x works the same way from center and half the width.
    const int y = HasAttribute(L"y") && !GetAttribute(L"y").empty()
                      ? GetIntAttribute(L"y")
                      : GetIntAttribute(L"bottom") - image->GetFrameHeight();
    const double opacity =
        HasAttribute(L"opacity") && !GetAttribute(L"opacity").empty() ? GetDoubleAttribute(L"opacity") : 1.0;
    auto* widget =
        new DynamicWidget(x, y, image, opacity, GetIntAttribute(L"cols"), GetIntAttribute(L"rows"));
    AddObject(GetAttribute(L"id"), widget);
}

// Leaves out the base class's version, which OnButtonClick calls later to end the step. The order
// matters: yuck goes on the plate before the picture is taken, the cover after it, so the picture
// shows the dish uncovered.
void Final::OnScriptFinished() {
    // The step goes on with its own scene; it ends only by "Continue".
    mState = kCounting;
    if (gGameApp && mCountSound != kNoSound)
        gGameApp->StartLoopingSound(mCountSound);

    if (mGrade < kPassingGrade) {
        if (Image* yuck = GetRequiredImage(L"yuck")) {
            const Point centre = mTopDown ? kTopDownYuck : kAngledYuck;
            AddWidget(
                new PassiveWidget(centre.x - yuck->GetWidth() / 2, centre.y - yuck->GetHeight() / 2, yuck));
        }
    }

    if (mRun && mRun->mMode != RunMode::Practice)
        TakeDishPicture();

    const Point place = mTopDown ? kTopDownCover : kAngledCover;
    auto* cover =
        new DynamicWidget(place.x, place.y, GetRequiredImage(mTopDown ? L"plate_top_cover" : L"platecover"));
    AddWidget(cover);
    mCover = cover;
    MarkDirty();
}

void Final::TakeDishPicture() {
    auto whole = std::make_unique<Image>();
    if (!whole->Create(mWidth, mHeight))
        return;
    whole->SetAlphaFlags(true, true);
    {
        Graphics g(whole.get());
        DrawChildrenInto(g);
    }

    const Rect crop = mTopDown ? kTopDownCrop : kAngledCrop;
    auto picture = std::make_unique<Image>();
    if (!picture->Create(crop.width * 4 / 5, crop.height * 4 / 5))
        return;
    picture->SetAlphaFlags(true, true);
    {
        Graphics g(picture.get());
        g.DrawImagePartStretched(whole.get(), Rect(0, 0, picture->GetWidth(), picture->GetHeight()), crop);
    }
    mRun->SetResultImage(std::move(picture));
    mRun->RecordResult();
}

// Called on the update that ends the count. Turns the final score into a picture, so that it can
// grow and fly as a widget, which the text drawn in DrawOverlayLayer can't.
void Final::MakeScorePicture() {
    Font* font = GetRequiredFont(L"medium_light");
    const std::wstring text = text::Format(L"%d/%d", mPointsEarned, mPointsPossible);
    auto picture = std::make_unique<Image>();
    const int width = (font ? font->GetStringWidth(text) : 0) + 6;
    const int height = font ? font->GetHeight() : 1;
    if (picture->Create(width, std::max(height, 1))) {
        picture->SetAlphaFlags(true, true);
        Graphics g(picture.get());
        g.SetFont(font);
        g.SetColor(Color(255, 255, 255));
        g.WriteWrappedText(Rect(0, 0, width, height), text, Graphics::kFontLineSpacing, kJustifyCentre);
    }
    // The widget gets a bare pointer, so the member keeps the picture alive for it.
    mScorePicture = std::move(picture);

    auto* score =
        new DynamicWidget(mCenterX - mScorePicture->GetWidth() / 2, kScoreTextY, mScorePicture.get());
    AddWidget(score);
    mScoreWidget = score;
    score->ScaleTo(mScoreScale, kScoreGrowSpeed);
    const int boxHeight = HeightOf(L"textbox_lt") + HeightOf(L"textbox_lc") + HeightOf(L"textbox_lb");
    // Centres the score on the height of the box, 2 pixels lower: a box 60 high and a score 20
    // high give 125 + 2 + 20 = 147.
    score->MoveTo(kScoreBoxX - score->mWidth / 2, kScoreBoxY + 2 + (boxHeight - score->mHeight) / 2, 0, 0,
                  false, kScoreFlySpeed, 0, 0, 1.0, 1.0);
}

void Final::UpdateSelf() {
    ScriptedMinigame::UpdateSelf();
    switch (mState) {
    case kCounting:
        mShownPoints += kCountStep;
        // The last step is cut to the exact score: 10 points show as 3, 6, 9, 10. A score of 0
        // ends the count on the first update.
        if (mShownPoints >= mPointsEarned) {
            mShownPoints = mPointsEarned;
            mState = kScoreFlying;
            MakeScorePicture();
        }
        MarkDirty();
        break;
    case kScoreFlying:
        if (DynamicWidget* score = mScoreWidget.Get(); !score || !score->IsMoving()) {
            mState = kCoverLifting;
            if (DynamicWidget* cover = mCover.Get()) {
                BringToFront(cover);
                // The cover goes straight up until it is just above the screen. Its removal then
                // calls for the verdict in RemoveWidget, so the state is set before the move
                // starts.
                cover->MoveTo(cover->mX, -cover->mHeight, 0, 0, true, kLogarithmicSpeed);
            } else {
                ShowVerdict();
            }
        }
        break;
    case kVerdict:
        if (mSongDelay > 0 && --mSongDelay == 0)
            StartSong();
        break;
    default:
        break;
    }
}

// The state test limits this to the cover that was lifted; ShowVerdict moves the state on, so a
// later removal can't bring the verdict twice.
void Final::RemoveWidget(Widget* widget) {
    ScriptedMinigame::RemoveWidget(widget);
    if (mState == kCoverLifting && widget == mCover.Get())
        ShowVerdict();
}

void Final::ShowVerdict() {
    DynamicWidget* stars = MakeGradeStars(mGrade, L"_big");
    stars->Move(mWidth, kStarsY);
    stars->MoveTo(mWidth - stars->mWidth - kStarsMargin, kStarsY, 0, 0, false, kLogarithmicSpeed);
    AddWidget(stars);

    if (gGameApp && mCountSound != kNoSound)
        gGameApp->StopLoopingSound(mCountSound);
    const bool failed = mGrade < kPassingGrade;
    if (gGameApp) {
        const int sound = failed ? mSadSound : mHappySound;
        if (sound != kNoSound)
            gGameApp->PlaySampleAtPan(sound, 0);
    }
    mSong = failed ? mSadSong : mHappySong;
    mSongDelay = failed ? mSadSongDelay : mHappySongDelay;
    if (failed)
        mFaceImage = GetRequiredImage(L"hud_" + mChefName + L"_upset");
    else if (mGrade > 7)
        mFaceImage = GetRequiredImage(L"hud_" + mChefName + L"_happy");
    mState = kVerdict;
    // A song without a delay starts at once, so that the player is never kept from going on.
    if (mSongDelay <= 0)
        StartSong();
    MarkDirty();
}

// The buttons come on even without music, so that a recipe without a song can still be left.
void Final::StartSong() {
    if (audio::MusicInterface* music = Music(); music && mSong != kNoMusic)
        music->PlayMusic(mSong, 0, false);
    mState = kDone;
    mOptionsMenuButton->SetDisabled(false);
    mContinueButton->SetDisabled(false);
    MarkDirty();
}

void Final::Draw(Graphics* g) {
    // In place of the frame's drawing: no top or bottom display and no clock.
    g->SetColor(Color(0, 0, 0));
    g->FillRect(0, 0, mWidth, mHeight);
    DrawUnderHud(g);
    g->DrawImage(mFaceImage, 0, 0);
    g->SetFont(GetRequiredFont(L"medium_dark"));
    g->SetColor(Color(255, 255, 255));
    // The states are compared by order, so each box stays once it has appeared; a new state must
    // take its place in that sequence.
    if (mState >= kScoreFlying) {
        const int width =
            static_cast<int>((mScoreWidget ? mScoreWidget->mWidth : 0) * mScoreScale + kScoreBoxPadding);
        DrawFramedTextBox(g, L"textbox", kScoreBoxX, kScoreBoxY, width, 0, 0, -1, L"", kJustifyCentre);
    }
    if (mState >= kCoverLifting)
        DrawFramedTextBox(g, L"textbox", mCenterX, kTitleBoxY, -1, 0, 0, -1, mTitle, kJustifyCentre);
    if (mState >= kVerdict)
        DrawFramedTextBox(g, L"lefttextbox", kCommentX, kCommentY, kCommentWidth, 0, -1, -1, mTitleText,
                          kJustifyLeft);
    // Asks for the overlay, where the running count is drawn above the cover.
    if (mState == kCounting)
        DeferOverlay(0);
}

void Final::DrawOverlayLayer(Graphics* g, int priority) {
    // Past the cook menu frame's own overlay, which is its bottom display: this step has none.
    Menu::DrawOverlayLayer(g, priority);
    if (mState != kCounting || priority != 0)
        return;
    Font* font = GetRequiredFont(L"medium_light");
    if (!font)
        return;
    g->SetFont(font);
    g->SetColor(Color(255, 255, 255));
    const std::wstring whole = text::Format(L"%d/%d", mPointsEarned, mPointsPossible);
    // The right edge is that of the final text centred on mCenterX, so the slash and the total
    // stand still while the count grows to the left.
    const int right = mCenterX + font->GetStringWidth(whole) / 2;
    g->WriteText(text::Format(L"%d/%d", mShownPoints, mPointsPossible), right,
                 kScoreTextY + font->GetAscent(), 0, kJustifyRight);
}

void Final::OnButtonClick(int id) {
    ScriptedMinigame::OnButtonClick(id);
    if (mOptionsMenuButton && id == mOptionsMenuButton->mId) {
        ShowMenu(new OptionsMenu(false));
    } else if (mContinueButton && id == mContinueButton->mId) {
        if (audio::MusicInterface* music = Music())
            music->StopAllMusic();
        if (gGameApp)
            gGameApp->PlayMusicTrack(GetMusicConstant(L"main_menu_music"));
        // Calls the base class by name: the override here would start the count again.
        ScriptedMinigame::OnScriptFinished();
    }
}

void Final::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ListScriptedStepImages(parameters, step);
    // Reads the angle as the constructor does, so the cover listed is the one OnScriptFinished
    // asks for. An empty step falls back to the angled cover.
    const bool topDown = !step.empty() && step.front().Get(L"angle") == L"topdown";
    Minigame::RequireImage(topDown ? L"plate_top_cover" : L"platecover");
}

} // namespace larkmead

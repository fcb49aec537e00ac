/*
 * Draws the world map from a script and turns mouse events on it into menu changes. The script's
 * commands reach HandleCustomCommand, which builds the quit button, the country buttons and the
 * highlight. A mouse entering a country sets variables and appends a tooltip script, whose dish
 * commands come back through the same method. The country records tie button ids to game data, so
 * the press, enter and leave handlers look ids up there. The script has to place the countries
 * before it asks for the highlight, which copies a country button's position and image.
 */
#include "menus/MapMenu.h"

#include "anim/AnimationWidget.h"
#include "app/Board.h"
#include "app/GameApp.h"
#include "data/GameData.h"
#include "data/GradeStars.h"
#include "data/Localization.h"
#include "data/Parser.h"
#include "data/ResourceTables.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/MenuProgress.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Font.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

// The base class looks up the "Up" picture, and mUpImage can take it from mImage because bases are
// initialised before members. The shadow is held weakly, since the parent may delete it first.
MapButton::MapButton(int x, int y, const std::wstring& type, DynamicWidget* shadow, double bobHeight,
                     double bobPeriod, ButtonListener* listener)
    : DynamicWidget(x, y, LookupImage(type + L"Up"), 1.0), mUpImage(mImage),
      mDownImage(LookupImage(type + L"Down")), mOverImage(LookupImage(type + L"Over")), mShadow(shadow),
      mBobHeight(bobHeight), mListener(listener), mHoverSound(LookupSoundId(L"Highlight")),
      mPressSound(LookupSoundId(L"Button")) {
    if (!mUpImage)
        os::LogWarningOnce("The map button image \"" + text::ToUtf8(type) + "Up\" is missing");
    mMouseVisible = true;
    mPassMouseToParent = false;
    Bob(bobHeight, bobPeriod, true, true);
    UpdateShadow();
}

// The pressed picture needs the mouse over the button, so dragging off while holding brings back
// the up picture. A missing "Down" or "Over" picture falls back to "Up", and the widget is marked
// dirty just when the picture changes.
void MapButton::RefreshImage() {
    Image* image = mIsOver ? (mIsDown ? mDownImage : mOverImage) : mUpImage;
    if (!image)
        image = mUpImage;
    if (image != mImage) {
        mImage = image;
        MarkDirty();
    }
}

void MapButton::UpdateShadow() {
    DynamicWidget* shadow = mShadow;
    if (!shadow)
        return;
    // An offset equal to mBobHeight gives 1, and every 40 units of rise take off 1. With a height
    // of 10, an offset of 10 gives 1, 0 gives 0.75 and -10 gives 0.5. The same number serves as
    // size and opacity.
    const double scale = (GetDrawOffset().y - mBobHeight) / 40 + 1;
    shadow->SetScale(scale, scale);
    shadow->FadeTo(scale, 0);
}

void MapButton::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    UpdateShadow();
}

void MapButton::AddedToManager(WidgetManager* manager) {
    DynamicWidget::AddedToManager(manager);
    DynamicWidget* shadow = mShadow;
    // The reordering waits until now because the button has no parent yet in its constructor. It
    // is skipped unless the shadow is a child of the same parent.
    if (mParent && shadow && mParent->HasWidget(shadow))
        mParent->PutBehind(shadow, this);
}

void MapButton::OnMouseEnter() {
    DynamicWidget::OnMouseEnter();
    // A disabled button makes no sound, but its listener is still told of the mouse.
    if (!mDisabled && gApp)
        gApp->PlaySample(mHoverSound);
    RefreshImage();
    if (mListener)
        mListener->OnButtonMouseEnter(mId);
}

void MapButton::OnMouseLeave() {
    DynamicWidget::OnMouseLeave();
    RefreshImage();
    if (mListener)
        mListener->OnButtonMouseLeave(mId);
}

void MapButton::OnMouseDown(int x, int y, int clickCode) {
    if (!mDisabled && gApp)
        gApp->PlaySample(mPressSound);
    DynamicWidget::OnMouseDown(x, y, clickCode);
    RefreshImage();
    if (mListener)
        mListener->OnButtonPress(mId);
}

void MapButton::OnMouseUp(int x, int y) {
    DynamicWidget::OnMouseUp(x, y);
    RefreshImage();
    // Releasing the mouse elsewhere cancels the click. The listener is called last because
    // MapMenu's handler takes the whole menu, this button's owner, off the screen.
    if (mIsOver && mWidgetManager && mWidgetManager->mHasFocus && mListener)
        mListener->OnButtonClick(mId);
}

MapMenu::MapMenu(bool reveal) : InterpreterMenu(L"map"), mReveal(reveal) {
    mShowThroughTransition = true;
    SetPauseWhenInactive(false);
    gGameApp->PlayMusicTrack(GetMusicConstant(L"map_music"));
    ReportUnknownProgress();
    // Later matches overwrite earlier ones: with three countries open and exams graded in the
    // first two, the third is chosen. If none matches, the name stays empty and nothing is
    // highlighted.
    for (const Country& country : CountryList) {
        const CategoryProgress& progress = GetCategoryProgress(country.name);
        if (progress.recipeUnlocked && progress.examGrade == 0)
            mCurrentCountryName = country.name;
    }
}

// An emptied tag marks the command as dealt with, and a tag left alone is still open to the
// built-in commands. The return value is false on every path, so the tag carries the whole answer.
bool MapMenu::HandleCustomCommand(std::wstring& tag) {
    // Any command, built-in ones too, may be meant only for an open country.
    if (HasAttribute(L"requires-country") &&
        !GetCategoryProgress(GetAttribute(L"requires-country")).recipeUnlocked) {
        tag.clear();
        return false;
    }
    if (tag == L"quit-button") {
        mQuitButton = new MapButton(GetIntAttribute(L"x"), GetIntAttribute(L"y"), GetAttribute(L"type"),
                                    FindObject(L"shadow"), GetDoubleAttribute(L"height"),
                                    GetDoubleAttribute(L"speed"), this);
        AddWidget(mQuitButton);
    } else if (tag == L"country") {
        AddCountry();
    } else if (tag == L"highlight-country") {
        AddHighlight();
    } else if (tag == L"recipe" || tag == L"exam") {
        DescribeDish(tag == L"recipe");
    } else {
        return false;
    }
    tag.clear();
    return false;
}

void MapMenu::AddCountry() {
    const std::wstring name = GetAttribute(L"name");
    const Country* country = GetCountryByName(name);
    if (!country)
        return;
    ButtonWidget* button = AddNamedButton(GetIntAttribute(L"x"), GetIntAttribute(L"y"),
                                          country->displayName + L"Map", L"", false);
    button->mHitByRectangle = false;
    button->SetDisabled(!GetCategoryProgress(name).recipeUnlocked);
    // The size before the push is the index this record is about to get. An index stays right when
    // the vector grows, where a pointer would not.
    if (name == mCurrentCountryName)
        mHighlightedRecord = int(mCountries.size());
    mCountries.push_back(
        {button, country->index, GetIntAttribute(L"tooltip-x"), GetIntAttribute(L"tooltip-y")});
}

void MapMenu::AddHighlight() {
    if (mHighlightedRecord < 0)
        return;
    const CountryRecord& record = mCountries[mHighlightedRecord];
    auto* highlight = new DynamicWidget(record.button->mX, record.button->mY, record.button->mOverImage, 1.0);
    // The highlight lies on the country's button, so it must let the mouse through for the button
    // to be pressed.
    highlight->mMouseVisible = false;
    mHighlight = highlight;
    AddWidget(highlight);
    highlight->SetOpacityPulse(GetDoubleAttribute(L"opacity"), GetDoubleAttribute(L"amplitude"),
                               GetDoubleAttribute(L"speed"));
    if (mReveal) {
        auto* reveal = new AnimationWidget(L"reveal_country", record.button->mX, record.button->mY);
        reveal->SetVariable(L"country", CountryList[record.countryIndex].displayName + L"Map");
        AddWidget(reveal);
    }
}

void MapMenu::DescribeDish(bool isRecipe) {
    const int index = GetIntAttribute(L"index");
    const int count = !mHoveredCategory ? 0
                      : isRecipe        ? int(mHoveredCategory->recipes.size())
                                        : int(mHoveredCategory->exams.size());
    // The script can ask for more dishes than a country has: with 4 recipes, index 4 sets "valid"
    // to 0 and leaves the other variables untouched.
    const bool valid = index >= 0 && index < count;
    SetIntVariable(L"valid", valid);
    if (!valid)
        return;
    CategoryProgress& progress = GetCategoryProgress(mHoveredCategory->name);
    const Recipe& dish = isRecipe ? mHoveredCategory->recipes[index] : mHoveredCategory->exams[index];
    std::wstring name = GetLocalizedTitle(dish.id);
    if (!isRecipe && !progress.examUnlocked)
        name = GetLocalizedString(L"locked_exam_name");
    SetVariable(L"name", name);
    SetIntVariable(L"have-grade", 1);
    // Indexing by id adds an empty entry for a dish the player has no record of, so this lookup
    // can change the progress.
    const int grade = (isRecipe ? progress.recipes : progress.exams)[dish.id].grade;
    AddObject(L"grade", MakeGradeStars(grade, L"_small"));
    if (Font* font = GetFontAttribute(L"font")) {
        const int width = font->GetStringWidth(name);
        // The width only grows, so the widest name wins: starting from 100, names of 120, 180 and
        // 150 leave 180.
        if (width > ParseInt(GetVariable(L"maxwidth")))
            SetIntVariable(L"maxwidth", width);
    }
}

// Gives null for the quit button and other ids that are no country's. The pointer holds until
// mCountries next grows, and the enter and leave handlers compare it by address with the
// highlighted record.
const MapMenu::CountryRecord* MapMenu::FindRecord(int buttonId) const {
    const auto record = std::ranges::find_if(
        mCountries, [&](const CountryRecord& entry) { return entry.button->mId == buttonId; });
    return record == mCountries.end() ? nullptr : &*record;
}

// Countries open on the press, not on the release.
void MapMenu::OnButtonPress(int id) {
    InterpreterMenu::OnButtonPress(id);
    if (const CountryRecord* record = FindRecord(id)) {
        ShowMenu(new ChooseRecipeMenu(record->countryIndex, 0));
        RemoveFromParent();
    }
}

void MapMenu::OnButtonClick(int id) {
    InterpreterMenu::OnButtonClick(id);
    if (mQuitButton && id == mQuitButton->mId) {
        gGameApp->mBoard->ShowMainMenu();
        RemoveFromParent();
    }
}

void MapMenu::OnButtonMouseEnter(int id) {
    InterpreterMenu::OnButtonMouseEnter(id);
    const CountryRecord* record = FindRecord(id);
    if (!record)
        return;
    // The next country's enter may come before the last one's leave. Closing the old tooltip here
    // keeps two from standing together, and the late leave is then ignored because its id no
    // longer matches mHoveredId.
    if (mHoveredId != -1)
        OnButtonMouseLeave(mHoveredId);
    mHoveredId = id;
    mHoveredCategory = &GetCategory(record->countryIndex);
    // These variables and mHoveredCategory must be set before the script is appended, because the
    // tooltip and DescribeDish read them.
    SetVariable(L"country-name", CountryList[record->countryIndex].name + L"_restaurant");
    SetIntVariable(L"x", record->tooltipX);
    SetIntVariable(L"y", record->tooltipY);
    AppendByName(L"country_tooltip");
    // The pulsing highlight would cover the button's own look under the mouse, so it is hidden
    // until OnButtonMouseLeave shows it again.
    if (DynamicWidget* highlight = mHighlight;
        highlight && mHighlightedRecord >= 0 && record == &mCountries[mHighlightedRecord])
        highlight->SetVisible(false);
}

void MapMenu::OnButtonMouseLeave(int id) {
    InterpreterMenu::OnButtonMouseLeave(id);
    const CountryRecord* record = FindRecord(id);
    if (!record || id != mHoveredId)
        return;
    mHoveredId = -1;
    AppendByName(L"remove_country_tooltip");
    if (DynamicWidget* highlight = mHighlight;
        highlight && mHighlightedRecord >= 0 && record == &mCountries[mHighlightedRecord])
        highlight->SetVisible(true);
}

} // namespace larkmead

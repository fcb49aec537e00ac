/*
 * Asks for the ingredients of a step one at a time by showing a preview, and checks the clicked
 * ingredient against it. The constructor reads the script, places the ingredients and shuffles the
 * order in which they are asked for; mCurrent is the index into that order. A right click starts a
 * pouring widget, and its removal, noticed in RemoveWidget, marks the ingredient as added and
 * calls ShowNextIngredient, which finishes the game when none is left. A wrong click leaves an
 * error mark and spoils the clean pick for the wanted ingredient.
 */
#include "minigames/ingredients/AddIngredients.h"

#include "app/GameApp.h"
#include "cooking/ConveyorBelt.h"
#include "cooking/IngredientPreview.h"
#include "cooking/PourIngredient.h"
#include "cooking/SqueezeBag.h"
#include "data/Localization.h"
#include "data/Parser.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Menu.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace larkmead {

namespace {

constexpr int kPreviewSize = 125;
/// The expanding preview is drawn taller, and cut off below this height.
constexpr int kExpandExtraHeight = 50;
// Keeps the lower edge level with that of the other previews. A picture 125 + 50 = 175 high starts
// 87 above the preview centre and is cut 150 below that, at +63; a picture 125 high starts at -62
// and also ends at +63.
constexpr int kExpandClipHeight = 150;
constexpr int kConcealFirstThreshold = 25;
constexpr int kMarkDelay = 50;
constexpr int kMarkFade = 50;
/// How long the tipped container shows, and how long a fading ingredient stays before it fades.
constexpr int kPourTicks = 50;
constexpr double kLandedFadeSpeed = 0.02;

const std::wstring kBowlTag = L"bowl";
const std::wstring kLayoutTag = L"ingredient";

Image* IngredientImage(const std::wstring& prefix, const std::wstring& food, const std::wstring& container) {
    return GetRequiredImage(container.empty() ? prefix + food : container);
}

// Looks up without inserting, unlike operator[]. Map and fallback both determine Value, so the
// fallback must have exactly the map's value type: std::wstring() and not a literal.
template <typename Value>
Value FindOr(const std::map<std::wstring, Value>& map, const std::wstring& key, Value fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

} // namespace

// An ingredient.

AddableIngredient::AddableIngredient(int x, int y, const std::wstring& prefix, const std::wstring& food,
                                     const std::wstring& container, int dx, int dy, bool fades)
    : ActiveWidget(x, y, IngredientImage(prefix, food, container), 0),
      mFoodPicture(dx, dy, container.empty() ? nullptr : GetRequiredImage(prefix + food)), mFood(food),
      mFoodImageName(prefix + food), mContainer(container), mFades(fades) {
    // The layout's y is the middle of the ingredient, while its x is used unchanged: y = 200 with
    // a height of 60 puts the top at 170.
    SetExactPosition(mExactX, y - mHeight / 2);
    mHomePosition = {mX, mY};
}

AddableIngredient::~AddableIngredient() = default;

void AddableIngredient::Draw(Graphics* g) {
    // The part of the exact position that mX and mY do not hold. Drawing with it lets an
    // ingredient move by less than a pixel.
    const float fx = static_cast<float>(mExactX - mX);
    const float fy = static_cast<float>(mExactY - mY);
    if (mUpImage)
        g->DrawImagePartFloat(mUpImage, fx, fy, mUpImage->GetFrameRect(mFrame));
    if (HasContainer() && !mAdded && mFoodPicture.mImage)
        g->DrawImageFloat(mFoodPicture.mImage, mFoodPicture.mX + fx, mFoodPicture.mY + fy);
}

Rect AddableIngredient::GetContentRect() const {
    if (!HasContainer())
        return {mX, mY, mWidth, mHeight};
    return {mX + mFoodPicture.mX, mY + mFoodPicture.mY, WidthOf(mFoodPicture.mImage),
            HeightOf(mFoodPicture.mImage)};
}

Point AddableIngredient::GetContentCenter() const {
    return {mX + mFoodPicture.mX + WidthOf(mFoodPicture.mImage) / 2,
            mY + mFoodPicture.mY + HeightOf(mFoodPicture.mImage) / 2};
}

// The minigame.

AddIngredients::AddIngredients(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mPreviewKind = step.Get(L"preview");
    const double conveyorSpeed = ParseFloat(step.Get(L"conveyor-speed"));
    const std::wstring baseFood = step.Get(L"base-food");
    mPreviewX = GetParamInt(L"preview-x");
    mPreviewY = GetParamInt(L"preview-y");
    mPreviewFrameX = GetParamInt(L"preview-frame-x");
    mPreviewFrameY = GetParamInt(L"preview-frame-y");
    mSpotlightSpeed = GetParamFloat(L"spotlight-speed");
    mExpandSpeed = GetParamFloat(L"expand-speed");
    mConcealSpeed = GetParamFloat(L"conceal-speed");
    mPixelateStart = GetParamInt(L"pixelate-start");
    mPixelateEnd = GetParamInt(L"pixelate-end");
    mPixelateUpdateRate = GetParamInt(L"pixelate-update-rate");
    mConcealTime = GetParamInt(L"conceal-time");
    // A negative speed would carry the ingredients off the left edge for good: they stand still instead.
    const bool onBelt = conveyorSpeed > 0;

    const int bowlY = GetParamInt(onBelt ? L"bowl-conveyor-y" : L"bowl-y");
    mBowlWidget = new PassiveWidget(GetParamInt(L"bowl-x"), bowlY, GetRequiredImage(L"bowl_large_angle"));
    AddWidget(mBowlWidget);

    Image* contents = GetRequiredImage(L"bigbowl_" + baseFood);
    // Centres the contents across the bowl before dx shifts them: a bowl at 200, 300 wide, with
    // contents 240 wide and dx = 5 gives 200 + 150 - 120 + 5 = 235.
    auto* contentsWidget = new PassiveWidget(mBowlWidget->mX + mBowlWidget->mWidth / 2 -
                                                 WidthOf(contents) / 2 + ParseInt(step.Get(L"dx")),
                                             mBowlWidget->mY + ParseInt(step.Get(L"dy")), contents);
    AddWidget(contentsWidget);
    SetTitleForFood(baseFood);

    const ScriptElements& elements = GetStepRecord().elements;
    // The first element holds the settings of the step; the ingredients follow it.
    const int count = static_cast<int>(elements.size()) - 1;
    SetProgressBarHud(true, count);
    if (count == 0)
        os::LogWarning(text::ToUtf8(L"the add-ingredients step \"" + GetStepRecord().id +
                                    L"\" has no ingredients; it ends at once"));

    std::map<std::wstring, std::wstring> prefixes;
    // Has to run before the ingredients and the belt are made: it fills the prefixes for the first
    // and the preview offsets for the second.
    const std::vector<Point> places = ReadLayout(count, prefixes);

    const ScriptPosition start = GetPosition();
    for (int i = 0; i < count; ++i) {
        // GetAttribute reads at the script position, so the position is moved to each ingredient
        // in turn. It is not put back afterwards and stays on the last one.
        SetPosition({start.script, static_cast<size_t>(i) + 1});
        const std::wstring food = GetAttribute(L"food");
        const std::wstring container = GetAttribute(L"bowl");
        auto* ingredient = new AddableIngredient(
            places[i].x, places[i].y, FindOr(prefixes, container, std::wstring()), food, container,
            GetIntAttribute(L"dx"), GetIntAttribute(L"dy"), GetAttribute(L"fade") == L"true");
        mIngredients.push_back(ingredient);
    }

    if (onBelt) {
        mShowHud = false;
        Shuffle(mIngredients);
        std::vector<ConveyorBelt::Carried> carried;
        for (AddableIngredient* ingredient : mIngredients)
            carried.push_back({ingredient, ingredient->mContainer});
        mBelt = new ConveyorBelt(conveyorSpeed, std::move(carried), mPreviewOffsetByContainer);
        AddWidget(mBelt);
    }
    for (AddableIngredient* ingredient : mIngredients)
        AddWidget(ingredient);
    mErrorMarks.resize(mIngredients.size());
    // This second shuffle sets the order in which the ingredients are asked for. It comes after
    // the belt and the widgets are set up, so the order on screen does not give it away. From here
    // on mIngredients must keep its order, as mCurrent and mErrorMarks index into it.
    Shuffle(mIngredients);
}

AddIngredients::~AddIngredients() = default;

// A group starts at an "ingredient" element whose count equals the number wanted, and that element
// is also the first place. With a bowl at 1, a group of two at 2 and 3 and a group of three at 4
// to 6, three ingredients read the bowl, pass over 2 and 3 and take their places from 4, 5 and 6.
std::vector<Point> AddIngredients::ReadLayout(int count, std::map<std::wstring, std::wstring>& prefixes) {
    const ScriptElements& parameters = mDefinition->parameters;
    const auto isGroup = [&](size_t index) {
        return parameters[index].Tag() == kLayoutTag && ParseInt(parameters[index].Get(L"count")) == count;
    };
    // The containers are read on the way to the layout group for this many ingredients.
    size_t index = std::min(static_cast<size_t>(std::max(mParamIndex, 0)), parameters.size() - 1);
    while (index + 1 < parameters.size() && !isGroup(index)) {
        ++index;
        const ScriptElement& element = parameters[index];
        if (element.Tag() != kBowlTag)
            continue;
        const std::wstring& name = element.Get(L"name");
        mSoundByContainer[name] = LookupSoundId(element.Get(L"sound"));
        mPreviewOffsetByContainer[name] = ParseInt(element.Get(L"preview-dy"));
        mMarginByContainer[name] = ParseInt(element.Get(L"margin"));
        prefixes[name] = element.Get(L"food-prefix");
    }
    // The walk also stops at the last element when no group matches, so the element it stopped at
    // has to be tested again.
    const bool found = count > 0 && isGroup(index);
    if (count > 0 && !found) {
        os::LogWarning(text::ToUtf8(L"the add-ingredients definition has no layout for " +
                                    std::to_wstring(count) + L" ingredients (step \"" + GetStepRecord().id +
                                    L"\"); the ingredients without a place stand at the top left"));
    }
    // Containers described past the group were never reached.
    for (size_t later = index + 1; later < parameters.size(); ++later) {
        const ScriptElement& element = parameters[later];
        if (element.Tag() == kBowlTag && !prefixes.contains(element.Get(L"name")))
            os::LogWarning(element.source.ToString() + ": the container \"" +
                           text::ToUtf8(element.Get(L"name")) + "\" comes after the layout for " +
                           std::to_string(count) +
                           " ingredients and is not read; put every \"bowl\" before the layouts");
    }

    // Ingredient k stands at the k-th element from the group on (from the last element when there is no
    // group); places past the end of the definition are (0, 0).
    std::vector<Point> places(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        const size_t at = index + i;
        if (at >= parameters.size()) {
            if (found)
                os::LogWarning(parameters[index].source.ToString() + ": the layout for " +
                               std::to_string(count) + " ingredients ends after " + std::to_string(i) +
                               " places; the others stand at the top left");
            break;
        }
        // Tags are not checked here, so a group must have as many elements as its count says.
        places[i] = {ParseInt(parameters[at].Get(L"x")), ParseInt(parameters[at].Get(L"y"))};
    }
    return places;
}

// Null once mCurrent has passed the last ingredient, which is how ShowNextIngredient recognises
// the end.
AddableIngredient* AddIngredients::GetCurrentIngredient() const {
    if (mCurrent < 0 || mCurrent >= GetIngredientCount())
        return nullptr;
    return mIngredients[mCurrent];
}

void AddIngredients::SetTitleForFood(const std::wstring& food) {
    std::wstring key = L"add-ingredients_chef_msg";
    // At least one character must stand before the suffix: "onion_pl" picks the second message,
    // "_pl" alone does not.
    if (food.size() >= 4 && food.ends_with(L"_pl"))
        key += L"_pl";
    mTitleText = InsertFoodForms(LocalizationTable.Get(key), food, L"food");
    MarkDirty();
}

void AddIngredients::OnPlayStarted() {
    Image* frame = GetRequiredImage(L"addingredientsframe");
    AddWidget(
        new PassiveWidget(mPreviewFrameX - WidthOf(frame) / 2, mPreviewFrameY - HeightOf(frame) / 2, frame));
    ShowNextIngredient();
}

void AddIngredients::ShowNextIngredient() {
    // The old preview must go first: it draws the picture owned by mPreviewImage, which is
    // destroyed when the new one is assigned below.
    if (Widget* old = mPreviewWidget.Get())
        old->RemoveFromParent();
    mPreviewWidget = nullptr;
    ++mCurrent;
    AddableIngredient* wanted = GetCurrentIngredient();
    if (!wanted) {
        // Every ingredient is in.
        Finish();
        return;
    }

    const bool expand = mPreviewKind == L"expand";
    mPreviewImage = MakePreviewImage(wanted, expand ? kExpandExtraHeight : 0);
    Image* picture = mPreviewImage.get();
    const int left = mPreviewX - WidthOf(picture) / 2;
    const int top = mPreviewY - HeightOf(picture) / 2;
    Widget* preview = nullptr;
    if (expand) {
        auto* growing = new DynamicWidget(left, top, picture, 1);
        // The two factors belong together: 0.001 * 1000 = 1, the full size.
        growing->MultiplyScale(0.001, 0.001);
        growing->PulseScale(1000, 1000, mExpandSpeed);
        growing->SetClipRect(-10000, -10000, 10000, top + kExpandClipHeight, false);
        preview = growing;
    } else if (mPreviewKind == L"pixelate") {
        preview = new PixelatedFood(left, top, picture, mPixelateStart, mPixelateEnd, mPixelateUpdateRate);
    } else if (mPreviewKind == L"spotlight") {
        // This preview and the concealed one take the centre of the preview area, while the others
        // take the top left corner.
        preview = new Spotlight(mPreviewX, mPreviewY, picture, mSpotlightSpeed);
    } else if (mPreviewKind == L"conceal") {
        preview = new ConcealedFood(mPreviewX, mPreviewY, picture, kConcealFirstThreshold, mConcealTime,
                                    mConcealSpeed);
    } else {
        preview = new PassiveWidget(left, top, picture);
    }
    preview->mMouseVisible = false;
    AddWidget(preview);
    mPreviewWidget = preview;
}

std::unique_ptr<Image> AddIngredients::MakePreviewImage(AddableIngredient* ingredient, int extraHeight) {
    auto image = std::make_unique<Image>();
    const int height = kPreviewSize + extraHeight;
    // On failure the caller still gets an Image object, never null, only without a picture made in
    // it.
    if (!image->Create(kPreviewSize, height))
        return image;
    image->SetAlphaFlags(true, true);
    Graphics g(image.get());
    // Draw paints from the ingredient's own origin, so the origin is moved until the ingredient is
    // centred: a width of 85 gives (125 - 85) / 2 = 20. One wider than the picture gets a negative
    // offset and loses a strip on both sides.
    g.Translate((kPreviewSize - ingredient->mWidth) / 2,
                (height - ingredient->mHeight) / 2 +
                    FindOr(mPreviewOffsetByContainer, ingredient->mContainer, 0));
    ingredient->Draw(&g);
    return image;
}

void AddIngredients::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    // While an ingredient is being poured clicks do nothing, so they cannot count as mistakes
    // against the next one.
    if (mPourWidget.Get() || !IsPlaying())
        return;
    const auto found = std::ranges::find(mIngredients, id, &AddableIngredient::mId);
    if (found == mIngredients.end())
        return;
    const int i = static_cast<int>(found - mIngredients.begin());
    AddableIngredient* ingredient = *found;

    if (i == mCurrent && !ingredient->mAdded) {
        const Rect r = ingredient->GetContentRect();
        const Rect b = mBowlWidget->GetRect();
        const int candidateX = b.x - ingredient->mX - r.width + r.x + Rand(b.width + r.width) + 1;
        const int candidateY = b.y - ingredient->mY - r.height + r.y + Rand(b.height / 2 + r.height) + 1;
        const int half = ingredient->HasContainer() ? 0 : r.width / 2;
        const int margin = FindOr(mMarginByContainer, ingredient->mContainer, 0);
        // The random place is first limited on the right, then on the left, so the left limit wins
        // in a narrow bowl. For a container with margin 20 and food 60 wide, over a bowl at 100
        // that is 300 wide, x stays between 100 + 20 + 10 = 130 and 400 - 20 - 60 - 45 = 275.
        const int x = std::max(b.x + margin + half + 10,
                               std::min(candidateX, b.x + b.width - margin - r.width + half - 45));
        const int y = std::min(candidateY, b.y + b.height / 2 - r.height);

        Widget* pour = nullptr;
        if (ingredient->HasContainer()) {
            auto* landed =
                new DynamicWidget(x, b.y + 70 + Rand(25), GetRequiredImage(ingredient->mFoodImageName), 1);
            landed->mMouseVisible = false;
            if (ingredient->mFades) {
                landed->AddDelay(kPourTicks);
                landed->FadeTo(0, kLandedFadeSpeed, true);
            }
            AddWidget(landed);
            // Shifted back by the food's offset in the container, so that the food's place in it
            // lines up with the landed food: x = 200 and an offset of 15 put the container at 185.
            pour = new FadeWidget(x - ingredient->mFoodPicture.mX, y,
                                  GetRequiredImage(ingredient->mContainer + L"2"), kPourTicks, 0);
            const int sound = FindOr(mSoundByContainer, ingredient->mContainer, kNoSound);
            if (sound != kNoSound && gGameApp)
                gGameApp->PlaySampleAtPan(sound, 0);
        } else {
            pour = new ShakeIngredient(x, y, ingredient->mFood);
        }
        pour->mMouseVisible = false;
        // Its removal is what moves the game on, so RemoveWidget must be able to recognise this
        // widget.
        mPourWidget = pour;
        AddWidget(pour);
        ingredient->SetVisible(false);
        SetTitleForFood(ingredient->mFood);

        if (mMistakeOnCurrent) {
            // A pick after a mistake earns nothing, but the next ingredient starts with a clean
            // record.
            mMistakeOnCurrent = false;
        } else {
            ++mCleanPicks;
            AddSuccess();
            ShowHappyChef();
        }
        return;
    }

    // A wrong click, also on an ingredient already in the bowl.
    if (FadeWidget* old = mErrorMarks[i].Get())
        old->RemoveFromParent();
    Image* markImage = GetRequiredImage(L"error_hud");
    const Point centre = ingredient->GetContentCenter();
    // The mark becomes a child of the ingredient, so its place is relative to it and it travels
    // along on the belt.
    auto* mark =
        new FadeWidget(centre.x - ingredient->mX - WidthOf(markImage) / 2,
                       centre.y - ingredient->mY - HeightOf(markImage) / 2, markImage, kMarkDelay, kMarkFade);
    mark->mMouseVisible = false;
    // The mark's parent is the ingredient, not the minigame, so its removal is reported through
    // this listener and handled in OnWidgetRemoved.
    mark->mRemovalListener = static_cast<RemovalListener*>(this);
    ingredient->AddWidget(mark);
    mErrorMarks[i] = mark;
    // Further wrong clicks for the same wanted ingredient upset the chef again but count as one
    // mistake.
    if (!mMistakeOnCurrent) {
        AddMistake();
        mMistakeOnCurrent = true;
    }
    ShowUpsetChef();
}

// Widgets other than the pouring one only get the base handling. mCurrent still points at the
// poured ingredient here, so it must be marked before ShowNextIngredient advances the index.
void AddIngredients::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    if (!widget || widget != mPourWidget.Get())
        return;
    mPourWidget = nullptr;
    if (AddableIngredient* ingredient = GetCurrentIngredient()) {
        // From now on Draw leaves out the food, so a container comes back empty.
        ingredient->mAdded = true;
        ingredient->SetVisible(true);
    }
    if (!IsFinished())
        ShowNextIngredient();
}

void AddIngredients::OnWidgetRemoved(int widgetId) {
    Minigame::OnWidgetRemoved(widgetId);
    for (WeakRef<FadeWidget>& mark : mErrorMarks) {
        if (mark.Get() && mark->mId == widgetId) {
            mark = nullptr;
            return;
        }
    }
}

// With five ingredients, five clean picks give 100, four give 50 and three or fewer give 0. A step
// without ingredients gives 100, and a single ingredient got wrong at first still gives 50.
int AddIngredients::GetScore() {
    const int count = GetIngredientCount();
    if (mCleanPicks >= count)
        return 100;
    if (mCleanPicks == count - 1)
        return 50;
    return 0;
}

void AddIngredients::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    if (step.empty())
        return;
    const ScriptElement& settings = step.front();
    RequireImage(L"bigbowl_" + settings.Get(L"base-food"));
    for (const wchar_t* name : {L"bowl_large_angle", L"teaspoon", L"teaspoon2"})
        RequireImage(name);
    const std::wstring& preview = settings.Get(L"preview");
    if (preview == L"spotlight")
        RequireImage(L"spotlight");
    else if (preview == L"conceal")
        RequireImage(L"concealedfood_tile");

    // The names are put together as in the constructor, prefix by container and then food, and
    // must change along with it. An ingredient without a container also needs its pouring picture.
    std::map<std::wstring, std::wstring> prefixes;
    for (const ScriptElement& parameter : parameters) {
        if (parameter.Tag() == kBowlTag)
            prefixes[parameter.Get(L"name")] = parameter.Get(L"food-prefix");
    }
    for (size_t i = 1; i < step.size(); ++i) {
        const std::wstring& food = step[i].Get(L"food");
        const std::wstring& container = step[i].Get(L"bowl");
        RequireImage(FindOr(prefixes, container, std::wstring()) + food);
        if (container.empty())
            RequireImage(L"pour_" + food);
    }
}

} // namespace larkmead

/*
 * Builds a searchable fridge from one layout of the step's definition and a shuffled list of
 * wanted names. A press goes from FridgeItem through its listener to OnButtonPress, which accepts
 * it only for the entry at mCurrent, hands the item to an animation and counts it. When the entry
 * is complete, a "next-item" signal moves mCurrent on and enables the next name, or lets the
 * script run on after the last one. The hint has a cycle of its own: a click shows the picture,
 * the next find removes it and starts mHintCountdown, and UpdateSelf counts that down and enables
 * the button again.
 */
#include "minigames/ingredients/Fridge.h"

#include "anim/AnimationWidget.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Icon.h"
#include "widgets/Listeners.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr Point kHintButton{570, 455};
constexpr Point kTimeBarOffset{135, 14};
constexpr Point kHighlightOffset{19, 15};
constexpr Point kCrossOut{497, 183};
constexpr int kCrossOutMargin = 7;
constexpr double kHighlightFadeSpeed = 0.05;

} // namespace

// An item.

FridgeItem::FridgeItem(int x, int y, Image* image) : DynamicWidget(x, y, image, 1.0) {
    mMouseVisible = true;
    mPassMouseToParent = false;
}

// The cast gives null for a parent that is no ButtonListener, and the next parent is then tried;
// once set, the listener stays.
void FridgeItem::OnAddedToParent(WidgetContainer* parent) {
    DynamicWidget::OnAddedToParent(parent);
    // Taken out, it moves into the animation that shows it leaving; it still belongs to the fridge.
    if (!mListener)
        mListener = dynamic_cast<ButtonListener*>(parent);
}

void FridgeItem::OnMouseDown(int x, int y, int clickCode) {
    DynamicWidget::OnMouseDown(x, y, clickCode);
    if (mListener)
        mListener->OnButtonPress(mId);
}

void FridgeItem::OnMouseUp(int x, int y) {
    DynamicWidget::OnMouseUp(x, y);
    if (mListener)
        mListener->OnButtonClick(mId);
}

// The minigame.

Fridge::Fridge(RecipeRun* run) : Minigame(run, true) {
    mHintTime = GetParamInt(L"hint-time");
    const int layouts = GetParamInt(L"configurations");

    mHintButton = AddIcon(kHintButton.x, kHintButton.y, GetRequiredImage(L"fridge_hint"));
    const Point button{mHintButton->mX, mHintButton->mY};
    mTimeBar = new DynamicWidget(button.x + kTimeBarOffset.x, button.y + kTimeBarOffset.y,
                                 GetRequiredImage(L"fridge_hinttimebar"), 1.0);
    mTimeBar->mMouseVisible = false;
    AddWidget(mTimeBar);
    mHighlight = new DynamicWidget(button.x + kHighlightOffset.x, button.y + kHighlightOffset.y,
                                   GetRequiredImage(L"fridge_hinthighlight"), 1.0);
    mHighlight->mMouseVisible = false;
    AddWidget(mHighlight);

    // The layout: the items after the chosen "configuration" element of the definition.
    const std::wstring stepId = GetStepRecord().id;
    // A step can fix its layout by attribute; otherwise one is drawn. The added 1 matches the
    // count in seen, which is 1 at the first "configuration" element.
    mConfiguration = HasAttribute(L"configuration") ? GetIntAttribute(L"configuration") : Rand(layouts) + 1;
    const ScriptElements& parameters = mDefinition->parameters;
    const int last = static_cast<int>(parameters.size()) - 1;
    int seen = 0;
    mParamIndex = 0;
    // The index moves before the test, so element 0 is never taken for a layout header, and the
    // loop stops on the chosen header itself. With headers at 1 and 4 and layout 2 wanted, seen
    // reaches 2 at index 4, and the items are read from index 5 up to the next element of another
    // kind.
    while (mParamIndex < last) {
        ++mParamIndex;
        if (parameters[mParamIndex].Tag() == L"configuration" && ++seen == mConfiguration)
            break;
    }
    // Here the list ran out before the wanted header. No item is made, so mItemsByName stays empty
    // and the check after the shopping list ends the step.
    if (seen != mConfiguration) {
        os::LogWarning(text::Format("the fridge step \"%s\" asks for layout %d, but the fridge has %d",
                                    stepId, mConfiguration, seen));
    } else {
        while (mParamIndex < last && parameters[mParamIndex + 1].Tag() == L"item") {
            ++mParamIndex;
            const std::wstring name = GetParamString(L"name");
            auto* item =
                new FridgeItem(GetParamInt(L"x"), GetParamInt(L"y"), GetRequiredImage(L"fridge_" + name));
            // Each item starts disabled and waits for EnableItemsOf to reach its name.
            item->SetDisabled(true);
            const double angle = GetParamFloat(L"angle");
            if (angle != 0)
                item->RotateBy(angle, 0);
            const std::wstring flip = GetParamString(L"flip");
            if (!flip.empty())
                item->Flip(flip == L"vertical");
            // The set is ordered by mId, so an item's id must not change while it is in there.
            mItemsByName[name].insert(item);
            AddWidget(item);
        }
    }

    // The shopping list.
    Font* font = FontTable.Get(L"");
    int total = 0;
    // The whole list is consumed here, which leaves the script on its last command during play.
    // That is why a single NextScriptStep after the last entry is enough to move past the end.
    while (!IsOnLastCommand()) {
        NextScriptStep();
        if (GetAttribute(L"tag") != L"item")
            continue;
        ListEntry entry;
        entry.name = GetAttribute(L"name");
        entry.quantity = HasAttribute(L"quantity") ? GetIntAttribute(L"quantity") : 1;
        // One item takes the "_nom" text alone; a quantity of 3 gives "3 " followed by the
        // "_pl_nom" text.
        entry.label = entry.quantity < 2 ? LocalizationTable.Get(entry.name + L"_nom")
                                         : text::Format(L"%d ", entry.quantity) +
                                               LocalizationTable.Get(entry.name + L"_pl_nom");
        entry.shownText = entry.label;
        entry.labelWidth = font ? font->GetStringWidth(entry.label) : 0;
        total += entry.quantity;
        mList.push_back(std::move(entry));
    }
    mItemCount = total;
    Shuffle(mList);

    if (mList.empty()) {
        os::LogWarning(
            text::Format("the fridge step \"%s\" has nothing on its list; it ends at once", stepId));
        // Only a flag is set during construction; UpdateSelf calls Finish at the first update in
        // which IsPlaying holds.
        mNothingToFind = true;
    } else if (mItemsByName.empty()) {
        os::LogWarning(text::Format("the fridge step \"%s\" has an empty fridge; it ends at once", stepId));
        mNothingToFind = true;
    }
    mCurrent = 0;
    if (!mList.empty())
        EnableItemsOf(mList.front().name, true);
}

Fridge::~Fridge() = default;

void Fridge::EnableItemsOf(const std::wstring& name, bool enabled) {
    // A lookup with find adds no empty set for a name the fridge does not hold; such a name is
    // simply ignored.
    const auto items = mItemsByName.find(name);
    if (items == mItemsByName.end())
        return;
    for (FridgeItem* item : items->second)
        item->SetDisabled(!enabled);
}

// The top is given in the same coordinates as mTimeBar->mY, not as an offset from it. Passing mY
// shows the whole bar, and passing mY + mHeight shows none of it.
void Fridge::SetTimeBarTop(int top) {
    mTimeBar->SetClipRect(mTimeBar->mX, top, mTimeBar->mX + mTimeBar->mWidth,
                          mTimeBar->mY + mTimeBar->mHeight, false);
    mTimeBar->MarkDirty();
}

std::wstring Fridge::FormatToGo(const std::wstring& pattern, int left) {
    // The text comes from the data: it is never handed to the formatter as a pattern.
    std::wstring result;
    bool placed = false;
    // Only the first "%d" is replaced, "%%" becomes one percent sign, and everything else is
    // copied, a lone "%" at the end included. With left 2, "%d to go, 100%% of %d" gives "2 to go,
    // 100% of %d".
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == L'%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == L'%') {
                result += L'%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == L'd' && !placed) {
                result += std::to_wstring(left);
                placed = true;
                ++i;
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}

void Fridge::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (!IsPlaying() || mCurrent < 0 || mCurrent >= static_cast<int>(mList.size()))
        return;
    ListEntry& entry = mList[mCurrent];
    // Spare items of a complete entry stay in the fridge while its line is crossed out.
    if (entry.found >= entry.quantity)
        return;
    // The search covers only the items of the current entry, so the id of the hint button or of an
    // item with another name finds nothing and the press is dropped.
    const auto items = mItemsByName.find(entry.name);
    if (items == mItemsByName.end())
        return;
    const auto pressed =
        std::ranges::find_if(items->second, [id](const FridgeItem* item) { return item->mId == id; });
    if (pressed == items->second.end())
        return;
    FridgeItem* item = *pressed;
    // The item leaves the set before it leaves the fridge, because from here on the animation
    // decides how long it lives, and a later EnableItemsOf must not reach a deleted widget.
    items->second.erase(pressed);
    AddSuccess();

    // Out of the fridge without being deleted, into the animation that shows it taken.
    item->mDeleteOnRemoval = false;
    RemoveWidget(item);
    // Turned on again so that the item is deleted when its next parent removes it. Without this it
    // would leak.
    item->mDeleteOnRemoval = true;
    // An item on its way out must not take a second press.
    item->mMouseVisible = false;
    auto* taken = new AnimationWidget(L"found_fridge_item", 0, 0);
    taken->AddObject(L"item", item);
    AddWidget(taken);

    // A find uses up the hint on show: the bar is emptied and the recharge starts. The button was
    // disabled when the picture appeared and stays so until UpdateSelf has counted down. A find
    // with no picture on show leaves a running recharge alone.
    if (DynamicWidget* picture = mHintPicture.Get()) {
        SetTimeBarTop(mTimeBar->mY + mTimeBar->mHeight);
        mHighlight->FadeTo(0, kHighlightFadeSpeed);
        picture->RemoveFromParent();
        mHintPicture = nullptr;
        mHintCountdown = mHintTime;
    }

    ++entry.found;
    if (entry.found < entry.quantity) {
        // The line is rebuilt from the plain label each time, so the remainders do not pile up.
        // With quantity 3 and found 1, the number put in is 2.
        entry.shownText =
            entry.label + FormatToGo(LocalizationTable.Get(L"to_go"), entry.quantity - entry.found);
        MarkDirty();
        return;
    }
    entry.shownText = entry.label;
    EnableItemsOf(entry.name, false);
    MarkDirty();
    // Normally mCurrent moves only when "next-item" comes in. Without the animation nothing would
    // send it and the list would stay on this entry, so the handler is called directly.
    if (!AnimationScriptMap.Contains(L"cross_out_text")) {
        os::LogWarningOnce(
            "the fridge's list needs the animation \"cross_out_text\"; it moves on without it");
        OnAnimationSignal(0, L"next-item");
        return;
    }
    // The stroke follows the row of the entry: for mCurrent 2 it starts at y 183 + 21 * 2 = 225, 7
    // above that row's baseline of 232.
    auto* crossOut =
        new AnimationWidget(L"cross_out_text", kCrossOut.x, kCrossOut.y + kLineSpacing * mCurrent);
    crossOut->SetIntVariable(L"width", entry.labelWidth + kCrossOutMargin);
    AddWidget(crossOut);
}

void Fridge::OnAnimationSignal(int widgetId, const std::wstring& message) {
    Minigame::OnAnimationSignal(widgetId, message);
    // A further signal after the last entry is ignored, so mCurrent never goes beyond the size of
    // the list and the script is not advanced twice.
    if (message != L"next-item" || mCurrent >= static_cast<int>(mList.size()))
        return;
    ++mCurrent;
    MarkDirty();
    if (mCurrent >= static_cast<int>(mList.size()))
        NextScriptStep();
    else
        EnableItemsOf(mList[mCurrent].name, true);
}

void Fridge::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // Releases of fridge items arrive here too and are dropped by the id test. A picture already
    // on show also blocks a second one, since only a find removes it.
    if (!mHintButton || id != mHintButton->mId || !IsPlaying() || mHintPicture.Get() ||
        mCurrent >= static_cast<int>(mList.size()))
        return;
    Image* image = GetRequiredImage(L"fridge_" + mList[mCurrent].name);
    auto* picture =
        new DynamicWidget(mHighlight->mX + (mHighlight->mWidth - WidthOf(image)) / 2,
                          mHighlight->mY + (mHighlight->mHeight - HeightOf(image)) / 2, image, 1.0);
    picture->mMouseVisible = false;
    AddWidget(picture);
    picture->MultiplyScale(0.1, 0.1);
    picture->PulseScale(11, 10, 0.03);
    mHintPicture = picture;
    mHintButton->SetDisabled(true);
}

void Fridge::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mNothingToFind && IsPlaying()) {
        Finish();
        return;
    }
    if (!IsPlaying() || mHintCountdown <= 0)
        return;
    --mHintCountdown;
    const int height = mTimeBar->mHeight;
    // The multiplication comes first because dividing the integers first would give 0 for nearly
    // the whole countdown. With height 60, mHintTime 300 and 150 updates left, emptyPart is 30 and
    // the lower half shows; at 0 the bar is full.
    const int emptyPart = mHintTime > 0 ? height * mHintCountdown / mHintTime : 0;
    int top = mTimeBar->mY + emptyPart;
    // A scaled bar needs its clip shifted by half the height it lost: at scale 0.5 and height 60
    // that is 15.
    if (const double scale = mTimeBar->GetScaleY(); scale != 1)
        top += static_cast<int>((1 - scale) * height / 2);
    SetTimeBarTop(top);
    if (mHintCountdown == 0) {
        mHighlight->FadeTo(1.0, kHighlightFadeSpeed);
        mHintButton->SetDisabled(false);
    }
}

void Fridge::Draw(Graphics* g) {
    Minigame::Draw(g);
    if (Font* font = FontTable.Get(L"")) {
        g->SetFont(font);
        g->SetColor(Color(255, 255, 255));
        // The lines up to the current entry are drawn, so later names stay unknown to the player.
        // After the last entry mCurrent equals the size, and the minimum keeps the index inside
        // the list.
        const int shown = std::min(mCurrent + 1, static_cast<int>(mList.size()));
        for (int i = 0; i < shown; ++i)
            g->DrawString(mList[i].shownText, kListX, kListBaseline + kLineSpacing * i);
    }
    DeferOverlay(0);
}

void Fridge::DrawOverlayLayer(Graphics* g, int priority) {
    // The caption waits until the highlight has faded in completely, so it does not appear over a
    // half-visible one.
    if (priority == 0 && mHintButton && !mHintButton->mDisabled && mHighlight->GetOpacity() == 1) {
        if (Font* font = GetRequiredFont(L"medium_light")) {
            const std::wstring caption = LocalizationTable.Get(L"hint");
            g->SetFont(font);
            g->SetColor(Color(255, 255, 255));
            const int x = mHighlight->mX + mHighlight->mWidth / 2 - font->GetStringWidth(caption) / 2;
            const int y =
                mHighlight->mY + mHighlight->mHeight / 2 + font->GetAscent() - font->GetHeight() / 2;
            g->DrawString(caption, x, y);
        }
    }
    Minigame::DrawOverlayLayer(g, priority);
}

void Fridge::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
}

} // namespace larkmead

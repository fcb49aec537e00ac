#pragma once

#include "cooking/Minigame.h"
#include "widgets/DynamicWidget.h"
#include "widgets/WeakRef.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace larkmead {

class ButtonListener;
class Icon;

/// A thing in the open fridge. It takes the mouse itself and tells its parent of a press
/// (`OnButtonPress`) and a release (`OnButtonClick`) with its widget id, like a button.
class FridgeItem : public DynamicWidget {
public:
    FridgeItem(int x, int y, Image* image);

    void OnAddedToParent(WidgetContainer* parent) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;

    /// The first parent it was added to, when that listens to buttons.
    ButtonListener* mListener = nullptr;
};

/// The step "fridge": a search picture. A shopping list at the right names one entry at a time; only the
/// items of the wanted entry react, and each one pressed is taken out. A complete entry is crossed out and
/// the next one is written below it. A hint button shows a picture of the wanted item, and recharges after
/// it has served. The step ends when the last entry is crossed out, or when the time is up.
class Fridge : public Minigame {
public:
    struct ListEntry {
        std::wstring name;
        std::wstring label;
        /// What the line reads now.
        std::wstring shownText;
        int quantity = 1;
        int found = 0;
        /// Of the label, in the default font.
        int labelWidth = 0;
    };

    static constexpr int kListX = 500;
    static constexpr int kListBaseline = 190;
    static constexpr int kLineSpacing = 21;

    explicit Fridge(RecipeRun* run);
    ~Fridge() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;
    void OnAnimationSignal(int widgetId, const std::wstring& message) override;

    /// The "to go" text for `left` items: its "%d" becomes the number; nothing else in it is a directive.
    static std::wstring FormatToGo(const std::wstring& pattern, int left);
    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// In the order they were made, so that the same step always reads the same.
    struct ByWidgetId {
        bool operator()(const FridgeItem* a, const FridgeItem* b) const { return a->mId < b->mId; }
    };
    /// The items still in the fridge, by name.
    std::map<std::wstring, std::set<FridgeItem*, ByWidgetId>> mItemsByName;
    std::vector<ListEntry> mList;
    int mCurrent = 0;
    int mHintTime = 0;
    /// Updates until the hint can be used again.
    int mHintCountdown = 0;
    Icon* mHintButton = nullptr;
    DynamicWidget* mTimeBar = nullptr;
    DynamicWidget* mHighlight = nullptr;
    WeakRef<DynamicWidget> mHintPicture;
    /// Which layout of the definition is in the fridge, from 1.
    int mConfiguration = 0;

private:
    void EnableItemsOf(const std::wstring& name, bool enabled);
    void SetTimeBarTop(int top);
    /// A step with nothing to find (a data fault, reported) ends as soon as play begins.
    bool mNothingToFind = false;
};

} // namespace larkmead

#pragma once

#include "cooking/Minigame.h"
#include "widgets/ActiveWidget.h"
#include "widgets/Component.h"
#include "widgets/WeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class ConveyorBelt;
class FadeWidget;
class PassiveWidget;

/// An ingredient beside the mixing bowl: a container (a cup, a spoon) with the food drawn inside it, or a
/// shaker or packet that is the food's own picture. Pressing it reports to the minigame.
class AddableIngredient : public ActiveWidget {
public:
    /// Centred on (x, y). The food picture is `prefix` + `food`; without a container it is also the widget's
    /// own picture.
    AddableIngredient(int x, int y, const std::wstring& prefix, const std::wstring& food,
                      const std::wstring& container, int dx, int dy, bool fades);
    ~AddableIngredient() override;

    void Draw(Graphics* g) override;

    bool HasContainer() const { return !mContainer.empty(); }
    /// Where the food is: the food picture within a container, else the whole widget. In the parent's
    /// coordinates.
    Rect GetContentRect() const;
    Point GetContentCenter() const;

    Component mFoodPicture;
    std::wstring mFood;
    std::wstring mFoodImageName;
    std::wstring mContainer;
    bool mFades;
    bool mAdded = false;
};

/// The step "add-ingredients": a preview window shows, disguised, which of the ingredients beside the big
/// bowl is wanted next; the player clicks it and it is poured or shaken in. The ingredients stand in their
/// places or ride a conveyor belt. Scored by the ingredients picked without a wrong click.
class AddIngredients : public Minigame {
public:
    explicit AddIngredients(RecipeRun* run);
    ~AddIngredients() override;

    void RemoveWidget(Widget* widget) override;
    int GetScore() override;
    void OnPlayStarted() override;
    void OnWidgetRemoved(int widgetId) override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    void SetTitleForFood(const std::wstring& food);
    void ShowNextIngredient();
    /// A picture of the ingredient 125 pixels wide, for the preview window.
    std::unique_ptr<Image> MakePreviewImage(AddableIngredient* ingredient, int extraHeight);

    int GetIngredientCount() const { return static_cast<int>(mIngredients.size()); }
    AddableIngredient* GetCurrentIngredient() const;

    std::vector<AddableIngredient*> mIngredients;
    std::vector<WeakRef<FadeWidget>> mErrorMarks;
    int mCurrent = -1;
    bool mMistakeOnCurrent = false;
    int mCleanPicks = 0;
    std::wstring mPreviewKind;
    int mPreviewX = 0;
    int mPreviewY = 0;
    int mPreviewFrameX = 0;
    int mPreviewFrameY = 0;
    std::unique_ptr<Image> mPreviewImage;
    WeakRef<Widget> mPreviewWidget;
    /// The tipped container or the shaker at work; while there is one, clicks are ignored.
    WeakRef<Widget> mPourWidget;
    double mSpotlightSpeed = 0;
    double mExpandSpeed = 0;
    double mConcealSpeed = 0;
    int mPixelateStart = 0;
    int mPixelateEnd = 0;
    int mPixelateUpdateRate = 0;
    int mConcealTime = 0;
    PassiveWidget* mBowlWidget = nullptr;
    ConveyorBelt* mBelt = nullptr;
    std::map<std::wstring, int> mSoundByContainer;
    std::map<std::wstring, int> mPreviewOffsetByContainer;
    std::map<std::wstring, int> mMarginByContainer;

private:
    /// Reads the containers and the places of the ingredients from the definition.
    std::vector<Point> ReadLayout(int count, std::map<std::wstring, std::wstring>& prefixes);
};

} // namespace larkmead

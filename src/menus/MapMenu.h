#pragma once

#include "anim/InterpreterMenu.h"
#include "widgets/DynamicWidget.h"

#include <string>
#include <vector>

namespace larkmead {

struct Category;

/// A button that bobs up and down over a shadow, which shrinks and fades as the button rises. It reports to
/// its listener as a `ButtonWidget` does.
class MapButton : public DynamicWidget {
public:
    /// The images are `type` + "Up", "Down" and "Over". The shadow (which may be null) belongs to the parent.
    MapButton(int x, int y, const std::wstring& type, DynamicWidget* shadow, double bobHeight,
              double bobPeriod, ButtonListener* listener);

    void UpdateSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void AddedToManager(WidgetManager* manager) override;

    /// Down while pressed with the mouse over it, over while the mouse is over it unpressed, else up.
    void RefreshImage();
    /// Scales and fades the shadow to the button's height above it.
    void UpdateShadow();

    DynamicWidget* GetShadow() const { return mShadow; }

private:
    Image* mUpImage;
    Image* mDownImage;
    Image* mOverImage;
    WeakRef<DynamicWidget> mShadow;
    double mBobHeight;
    ButtonListener* mListener;
    int mHoverSound;
    int mPressSound;
};

/// The world map. Its script "map" draws it and places the country buttons with the command "country";
/// the command "highlight-country" lights up the country to play next; "quit-button" makes the way back to
/// the main menu. Over a country button the script "country_tooltip" runs, whose commands "recipe" and
/// "exam" fill in the country's dishes. Any command with "requires-country" runs only once that country is
/// open.
class MapMenu : public InterpreterMenu {
public:
    struct CountryRecord {
        ButtonWidget* button;
        /// Into `CountryList` and `CategoryList`.
        int countryIndex;
        int tooltipX;
        int tooltipY;
    };

    /// `reveal` is set when the player has just opened a new country: it is shown appearing.
    explicit MapMenu(bool reveal);

    bool HandleCustomCommand(std::wstring& tag) override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;
    void OnButtonMouseEnter(int id) override;
    void OnButtonMouseLeave(int id) override;

    const std::vector<CountryRecord>& GetCountryRecords() const { return mCountries; }
    /// The last country in play order whose recipes are open and whose exams are not passed yet.
    const std::wstring& GetCurrentCountryName() const { return mCurrentCountryName; }
    int GetHighlightedRecord() const { return mHighlightedRecord; }
    DynamicWidget* GetHighlight() const { return mHighlight; }
    MapButton* GetQuitButton() const { return mQuitButton; }

private:
    const CountryRecord* FindRecord(int buttonId) const;
    void AddCountry();
    void AddHighlight();
    void DescribeDish(bool isRecipe);

    std::vector<CountryRecord> mCountries;
    /// The category of the country under the mouse.
    const Category* mHoveredCategory = nullptr;
    std::wstring mCurrentCountryName;
    int mHighlightedRecord = -1;
    WeakRef<DynamicWidget> mHighlight;
    int mHoveredId = -1;
    bool mReveal;
    MapButton* mQuitButton = nullptr;
};

} // namespace larkmead

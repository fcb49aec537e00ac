#pragma once

#include "widgets/DynamicWidget.h"
#include "widgets/Menu.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class AwardsMenu;

/// A trophy at one of its levels (a column of its image). On the awards shelf it brightens under the mouse
/// and tells the screen its captions; in a trophy notice it spins up from the bottom of the screen. Once
/// it stands still it twinkles: the higher the level, the more sparkles.
class Trophy : public DynamicWidget {
public:
    /// On the shelf, at its place from game.xml.
    Trophy(const std::wstring& name, int level, const std::wstring& caption1, const std::wstring& caption2,
           AwardsMenu* awardsMenu);
    /// Rising to y, centred on centerX.
    Trophy(int centerX, int y, const std::wstring& name, int level);
    ~Trophy() override;

    void UpdateSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    /// How many of a frame's sparkle points shine at that frame of an image with that many columns.
    static int CountSparkles(int frame, int columns, int points);

    const std::wstring& GetName() const { return mName; }
    bool HasSparkles() const { return mSparklesAdded; }

private:
    void AddSparkles();

    std::wstring mName;
    std::wstring mCaption1;
    std::wstring mCaption2;
    Image* mNormalImage;
    std::unique_ptr<Image> mBrightImage;
    AwardsMenu* mAwardsMenu = nullptr;
    bool mSparklesAdded = false;
};

/// The selected player's trophy shelf. Pointing at a trophy shows its two caption lines.
class AwardsMenu : public Menu {
public:
    AwardsMenu();

    void SetCaption(const std::wstring& line1, const std::wstring& line2);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;

    /// From top to bottom.
    const std::vector<Trophy*>& GetTrophies() const { return mTrophies; }
    const std::wstring& GetCaption1() const { return mCaption1; }
    const std::wstring& GetCaption2() const { return mCaption2; }
    ButtonWidget* GetBackButton() const { return mBackButton; }

private:
    void AddTrophy(const std::wstring& name, int level, const std::wstring& caption1,
                   const std::wstring& caption2);

    std::vector<Trophy*> mTrophies;
    std::wstring mCaption1;
    std::wstring mCaption2;
    ButtonWidget* mBackButton;
    ButtonWidget* mCreditsButton;
};

} // namespace larkmead

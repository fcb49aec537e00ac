#pragma once

#include "widgets/Menu.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace larkmead {

struct ChefInfo;
class DynamicWidget;
class Font;
class PassiveWidget;
class RecipeRun;

/// A screen with a chef standing on its left: a body picture with a head on top that shows a mood.
class ChefMenu : public Menu {
public:
    /// The mood ("happy", "neutral" or "upset") ends the head's image name. The chef stands on its own
    /// bottom line, or on the screen's lower edge. Without a chef record, the selected player's chef.
    ChefMenu(Image* background, const std::wstring& mood, bool standOnChefBottom, const ChefInfo* chef);

    const ChefInfo* mChef;
    /// Null once a message screen's chef has left.
    DynamicWidget* mBody;
    PassiveWidget* mHead;
};

/// The chef slides in and says something on a speech panel; "Continue" sends the chef out, which closes the
/// screen. With a run, the run's end sequence goes on once the chef has left.
class ChefMessageMenu : public ChefMenu {
public:
    /// Without a chef, the run's category chef. The run may be null. "[player]" in the text stands for the
    /// selected player's name.
    ChefMessageMenu(const std::wstring& text, RecipeRun* run, const ChefInfo* chef, bool slideIn,
                    bool slideOut);
    ~ChefMessageMenu() override;

    void RemoveWidget(Widget* widget) override;
    void Update() override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void OnButtonClick(int id) override;

    /// Waits for the text to be drawn; for tests, which never wait for real time.
    void JoinTextWorker();

    std::wstring mText;
    int mSideMargin = 60;
    int mTopMargin = 55;
    bool mSlideOut;
    PassiveWidget* mPanel;
    ButtonWidget* mContinueButton;
    /// Null until the text has been drawn.
    DynamicWidget* mTextWidget = nullptr;
    RecipeRun* mRun;

private:
    void StartTextWorker();
    /// Attaches the drawn text, when it is ready.
    void TakeRenderedText();

    Font* mTextFont = nullptr;
    std::thread mTextWorker;
    std::unique_ptr<Image> mRenderedText;
    /// Set by the worker when `mRenderedText` holds its result.
    std::atomic<bool> mTextReady = false;
    /// The worker found no device to draw with.
    bool mTextNeedsRedraw = false;
    /// "Continue" has sent the chef out.
    bool mLeaving = false;
};

/// The player has finished all recipes, or all exams, of a country.
class BeatCategoryMenu : public ChefMessageMenu {
public:
    BeatCategoryMenu(RecipeRun* run, bool slideIn);
};

/// The first visit of a country's recipe list.
class IntroCategoryMenu : public ChefMessageMenu {
public:
    IntroCategoryMenu(const ChefInfo* chef, const std::wstring& categoryName, bool isExam);
};

} // namespace larkmead

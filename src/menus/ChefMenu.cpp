#include "menus/ChefMenu.h"

#include "app/AppBase.h"
#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "platform/crash/Crash.h"
#include "platform/text/Format.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

constexpr int kPanelX = 325;
constexpr int kPanelY = 20;
constexpr int kContinueButtonY = 480;
/// The text ends this far above the button.
constexpr int kTextGapAboveButton = 30;

int GetHeight(const Image* image) {
    return image ? image->GetHeight() : 0;
}

const ChefInfo* ChooseChef(const ChefInfo* chef) {
    return chef ? chef : &GetCurrentChef();
}

const ChefInfo* GetRunChef(RecipeRun* run) {
    if (run)
        return &run->GetCategoryChef();
    return nullptr;
}

std::wstring GetSelectedPlayerName() {
    return IsProfileSlot(ProfileList.selected) ? ProfileList.slots[ProfileList.selected].name : L"";
}

/// The message drawn into an image of the panel's size.
struct TextLayout {
    int width = 0;
    int height = 0;
    int sideMargin = 0;
    int topMargin = 0;
    int buttonY = 0;
};

std::unique_ptr<Image> RenderText(const std::wstring& text, Font* font, const TextLayout& layout,
                                  bool* drawn) {
    auto image = std::make_unique<Image>();
    *drawn = true;
    if (!image->Create(layout.width, layout.height))
        return image;
    Graphics g(image.get());
    g.SetFont(font);
    g.SetColor(kWhite);
    const int width = layout.width - 2 * layout.sideMargin;
    const int textHeight = g.GetWrappedTextHeight(width, text);
    // Midway between the top margin and a line a little above the button.
    const int y = (layout.buttonY + layout.topMargin - kPanelY - textHeight - kTextGapAboveButton) / 2;
    g.WriteWrappedText({layout.sideMargin, y, width, layout.height - 2 * layout.topMargin}, text,
                       Graphics::kFontLineSpacing, kJustifyLeft);
    // Without a ready device the draw did not happen, and the main thread must do it again.
    *drawn = text.empty() || !font || image->IsTargetNewer();
    return image;
}

} // namespace

ChefMenu::ChefMenu(Image* background, const std::wstring& mood, bool standOnChefBottom, const ChefInfo* chef)
    : Menu(background), mChef(ChooseChef(chef)) {
    Image* body = LookupImage(mChef->chefName + L"_body");
    const int bottom = standOnChefBottom ? mChef->bottom : mHeight;
    mBody = new DynamicWidget(0, bottom - GetHeight(body), body, 1.0);
    AddWidget(mBody);
    // Every mood sits on the line of the neutral head, so that a change of mood does not move the head.
    const int headY = -GetHeight(LookupImage(mChef->chefName + L"_headneutral"));
    mHead = new PassiveWidget(mChef->headX, headY, LookupImage(mChef->chefName + L"_head" + mood));
    mBody->AddWidget(mHead);
}

ChefMessageMenu::ChefMessageMenu(const std::wstring& text, RecipeRun* run, const ChefInfo* chef, bool slideIn,
                                 bool slideOut)
    : ChefMenu(GetRequiredImage(L"MainMenu"), L"happy", true, chef ? chef : GetRunChef(run)),
      mText(ReplaceAll(text, L"[player]", GetSelectedPlayerName())), mSlideOut(slideOut), mRun(run) {
    mPanel = new PassiveWidget(kPanelX, kPanelY, GetRequiredImage(L"TextField"));
    mPanel->mZOrder = mBody->mZOrder - 1;
    AddWidget(mPanel);
    mContinueButton = AddButton(mPanel->mX + mPanel->mWidth / 2, kContinueButtonY, L"Continue");
    if (slideIn) {
        mBody->MoveTo(kKeep, kKeep, -mBody->mWidth, 0, false, 0);
        mBody->MoveTo(kKeep, kKeep, mBody->mWidth, 0, false, -1);
    }
    mTextFont = GetRequiredFont(L"small");
}

ChefMessageMenu::~ChefMessageMenu() {
    JoinTextWorker();
}

void ChefMessageMenu::AddedToManager(WidgetManager* manager) {
    ChefMenu::AddedToManager(manager);
    StartTextWorker();
}

void ChefMessageMenu::RemovedFromManager(WidgetManager* manager) {
    JoinTextWorker();
    ChefMenu::RemovedFromManager(manager);
}

void ChefMessageMenu::StartTextWorker() {
    if (mTextWorker.joinable() || mTextWidget || mTextReady)
        return;
    const TextLayout layout{mPanel->mWidth, mPanel->mHeight, mSideMargin, mTopMargin, mContinueButton->mY};
    // The worker touches nothing of the screen but the result slot, which the main thread reads only after
    // the flag is set.
    mTextWorker = std::thread([this, layout, text = mText, font = mTextFont] {
        crash::PrepareThread();
        bool drawn = true;
        mRenderedText = RenderText(text, font, layout, &drawn);
        mTextNeedsRedraw = !drawn;
        mTextReady.store(true, std::memory_order_release);
    });
}

void ChefMessageMenu::JoinTextWorker() {
    if (mTextWorker.joinable())
        mTextWorker.join();
}

void ChefMessageMenu::TakeRenderedText() {
    if (mTextWidget || !mTextReady.load(std::memory_order_acquire))
        return;
    JoinTextWorker();
    if (mTextNeedsRedraw) {
        bool drawn = true;
        const TextLayout layout{mPanel->mWidth, mPanel->mHeight, mSideMargin, mTopMargin,
                                mContinueButton->mY};
        mRenderedText = RenderText(mText, mTextFont, layout, &drawn);
        mTextNeedsRedraw = !drawn;
        if (mTextNeedsRedraw)
            return;
    }
    mTextWidget = new DynamicWidget(mPanel->mX, mPanel->mY, mRenderedText.release());
    mTextWidget->TakeImageOwnership();
    mTextWidget->mZOrder = mPanel->mZOrder;
    mTextWidget->SetVisible(false);
    AddWidget(mTextWidget);
}

void ChefMessageMenu::Update() {
    ChefMenu::Update();
    TakeRenderedText();
    if (mTextWidget && !mTextWidget->mVisible && !(mBody && mBody->IsMoving())) {
        mTextWidget->SetVisible(true);
        MarkDirty();
    }
}

void ChefMessageMenu::OnButtonClick(int id) {
    ChefMenu::OnButtonClick(id);
    if (id != mContinueButton->mId || !mBody || mLeaving)
        return;
    // Once on its way the chef keeps its pace: a new glide would start slower, from the shorter way left.
    mLeaving = true;
    // A chef still sliding in turns round where it stands, or leaves at once without gliding in again.
    mBody->StopMotion();
    mBody->MoveTo(-mBody->mWidth, kKeep, 0, 0, true, mSlideOut ? -1 : 0);
}

void ChefMessageMenu::RemoveWidget(Widget* widget) {
    ChefMenu::RemoveWidget(widget);
    if (!mBody || widget != mBody)
        return;
    // The body is deleted after this update.
    mBody = nullptr;
    mHead = nullptr;
    if (mRun)
        mRun->EndOfRun();
    Menu::RemoveFromParent();
}

namespace {

std::wstring GetBeatText(RecipeRun* run) {
    if (run && run->mCategoryIndex >= 0 && static_cast<size_t>(run->mCategoryIndex) < CategoryList.size()) {
        const std::wstring& category = CategoryList[run->mCategoryIndex].name;
        return GetLocalizedString(
            text::Format(L"beat_%s_%s", category, run->mMode == RunMode::Exam ? L"exam" : L"recipes"));
    }
    return L"";
}

} // namespace

BeatCategoryMenu::BeatCategoryMenu(RecipeRun* run, bool slideIn)
    : ChefMessageMenu(GetBeatText(run), run, nullptr, slideIn, true) {}

IntroCategoryMenu::IntroCategoryMenu(const ChefInfo* chef, const std::wstring& categoryName, bool isExam)
    : ChefMessageMenu(
          GetLocalizedString(text::Format(L"intro_%s_%s", categoryName, isExam ? L"exam" : L"recipes")),
          nullptr, chef, true, true) {}

} // namespace larkmead

/*
 * Shows the title and help text of the recipe step being played, in a box with a Back button. The
 * constructor looks both texts up once, filling in the step's food and, for a skill test, its
 * grade counts; Draw only wraps and paints the stored strings.
 */
#include "menus/TutorialMenu.h"

#include "cooking/RecipeRun.h"
#include "data/Localization.h"
#include "render/Graphics.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

constexpr int kBackButtonRise = 100;
constexpr int kTextInset = 40;
constexpr int kBodyTop = 85;

} // namespace

// With a b-count of 7, "[B] pieces" becomes "7 pieces". The brackets are part of the mark, so
// replacing "[A]" cannot touch "[A+]".
std::wstring InsertGradeCounts(std::wstring text, const ScriptElement& step) {
    text = ReplaceAll(std::move(text), L"[A+]", step.Get(L"ap-count"));
    text = ReplaceAll(std::move(text), L"[A]", step.Get(L"a-count"));
    text = ReplaceAll(std::move(text), L"[B]", step.Get(L"b-count"));
    return ReplaceAll(std::move(text), L"[C]", step.Get(L"c-count"));
}

TutorialMenu::TutorialMenu(RecipeRun* run) : Menu(GetRequiredImage(L"HelpBox"), true, true) {
    // Made before the early return below, so the box can be closed even when there is no step; its
    // texts then stay empty.
    mBackButton = AddButton(mWidth / 2, mHeight - kBackButtonRise, L"Back");
    const ScriptRecord* step = run ? run->GetCurrentStep() : nullptr;
    if (!step || step->elements.empty())
        return;
    // The food and the counts are read from the step's first element, which the check above has
    // shown to exist.
    const ScriptElement& attributes = step->elements.front();
    const std::wstring& food = attributes.Get(L"food");
    mTitle = GetLocalizedTitleWithFood(step->id, food);
    mBody = GetLocalizedTextWithFood(step->id, food);
    if (run->IsSkillTest())
        mBody = InsertGradeCounts(mBody, attributes);
}

void TutorialMenu::Draw(Graphics* g) {
    Menu::Draw(g);
    g->SetFont(GetRequiredFont(L"small"));
    g->SetColor(Color(255, 255, 255));
    const int width = mWidth - 2 * kTextInset;
    const int height = mHeight - 2 * kTextInset;
    g->WriteWrappedText({kTextInset, kTextInset, width, height}, mTitle, Graphics::kFontLineSpacing,
                        kJustifyCentre);
    g->WriteWrappedText({kTextInset, kBodyTop, width, height}, mBody, Graphics::kFontLineSpacing,
                        kJustifyLeft);
}

void TutorialMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    if (id == mBackButton->mId)
        RemoveFromParent();
}

} // namespace larkmead

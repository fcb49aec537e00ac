/*
 * Paints the frame of a cooking step in layers: black, the step's own content, the top display,
 * face, clock and title. The bottom display is only booked during Draw and painted when the
 * overlay pass comes back with the same priority. Building a menu also sets the global top of the
 * play field, and clicking the options button opens a menu above the step.
 */
#include "cooking/CookMenu.h"

#include "anim/FramedTextBox.h"
#include "menus/OptionsMenu.h"
#include "platform/text/Format.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

int PlayAreaTop = 0;

namespace {

/// The play field reaches this far under the top display.
constexpr int kHudOverlap = 10;
constexpr Point kOptionsButtonPosition{550, 52};
constexpr Point kClockTextPosition{750, 65};
constexpr Point kTitlePosition{121, 50};
constexpr int kTitleWidth = 348;
constexpr int kBottomHudPriority = 0;
constexpr int kUpdatesPerSecond = 100;
constexpr int kUnlimitedWidth = 10000;
constexpr int kBoxTextRise = 4;

// A missing image counts as empty, so the layout sums work without null checks of their own.
Rect SizeOf(const Image* image) {
    return image ? image->GetRect() : Rect();
}

} // namespace

CookMenu::CookMenu(Image* topHudImage)
    : mTopHudImage(topHudImage),
      mOptionsButton(AddNamedButton(kOptionsButtonPosition.x, kOptionsButtonPosition.y, L"Button",
                                    L"hud_options", true)) {
    // A top display 100 pixels high puts the play field's top at 90. The value is global, so the
    // menu built last decides it.
    PlayAreaTop = SizeOf(topHudImage).height - kHudOverlap;
    mOptionsButton->SetFont(GetRequiredFont(L"pda"));
}

void CookMenu::UpdateSelf() {
    MarkDirty();
}

void CookMenu::Draw(Graphics* g) {
    // The frame has no picture of its own; what a step leaves unpainted must not show the screen before it.
    g->SetColor(Color(0, 0, 0));
    g->FillRect(0, 0, mWidth, mHeight);
    // Comes before the top display, so whatever a step paints too high is covered by it.
    DrawUnderHud(g);
    g->DrawImage(mTopHudImage, 0, 0);
    g->DrawImage(mFaceImage, 0, 0);
    if (mTimeLeft >= 0)
        DrawClock(g);
    g->SetFont(GetRequiredFont(L"medium_dark"));
    DrawFramedTextBox(g, L"lefttextbox", kTitlePosition.x, kTitlePosition.y, kTitleWidth, 0, -1, 0,
                      mTitleText, kJustifyLeft);
    DeferOverlay(kBottomHudPriority);
}

void CookMenu::DrawClock(Graphics* g) const {
    const auto drawInCorner = [&](const wchar_t* name) {
        Image* image = GetRequiredImage(name);
        g->DrawImage(image, mWidth - SizeOf(image).width, 0);
    };
    // A second that has begun shows as a whole one.
    const long long seconds = (mTimeLeft + kUpdatesPerSecond - 1LL) / kUpdatesPerSecond;
    // The seconds above are rounded up: 1 update left shows 0:01, 6000 show 1:00 and 6001 show
    // 1:01. The digits are drawn between the two timer images, so the shine lies over them.
    drawInCorner(L"timer");
    g->SetFont(GetRequiredFont(L"pda"));
    g->WriteText(text::Format(L"%d:%02d", seconds / 60, seconds % 60), kClockTextPosition.x,
                 kClockTextPosition.y, 1, kJustifyCentre);
    drawInCorner(L"timer_shine");
}

void CookMenu::DrawOverlayLayer(Graphics* g, int priority) {
    Menu::DrawOverlayLayer(g, priority);
    // Has to match the priority booked in Draw, or the bottom display would not appear.
    if (priority == kBottomHudPriority)
        DrawBottomHud(g);
}

void CookMenu::OnButtonClick(int id) {
    Menu::OnButtonClick(id);
    // The options become the focus menu, so the step pauses until they close.
    if (mOptionsButton && id == mOptionsButton->mId)
        ShowMenu(new OptionsMenu(true));
}

void CookMenu::DrawBottomHud(Graphics* g) {
    g->DrawImage(mBottomHudImage, 0, mHeight - SizeOf(mBottomHudImage).height);
}

void CookMenu::DrawThreePieceTextBox(Graphics* g, const std::wstring& name, int x, int y, int maxWidth,
                                     int align, const std::wstring& text, int justification,
                                     const std::wstring& leftSuffix, const std::wstring& rightSuffix) {
    const std::wstring prefix = L"textbox_" + name;
    Image* left = GetRequiredImage(prefix + L"_left" + leftSuffix);
    Image* middle = GetRequiredImage(prefix + L"_middle");
    Image* right = GetRequiredImage(prefix + L"_right" + rightSuffix);
    const int endsWidth = SizeOf(left).width + SizeOf(right).width;
    // The text is measured and drawn in the font already set on `g`, so callers set it first.
    // Without a font or text only the empty box is drawn.
    const bool hasText = !text.empty() && g->GetFont();

    int width = maxWidth < 0 ? kUnlimitedWidth : maxWidth;
    if (hasText)
        width = std::min(width, endsWidth + g->GetFont()->GetStringWidth(text));
    // With ends of 10 pixels each, a text 100 wide and a limit of 200, the box is 120 wide.
    // Centred on x = 400 it starts at 340, and its middle part at 350.
    x -= align == 0 ? width / 2 : align == 1 ? width : 0;

    Rect inner(x + SizeOf(left).width, y, width - endsWidth, SizeOf(middle).height);
    int textHeight = 0;
    if (hasText) {
        int widestLine = 0;
        textHeight = g->GetWrappedTextHeight(inner.width, text, Graphics::kFontLineSpacing, &widestLine);
        // Wrapped lines can all be shorter than the room given, so the middle shrinks to the
        // widest one and the right end moves in to meet it.
        inner.width = widestLine;
    }

    g->DrawImage(left, x, y);
    g->DrawImageStretched(middle, inner.x, y, inner.width, inner.height);
    g->DrawImage(right, inner.x + inner.width, y);
    if (hasText) {
        // Centres the text block in the box, then lifts it a little: in a box 40 high, a text 20
        // high starts 6 below y.
        g->WriteWrappedText(
            {inner.x, y + (inner.height - textHeight) / 2 - kBoxTextRise, inner.width, textHeight}, text,
            Graphics::kFontLineSpacing, justification);
    }
}

} // namespace larkmead

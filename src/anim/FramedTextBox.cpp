/*
 * Draws a text in a box made of nine images, set out as three columns of a top, a middle and a
 * bottom piece. DrawFramedTextBox settles the width, measures the text if no height is given, and
 * places the columns around the inner rectangle that results. GetTextBoxFrame tells a caller
 * beforehand how much room the borders take. The pieces are looked up by name again on each call.
 */
#include "anim/FramedTextBox.h"

#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"
#include "widgets/Widget.h"

#include <algorithm>

namespace larkmead {

namespace {

// Stands in for a width below 1, so that only the text itself limits the box.
constexpr int kUnlimitedWidth = 10000;

/// One of the nine images. A missing one has no size and draws nothing.
struct Piece {
    explicit Piece(const std::wstring& name)
        : image(GetRequiredImage(name)), width(image ? image->GetWidth() : 0),
          height(image ? image->GetHeight() : 0) {}

    Image* image;
    int width;
    int height;
};

// The last letter picks the row: for the prefix "box_l" the pieces are "box_lt", "box_lc" and
// "box_lb".
struct Column {
    explicit Column(const std::wstring& prefix)
        : top(prefix + L't'), middle(prefix + L'c'), bottom(prefix + L'b') {}

    int GetWidth() const { return std::max({top.width, middle.width, bottom.width}); }
    int GetEndsHeight() const { return top.height + bottom.height; }

    /// A side of the box: its pieces start at x, or end there.
    void DrawSide(Graphics* g, int x, bool endAtX, int y, int height) const {
        // Pieces of one side may differ in width, so each is set flush against the inner
        // rectangle: with the edge at 100, a piece 12 wide starts at 88 on the left side.
        const auto left = [&](const Piece& piece) { return endAtX ? x - piece.width : x; };
        g->DrawImage(top.image, left(top), y);
        // The middle piece keeps its width and is stretched to the height that the two ends leave
        // over.
        g->DrawImageStretched(middle.image, left(middle), y + top.height, middle.width,
                              height - GetEndsHeight());
        g->DrawImage(bottom.image, left(bottom), y + height - bottom.height);
    }

    // Unlike a side, the center column is stretched to the inner width in all three rows, and only
    // its middle also in height.
    void DrawStretched(Graphics* g, int x, int y, int width, int height) const {
        g->DrawImageStretched(top.image, x, y, width, top.height);
        g->DrawImageStretched(middle.image, x, y + top.height, width, height - GetEndsHeight());
        g->DrawImageStretched(bottom.image, x, y + height - bottom.height, width, bottom.height);
    }

    Piece top, middle, bottom;
};

// Matches AlignOffset in meaning: 0 centers on the anchor, 1 ends at it, and other values start
// there.
int Aligned(int anchor, int align, int size) {
    return align == 0 ? anchor - size / 2 : align == 1 ? anchor - size : anchor;
}

} // namespace

void DrawFramedTextBox(Graphics* g, const std::wstring& baseName, int x, int y, int width, int height,
                       int horizontalAlign, int verticalAlign, const std::wstring& text, int justification,
                       int textOffsetY) {
    const Column left(baseName + L"_l"), center(baseName + L"_c"), right(baseName + L"_r");
    const int sidesWidth = left.GetWidth() + right.GetWidth();
    if (width < 1)
        width = kUnlimitedWidth;
    // The box is no wider than the text on a single line needs. With sides of 20 and a limit of
    // 300, a text of 150 gives 170, while one of 500 keeps 300 and wraps.
    if (!text.empty() && g->GetFont())
        width = std::min(width, sidesWidth + g->GetFont()->GetStringWidth(text));

    // The y of 0 is only a placeholder, because the top depends on the box height worked out
    // below.
    Rect inner(Aligned(x, horizontalAlign, width) + left.GetWidth(), 0, width - sidesWidth,
               height - center.GetEndsHeight());
    if (height == 0 && !text.empty()) {
        int widestLine = 0;
        inner.height = g->GetWrappedTextHeight(inner.width, text, Graphics::kFontLineSpacing, &widestLine);
        inner.width = widestLine;
    }
    // The box is at least tall enough for the side pieces at their natural height. Center ends of
    // 20 around an inner height of 60 need 80; sides of 10, 30 and 10 would need just 50, so 80 is
    // used and their middles are stretched.
    const int boxHeight =
        std::max({left.GetEndsHeight() + left.middle.height, center.GetEndsHeight() + inner.height,
                  right.GetEndsHeight() + right.middle.height});
    y = Aligned(y, verticalAlign, boxHeight);
    // The offset moves the text alone; the pieces are drawn from y.
    inner.y = y + center.top.height + textOffsetY;

    left.DrawSide(g, inner.x, true, y, boxHeight);
    center.DrawStretched(g, inner.x, y, inner.width, boxHeight);
    right.DrawSide(g, inner.x + inner.width, false, y, boxHeight);
    // The text comes last, so that it lies on top of the stretched center.
    if (!text.empty())
        g->WriteWrappedText(inner, text, Graphics::kFontLineSpacing, justification);
}

// The sides are measured on the middle row and the top and bottom on the center column. A missing
// piece counts as 0.
Insets GetTextBoxFrame(const std::wstring& baseName) {
    return {Piece(baseName + L"_lc").width, Piece(baseName + L"_ct").height, Piece(baseName + L"_rc").width,
            Piece(baseName + L"_cb").height};
}

} // namespace larkmead

// Justified and word-wrapped text.

#include "platform/os/Numeric.h"
#include "render/Font.h"
#include "render/Graphics.h"

#include <algorithm>
#include <optional>

namespace larkmead {

namespace {

// `end` and `next` differ when something between two lines is dropped. For "ab cd" with room for
// "ab" alone, `end` is 2 and `next` is 3, so the blank is written on neither line.
struct LineBreak {
    size_t end;  ///< Just past the line's last character.
    size_t next; ///< Where the next line starts.
    bool atLineFeed = false;
};

/// Steps over the blanks at a wrap, and over one line feed that directly follows them.
size_t SkipGap(const std::wstring& text, size_t index) {
    // When only blanks remain, the search finds nothing and its huge result is cut back to the
    // text's size.
    index = std::min(text.find_first_not_of(L' ', index), text.size());
    // Just one line feed is swallowed, so a second still makes an empty line. For "ab  \n\ncd"
    // wrapped at index 2, the blanks lead to index 4 and the feed to 5, where the second feed
    // starts the next line.
    return index < text.size() && text[index] == L'\n' ? index + 1 : index;
}

/// Where the line that begins at `start` ends; nothing when the rest of the text fits.
std::optional<LineBreak> FindLineBreak(Font& font, const std::wstring& text, size_t start, int64_t room) {
    // The latest place where the line may be cut between words. It is noted before the width test,
    // so a blank that no longer fits still ends the line just before itself.
    std::optional<size_t> wordEnd;
    wchar_t previous = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const wchar_t character = text[i];
        if (character == L'\n')
            return LineBreak{i, i + 1, true};
        if (character == L' ')
            wordEnd = i;
        else if (character == L'-')
            wordEnd = i + 1;

        // `previous` is 0 for the line's first character, so no kerning is carried over from the
        // line above.
        room -= font.GetCharWidthKerned(character, previous);
        previous = character;
        if (room >= 0)
            continue;
        if (wordEnd)
            return LineBreak{*wordEnd, SkipGap(text, *wordEnd)};
        // Together with the steps past blanks and line feeds above, this puts `next` beyond
        // `start` in every case, and the loop in `WriteWrappedText` relies on that to end.
        const size_t end = std::max(i, start + 1); // A line holds at least one character.
        return LineBreak{end, end};
    }
    return std::nullopt;
}

} // namespace

void Graphics::DrawString(const std::wstring& text, int x, int y) {
    if (mFont)
        mFont->DrawString(this, x, y, text, mColor, mClip);
}

// Returns the width of the part even when `draw` is false, so it serves for measuring too. A
// negative `length` means up to the end of the text.
int Graphics::WriteText(const std::wstring& text, int x, int y, int width, int justification, bool draw,
                        int first, int length) {
    if (!mFont)
        return 0;
    // `substr` throws when its start lies beyond the end, hence the clamp; a length that is too
    // long it shortens by itself.
    const std::wstring part =
        text.substr(std::clamp(first, 0, int(text.size())), length < 0 ? std::wstring::npos : size_t(length));
    const int partWidth = mFont->GetStringWidth(part);
    if (draw) {
        // Negative when the part is wider than the room. With a width of 100, a part of 60 is
        // shifted by 20 when centred and 40 when right-justified; a part of 130 is centred with a
        // shift of -15, overhanging both sides equally.
        const int64_t slack = int64_t(width) - partWidth;
        const int64_t shift = justification == kJustifyCentre  ? slack / 2
                              : justification == kJustifyRight ? slack
                                                               : 0;
        DrawString(part, TruncateToInt(double(x + shift)), y);
    }
    return partWidth;
}

// Writes no character at or past `limit`: with `first` 8, `length` 5 and `limit` 10, two
// characters are written. The result is -1 when the range is empty, which callers can tell from a
// width of 0.
int Graphics::WriteTextLimited(const std::wstring& text, int x, int y, int width, int justification,
                               bool draw, int first, int length, int limit) {
    int64_t end = std::min(limit, int(text.size()));
    if (length >= 0)
        end = std::min(end, int64_t(first) + length);
    if (first < 0 || end <= first)
        return -1;
    return WriteText(text, x, y, width, justification, draw, first, int(end - first));
}

// Returns the distance from the top of the box to the descent of the last line. The box's height
// is not read, so text may run past it. `lastLineWidth` works both ways: it comes in as the indent
// of the first line and goes out as the width of the last.
int Graphics::WriteWrappedText(const Rect& box, const std::wstring& text, int lineSpacing, int justification,
                               int* widestLine, int length, int* lastLineWidth) {
    if (widestLine)
        *widestLine = 0;
    if (!mFont)
        return 0;
    if (lineSpacing == kFontLineSpacing)
        lineSpacing = mFont->GetLineSpacing();
    const size_t limit = length < 0 ? text.size() : std::min(text.size(), size_t(length));

    // Measured from the top of the box: with an ascent of 20 and a padding of 3, the first
    // baseline lies 17 below it.
    double baseline = double(mFont->GetAscent()) - mFont->GetAscentPadding();
    int indent = lastLineWidth ? *lastLineWidth : 0;
    const auto writeLine = [&](size_t start, size_t end) {
        const int written =
            WriteTextLimited(text, TruncateToInt(double(box.x) + indent), TruncateToInt(box.y + baseline),
                             box.width, justification, true, int(start), int(end - start), int(limit));
        // An empty line comes back as -1 and counts as width 0, yet the baseline still moves down
        // for it.
        const int width = std::max(written, 0);
        if (widestLine)
            *widestLine = std::max(*widestLine, width);
        if (lastLineWidth)
            *lastLineWidth = width;
        baseline += lineSpacing;
        indent = 0;
    };

    for (size_t start = 0; start < limit;) {
        // Breaks are sought in the whole text, not just up to `limit`, so words keep their lines
        // while a text is revealed bit by bit. With room for five equal characters, "ab cde" cut
        // to length 4 gives "ab" and "c", since the full "cde" belongs on the second line.
        const LineBreak lineBreak = FindLineBreak(*mFont, text, start, int64_t(box.width) - indent)
                                        .value_or(LineBreak{text.size(), text.size()});
        writeLine(start, lineBreak.end);
        start = lineBreak.next;
        // A line feed at the very end opens one more empty line, which the loop itself would not
        // reach.
        if (lineBreak.atLineFeed && start == text.size())
            writeLine(start, start);
    }
    // `baseline` has already moved on to a line that was not written, so one spacing is taken
    // back. With a first baseline of 17, a spacing of 25, a descent of 5 and two lines, this is 5
    // + 67 - 25 = 47.
    return TruncateToInt(mFont->GetDescent() + baseline - lineSpacing);
}

int Graphics::WriteWrappedTextAt(const std::wstring& text, int x, int y, int width, int lineSpacing,
                                 int justification, int* widestLine) {
    // Here `y` is the first baseline. With `y` 100, ascent 20 and padding 3, the top is 83, and
    // `WriteWrappedText` adds the 17 back.
    const int top = mFont ? TruncateToInt(double(y) + mFont->GetAscentPadding() - mFont->GetAscent()) : y;
    return WriteWrappedText({x, top, width, 0}, text, lineSpacing, justification, widestLine);
}

// Runs the real layout on a context of its own with the same font, so measuring and drawing break
// lines alike. It always covers the whole text, with no indent on the first line.
int Graphics::GetWrappedTextHeight(int width, const std::wstring& text, int lineSpacing,
                                   int* widestLine) const {
    Graphics nowhere;
    nowhere.SetFont(mFont);
    return nowhere.WriteWrappedText({0, 0, width, 0}, text, lineSpacing, kJustifyLeft, widestLine);
}

} // namespace larkmead

/*
 * Turns a typeface into an image font: a PNG of packed glyphs and a text descriptor that says
 * where the glyphs lie and how they are spaced. The constructor reads the options and lays the
 * glyphs out in cells, one after another. Paint and Describe then read the same cells, so the
 * picture and the numbers agree. The layout has to be complete before either runs, because the
 * lower half of the sheet begins at the final mHeight.
 */
#include "GlyphSheet.h"

#include "Arguments.h"
#include "Canvas.h"
#include "Output.h"
#include "Typeface.h"
#include "platform/text/Utf8.h"

#include <sstream>

namespace larkmead::artgen {
namespace {

constexpr int kSheetWidth = 512;
constexpr int kItemsPerLine = 12;
constexpr wchar_t kSoftHyphen = 0xad;
constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

/// Latin-1, and the quotes, dashes and signs that texts are likely to hold besides.
std::wstring Characters() {
    std::wstring characters;
    for (wchar_t c = 0x20; c <= 0xff; ++c) {
        // Leaves out the control characters from 0x7f to 0x9f and the soft hyphen. With the extras
        // below, 202 characters remain.
        if ((c < 0x7f || c >= 0xa0) && c != kSoftHyphen)
            characters += c;
    }
    return characters + L"Œœ–—‘’“”•…€™";
}

struct Cell {
    wchar_t character;
    /// In pixels from the pen position on the baseline.
    Path path;
    int advance;
    /// The pixels the glyph needs, from the pen position.
    Area ink;
    /// Where they lie in the sheet.
    int x = 0;
    int y = 0;

    int Width() const { return ink.right - ink.left; }
    int Height() const { return ink.bottom - ink.top; }
};

/// A list in the descriptor language.
class List {
public:
    // The count before the increment picks the separator, so items 0, 12, 24 and so on begin a new
    // line.
    void Add(const std::string& item) { mText += (mCount++ % kItemsPerLine ? " " : "\n    ") + item; }
    void Add(int number) { Add(std::to_string(number)); }

    // Adds one item to the list, for instance `(3 -2)` for the numbers 3 and -2.
    void AddNumbers(std::initializer_list<int> numbers) {
        std::string items;
        for (const int number : numbers)
            items += (items.empty() ? "" : " ") + std::to_string(number);
        Add("(" + items + ")");
    }

    // Escapes while the text is still wide, then converts it. A and V together become the single
    // item "AV".
    void AddQuoted(const std::wstring& characters) {
        std::wstring escaped;
        for (const wchar_t c : characters)
            escaped += c == L'"' || c == L'\\' ? std::wstring{L'\\', c} : std::wstring{c};
        Add('"' + text::ToUtf8(escaped) + '"');
    }

    std::string Text() const { return "(" + mText + ")"; }

private:
    std::string mText;
    int mCount = 0;
};

/// The sheet holds every glyph twice: the letter in its upper half and the letter's outline and shadow in its
/// lower half. The font draws all outlines first, so that none covers the letter before it.
class GlyphSheet {
public:
    explicit GlyphSheet(Arguments& arguments)
        : mSize(int(InRange("size", arguments.Number("size"), 6, 96))),
          mFace(Typeface::Get(arguments.Option("face").value_or(Typeface::kDefault))),
          mSpacing(arguments.Option("spacing", 0)), mStyle(arguments),
          mAscent(int(std::ceil(mFace.Ascent() * mSize))) {
        // Bounds the margin that AddCell puts around a glyph.
        InRange("width of the outline and shadow", mStyle.Reach() + mStyle.shadowOffset.Length(), 0, 32);
        for (const wchar_t character : Characters())
            AddCell(character);
    }

    Canvas Paint() const {
        Style letter = mStyle;
        letter.outlineWidth = 0;
        letter.shadowColor = {};
        // A gradient runs over the whole line, not over each letter by itself.
        letter.fill = [&](Vec p, const Box&) {
            // The box is constant relative to the pen: at size 40 it spans y from -30 to 0, so
            // tall and low letters have the same colour at the same height.
            return mStyle.fill(p, {{0, -0.75 * mSize}, {double(mSize), 0}});
        };
        Style backing = mStyle;
        // The inside of the letter takes the outline colour too, which makes the lower copy a
        // solid silhouette.
        backing.fill = [&](Vec, const Box&) { return mStyle.outlineColor; };

        Canvas sheet(kSheetWidth, HasBacking() ? 2 * mHeight : mHeight);
        for (const Cell& cell : mCells) {
            // Puts the left and top edges of the ink on the cell's corner: with ink.left -2 and x
            // 10, the pen stands at 12.
            const Vec pen{double(cell.x - cell.ink.left), double(cell.y - cell.ink.top)};
            sheet.Draw(cell.path, Affine::Move(pen), letter);
            if (HasBacking())
                sheet.Draw(cell.path, Affine::Move(pen + Vec{0, double(mHeight)}), backing);
        }
        return sheet;
    }

    std::string Describe(const std::string& imageName) const {
        List characters, widths, offsets, letters, backings, pairs, kerning;
        for (const Cell& cell : mCells) {
            characters.AddQuoted({cell.character});
            widths.Add(cell.advance);
            // Turns a height relative to the baseline into a distance from the top of the line:
            // ascent 38 and ink.top -29 give 9.
            offsets.AddNumbers({cell.ink.left, mAscent + cell.ink.top});
            letters.AddNumbers({cell.x, cell.y, cell.Width(), cell.Height()});
            backings.AddNumbers({cell.x, cell.y + mHeight, cell.Width(), cell.Height()});
            // Tries both orders of two letters, as A before V may differ from V before A. Offsets
            // that round to zero are left out, and the two lists grow together so that their
            // entries match by position.
            for (const Cell& next : mCells) {
                if (const int offset =
                        int(std::lround(mFace.Kerning(cell.character, next.character) * mSize))) {
                    pairs.AddQuoted({cell.character, next.character});
                    kerning.Add(offset);
                }
            }
        }

        std::ostringstream out;
        out << "# Made by artgen. Change the font's line in the manifest, not this file.\n"
            << "SetDefaultPointSize " << mSize << ";\n"
            << "Define Characters " << characters.Text() << ";\n"
            << "CreateLayer Letters;\n"
            << "LayerSetImage Letters \"" << imageName << "\";\n"
            << "LayerSetPointSize Letters " << mSize << ";\n"
            << "LayerSetAscent Letters " << mAscent << ";\n"
            << "LayerSetAscentPadding Letters " << mAscent - std::lround(CapitalHeight()) << ";\n"
            << "LayerSetCharWidths Letters Characters " << widths.Text() << ";\n"
            << "LayerSetCharOffsets Letters Characters " << offsets.Text() << ";\n"
            << "LayerSetImageMap Letters Characters " << letters.Text() << ";\n"
            << "LayerSetKerningPairs Letters " << pairs.Text() << " " << kerning.Text() << ";\n";
        if (HasBacking()) {
            // Widths, offsets and kerning are written for Letters alone; Backing gets its own
            // image map and order.
            out << "CreateLayerFrom Backing Letters;\n"
                << "LayerSetBaseOrder Backing -1;\n"
                << "LayerSetImageMap Backing Characters " << backings.Text() << ";\n";
        }
        return out.str();
    }

private:
    // Paint and Describe both ask this, so they agree on whether there is a lower half.
    bool HasBacking() const { return mStyle.outlineWidth > 0 || mStyle.shadowColor.a > 0; }
    double CapitalHeight() const { return mFace.GetGlyph(L'H').path.Bounds().Size().y * mSize; }

    void AddCell(wchar_t character) {
        const Typeface::Glyph glyph = mFace.GetGlyph(character);
        // Capitals are stretched to a whole number of pixels, which keeps their tops sharp.
        const double stretch = std::round(CapitalHeight()) / CapitalHeight();
        Cell cell{character,
                  glyph.path.Transformed(Affine::Scale(mSize, mSize * stretch)),
                  int(std::lround(glyph.advance * mSize + mSpacing)),
                  {}};
        // A space has no contours. It keeps an empty ink area but still gets a cell, since its
        // advance has to be described.
        if (!cell.path.Contours().empty()) {
            Path withShadow = cell.path.Transformed(Affine::Move(mStyle.shadowOffset));
            withShadow.Add(cell.path);
            const Box box = withShadow.Bounds();
            const double margin = mStyle.Reach();
            // Rounds outwards to keep partly covered pixels: with a margin of 2, a low edge of 1.3
            // gives -1 and a high edge of 10.2 gives 13.
            cell.ink = {int(std::floor(box.low.x - margin)), int(std::floor(box.low.y - margin)),
                        int(std::ceil(box.high.x + margin)), int(std::ceil(box.high.y + margin))};
        }

        // Left to right in rows, with a clear pixel around each glyph so that none bleeds into another.
        cell.x = cell.y = 1;
        if (!mCells.empty()) {
            cell.x = mCells.back().x + mCells.back().Width() + 1;
            cell.y = mCells.back().y;
        }
        // Keeps the last column clear as well. A new row starts at mHeight, which leaves one clear
        // row under the lowest glyph so far: a glyph 30 pixels high at y 1 gives 32, and row 31
        // stays clear.
        if (cell.x + cell.Width() >= kSheetWidth) {
            cell.x = 1;
            cell.y = mHeight;
        }
        mHeight = std::max(mHeight, cell.y + cell.Height() + 1);
        mCells.push_back(std::move(cell));
    }

    // The order of these members matters: mAscent is computed from mSize and mFace, which must be
    // initialised before it.
    int mSize;
    const Typeface& mFace;
    double mSpacing;
    Style mStyle;
    int mAscent;
    std::vector<Cell> mCells;
    /// Of one half of the sheet.
    int mHeight = 0;
};

} // namespace

void WriteImageFont(Arguments& arguments, const std::filesystem::path& base) {
    const GlyphSheet sheet(arguments);
    // Appends to the name and does not replace an extension, so a dot in the base name survives.
    const std::filesystem::path image = base.string() + "_glyphs.png";
    sheet.Paint().SavePng(image);
    WriteFile(base.string() + ".txt", kUtf8Mark + sheet.Describe(image.filename()));
}

} // namespace larkmead::artgen

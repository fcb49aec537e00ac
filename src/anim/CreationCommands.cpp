// The commands that make objects.
#include "anim/Commands.h"

#include "anim/FramedTextBox.h"
#include "app/GameApp.h"
#include "data/Localization.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/NumericalTextWidget.h"

namespace larkmead {

namespace {

// Used for wrapping when the command gives no width. The block afterwards shrinks to its widest
// line.
constexpr int kUnlimitedTextWidth = 10000;
/// The room around a text without a box, both sides together.
constexpr int kPlainTextMargin = 8;

double GetOpacity(const Animator& script) {
    return script.GetDoubleAttributeOr(L"opacity", 1);
}

void Register(Animator& script, DynamicWidget* object) {
    object->mZOrder = script.GetIntAttribute(L"z");
    script.AddObject(script.GetAttribute(L"id"), object);
}

void AddPicture(Animator& script, Point position, std::unique_ptr<Image> picture) {
    auto* object = new DynamicWidget(position.x, position.y, picture.release(), GetOpacity(script));
    // The raw pointer from release() has no owner until the object takes it over here.
    object->TakeImageOwnership();
    Register(script, object);
}

/// The top-left corner of something of this size that is aligned on the command's x and y.
Point GetAlignedPosition(const Animator& script, int width, int height) {
    // With x at 100 and a width of 40, the left edge comes to 100 for left, 80 for "center" and 60
    // for "right".
    return {GetCoordinate(script, L"x") - AlignOffset(GetHorizontalAlign(script), width),
            GetCoordinate(script, L"y") - AlignOffset(GetVerticalAlign(script), height)};
}

/// The attribute is the key of a localised text, unless "lookup" is off.
std::wstring GetText(const Animator& script, const std::wstring& name) {
    // An empty key is returned as it is, without a lookup or a report. An unknown one is reported,
    // but still goes through GetLocalizedString.
    const std::wstring key = script.GetAttribute(name);
    if (key.empty() || !script.GetBoolAttributeOr(L"lookup", true))
        return key;
    if (!LocalizationTable.Contains(key))
        script.ReportProblem(L"there is no text \"" + key + L"\"");
    return GetLocalizedString(key);
}

void AddImage(Animator& script) {
    if (!script.CanCreateObject())
        return;
    // The object starts at 0, 0 because its size, which the alignment needs, is known only once it
    // exists. The image stays shared, so no pixels are asked for above, and GetCanvas copies it
    // before anything draws into it.
    auto* object = new DynamicWidget(0, 0, script.GetImageAttribute(L"image"), GetOpacity(script),
                                     script.GetIntAttribute(L"cols"), script.GetIntAttribute(L"rows"));
    const Point position = GetAlignedPosition(script, object->mWidth, object->mHeight);
    object->Move(position.x, position.y);
    Register(script, object);
}

void AddText(Animator& script) {
    script.AddTextObject(GetCoordinate(script, L"text-dy"), GetCoordinate(script, L"padding-bottom"));
}

void AddRectangle(Animator& script) {
    const int width = GetCoordinate(script, L"width"), height = GetCoordinate(script, L"height");
    if (!script.CanCreateObject(width, height))
        return;
    const auto channel = [&](const wchar_t* name, double fallback) {
        // The scale runs from 0 to 1, and the fraction is cut off: 0.5 gives 127. Without any
        // channels the rectangle is opaque black.
        return TruncateToInt(script.GetDoubleAttributeOr(name, fallback) * 255);
    };
    const Color color(channel(L"red", 0), channel(L"green", 0), channel(L"blue", 0), channel(L"alpha", 1));

    auto picture = std::make_unique<Image>();
    picture->Create(width, height);
    if (uint32_t* bits = picture->GetBits()) {
        // The product fits an int because CanCreateObject has already held the size to the pixel
        // budget.
        std::fill_n(bits, width * height, color.ToDeviceColor());
        picture->MarkBitsChanged();
    }
    AddPicture(script, GetAlignedPosition(script, width, height), std::move(picture));
}

void AddNumber(Animator& script) {
    if (!script.CanCreateObject())
        return;
    const std::wstring integerName = script.GetAttribute(L"integer");
    const int* watched = script.GetWatchedInteger(integerName);
    // A missing integer is reported, but the widget is still made, with a null pointer to watch.
    if (!watched)
        script.ReportProblem(L"the host has no integer \"" + integerName + L"\"");
    auto* object =
        new NumericalTextWidget(GetCoordinate(script, L"x"), GetCoordinate(script, L"y"),
                                GetHorizontalAlign(script), script.GetAttribute(L"font"),
                                GetText(script, L"template"), watched, script.GetIntAttributeOr(L"speed", 1));
    // The height is known only after construction, so the vertical alignment is applied
    // afterwards, while the horizontal one went in with the constructor.
    object->SetY(object->GetY() - AlignOffset(GetVerticalAlign(script), object->mHeight));
    Register(script, object);
}

/// A text, perhaps in a framed box, measured as the current command asks.
struct TextBlock {
    TextBlock(const Animator& script, int bottomMargin)
        : text(ReplaceAll(GetText(script, L"text"), L"[player]", gGameApp ? gGameApp->mPlayerName : L"")),
          box(script.GetAttribute(L"textbox")), font(script.GetFontAttribute(L"font")),
          justification(GetHorizontalAlign(script, L"justification")),
          width(ToCoordinate(script.GetIntAttributeOr(L"width", kUnlimitedTextWidth))),
          boxHeight(GetCoordinate(script, L"height")), height(boxHeight) {
        const Insets frame = box.empty() ? Insets{} : GetTextBoxFrame(box);
        // Without a box, a width of 200 wraps the text at 192. If it then measures 150 by 60, the
        // block becomes 158 by 68, plus the bottom margin. With a box whose sides are 10 each, it
        // wraps at 180 and becomes 170 wide.
        sideMargin = box.empty() ? kPlainTextMargin : frame.left + frame.right;
        verticalMargin = box.empty() ? kPlainTextMargin : 0;
        if (!text.empty()) {
            Graphics measure;
            measure.SetFont(font);
            int widestLine = 0;
            height = ToCoordinate(measure.GetWrappedTextHeight(width - sideMargin, text,
                                                               Graphics::kFontLineSpacing, &widestLine));
            height += bottomMargin + verticalMargin;
            width = ToCoordinate(widestLine) + sideMargin;
        }
        // This also applies to an empty text, whose height is then the "height" attribute plus the
        // frame.
        height += frame.top + frame.bottom;
        // A height given in the script fixes the box alone; the height of the whole block still
        // follows the text.
        if (boxHeight == 0)
            boxHeight = height;
    }

    void Draw(Image* image, Point position, const Color& color, int align, int textOffsetY) const {
        Graphics g(image);
        g.Translate(position.x, position.y);
        g.SetColor(color);
        g.SetFont(font);
        if (box.empty()) {
            g.WriteWrappedText(
                {sideMargin / 2, verticalMargin / 2, width - sideMargin, height - verticalMargin}, text,
                Graphics::kFontLineSpacing, justification);
        } else {
            // DrawFramedTextBox takes x as an anchor and subtracts the alignment again. A centered
            // box 170 wide gets 85 and starts at 0, so it stays inside the picture that was
            // measured for it.
            DrawFramedTextBox(&g, box, AlignOffset(align, width), 0, width, boxHeight, align, -1, text,
                              justification, textOffsetY);
        }
    }

    std::wstring text;
    std::wstring box;
    Font* font;
    int justification;
    int width;
    // Members are initialised in the order of declaration, and height is copied from boxHeight, so
    // boxHeight has to stay above it.
    int boxHeight;
    int height;
    int sideMargin;
    int verticalMargin;
};

} // namespace

// Measures first, then either draws into the object named by "to" or makes a new object with a
// picture of its own.
void Animator::AddTextObject(int textOffsetY, int bottomMargin) {
    const TextBlock block(*this, bottomMargin);
    // Long texts weigh more: 250 characters add 25 to the 50 for drawing.
    AddWork(kDrawingWork + int(block.text.size() / 10));
    Point position = GetAlignedPosition(*this, block.width, block.height);
    // Draw starts a text without a box 4 pixels down. Moving the block up by as much puts the
    // first line of a top-aligned text at y itself.
    position.y -= block.verticalMargin / 2;
    const int align = GetHorizontalAlign(*this);
    Color color = GetColorAttribute();

    if (HasAttribute(L"to")) {
        DynamicWidget* target = RequireObject(*this, L"to");
        if (Image* canvas = target ? GetCanvas(*this, *target) : nullptr) {
            // The target keeps its own opacity, so that of the text has to go into its alpha: 128
            // at 0.5 becomes 64. A new object gets it in AddPicture instead.
            color.alpha = std::clamp(TruncateToInt(color.alpha * GetOpacity(*this)), 0, 255);
            // The position is relative to the target's corner: a text at x 120 goes to column 20
            // of an object at 100.
            block.Draw(canvas, {position.x - target->mX, position.y - target->mY}, color, align, textOffsetY);
        }
    } else if (CanCreateObject(block.width, block.height)) {
        auto picture = std::make_unique<Image>();
        picture->Create(block.width, block.height);
        block.Draw(picture.get(), {}, color, align, textOffsetY);
        AddPicture(*this, position, std::move(picture));
    }
}

// The order of the rows matters: an "add" with both "image" and "text" makes an image. The last
// row asks for the tag key, so add-rect is recognised by its tag alone. An "add" with none of
// these attributes gives null.
const PlainCommand* FindCreationCommand(const Animator& script, std::wstring_view tag) {
    // A command that has the attribute in the first column is that kind; the first match counts.
    static const std::pair<std::wstring, PlainCommand> kKinds[] = {
        {L"image", {L"add", {}, AddImage}},
        {L"text", {L"add", {}, AddText}},
        {L"textbox", {L"add", {}, AddText}},
        {L"template", {L"add", {L"integer"}, AddNumber}},
        {kTagKey, {L"add-rect", {L"width", L"height"}, AddRectangle}},
    };
    for (const auto& [attribute, command] : kKinds)
        if (command.tag == tag && script.HasAttribute(attribute))
            return &command;
    return nullptr;
}

} // namespace larkmead

/*
 * Carries out the commands of a font descriptor, building up layers with glyph rectangles,
 * metrics, tags and kerning. HandleCommand takes one command, Dispatch finds its handler in a
 * table, and the handler's Outcome decides which general error message is shown. Handlers share
 * the defines, the character map and the layers, which are found by upper-case name. Order
 * matters: a layer must be created before a command names it, and needs its image before its image
 * map.
 */
#include "render/FontData.h"

#include "app/AppBase.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/os/Numeric.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"

#include <filesystem>
#include <numeric>

namespace larkmead {
namespace {

/// Keeps the popup for a command with long lists on the screen.
constexpr size_t kMaxShownCommandLength = 255;

/// The path of a glyph image, unless it lies outside the top folder of the descriptor's path.
std::optional<std::string> ResolveImagePath(std::string descriptor, std::string name) {
    namespace fs = std::filesystem;
    // A descriptor may use either slash; turning both into one kind lets the folder steps below be
    // recognised on any platform.
    std::ranges::replace(descriptor, '\\', '/');
    std::ranges::replace(name, '\\', '/');
    const fs::path folder = fs::path(descriptor).parent_path();
    const fs::path path = (folder / name).lexically_normal();
    // For "fonts/a/b.txt", the name "../c" becomes "fonts/c", which is "c" within "fonts" and is
    // accepted. "../../c" becomes "c", which is "../c" from there and is refused. An empty result
    // means that the two paths have no relation, as with an absolute name and a relative
    // descriptor.
    const fs::path within = path.lexically_relative(folder.empty() ? "." : *folder.begin());
    if (within.empty() || *within.begin() == "..")
        return std::nullopt;
    return path.string();
}

// Subtracting x from the image size, rather than adding x to the width, cannot overflow once the
// numbers are known not to be negative. In an image 64 wide, x = 60 allows a width of 4 but not 5.
// Empty rectangles pass.
bool LiesIn(const Rect& rect, const Image& image) {
    return std::min({rect.x, rect.y, rect.width, rect.height}) >= 0 &&
           rect.width <= image.GetWidth() - rect.x && rect.height <= image.GetHeight() - rect.y;
}

} // namespace

// Each character code maps to itself until SetCharMap replaces its entry.
FontData::FontData() {
    std::iota(mCharMap.begin(), mCharMap.end(), 0);
}

// The result tells whether a load was attempted, not whether it succeeded; mLoaded holds that.
// False means that a descriptor is already loaded, while a failed load may be tried again.
bool FontData::Load(AppBase* app, const std::string& path) {
    if (mLoaded)
        return false;
    mApp = app;
    mSourceFile = path;
    // Needed before the descriptor is read, since ReportError puts it in front of errors found on
    // the way.
    mErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    mLoaded = LoadDescriptor(path);
    if (!mLoaded && !mError.empty())
        os::LogWarning(mErrorHeader + mError + DescribePlace());
    return true;
}

// Only shows the message, and does nothing without an application. Stopping the command is up to
// the Outcome that the handler returns.
void FontData::ReportError(const std::string& message) {
    if (mApp)
        mApp->ShowErrorA(mErrorHeader + message + DescribePlace());
}

std::string FontData::DescribePlace() const {
    if (mCommandText.empty())
        return {};
    // The cut comes before the conversion, so the limit counts wide characters and not UTF-8
    // bytes.
    return " on Line " + std::to_string(mLineNumber) + ":\r\n\r\n" +
           text::ToUtf8(mCommandText.substr(0, kMaxShownCommandLength));
}

// Failed adds no message here, because a handler such as SetImage has already reported a more
// exact one.
bool FontData::HandleCommand(const Command& command) {
    const Outcome outcome = Dispatch(command);
    if (outcome == Outcome::WrongCount)
        ReportError("Invalid Number of Parameters");
    else if (outcome == Outcome::WrongType)
        ReportError("Invalid Paramater Type");
    else if (outcome == Outcome::SizeMismatch)
        ReportError("List Size Mismatch");
    return outcome == Outcome::Done;
}

// Names match regardless of case. The handler gets its layer already looked up if the table entry
// uses forLayer.
FontData::Outcome FontData::Dispatch(const Command& command) {
    struct Handler {
        const char* name;
        /// Including the name.
        size_t itemCount;
        Outcome (FontData::*forFont)(const Command&);
        /// For a command whose first argument is a layer.
        Outcome (FontData::*forLayer)(FontLayer&, const Command&) = nullptr;
    };
    // CreateLayer and CreateLayerFrom share a handler, which tells them apart by the number of
    // items. Each entry sets exactly one of the two handler pointers.
    static const Handler handlers[] = {
        {"Define", 3, &FontData::Define},
        {"CreateHorzSpanRectList", 4, &FontData::CreateHorzSpanRectList},
        {"SetDefaultPointSize", 2, &FontData::SetDefaultPointSize},
        {"SetCharMap", 3, &FontData::SetCharMap},
        {"CreateLayer", 2, &FontData::CreateLayer},
        {"CreateLayerFrom", 3, &FontData::CreateLayer},
        {"LayerRequireTags", 3, nullptr, &FontData::AddTags<&FontLayer::requiredTags>},
        {"LayerExcludeTags", 3, nullptr, &FontData::AddTags<&FontLayer::excludedTags>},
        {"LayerPointRange", 4, nullptr, &FontData::SetPointRange},
        {"LayerSetPointSize", 3, nullptr, &FontData::SetNumber<&FontLayer::pointSize>},
        {"LayerSetImage", 3, nullptr, &FontData::SetImage},
        {"LayerSetDrawMode", 3, nullptr, &FontData::SetDrawMode},
        {"LayerSetColorMult", 3, nullptr, &FontData::SetColor<&FontLayer::colorMult>},
        {"LayerSetColorAdd", 3, nullptr, &FontData::SetColor<&FontLayer::colorAdd>},
        {"LayerSetAscent", 3, nullptr, &FontData::SetNumber<&FontLayer::ascent>},
        {"LayerSetAscentPadding", 3, nullptr, &FontData::SetNumber<&FontLayer::ascentPadding>},
        {"LayerSetLineSpacingOffset", 3, nullptr, &FontData::SetNumber<&FontLayer::lineSpacingOffset>},
        {"LayerSetOffset", 3, nullptr, &FontData::SetOffset},
        {"LayerSetCharWidths", 4, nullptr, &FontData::SetCharNumbers<&CharData::width>},
        {"LayerSetSpacing", 3, nullptr, &FontData::SetNumber<&FontLayer::spacing>},
        {"LayerSetImageMap", 4, nullptr, &FontData::SetImageMap},
        {"LayerSetCharOffsets", 4, nullptr, &FontData::SetCharOffsets},
        {"LayerSetKerningPairs", 4, nullptr, &FontData::SetKerningPairs},
        {"LayerSetBaseOrder", 3, nullptr, &FontData::SetNumber<&FontLayer::baseOrder>},
        {"LayerSetCharOrders", 4, nullptr, &FontData::SetCharNumbers<&CharData::order>},
    };

    // The caller must pass a command whose first item is text.
    const std::string name = text::ToUtf8(*command[0].AsText());
    for (const Handler& handler : handlers) {
        if (!text::EqualsIgnoreCase(name, handler.name))
            continue;
        // Checking the count before anything else is read lets the handlers index their arguments
        // without checking it again.
        if (command.Size() != handler.itemCount)
            return Outcome::WrongCount;
        if (handler.forFont)
            return (this->*handler.forFont)(command);
        FontLayer* layer = FindLayer(command[1]);
        return layer ? (this->*handler.forLayer)(*layer, command) : Outcome::WrongType;
    }
    ReportError("Unknown Command");
    return Outcome::Failed;
}

// An item that is not text gives null without a message, as Dispatch turns null into WrongType.
// The key is upper-cased just as in CreateLayer, so layer names ignore case.
FontLayer* FontData::FindLayer(const text::DataElement& name) {
    if (!name.AsText())
        return nullptr;
    const auto found = mLayersByName.find(text::ToUpper(*name.AsText()));
    if (found != mLayersByName.end())
        return found->second;
    ReportError("Undefined Layer");
    return nullptr;
}

std::optional<int> FontData::ReadInteger(const text::DataElement& item) {
    return item.AsText() ? ToInteger(*item.AsText()) : std::nullopt;
}

// A list of any other length counts as unreadable, so callers may index up to `count` after one
// check.
std::optional<std::vector<int>> FontData::ReadIntegers(const text::DataElement& item, size_t count) {
    auto numbers = ToIntegers(item);
    return numbers && numbers->size() == count ? numbers : std::nullopt;
}

// Calls `store` with each text and its index, pairing the texts with a second list of `valueCount`
// values. Both lists must have the same length, which is checked before the first call, so a
// mismatch stores nothing.
template <typename Store>
FontData::Outcome FontData::ForEachText(const text::DataElement& texts, size_t length, size_t valueCount,
                                        Store store) {
    const auto list = ToTexts(texts);
    if (!list)
        return Outcome::WrongType;
    if (list->size() != valueCount)
        return Outcome::SizeMismatch;
    Outcome result = Outcome::Done;
    for (size_t i = 0; i < valueCount && result != Outcome::Failed; ++i) {
        const std::wstring& text = (*list)[i];
        // Characters are checked here so that `store` can use them as table indices; `length` is 1
        // for single characters and 2 for kerning pairs.
        const bool valid = text.size() == length && std::ranges::all_of(text, CharTable<CharData>::CanHold);
        // A wrong type is remembered but the remaining entries are still stored; Failed ends the
        // loop. A later success does not hide an earlier error.
        if (const Outcome outcome = valid ? store(text, i) : Outcome::WrongType; outcome != Outcome::Done)
            result = outcome;
    }
    return result;
}

FontData::Outcome FontData::Define(const Command& command) {
    const std::wstring* name = command[1].AsText();
    if (!name || IsLiteral(*name))
        return Outcome::WrongType;
    // The old value is replaced by null first, so a new definition cannot build on its own former
    // value.
    SetDefine(*name, nullptr);
    if (const std::wstring* value = command[2].AsText()) {
        // A text that names an existing define takes over that define's value; any other text
        // stands for itself.
        const text::DataElement* named = GetDefine(*value);
        SetDefine(*name, (named ? *named : command[2]).Duplicate());
    } else {
        SetDefine(*name, ExpandList(command[2]));
    }
    return GetDefine(*name) ? Outcome::Done : Outcome::Failed;
}

// Lays out rectangles side by side in one row. A span of (10, 0, 99, 20) with widths 5 and 7 gives
// (10, 0, 5, 20) and (15, 0, 7, 20); the span's own width is not used.
FontData::Outcome FontData::CreateHorzSpanRectList(const Command& command) {
    const std::wstring* name = command[1].AsText();
    const auto span = ReadIntegers(command[2], 4);
    const auto widths = ToIntegers(command[3]);
    if (!name || !span || !widths)
        return Outcome::WrongType;
    auto rects = std::make_unique<text::ListDataElement>();
    // Wider than int, so that adding up many widths does not overflow.
    int64_t x = (*span)[0];
    for (const int width : *widths) {
        text::ListDataElement& rect = rects->AddList();
        for (const int64_t number : std::initializer_list<int64_t>{x, (*span)[1], width, (*span)[3]})
            rect.AddText(std::to_wstring(number));
        x += width;
    }
    SetDefine(*name, std::move(rects));
    return Outcome::Done;
}

FontData::Outcome FontData::SetDefaultPointSize(const Command& command) {
    // An unreadable number leaves the previous size in place.
    const auto size = ReadInteger(command[1]);
    mDefaultPointSize = size.value_or(mDefaultPointSize);
    return size ? Outcome::Done : Outcome::WrongType;
}

FontData::Outcome FontData::SetCharMap(const Command& command) {
    const auto targets = ToTexts(command[2]);
    if (!targets)
        return Outcome::WrongType;
    return ForEachText(command[1], 1, targets->size(), [&](const std::wstring& from, size_t i) {
        // Each target must be a single character too; ForEachText checks only the source side.
        if ((*targets)[i].size() != 1)
            return Outcome::WrongType;
        mCharMap[uint8_t(from[0])] = uint8_t((*targets)[i][0]);
        return Outcome::Done;
    });
}

// With a second argument, the new layer is a copy of that one.
FontData::Outcome FontData::CreateLayer(const Command& command) {
    const std::wstring* name = command[1].AsText();
    const FontLayer blank;
    // The source is looked up before the new entry is made, so a layer cannot be copied from its
    // own, still empty entry.
    const FontLayer* source = name && command.Size() > 2 ? FindLayer(command[2]) : &blank;
    if (!name || !source)
        return Outcome::WrongType;
    // A new name gets a null entry, which marks the layer as missing. The map keeps pointers into
    // mLayers, so that container must not move its elements when it grows.
    FontLayer*& entry = mLayersByName[text::ToUpper(*name)];
    // An existing layer is kept unchanged, and the command still counts as done.
    if (entry)
        ReportError("Layer Already Exists");
    else
        entry = &mLayers.emplace_back(*source);
    return Outcome::Done;
}

// The template argument picks the member to set, so one body serves sizes, ascents, spacing and
// order. An unreadable number leaves the member as it was.
template <int FontLayer::*field>
FontData::Outcome FontData::SetNumber(FontLayer& layer, const Command& command) {
    const auto number = ReadInteger(command[2]);
    layer.*field = number.value_or(layer.*field);
    return number ? Outcome::Done : Outcome::WrongType;
}

template <Color FontLayer::*field>
FontData::Outcome FontData::SetColor(FontLayer& layer, const Command& command) {
    const auto shares = ToReals(command[2]);
    if (!shares || shares->size() != 4)
        return Outcome::WrongType;
    // Shares of 1 are scaled to 255 and cut off, not rounded: 0.5 gives 127.
    const auto channel = [&](int index) { return TruncateToInt((*shares)[index] * 255); };
    layer.*field = Color(channel(0), channel(1), channel(2), channel(3));
    return Outcome::Done;
}

template <std::vector<std::wstring> FontLayer::*field>
FontData::Outcome FontData::AddTags(FontLayer& layer, const Command& command) {
    const auto tags = ToTexts(command[2]);
    if (!tags)
        return Outcome::WrongType;
    // Tags are added to those from earlier commands, in upper case so that case does not matter
    // between descriptors.
    for (const std::wstring& tag : *tags)
        (layer.*field).push_back(text::ToUpper(tag));
    return Outcome::Done;
}

template <int CharData::*field>
FontData::Outcome FontData::SetCharNumbers(FontLayer& layer, const Command& command) {
    const auto numbers = ToIntegers(command[3]);
    if (!numbers)
        return Outcome::WrongType;
    // A character listed twice keeps its last number.
    return ForEachText(command[2], 1, numbers->size(), [&](const std::wstring& character, size_t i) {
        layer.chars[character[0]].*field = (*numbers)[i];
        return Outcome::Done;
    });
}

FontData::Outcome FontData::SetPointRange(FontLayer& layer, const Command& command) {
    const auto smallest = ReadInteger(command[2]);
    const auto largest = ReadInteger(command[3]);
    // Both limits are read before either is stored, so an error never leaves half a new range.
    if (!smallest || !largest)
        return Outcome::WrongType;
    layer.minPointSize = *smallest;
    layer.maxPointSize = *largest;
    return Outcome::Done;
}

FontData::Outcome FontData::SetImage(FontLayer& layer, const Command& command) {
    const auto name = ToText(command[2]);
    if (!name)
        return Outcome::WrongType;
    const auto path = ResolveImagePath(mSourceFile, text::ToUtf8(*name));
    if (!path) {
        ReportError("Image outside the fonts folder");
        return Outcome::Failed;
    }
    layer.image = GetOrLoadImage(*name, *path);
    if (!layer.image) {
        ReportError("Failed to load image");
        return Outcome::Failed;
    }
    layer.image->AddTextureFlags(kTextureUse64x64);
    return Outcome::Done;
}

FontData::Outcome FontData::SetDrawMode(FontLayer& layer, const Command& command) {
    const auto mode = ReadInteger(command[2]);
    // An empty optional differs from every number, so this also refuses text that is not a number,
    // and `*mode` below is valid.
    if (mode != int(kDrawModeNormal) && mode != int(kDrawModeAdditive))
        return Outcome::WrongType;
    layer.drawMode = *mode;
    return Outcome::Done;
}

FontData::Outcome FontData::SetOffset(FontLayer& layer, const Command& command) {
    const auto offset = ReadIntegers(command[2], 2);
    if (!offset)
        return Outcome::WrongType;
    layer.offset = {(*offset)[0], (*offset)[1]};
    return Outcome::Done;
}

FontData::Outcome FontData::SetImageMap(FontLayer& layer, const Command& command) {
    const auto characters = ToTexts(command[2]);
    const auto expanded = ExpandList(command[3]);
    if (!characters || !expanded)
        return Outcome::WrongType;
    const text::ListDataElement& rects = *expanded->AsList();
    // Lists of different lengths are left for ForEachText, which reports the mismatch before its
    // callback can touch the missing image.
    if (!layer.image && characters->size() == rects.Size()) {
        ReportError("Layer image not set");
        return Outcome::Failed;
    }

    const Outcome outcome =
        ForEachText(command[2], 1, rects.Size(), [&](const std::wstring& character, size_t i) {
            const auto numbers = ReadIntegers(rects[i], 4);
            if (!numbers)
                return Outcome::WrongType;
            const Rect rect((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
            // Rectangles stored before this one stay in the layer, though the command fails.
            if (!LiesIn(rect, *layer.image)) {
                ReportError("Image rectangle out of bounds");
                return Outcome::Failed;
            }
            layer.chars[character[0]].imageRect = rect;
            return Outcome::Done;
        });

    // Worked out afresh from all the layer's characters, even after an error, since some
    // rectangles may have been stored. A rectangle 20 high with an offset of 3 needs 23.
    // SetCharOffsets does not update the height, so offsets count only if they are set before this
    // command.
    layer.height = 0;
    layer.chars.ForEach([&](wchar_t, const CharData& data) {
        layer.height = std::max(layer.height, TruncateToInt(double(data.imageRect.height) + data.offset.y));
    });
    return outcome;
}

FontData::Outcome FontData::SetCharOffsets(FontLayer& layer, const Command& command) {
    const auto expanded = ExpandList(command[3]);
    if (!expanded)
        return Outcome::WrongType;
    const text::ListDataElement& offsets = *expanded->AsList();
    return ForEachText(command[2], 1, offsets.Size(), [&](const std::wstring& character, size_t i) {
        const auto offset = ReadIntegers(offsets[i], 2);
        if (!offset)
            return Outcome::WrongType;
        layer.chars[character[0]].offset = {(*offset)[0], (*offset)[1]};
        return Outcome::Done;
    });
}

// Each text is a pair: "AV" with -2 stores -2 for V in the data of A. Characters must therefore be
// in the layer before their pairs are set; other pairs are skipped without an error.
FontData::Outcome FontData::SetKerningPairs(FontLayer& layer, const Command& command) {
    const auto offsets = ToIntegers(command[3]);
    if (!offsets)
        return Outcome::WrongType;
    return ForEachText(command[2], 2, offsets->size(), [&](const std::wstring& pair, size_t i) {
        // A pair that starts with a character the layer does not have is of no use.
        if (layer.chars.Find(pair[0]))
            layer.chars[pair[0]].kerning[pair[1]] = int8_t((*offsets)[i]);
        return Outcome::Done;
    });
}

} // namespace larkmead

#pragma once

#include "platform/text/DescParser.h"
#include "render/CharTable.h"
#include "render/Color.h"
#include "render/Rect.h"

#include <array>
#include <cstdint>
#include <list>

namespace larkmead {

class AppBase;
class Image;

/// One character of one layer.
struct CharData {
    /// The glyph in the layer's image.
    Rect imageRect;
    Point offset;
    /// By the character that follows.
    CharTable<int8_t> kerning;
    /// The advance.
    int width = 0;
    /// Added to the layer's `baseOrder`; lower orders are drawn underneath.
    int order = 0;
};

/// One set of glyphs of an image font, such as its letters or their shadows.
struct FontLayer {
    static constexpr int kKeepDrawMode = -1;
    static constexpr int kNoMaximum = -1;

    /// Upper case.
    std::vector<std::wstring> requiredTags;
    std::vector<std::wstring> excludedTags;
    CharTable<CharData> chars;
    Color colorMult{255, 255, 255, 255};
    Color colorAdd{0, 0, 0, 0};
    /// Owned by the image table.
    Image* image = nullptr;
    int drawMode = kKeepDrawMode;
    Point offset;
    /// Added between two characters.
    int spacing = 0;
    /// The font sizes at which the layer is used.
    int minPointSize = -1;
    int maxPointSize = kNoMaximum;
    /// The size the glyphs were made for; 0 when they suit every size.
    int pointSize = 0;
    int ascent = 0;
    int ascentPadding = 0;
    int lineSpacingOffset = 0;
    int height = 0;
    int baseOrder = 0;
};

/// What a font descriptor file says. Loaded once, then shared and only read.
class FontData : public text::DescParser {
public:
    FontData();

    /// False only when a descriptor is loaded already: `IsLoaded` tells how it went. A wrong command is shown
    /// in a popup of `app`, which may be null, and ends the loading.
    bool Load(AppBase* app, const std::string& path);

    /// Whether every command of the descriptor succeeded.
    bool IsLoaded() const { return mLoaded; }
    int GetDefaultPointSize() const { return mDefaultPointSize; }
    /// In the order they were created.
    const std::list<FontLayer>& GetLayers() const { return mLayers; }

    /// The character whose glyph stands for this one.
    wchar_t MapChar(wchar_t character) const {
        return size_t(character) < mCharMap.size() ? mCharMap[character] : character;
    }

private:
    enum class Outcome {
        Done,
        WrongCount,
        WrongType,
        SizeMismatch,
        /// There is nothing more to tell the player.
        Failed,
    };
    using Command = text::ListDataElement;

    bool HandleCommand(const Command& command) override;
    Outcome Dispatch(const Command& command);
    /// Null for a list and, after a popup, for an unknown name.
    FontLayer* FindLayer(const text::DataElement& name);
    void ReportError(const std::string& message);
    /// " on Line ...", or nothing outside a command.
    std::string DescribePlace() const;

    Outcome Define(const Command& command);
    Outcome CreateHorzSpanRectList(const Command& command);
    Outcome SetDefaultPointSize(const Command& command);
    Outcome SetCharMap(const Command& command);
    Outcome CreateLayer(const Command& command);

    template <int FontLayer::*field>
    Outcome SetNumber(FontLayer& layer, const Command& command);
    template <Color FontLayer::*field>
    Outcome SetColor(FontLayer& layer, const Command& command);
    template <std::vector<std::wstring> FontLayer::*field>
    Outcome AddTags(FontLayer& layer, const Command& command);
    template <int CharData::*field>
    Outcome SetCharNumbers(FontLayer& layer, const Command& command);
    Outcome SetPointRange(FontLayer& layer, const Command& command);
    Outcome SetImage(FontLayer& layer, const Command& command);
    Outcome SetDrawMode(FontLayer& layer, const Command& command);
    Outcome SetOffset(FontLayer& layer, const Command& command);
    Outcome SetImageMap(FontLayer& layer, const Command& command);
    Outcome SetCharOffsets(FontLayer& layer, const Command& command);
    Outcome SetKerningPairs(FontLayer& layer, const Command& command);

    static std::optional<int> ReadInteger(const text::DataElement& item);
    std::optional<std::vector<int>> ReadIntegers(const text::DataElement& item, size_t count);

    /// Walks a list of texts, each `length` characters long, beside a list of as many values, and calls
    /// `store(text, index)`. A wrong element is skipped and the others are still stored.
    template <typename Store>
    Outcome ForEachText(const text::DataElement& texts, size_t length, size_t valueCount, Store store);

    bool mLoaded = false;
    AppBase* mApp = nullptr;
    int mDefaultPointSize = 0;
    std::array<uint8_t, 256> mCharMap;
    std::list<FontLayer> mLayers;
    /// By upper-case name.
    std::map<std::wstring, FontLayer*> mLayersByName;
    std::string mSourceFile;
    std::string mErrorHeader;
};

} // namespace larkmead

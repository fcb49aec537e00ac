/*
 * Measures and draws text whose glyphs are rectangles cut from the images of one or more layers.
 * Changing the point size, the scale or a tag merely marks the layers as out of date; `Prepare`
 * rebuilds them from the font data the next time text is measured or drawn. Drawing walks the text
 * with a pen, queues one glyph per character and layer, and then paints the queue in the order of
 * its buckets. The queue is shared by all image fonts, so a lock is held from clearing it to
 * painting it.
 */
#include "render/ImageFont.h"

#include "platform/os/Numeric.h"
#include "platform/text/Strings.h"
#include "render/ActiveFontLayer.h"
#include "render/Graphics.h"

#include <mutex>

namespace larkmead {
namespace {

struct GlyphDrawCommand {
    Image* image = nullptr;
    int x = 0;
    int y = 0;
    Rect srcRect;
    int drawMode = 0;
    Color color{0, 0, 0, 0};
    /// In the same bucket.
    GlyphDrawCommand* next = nullptr;
};

/// The glyphs of one text, sorted into buckets by their order so that, say, all shadows lie under all
/// letters. Its room is fixed: drawing a text allocates nothing.
class GlyphQueue {
public:
    // Ask before each `Add`, which does not check for room itself.
    bool IsFull() const { return mCount == mPool.size(); }

    // Old commands stay in the pool but can no longer be reached; `Add` overwrites them whole,
    // including their `next`.
    void Clear() {
        mCount = 0;
        mBuckets = {};
    }

    void Add(const GlyphDrawCommand& glyph, int64_t order) {
        GlyphDrawCommand* command = &(mPool[mCount++] = glyph);
        // Orders from -2 to 2 map to buckets 0 to 4: -7 lands in 0, 0 in 2 and 5 in 4. Appending
        // at the end of a bucket keeps glyphs of equal order in the sequence they were queued.
        Bucket& bucket = mBuckets[std::clamp(order, -kMaxOrder, kMaxOrder) + kMaxOrder];
        (bucket.last ? bucket.last->next : bucket.first) = command;
        bucket.last = command;
    }

    /// Leaves the context as it found it.
    void Draw(Graphics& g) const {
        const bool tint = g.GetTintImages();
        const Color color = g.GetColor();
        const int mode = g.GetDrawMode();
        // Glyph colours take effect only through tinting, whatever the caller had set.
        g.SetTintImages(true);
        for (const Bucket& bucket : mBuckets) {
            for (const GlyphDrawCommand* glyph = bucket.first; glyph; glyph = glyph->next) {
                if (glyph->srcRect.IsEmpty())
                    continue;
                // The mode to keep is the one saved on entry, as an earlier glyph may have changed
                // the context's own.
                g.SetDrawMode(glyph->drawMode == FontLayer::kKeepDrawMode ? mode : glyph->drawMode);
                g.SetColor(glyph->color);
                g.DrawImagePart(glyph->image, glyph->x, glyph->y, glyph->srcRect);
            }
        }
        g.SetDrawMode(mode);
        g.SetColor(color);
        g.SetTintImages(tint);
    }

private:
    // Counts glyphs per layer, not characters: with two layers in use, 2048 characters fill it.
    // Glyphs beyond that are not queued.
    static constexpr size_t kCapacity = 4096;
    /// Orders beyond this, either way, share the outermost buckets.
    static constexpr int64_t kMaxOrder = 2;

    struct Bucket {
        GlyphDrawCommand* first = nullptr;
        GlyphDrawCommand* last = nullptr;
    };

    std::array<GlyphDrawCommand, kCapacity> mPool;
    size_t mCount = 0;
    std::array<Bucket, 2 * kMaxOrder + 1> mBuckets;
};

/// Guards the queue, which all image fonts share. Taken before the device lock.
std::mutex gFontDrawLock;
GlyphQueue gGlyphQueue;

// Both point size limits are inclusive. Tags are compared exactly, and the font stores its own in
// upper case, so a layer's tags match only if they are upper case too.
bool IsUsable(const FontLayer& layer, int pointSize, const std::vector<std::wstring>& tags) {
    const auto isSet = [&](const std::wstring& tag) { return std::ranges::find(tags, tag) != tags.end(); };
    return pointSize >= layer.minPointSize &&
           (layer.maxPointSize == FontLayer::kNoMaximum || pointSize <= layer.maxPointSize) &&
           std::ranges::all_of(layer.requiredTags, isSet) && std::ranges::none_of(layer.excludedTags, isSet);
}

} // namespace

ImageFont::ImageFont(AppBase* app, const std::string& descriptorPath) {
    const auto data = std::make_shared<FontData>();
    data->Load(app, descriptorPath);
    mFontData = data;
    mPointSize = data->GetDefaultPointSize();
    // If the data did not load, this leaves the font without layers: its texts then measure 0 and
    // draw nothing.
    ImageFont::Prepare();
}

ImageFont::ImageFont(const ImageFont& other) = default;

ImageFont::~ImageFont() = default;

// The copy shares the loaded font data but has its own size, scale and tags. The caller owns it.
Font* ImageFont::Duplicate() {
    return new ImageFont(*this);
}

void ImageFont::Prepare() {
    if (mLayersReady)
        return;
    BuildActiveLayers();
    // Set even when nothing was built, so a font without data is not tried again on each call.
    mLayersReady = true;
}

void ImageFont::BuildActiveLayers() {
    if (!mFontData->IsLoaded())
        return;
    mActiveLayers.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    for (const FontLayer& base : mFontData->GetLayers()) {
        if (!IsUsable(base, mPointSize, mTags))
            continue;
        // Must be read before the layer is added, or it would never be true.
        const bool isFirst = mActiveLayers.empty();
        const ActiveFontLayer& layer = mActiveLayers.emplace_back(base, mPointSize, mScale);
        const int padding = layer.Scale(base.ascentPadding);
        const int lineOffset = layer.Scale(base.lineSpacingOffset);
        mAscent = std::max(mAscent, layer.Scale(base.ascent));
        mHeight = std::max(mHeight, layer.Scale(base.height));
        // The smallest padding and the largest line offset start from the first layer's values,
        // not from the zeros above. Paddings of 3 and 5 should give 3, but a minimum that began at
        // 0 would stay 0; likewise, offsets that are all negative would be lost to a maximum of 0.
        mAscentPadding = isFirst ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = isFirst ? lineOffset : std::max(mLineSpacingOffset, lineOffset);
    }
}

// Positions and widths are summed as doubles: they stay exact, and no number in a descriptor can overflow
// them.

int ImageFont::GetStringWidth(const std::wstring& text) {
    double width = 0;
    wchar_t previous = 0;
    for (const wchar_t character : text) {
        width += GetCharWidthKerned(character, previous);
        previous = character;
    }
    return TruncateToInt(width);
}

int ImageFont::GetCharWidth(wchar_t character) {
    return GetCharWidthKerned(character, 0);
}

// The widest layer decides, with its gap included: widths of 10 and 8 with gaps of -1 and 2 give 9
// and 10, so 10. A character that no layer has is 0 wide, and negative results count as 0.
int ImageFont::GetCharWidthKerned(wchar_t character, wchar_t previous) {
    Prepare();
    character = mFontData->MapChar(character);
    // 0 stands for "no character before this one" and must not be mapped to a real one.
    if (previous != 0)
        previous = mFontData->MapChar(previous);
    double widest = 0;
    for (const ActiveFontLayer& layer : mActiveLayers) {
        if (const CharData* data = layer.GetBase().chars.Find(character))
            widest = std::max(widest, double(layer.Scale(data->width)) + layer.GetGap(previous, character));
    }
    return TruncateToInt(widest);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                           const FRect& clip) {
    DrawStringLayered(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringLayered(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                                  const FRect&, std::vector<Rect>* drawnAreas, int* width) {
    // Held until the queue is drawn; a second text clearing it in between would wipe out this
    // one's glyphs.
    const std::lock_guard lock(gFontDrawLock);
    gGlyphQueue.Clear();
    if (drawnAreas)
        drawnAreas->clear();
    Prepare();
    // Comes before queueing, which reads each layer's image and glyph rectangles.
    for (const ActiveFontLayer& layer : mActiveLayers)
        layer.PaintScaledGlyphs();
    const double end = QueueGlyphs(x, y, text, MultiplyColors(color, mColor), drawnAreas);
    // How far the pen moved, which can differ from the extent of the glyphs drawn.
    if (width)
        *width = TruncateToInt(end - x);
    gGlyphQueue.Draw(*g);
}

double ImageFont::QueueGlyphs(int x, int y, const std::wstring& text, const Color& color,
                              std::vector<Rect>* drawnAreas) const {
    double pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t character = mFontData->MapChar(text[i]);
        // The gap is looked up towards the following character here, while `GetCharWidthKerned`
        // looks back at the preceding one.
        const wchar_t next = i + 1 < text.size() ? mFontData->MapChar(text[i + 1]) : 0;
        // All layers of a character start at the same pen position, and the furthest end becomes
        // the next one. Starting from `pen` means a negative width or gap cannot move it
        // backwards.
        double end = pen;
        for (const ActiveFontLayer& layer : mActiveLayers) {
            const FontLayer& base = layer.GetBase();
            const CharData* data = base.chars.Find(character);
            if (!data || gGlyphQueue.IsFull())
                continue;
            const int left = TruncateToInt(pen + layer.Scale(double(base.offset.x) + data->offset.x));
            // `y` is the baseline. At scale 1, with `y` 100, an ascent of 20 and offsets of 0, the
            // top is 80; an offset of 2 lowers it to 82.
            const int top =
                TruncateToInt(double(y) - layer.Scale(double(base.ascent) - base.offset.y - data->offset.y));
            const Rect& source = layer.GetRect(character);
            // The sum is made in 64 bits so that extreme orders cannot overflow before the queue
            // clamps them.
            gGlyphQueue.Add({layer.GetImage(), left, top, source, base.drawMode, layer.GetColor(color)},
                            int64_t(base.baseOrder) + data->order);
            if (drawnAreas)
                drawnAreas->emplace_back(left, top, source.width, source.height);
            end = std::max(end, pen + layer.Scale(data->width) + layer.GetGap(character, next));
        }
        pen = end;
    }
    return pen;
}

// Rebuilding waits for the next use, so several changes in a row cost one rebuild.
void ImageFont::SetPointSize(int pointSize) {
    mPointSize = pointSize;
    mLayersReady = false;
}

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mLayersReady = false;
}

int ImageFont::GetDefaultPointSize() {
    return mFontData->GetDefaultPointSize();
}

// Tags ignore case: after "bold", adding "BOLD" returns false and leaves the layers as they are.
bool ImageFont::AddTag(const std::wstring& tag) {
    if (HasTag(tag))
        return false;
    mTags.push_back(text::ToUpper(tag));
    mLayersReady = false;
    return true;
}

bool ImageFont::RemoveTag(const std::wstring& tag) {
    // `std::erase` returns how many tags it removed; with none removed, the layers stay valid.
    if (std::erase(mTags, text::ToUpper(tag)) == 0)
        return false;
    mLayersReady = false;
    return true;
}

bool ImageFont::HasTag(const std::wstring& tag) {
    return std::ranges::find(mTags, text::ToUpper(tag)) != mTags.end();
}

// An unknown name gives an empty string, so the caller cannot tell it from a value that is itself
// empty.
std::wstring ImageFont::GetDefine(const std::wstring& name) {
    const text::DataElement* value = mFontData->GetDefine(name);
    return value ? value->ToString() : std::wstring();
}

} // namespace larkmead

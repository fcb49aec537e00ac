#pragma once

#include "platform/d3d9/Types.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace larkmead::d3d9 {
class Device;
}

namespace larkmead::d3dx {

struct FontDescription {
    std::string face;
    /// Pixels to the em.
    int height = 0;
    bool bold = false;
    bool italic = false;
};

/// An installed font at one size. Texts are laid out plainly: whole-pixel advances, no kerning, and a new
/// line after each line feed. Every call may come from any thread.
class Font {
public:
    static constexpr int kMaxHeight = 512;

    /// A face that is not installed gives the default one, with a warning. Heights are kept from 1 to
    /// `kMaxHeight`. Fails only when no font can be read at all.
    static d3d9::HResult Create(const FontDescription& description, std::shared_ptr<Font>& font);

    int GetAscent() const { return mAscent; }
    /// Ascent plus descent: the distance between two lines.
    int GetCellHeight() const { return mCellHeight; }

    /// The width of the widest line.
    int MeasureText(std::wstring_view text);

    /// Draws from the rectangle's top-left corner, cut off at its edges, with the device's current target,
    /// scissor and blending. The colour is premultiplied.
    d3d9::HResult DrawText(d3d9::Device& device, std::wstring_view text, const d3d9::Rect& rect,
                           std::uint32_t color);

private:
    struct Glyph {
        int advance = 0;
        /// Where the coverage goes, from the pen at the top of the line.
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };

    explicit Font(const FontDescription& description);

    bool Open();
    const Glyph& GetGlyph(wchar_t character);

    /// Calls `visit(glyph, penX, lineTop)` for each character.
    template <typename Visit>
    void LayOut(std::wstring_view text, Visit visit);

    const FontDescription mDescription;
    int mAscent = 0;
    int mCellHeight = 0;

    /// Guards everything below.
    std::mutex mLock;
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> mLibrary;
    /// Freed with the library.
    FT_FaceRec_* mFace = nullptr;
    std::map<wchar_t, Glyph> mGlyphs;
};

} // namespace larkmead::d3dx

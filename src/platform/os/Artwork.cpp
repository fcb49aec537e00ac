/*
 * Builds SDL cursors and the window icon. MakeCursor paints two shapes from the character pictures
 * below and asks the desktop for the others, while MakeColorCursor wraps the caller's pixels in a
 * surface and stretches them when the scale changes their size. The surfaces are freed before each
 * function returns; only the finished cursor passes to the caller, and it is null when a step
 * failed.
 */
#include "platform/os/Artwork.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace larkmead::os {

namespace {

// Pictures are 32 pixels square; "#" is black, "." is white, and the rest is transparent.
constexpr int kPictureSize = 32;
using Picture = std::span<const std::string_view>;

// clang-format off
constexpr Position kHandHotSpot{11, 4};
// The hot spot, column 11 of row 4 counted from 0, is the first black pixel of the fingertip.
// Adding or removing rows or columns before it means moving the hot spot as well.
constexpr std::string_view kHand[] = {
    "", "", "", "",
    "           ##",
    "          #..#",
    "          #..#",
    "          #..#",
    "          #..#",
    "          #..###",
    "          #..#..###",
    "          #..#..#..###",
    "          #..#..#..#..#",
    "      ##  #..#..#..#..#",
    "     #..# #...........#",
    "     #...##...........#",
    "      #...#...........#",
    "       #..............#",
    "       #..............#",
    "        #.............#",
    "        #............#",
    "         #...........#",
    "          #.........#",
    "          #.........#",
    "          ###########",
};

// Column 15 of row 10 lies among the fingers, not at a tip as in kHand.
constexpr Position kDraggingHotSpot{15, 10};
constexpr std::string_view kDragging[] = {
    "", "", "", "",
    "              ##",
    "           ###..###",
    "          #..#..#..#",
    "          #..#..#..###",
    "          #..#..#..#..#",
    "          #..#..#..#..#",
    "          #..#..#..#..#",
    "          #..#..#..#..#",
    "      ##  #...........#",
    "     #..# #...........#",
    "     #...##...........#",
    "      #...#...........#",
    "       #..............#",
    "       #..............#",
    "        #.............#",
    "        #............#",
    "         #...........#",
    "          #.........#",
    "          #.........#",
    "          ###########",
};

constexpr std::string_view kChefsHat[] = {
    "", "", "",
    "             ######",
    "           ##......##",
    "      #####..........#####",
    "    ##....#..........#....##",
    "   #........................#",
    "  #..........................#",
    "  #..........................#",
    "  #..........................#",
    "  #..........................#",
    "  #..........................#",
    "   #........................#",
    "    ##....................##",
    "      ##................##",
    "       #...#...##...#...#",
    "       #...#...##...#...#",
    "       #...#...##...#...#",
    "       #...#...##...#...#",
    "       #................#",
    "       #................#",
    "       ##################",
    "       #................#",
    "       #................#",
    "       #................#",
    "       #................#",
    "       ##################",
};
// clang-format on

SdlPointer<SDL_Surface, SDL_FreeSurface> Paint(Picture picture) {
    // ARGB8888 keeps alpha in the top byte, so both colours are opaque and a plain 0 is fully
    // transparent.
    constexpr Uint32 kBlack = 0xFF000000;
    constexpr Uint32 kWhite = 0xFFFFFFFF;
    SdlPointer<SDL_Surface, SDL_FreeSurface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kPictureSize, kPictureSize, 32, SDL_PIXELFORMAT_ARGB8888));
    // A picture must not exceed kPictureSize in rows or columns, as nothing here stops at the edge
    // of the surface. Short rows and missing rows stay transparent because SDL clears a new
    // surface. If there is no surface, the loop is skipped and null goes back.
    for (size_t y = 0; surface && y < picture.size(); ++y) {
        // The pitch is in bytes: 32 pixels take 128, so row 2 starts 2 * 128 / 4 = 64 pixels in.
        Uint32* pixel = static_cast<Uint32*>(surface->pixels) + y * surface->pitch / sizeof(Uint32);
        for (const char mark : picture[y])
            *pixel++ = mark == '#' ? kBlack : mark == '.' ? kWhite : 0;
    }
    return surface;
}

CursorPointer MakeDrawnCursor(Picture picture, Position hotSpot) {
    // The painted surface is a temporary that lives until the end of this statement, so it is
    // still there while SDL builds the cursor from it.
    return CursorPointer(SDL_CreateColorCursor(Paint(picture).get(), hotSpot.x, hotSpot.y));
}

// MakeCursor deals with Hand and Dragging before it calls this; here they would fall to the
// default and become the arrow.
SDL_SystemCursor ToSdlShape(SystemCursor cursor) {
    switch (cursor) {
    case SystemCursor::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::No:
        return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

} // namespace

CursorPointer MakeCursor(SystemCursor cursor) {
    if (cursor == SystemCursor::Hand)
        return MakeDrawnCursor(kHand, kHandHotSpot);
    if (cursor == SystemCursor::Dragging)
        return MakeDrawnCursor(kDragging, kDraggingHotSpot);
    return CursorPointer(SDL_CreateSystemCursor(ToSdlShape(cursor)));
}

CursorPointer MakeColorCursor(const ColorCursor& cursor, float scale) {
    const auto [width, height] = cursor.size;
    // This surface borrows the caller's pixels instead of copying them, so it must not outlive the
    // cursor argument. The pixels have to be width * height values with no padding between rows.
    // They are only read, which is why the const can be cast away.
    const SdlPointer<SDL_Surface, SDL_FreeSurface> picture(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(cursor.pixels.data()), width, height, 32,
        width * static_cast<int>(sizeof(Uint32)), SDL_PIXELFORMAT_ARGB8888));
    if (!picture)
        return nullptr;
    // The game's picture is scaled to the window; the pointer keeps the size it has in the picture.
    const int scaledWidth = std::max(1, static_cast<int>(width * scale + 0.5f));
    // Adding 0.5 rounds to the nearest pixel: 15 * 1.5 = 22.5 becomes 23. A size that rounds to 0
    // is raised to 1.
    const int scaledHeight = std::max(1, static_cast<int>(height * scale + 0.5f));
    if (scaledWidth == width && scaledHeight == height)
        return CursorPointer(SDL_CreateColorCursor(picture.get(), cursor.hotSpot.x, cursor.hotSpot.y));

    const SdlPointer<SDL_Surface, SDL_FreeSurface> scaled(
        SDL_CreateRGBSurfaceWithFormat(0, scaledWidth, scaledHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    // The stretch needs both surfaces in the same 32-bit format, so the two creation calls have to
    // agree on it.
    if (!scaled || SDL_SoftStretchLinear(picture.get(), nullptr, scaled.get(), nullptr) != 0)
        return nullptr;
    // The hot spot moves with the picture: 31 of 32 becomes 31 * 48 / 32 = 46 of 48. One that lies
    // on the edge, 32, would give 48 and is cut to 47, because SDL refuses a hot spot outside the
    // surface.
    const auto scaleHotSpot = [](int at, int size, int scaledSize) {
        return std::min(scaledSize - 1, at * scaledSize / size);
    };
    return CursorPointer(SDL_CreateColorCursor(scaled.get(),
                                               scaleHotSpot(cursor.hotSpot.x, width, scaledWidth),
                                               scaleHotSpot(cursor.hotSpot.y, height, scaledHeight)));
}

void SetIcon(SDL_Window* window) {
    // SDL converts the icon into a surface of its own, so the painted one may go at the end of the
    // statement.
    SDL_SetWindowIcon(window, Paint(kChefsHat).get());
}

} // namespace larkmead::os

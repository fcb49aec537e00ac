#include "render/Font.h"

#include "platform/os/Numeric.h"

namespace larkmead {

// Metrics come from data files, so their sums may not fit an int.

int Font::GetDescent() {
    return TruncateToInt(double(mHeight) - mAscent);
}

int Font::GetLineSpacing() {
    return TruncateToInt(double(mHeight) + mLineSpacingOffset);
}

int Font::GetStringWidth(const std::wstring&) {
    return 0;
}

int Font::GetCharWidth(wchar_t character) {
    return GetStringWidth(std::wstring(1, character));
}

int Font::GetCharWidthKerned(wchar_t character, wchar_t) {
    return GetCharWidth(character);
}

void Font::DrawString(Graphics*, int, int, const std::wstring&, const Color&, const FRect&) {}

} // namespace larkmead

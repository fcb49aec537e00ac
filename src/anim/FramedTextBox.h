#pragma once

#include <string>

namespace larkmead {

class Graphics;
struct Insets;

/// Draws a box from the nine images `baseName` + "_" + "l", "c" or "r" + "t", "c" or "b", with the text
/// word-wrapped inside in the context's font and colour.
///
/// The box shrinks to its text: `width` is the most it may take (below 1: no limit), and height 0 takes what
/// the text needs. With an alignment of -1, 0 or 1, x is its left edge, centre or right edge, and y its top,
/// middle or bottom.
void DrawFramedTextBox(Graphics* g, const std::wstring& baseName, int x, int y, int width, int height,
                       int horizontalAlign, int verticalAlign, const std::wstring& text, int justification,
                       int textOffsetY = 0);

/// How thick the edges of that box are.
Insets GetTextBoxFrame(const std::wstring& baseName);

} // namespace larkmead

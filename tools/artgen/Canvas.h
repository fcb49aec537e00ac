#pragma once

#include "DistanceField.h"
#include "Style.h"

#include <optional>

namespace larkmead::artgen {

/// A picture being painted; transparent at first.
class Canvas {
public:
    Canvas(int width, int height);

    /// Paints a path given in the figure's own units, which `transform` turns into pixels.
    void Draw(const Path& path, const Affine& transform, const Style& style);

    /// Replaces the pixels from (left, top) on with those of a smaller picture.
    void Place(const Canvas& picture, int left, int top);

    void SavePng(const std::string& path) const;

private:
    /// A figure's edge: where its field has the value `level`.
    struct Figure {
        DistanceField field;
        float level;

        float Distance(int x, int y) const { return field.At(x, y) - level; }
    };

    void DrawShadow(const Figure& figure, const Style& style, double scale);
    void Blend(int x, int y, Rgba color, const Style& style);

    int mWidth;
    int mHeight;
    std::vector<Rgba> mPixels;
    /// What figures painted "inside" are confined to.
    std::optional<Figure> mBase;
};

} // namespace larkmead::artgen

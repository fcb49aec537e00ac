#pragma once

#include "render/Rect.h"

#include <cstdint>
#include <memory>

namespace larkmead {

class Image;

/// Stamping into images on the CPU, and counting what the stamps covered, for the steps that paint or punch
/// into a picture and judge by its pixels. The drawing context is the wrong tool for this: onto a canvas with
/// transparent pixels it copies the source alpha instead of blending, so stamps would not add up.
///
/// Pixels are 0xAARRGGBB with premultiplied colour, as the images are loaded. Everything clips to the canvas
/// and does nothing for empty images.
namespace compositing {

/// Source-over: each canvas pixel becomes stamp + canvas x (1 - stamp alpha). A black soft stamp on a
/// white canvas darkens it a little more each time; on a transparent canvas the alpha adds up the same way,
/// and a stamp's clear corners leave earlier marks as they are.
void StampOver(Image& canvas, Image& stamp, int x, int y);

/// A new image of that size, every pixel `argb`.
std::unique_ptr<Image> MakeFilled(int width, int height, uint32_t argb);

/// A copy of the part of the image within the rectangle (clipped; outside is transparent).
std::unique_ptr<Image> CopyRect(Image& source, const Rect& rect);

/// The sum of the alpha of every pixel.
int64_t SumAlpha(Image& image);

/// The pixel with its alpha changed to `alpha` (at most its own), its premultiplied colour scaled with it.
uint32_t WithAlpha(uint32_t pixel, int alpha);

/// How much a canvas says is covered at each pixel.
enum class Coverage {
    /// A white canvas darkened by stamps: 255 minus blue.
    kDarkened,
    /// A transparent canvas marked by stamps: its alpha.
    kMarked,
};

/// Rebuilds `layer` from `source` (both of the canvas's size): each pixel keeps its colour and gets the alpha
/// min(source alpha, covered) - or, with `invert`, min(source alpha, 255 - covered). Returns the sum of the
/// alpha given. A transparent source pixel never counts, however much it is covered.
int64_t RevealLayer(Image& layer, Image& source, Image& canvas, Coverage coverage, bool invert);

/// Punches the shape of `hole` (its alpha) out of `sheet` at (x, y): each sheet alpha becomes
/// alpha AND NOT hole alpha. True when the hole overlaps a part of the sheet that is already gone: a fully
/// opaque hole pixel over a fully clear sheet pixel (or beyond the sheet's edge).
bool Punch(Image& sheet, Image& hole, int x, int y);

/// The three browning layers of a torched custard, rebuilt from the heat (255 minus the heat map's blue,
/// at most the custard's alpha): light from the first heat (full at 51), browned from 85 (full at 136),
/// burnt from 170 (full at 221). `sources` are the custard and its three browned looks, `layers` the three
/// shown over it. All of the heat map's size.
struct BrowningSums {
    int64_t browned = 0;
    int64_t burnt = 0;
};
BrowningSums Brown(Image* const sources[4], Image* const layers[3], Image& heatMap);

} // namespace compositing
} // namespace larkmead

/*
 * Reads a figure's paint options into plain numbers and colours once, when the style is built, and
 * works out from them how much room the painting needs around the path.
 */
#include "Style.h"

#include "Arguments.h"

namespace larkmead::artgen {

Style::Style(Arguments& arguments)
    : fill(ParsePaint(arguments.Option("fill").value_or("#fff"))), stroke(arguments.Option("stroke", 0)),
      grow(arguments.Option("grow", 0)), blur(arguments.Option("blur", 0)),
      opacity(InRange("opacity", arguments.Option("opacity", 1), 0, 1)), bevel(arguments.Option("bevel", 0)) {
    if (arguments.Flag("inside"))
        mode = Mode::Inside;
    else if (arguments.Flag("erase"))
        mode = Mode::Erase;

    if (const auto outline = arguments.ListOption("outline", 2); !outline.empty()) {
        outlineWidth = arguments.Evaluate(outline[0]);
        outlineColor = ParseColor(outline[1]);
    }
    if (const auto rim = arguments.ListOption("rim", 2); !rim.empty()) {
        rimWidth = arguments.Evaluate(rim[0]);
        rimColor = ParseColor(rim[1]);
    }
    if (const auto shadow = arguments.ListOption("shadow", 4); !shadow.empty()) {
        shadowOffset = {arguments.Evaluate(shadow[0]), arguments.Evaluate(shadow[1])};
        shadowBlur = arguments.Evaluate(shadow[2]);
        shadowColor = ParseColor(shadow[3]);
    }
    // `grow` is left out because it may be negative. Widths whose option is absent are still 0 and
    // pass.
    if (std::min({stroke, blur, bevel, outlineWidth, rimWidth, shadowBlur}) < 0)
        throw Error("a width cannot be negative");
}

// Blur and shadow blur overlap, so only the larger counts: stroke 4, grow -1, outline 2, blur 3
// and shadow blur 5 give 2 + 1 + 2 + 5 = 10.
double Style::Reach() const {
    return stroke / 2 + std::abs(grow) + outlineWidth + std::max(blur, shadowBlur);
}

} // namespace larkmead::artgen

/*
 * Turns text into colours and paints, which are functions from a point and a figure's bounds to a
 * colour. ParsePaint picks the kind and parses its colours and size at once, so mistakes surface
 * there and not while painting. Gradients look up a position among colour stops, while wood,
 * gingham and mottle build on SmoothNoise.
 */
#include "Paint.h"

#include "Arguments.h"
#include "Expression.h"

#include <charconv>

namespace larkmead::artgen {
namespace {

using Colors = std::vector<Rgba>;

Rgba Gradient(const Colors& stops, double position) {
    // The comparison also sends NaN, which Within gives for 0/0, to the first stop. With three
    // stops, 0.75 becomes 1.5, halfway between the second and the third. At least one stop is
    // needed, as size() - 1 would wrap round.
    const double scaled = (position > 0 ? std::min(position, 1.0) : 0.0) * double(stops.size() - 1);
    const size_t index = size_t(scaled);
    return stops[index].Mixed(stops[std::min(index + 1, stops.size() - 1)], float(scaled - double(index)));
}

/// The point as a fraction of the bounds.
Vec Within(Vec point, const Box& bounds) {
    return {(point.x - bounds.low.x) / bounds.Size().x, (point.y - bounds.low.y) / bounds.Size().y};
}

/// Rolling hills of noise from 0 to 1, about one unit wide.
double SmoothNoise(double x, double y) {
    const auto corner = [&](int right, int down) {
        // A corner has the same number for the squares that share it, so they meet without a seam.
        return Noise(std::uint32_t(std::llround(std::floor(x) + right + 7919 * (std::floor(y) + down))));
    };
    const auto ease = [](double value) {
        // Flattens the slope at both ends, which hides the grid: 0.25 becomes about 0.16.
        const double t = value - std::floor(value);
        return t * t * (3 - 2 * t);
    };
    return std::lerp(std::lerp(corner(0, 0), corner(1, 0), ease(x)),
                     std::lerp(corner(0, 1), corner(1, 1), ease(x)), ease(y));
}

Paint Wood(Rgba color) {
    return [color](Vec p, const Box& bounds) {
        // Shifted by the figure's place, so that no two planks are alike.
        const double x = p.x + bounds.low.y * 13;
        const double rings = std::sin(p.y * 0.5 + SmoothNoise(x / 210, p.y / 34) * 20);
        // Noise stretched to 46 by 1.3 units forms long streaks along x.
        const double grain = SmoothNoise(x / 46, p.y / 1.3) - 0.5;
        const double patches = SmoothNoise(x / 300, p.y / 50) - 0.5;
        // The rings darken only where the sine is positive, and the cube narrows them to lines.
        return color.Lightened(
            float(-0.07 * std::pow(std::max(rings, 0.0), 3) + 0.07 * grain + 0.1 * patches));
    };
}

Paint Gingham(Rgba dye, Rgba cloth, double cell) {
    return [=](Vec p, const Box&) {
        const auto stripe = [&](double at) {
            // A stripe repeats after two cells. The factor cell / 4 makes its edges equally steep
            // at any cell size, about 0.8 per unit.
            return std::clamp(0.5 + std::sin(at / cell * std::numbers::pi) * cell / 4, 0.0, 1.0);
        };
        const double weave =
            std::sin((p.x + p.y) * 1.6) * 0.025 + (SmoothNoise(p.x / 1.5, p.y / 14) - 0.5) * 0.04;
        // The dye is full where two stripes cross, half where one runs, and absent elsewhere.
        return cloth.Mixed(dye, float((stripe(p.x) + stripe(p.y)) / 2)).Lightened(float(weave));
    };
}

Paint Mottle(const Colors& colors, double size) {
    return [=](Vec p, const Box&) {
        // The two shares add up to 1, so the position stays between 0 and 1.
        return Gradient(colors, 0.65 * SmoothNoise(p.x / size, p.y / size) +
                                    0.35 * SmoothNoise(p.x / size * 2.7, p.y / size * 2.7));
    };
}

Colors ParseColors(const std::vector<std::string>& texts) {
    Colors colors;
    std::ranges::transform(texts, std::back_inserter(colors), ParseColor);
    return colors;
}

} // namespace

Rgba Rgba::Lightened(float amount) const {
    // White is {a, a, a, a} here, because the channels are multiplied by alpha. At -0.5 red keeps
    // 0.55 and the others 0.5; at -1 red reaches zero as well.
    if (amount >= 0)
        return Mixed({a, a, a, a}, amount);
    // Shadows lean to red, which looks warm where plain grey would look dirty.
    return {r * (1 + amount * (0.8f - 0.2f * amount)), g * (1 + amount), b * (1 + amount), a};
}

Rgba ParseColor(const std::string& text) {
    const auto fail = [&] { return Error("\"" + text + "\" is not a colour"); };
    if (!text.starts_with('#'))
        throw fail();
    const char* const end = text.data() + text.size();
    unsigned value = 0;
    // Stops at the first character that is no hex digit, and the number of digits then picks the
    // short or the long form. The red of `#e84` is 14/15.
    const char* at = std::from_chars(text.data() + 1, end, value, 16).ptr;
    const auto digits = at - text.data() - 1;
    if (digits != 3 && digits != 6)
        throw fail();
    const int bits = digits == 3 ? 4 : 8;
    const unsigned most = (1u << bits) - 1;
    const auto channel = [&](int index) { return float(value >> (index * bits) & most) / float(most); };
    Rgba color{channel(2), channel(1), channel(0), 1};

    // Changes apply from left to right and add to each other: `#000@50@50` ends with an alpha of
    // 0.25.
    while (at != end) {
        const char change = *at;
        unsigned percent = 0;
        const auto number = std::from_chars(at + 1, end, percent);
        if (number.ec != std::errc() || percent > 100)
            throw fail();
        at = number.ptr;
        const float amount = float(percent) / 100;
        if (change == '@')
            color = color * amount;
        else if (change == '+' || change == '-')
            color = color.Lightened(change == '+' ? amount : -amount);
        else
            throw fail();
    }
    return color;
}

Paint ParsePaint(const std::string& text) {
    const size_t bracket = text.find('(');
    if (bracket == std::string::npos || !text.ends_with(')'))
        return [color = ParseColor(text)](Vec, const Box&) { return color; };

    const std::string kind = text.substr(0, bracket);
    // Takes what lies between the brackets: `wood(#c84)` has 10 characters and its bracket at 4,
    // which leaves 4 for `#c84`.
    auto items = Split(text.substr(bracket + 1, text.size() - bracket - 2), ',');
    if (items.size() == 3 && (kind == "gingham" || kind == "mottle")) {
        const double size = InRange("size of a pattern", Evaluate(items.back()), 1, 1000);
        // The size is no colour, so it has to go before the rest is parsed.
        items.pop_back();
        const Colors colors = ParseColors(items);
        return kind == "gingham" ? Gingham(colors[0], colors[1], size) : Mottle(colors, size);
    }

    const Colors colors = ParseColors(items);
    if (kind == "down")
        return [colors](Vec p, const Box& bounds) { return Gradient(colors, Within(p, bounds).y); };
    if (kind == "across")
        return [colors](Vec p, const Box& bounds) { return Gradient(colors, Within(p, bounds).x); };
    if (kind == "radial") {
        return [colors](Vec p, const Box& bounds) {
            // Doubled, as the middle of a side is 0.5 away. Corners lie beyond 1 and take the last
            // colour.
            return Gradient(colors, (Within(p, bounds) - Vec{0.5, 0.5}).Length() * 2);
        };
    }
    if (kind == "ball" && colors.size() == 1) {
        // Light, plain and dark, spread around a highlight that lies up and to the left of the
        // middle.
        const Colors shades{colors[0].Lightened(0.35f), colors[0], colors[0].Lightened(-0.28f)};
        return [shades](Vec p, const Box& bounds) {
            return Gradient(shades, (Within(p, bounds) - Vec{0.36, 0.3}).Length() / 0.78);
        };
    }
    if (kind == "wood" && colors.size() == 1)
        return Wood(colors[0]);
    throw Error("\"" + text + "\" is not a paint");
}

} // namespace larkmead::artgen

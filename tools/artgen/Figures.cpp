/*
 * Turns a drawing command and its arguments into a path. ReadFigure picks the shape by name and
 * takes words in the order they are written, with options looked up by key. Lines, curves and
 * paths go on until no words are left, so flags have to be taken from the arguments beforehand.
 * Other shapes take a fixed number of words and leave the rest to the caller.
 */
#include "Figures.h"

#include "Arguments.h"
#include "Typeface.h"
#include "platform/text/Utf8.h"

namespace larkmead::artgen {
namespace {

Path::Contour ReadPoints(Arguments& arguments) {
    Path::Contour points;
    // The first two points are demanded even if the words have run out, which then raises an
    // error. An odd number of coordinates fails as well, when the last point lacks its y.
    while (points.size() < 2 || arguments.HasWord())
        points.push_back(ReadPoint(arguments, "point"));
    return points;
}

Path ReadPath(Arguments& arguments) {
    Path path;
    while (arguments.HasWord()) {
        const std::string step = arguments.Word("step");
        const auto point = [&] { return ReadPoint(arguments, "point after " + step); };
        if (step == "M") {
            path.MoveTo(point());
        } else if (step == "L") {
            path.LineTo(point());
        } else if (step == "Q") {
            // Control points are read in separate statements because C++ does not fix the order in
            // which function arguments are evaluated, and the words must be taken in sequence.
            const Vec control = point();
            path.CurveTo(control, point());
        } else if (step == "C") {
            const Vec control1 = point();
            const Vec control2 = point();
            path.CurveTo(control1, control2, point());
        } else if (step == "Z") {
            // Closing adds the starting point to the contour, so an L right after Z continues from
            // there.
            path.Close();
        } else {
            throw Error("expected M, L, Q, C or Z instead of \"" + step + "\"");
        }
    }
    return path;
}

Path ReadText(Arguments& arguments) {
    const Vec center = ReadPoint(arguments, "centre");
    double size = arguments.Number("size");
    const std::wstring label = text::ToWide(arguments.Word("text"));
    const Typeface& face = Typeface::Get(arguments.Option("face").value_or(Typeface::kDefault));
    // The text is set at size 1 and enlarged afterwards, so the spacing is divided by the size
    // first: 4 at size 20 becomes 0.2 and is scaled back to 4.
    const Path line = face.SetText(label, arguments.Option("spacing", 0) / size, arguments.Option("bend", 0));
    const double width = line.Bounds().Size().x;
    // Only shrinks, never enlarges. A width of 5 at size 20 takes up 100, so with a fit of 80 the
    // size becomes 16. A width of 0 cannot exceed the room and so is never divided by.
    if (const double room = arguments.Option("fit", 0); room > 0 && width * size > room)
        size = room / width;
    return line.Transformed(Affine::Move(center) * Affine::Scale(size, size));
}

} // namespace

Path ReadFigure(const std::string& command, Arguments& arguments) {
    if (command == "rect") {
        const Vec corner = ReadPoint(arguments, "corner");
        // The corner is already read, and the option takes no words, so the order of these two
        // arguments does not matter.
        return Path::RoundedRect(corner, ReadPoint(arguments, "size"), arguments.Option("round", 0));
    }
    if (command == "circle") {
        const Vec center = ReadPoint(arguments, "centre");
        const double radius = arguments.Number("radius");
        return Path::Ellipse(center, {radius, radius});
    }
    if (command == "ellipse") {
        const Vec center = ReadPoint(arguments, "centre");
        return Path::Ellipse(center, ReadPoint(arguments, "radius"));
    }
    if (command == "star") {
        const Vec center = ReadPoint(arguments, "centre");
        const Vec radii = ReadPoint(arguments, "radius");
        // The first radius is the outer one. The range is checked before the conversion, which
        // drops fractions: 5.9 gives 5 points.
        return Path::Star(center, radii.x, radii.y,
                          int(InRange("point count", arguments.Option("points", 5), 2, 200)));
    }
    if (command == "line" || command == "polygon")
        return Path::Lines(ReadPoints(arguments), command == "polygon");
    if (command == "curve" || command == "blob")
        return Path::Spline(ReadPoints(arguments), command == "blob");
    if (command == "path")
        return ReadPath(arguments);
    if (command == "text")
        return ReadText(arguments);
    throw Error("unknown command \"" + command + "\"");
}

Vec ReadPoint(Arguments& arguments, const std::string& what) {
    // Braces guarantee evaluation from left to right, so x is taken before y. A function call in
    // parentheses would not.
    return {arguments.Number(what), arguments.Number(what)};
}

} // namespace larkmead::artgen

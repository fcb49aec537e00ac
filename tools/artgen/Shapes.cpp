/*
 * Paints images from shapes written as manifest lines. PaintImage draws a shape once per frame and
 * lays the frames out on a sheet. Painter runs the lines like a small program: DrawShape prepares
 * variables and calls DrawChildren, which calls DrawLine, which may lead back to either. Variables
 * and transforms are passed down the calls, so a line cannot change them for its siblings.
 */
#include "Shapes.h"

#include "Arguments.h"
#include "Expression.h"
#include "Figures.h"

namespace larkmead::artgen {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxRepeats = 10000;
constexpr int kMaxNesting = 32;

/// Reads "80x60".
Vec ParseSize(const std::string& text) {
    const auto sides = Split(text, 'x');
    if (sides.size() != 2)
        throw Error("\"" + text + "\" is not a size such as 80x60");
    return {InRange("width", Evaluate(sides[0]), 1, kMaxSide),
            InRange("height", Evaluate(sides[1]), 1, kMaxSide)};
}

/// Runs the drawing commands of shapes on one canvas.
class Painter {
public:
    Painter(Canvas& canvas, const Library& library, const Variables& globals)
        : mCanvas(canvas), mLibrary(library), mGlobals(globals) {}

    /// Draws a shape into the box from the origin to `size`.
    void DrawShape(const std::string& name, const Variables& settings, Vec size, Affine transform) {
        const auto found = mLibrary.shapes.find(name);
        if (found == mLibrary.shapes.end())
            throw Error("unknown shape \"" + name + "\"");
        const Line& shape = *found->second;

        // Later sources override earlier ones: globals, the shape's defaults, the caller's
        // settings, then `w` and `h`.
        Variables variables = mGlobals;
        AtLine(shape, [&] {
            Arguments header(shape, mGlobals);
            header.Word("name");
            if (header.HasWord()) {
                const Vec design = ParseSize(header.Word("size"));
                // A shape designed at 80x60 and drawn at 160x60 is scaled by 2 and 1. Its lines go
                // on working in 80x60, as do `w` and `h`.
                transform = transform * Affine::Scale(size.x / design.x, size.y / design.y);
                size = design;
            }
            for (const auto& [key, value] : header.RemainingOptions())
                variables[key] = value;
            header.Finish();
        });
        for (const auto& [key, value] : settings) {
            if (!shape.options.contains(key))
                throw Error("the shape \"" + name + "\" has no setting \"" + key + "\"");
            variables[key] = value;
        }
        variables["w"] = std::to_string(size.x);
        variables["h"] = std::to_string(size.y);

        // Limits depth and does not forbid recursion: a shape may use itself if an `if` ends that
        // within 32 levels.
        if (++mNesting > kMaxNesting)
            throw Error("the shape \"" + name + "\" uses itself");
        DrawChildren(shape, variables, transform);
        --mNesting;
    }

private:
    void DrawChildren(const Line& parent, const Variables& variables, const Affine& transform) {
        for (const Line& line : parent.children)
            AtLine(line, [&] { DrawLine(line, variables, transform); });
    }

    void DrawLine(const Line& line, const Variables& variables, const Affine& transform) {
        Arguments arguments(line, variables);
        if (line.command == "repeat") {
            const std::string counter = arguments.Word("name of the counter");
            // The range is checked before the fraction is cut off; 2.9 repeats twice.
            const int count = int(InRange("count", arguments.Number("count"), 0, kMaxRepeats));
            // A copy, so an outer variable with the counter's name has its old value again after
            // the loop.
            Variables inner = variables;
            for (int i = 0; i < count; ++i) {
                inner[counter] = std::to_string(i);
                DrawChildren(line, inner, transform);
            }
        } else if (line.command == "if") {
            if (arguments.Number("condition") != 0)
                DrawChildren(line, variables, transform);
        } else if (!line.children.empty()) {
            throw Error("nothing can be indented below \"" + line.command + "\"");
        } else if (line.command == "use") {
            const std::string name = arguments.Word("shape");
            const Vec center = ReadPoint(arguments, "centre");
            const Vec size = ReadPoint(arguments, "size");
            // The right factor acts first: the box is moved so that its middle lies on the centre,
            // then turned about it. Centre 50,40 and size 20x10 put the corner at 40,35. `turn` is
            // read before RemainingOptions so that it is not passed on as a setting.
            const Affine place =
                Affine::Turn(arguments.Option("turn", 0), center) * Affine::Move(center - size * 0.5);
            DrawShape(name, arguments.RemainingOptions(), size, transform * place);
        } else {
            const Style style(arguments);
            const Path path = ReadFigure(line.command, arguments);
            // Turns the figure about the middle of its own bounds, before the outer transform
            // applies.
            mCanvas.Draw(path, transform * Affine::Turn(arguments.Option("turn", 0), path.Bounds().Center()),
                         style);
        }
        arguments.Finish();
    }

    // The canvas, library and globals are held by reference and must outlive the Painter.
    Canvas& mCanvas;
    const Library& mLibrary;
    const Variables& mGlobals;
    int mNesting = 0;
};

} // namespace

Canvas PaintImage(Arguments& arguments, const Library& library) {
    const Vec size = ParseSize(arguments.Word("size"));
    const std::string shape = arguments.Word("shape");
    const int width = int(size.x);
    const int height = int(size.y);
    // Dividing the limit by the frame's width keeps the whole sheet within 4096 pixels: frames 300
    // wide allow 13 columns.
    const int columns = int(InRange("column count", arguments.Option("cols", 1), 1, kMaxSide / width));
    const int rows = int(InRange("row count", arguments.Option("rows", 1), 1, kMaxSide / height));
    const Variables settings = arguments.RemainingOptions();

    Canvas sheet(width * columns, height * rows);
    Variables globals = library.variables;
    // Replaces a library variable of the same name, as `frame` does below.
    globals["frames"] = std::to_string(columns * rows);
    for (int frame = 0; frame < columns * rows; ++frame) {
        globals["frame"] = std::to_string(frame);
        // With a canvas for itself, a frame cannot spill into its neighbours.
        Canvas picture(width, height);
        Painter(picture, library, globals).DrawShape(shape, settings, size, {});
        // Fills the sheet row by row: with 4 columns, frame 6 goes to column 2 of row 1, counted
        // from zero.
        sheet.Place(picture, frame % columns * width, frame / columns * height);
    }
    return sheet;
}

} // namespace larkmead::artgen

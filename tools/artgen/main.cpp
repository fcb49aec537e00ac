// artgen: makes the images, image fonts, sounds and music that manifest files describe.
// The format is explained at the top of content/art.manifest.

#include "Arguments.h"
#include "GlyphSheet.h"
#include "Score.h"
#include "Shapes.h"
#include "VorbisWriter.h"

#include <atomic>
#include <iostream>
#include <thread>

namespace larkmead::artgen {
namespace {

namespace fs = std::filesystem;

/// Files the definitions in the library and returns the other lines: the things to make.
std::vector<const Line*> CollectEntries(const std::vector<Line>& lines, Library& library) {
    // These pointers, like those in the library, refer into `lines`, which must therefore outlive
    // them and not grow.
    std::vector<const Line*> entries;
    // Images, fonts, sounds and music share this one set of names. Shapes have their own, so a
    // shape and an image may be called the same.
    std::map<std::string, const Line*> outputs;
    for (const Line& line : lines) {
        AtLine(line, [&] {
            if (!line.children.empty() && line.command != "shape" && line.command != "music")
                throw Error("nothing can be indented below \"" + line.command + "\"");
            if (line.command == "let") {
                Arguments arguments(line, library.variables);
                for (const auto& [name, value] : arguments.RemainingOptions()) {
                    // `emplace` never overwrites, so a second definition is an error instead of a
                    // silent change.
                    if (!library.variables.emplace(name, value).second)
                        throw Error("\"" + name + "\" already has a value");
                }
                arguments.Finish();
                return;
            }
            if (line.words.empty())
                throw Error("the name is missing");
            const bool isShape = line.command == "shape";
            // When the name is taken, `earlier` is the entry already there, which lets the message
            // point to its place.
            const auto [earlier, isNew] = (isShape ? library.shapes : outputs).emplace(line.words[0], &line);
            if (!isNew)
                throw Error("\"" + line.words[0] + "\" is already defined at " + earlier->second->place);
            if (!isShape)
                entries.push_back(&line);
        });
    }
    return entries;
}

void Make(const Line& line, const Library& library, const fs::path& folder) {
    Arguments arguments(line, library.variables);
    // Normalising first leaves any ".." that climbs out at the front: "a/../b" becomes "b" and
    // passes, while "a/../../b" becomes "../b" and is refused.
    const fs::path name = fs::path(arguments.Word("name")).lexically_normal();
    if (name.empty() || name.is_absolute() || *name.begin() == "..")
        throw Error("\"" + name.string() + "\" is not inside the content folder");
    const std::string base = folder / name;

    if (line.command == "image")
        PaintImage(arguments, library).SavePng(base + ".png");
    else if (line.command == "font")
        WriteImageFont(arguments, base);
    else if (line.command == "sound")
        WriteVorbis(base + ".ogg", PlaySound(arguments));
    else if (line.command == "music")
        WriteVorbis(base + ".ogg", PlayMusic(arguments, line.children, library.variables));
    else
        throw Error("unknown command \"" + line.command + "\"");
    arguments.Finish();
}

/// Makes everything, on all cores, and reports every entry that fails.
bool MakeAll(const std::vector<const Line*>& entries, const Library& library, const fs::path& folder) {
    // One slot per entry: workers never write to the same string, so no lock is needed, and errors
    // come out in manifest order whichever thread finishes first.
    std::vector<std::string> errors(entries.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // The atomic increment gives each index to exactly one worker. Every worker stops on its
        // first index past the end, so 3 entries and 2 workers leave the counter at 5.
        for (size_t i; (i = next++) < entries.size();) {
            try {
                AtLine(*entries[i], [&] { Make(*entries[i], library, folder); });
            } catch (const Error& error) {
                errors[i] = error.what();
            }
        }
    };
    // The core count may be reported as 0 when unknown; one worker is started then.
    std::vector<std::jthread> workers(std::max(std::thread::hardware_concurrency(), 1u));
    for (std::jthread& worker : workers)
        worker = std::jthread(work);
    // Destroying the threads joins them. This must come before `errors` is read, and before the
    // locals that `work` refers to go away.
    workers.clear();

    std::erase(errors, "");
    for (const std::string& error : errors)
        std::cerr << error << '\n';
    return errors.empty();
}

} // namespace
} // namespace larkmead::artgen

// Returns 2 for wrong usage, 1 if anything failed and 0 otherwise. An error while reading or
// collecting stops the run before anything is made, whereas a failing entry doesn't keep the
// others from being tried.
int main(int argc, char** argv) {
    using namespace larkmead::artgen;
    if (argc < 3) {
        std::cerr << "usage: artgen OUTPUT_FOLDER MANIFEST...\n";
        return 2;
    }
    try {
        // All manifests are read before any line is collected, and all definitions are collected
        // before anything is made, so an entry can use a shape from a later line or another
        // manifest.
        std::vector<Line> lines;
        for (int i = 2; i < argc; ++i)
            std::ranges::move(ReadManifest(argv[i]), std::back_inserter(lines));
        Library library;
        const auto entries = CollectEntries(lines, library);
        return MakeAll(entries, library, argv[1]) ? 0 : 1;
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}

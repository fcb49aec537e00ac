/*
 * Reads an indented text file into a tree of Line values. ReadManifest finds a line's parent by
 * its indent; SplitItems cuts the line into items, and AddItem sorts them into command, words and
 * options.
 */
#include "Manifest.h"

#include <fstream>

namespace larkmead::artgen {
namespace {

constexpr const char* kBlanks = " \t\r";

void AddItem(Line& line, const std::string& key, const std::string& value) {
    if (!key.empty()) {
        if (!line.options.emplace(key, value).second)
            throw Error("\"" + key + "\" is given twice");
    } else if (line.command.empty()) {
        line.command = value;
    } else {
        line.words.push_back(value);
    }
}

void SplitItems(const std::string& text, Line& line) {
    for (size_t at = 0; (at = text.find_first_not_of(kBlanks, at)) != std::string::npos;) {
        std::string key;
        std::string value;
        bool quoted = false;
        for (; at < text.size() && (quoted || !std::isspace(static_cast<unsigned char>(text[at]))); ++at) {
            // Quotes may open inside an item, so `a="b c"` is one option. The first unquoted `=`
            // ends the key, and later ones belong to the value.
            if (text[at] == '"')
                quoted = !quoted;
            else if (text[at] == '=' && !quoted && key.empty())
                key.swap(value);
            else
                value += text[at];
        }
        if (quoted)
            throw Error("a quote is not closed");
        AddItem(line, key, value);
    }
}

} // namespace

std::vector<Line> ReadManifest(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw Error(path + ": cannot be read");

    struct Level {
        int indent;
        Line* line;
    };
    Line root;
    // The root's indent of -1 is below that of a real line, so the stack does not run empty.
    std::vector<Level> open{{-1, &root}};
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        const size_t indent = text.find_first_not_of(kBlanks);
        if (indent == std::string::npos || text[indent] == '#')
            continue;
        // Closing equal and deeper levels also drops the pointers to earlier siblings, which
        // emplace_back may move.
        while (open.back().indent >= int(indent))
            open.pop_back();
        Line& line = open.back().line->children.emplace_back();
        // Set before the items are split, as AtLine puts it in front of an error.
        line.place = path + ":" + std::to_string(number);
        AtLine(line, [&] { SplitItems(text, line); });
        open.push_back({int(indent), &line});
    }
    return std::move(root.children);
}

} // namespace larkmead::artgen

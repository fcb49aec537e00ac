#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace larkmead::artgen {

/// Something is wrong with the line being worked on.
struct Error : std::runtime_error {
    using runtime_error::runtime_error;
};

using Variables = std::map<std::string, std::string>;

/// One line of a manifest, with the lines that are indented below it.
struct Line {
    /// "file:line"
    std::string place;
    std::string command;
    std::vector<std::string> words;
    /// The key=value items.
    Variables options;
    std::vector<Line> children;
};

/// Throws an `Error` that begins with the place.
std::vector<Line> ReadManifest(const std::string& path);

/// Runs the work and puts the line's place before the text of any error it throws.
template <typename Work>
void AtLine(const Line& line, Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        throw Error(line.place + ": " + error.what());
    }
}

} // namespace larkmead::artgen

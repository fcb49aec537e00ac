/*
 * Fills in a line's variables as plain text, then hands out its words and options one at a time,
 * so that whatever is left over can be reported as a mistake. The taking methods advance mNextWord
 * or remove entries, so Finish belongs after the last of them. Numbers are worked out with the
 * same variables, which are held by reference and must outlive the object.
 */
#include "Arguments.h"

#include "Expression.h"

#include <algorithm>
#include <utility>

namespace larkmead::artgen {
namespace {

// A name is the longest run of letters and digits after the dollar sign, so "$w2" looks up "w2".
// The value goes in as text and is not scanned again: with w as "1+2", "$w*2" becomes "1+2*2",
// which evaluates to 5, while a bare "w*2" evaluates to 6.
std::string FillIn(const std::string& text, const Variables& variables) {
    std::string result;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '$') {
            result += text[at++];
            continue;
        }
        std::string name;
        while (++at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])))
            name += text[at];
        const auto variable = variables.find(name);
        if (variable == variables.end())
            throw Error("unknown variable \"$" + name + "\"");
        result += variable->second;
    }
    return result;
}

} // namespace

Arguments::Arguments(const Line& line, const Variables& variables) : mVariables(variables) {
    for (const std::string& word : line.words)
        mWords.push_back(FillIn(word, variables));
    for (const auto& [key, value] : line.options)
        mOptions[key] = FillIn(value, variables);
}

std::string Arguments::Word(const std::string& what) {
    if (!HasWord())
        throw Error("the " + what + " is missing");
    return mWords[mNextWord++];
}

double Arguments::Number(const std::string& what) {
    return Evaluate(Word(what));
}

bool Arguments::Flag(const std::string& word) {
    // Starting at mNextWord keeps that index valid after the erase. A flag has to be taken before
    // an open-ended run of words, which would swallow it.
    const auto found = std::find(mWords.begin() + mNextWord, mWords.end(), word);
    if (found == mWords.end())
        return false;
    mWords.erase(found);
    return true;
}

std::optional<std::string> Arguments::Option(const std::string& key) {
    // Extracting removes the entry, so a second request for the key finds nothing and Finish no
    // longer sees it.
    auto option = mOptions.extract(key);
    return option ? std::optional(std::move(option.mapped())) : std::nullopt;
}

double Arguments::Option(const std::string& key, double fallback) {
    const auto value = Option(key);
    return value ? Evaluate(*value) : fallback;
}

std::vector<std::string> Arguments::ListOption(const std::string& key, size_t count) {
    const auto value = Option(key);
    if (!value)
        return {};
    auto parts = Split(*value, ',');
    if (parts.size() != count)
        throw Error("\"" + key + "\" takes " + std::to_string(count) + " values separated by commas");
    return parts;
}

Variables Arguments::RemainingOptions() {
    return std::exchange(mOptions, {});
}

double Arguments::Evaluate(const std::string& expression) const {
    return artgen::Evaluate(expression, mVariables);
}

void Arguments::Finish() const {
    if (HasWord())
        throw Error("unexpected \"" + mWords[mNextWord] + "\"");
    if (!mOptions.empty())
        throw Error("unknown option \"" + mOptions.begin()->first + "\"");
}

std::vector<std::string> Split(const std::string& text, char separator) {
    // Starting with one part means that empty text gives one empty string, not an empty list.
    // "a,(b,c)" gives "a" and "(b,c)", because the second comma is met at depth 1.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : text) {
        depth += (c == '(') - (c == ')');
        if (c == separator && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

double InRange(const std::string& what, double value, int low, int high) {
    if (value < low || value > high)
        throw Error("the " + what + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

} // namespace larkmead::artgen

#pragma once

#include "Manifest.h"

#include <optional>

namespace larkmead::artgen {

/// The items of a line with every $name filled in. Words are taken in order, options by name.
class Arguments {
public:
    Arguments(const Line& line, const Variables& variables);

    bool HasWord() const { return mNextWord < mWords.size(); }
    /// `what` names the word in the error when it is missing.
    std::string Word(const std::string& what);
    double Number(const std::string& what);
    /// Takes the word, wherever it stands among those not yet taken.
    bool Flag(const std::string& word);

    std::optional<std::string> Option(const std::string& key);
    double Option(const std::string& key, double fallback);
    /// The parts of an option such as "2,#fff", which must have `count` of them; empty when it is absent.
    std::vector<std::string> ListOption(const std::string& key, size_t count);
    /// Takes all options that are left.
    Variables RemainingOptions();

    double Evaluate(const std::string& expression) const;

    /// Complains about anything that was not taken.
    void Finish() const;

private:
    const Variables& mVariables;
    std::vector<std::string> mWords;
    size_t mNextWord = 0;
    Variables mOptions;
};

/// Splits at the separator, except inside brackets.
std::vector<std::string> Split(const std::string& text, char separator);

/// The value, after checking that it lies from `low` to `high`.
double InRange(const std::string& what, double value, int low, int high);

} // namespace larkmead::artgen

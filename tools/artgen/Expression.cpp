/*
 * Computes arithmetic while reading it, without building a tree first. Whole starts at Sum, which
 * calls Product, which calls Factor, so the nesting of the calls gives the operators their
 * precedence. They all move the same position mAt forward, and brackets lead from Factor back to
 * Sum. Noise serves the rand function and gives the same result for the same seed.
 */
#include "Expression.h"

#include "Geometry.h"

#include <charconv>

namespace larkmead::artgen {
namespace {

class Evaluator {
public:
    Evaluator(std::string_view text, const Variables& variables) : mText(text), mVariables(variables) {}

    double Whole() {
        const double value = Sum();
        // Text left over is an error, and since spaces are not skipped, "1 + 2" fails here. So
        // does "1/0", whose result is infinite.
        if (mAt != mText.size() || !std::isfinite(value))
            Fail();
        return value;
    }

private:
    [[noreturn]] void Fail() const { throw Error("\"" + std::string(mText) + "\" is not a number"); }

    bool Take(char c) {
        const bool found = mAt < mText.size() && mText[mAt] == c;
        mAt += found;
        return found;
    }

    double Sum() {
        // Looping instead of recursing groups from the left: "8-3-2" is 3, not 7.
        for (double value = Product();;) {
            if (Take('+'))
                value += Product();
            else if (Take('-'))
                value -= Product();
            else
                return value;
        }
    }

    double Product() {
        for (double value = Factor();;) {
            if (Take('*'))
                value *= Factor();
            else if (Take('/'))
                value /= Factor();
            else if (Take('%'))
                value = std::fmod(value, Factor());
            else
                return value;
        }
    }

    double Factor() {
        if (Take('-'))
            return -Factor();
        if (Take('('))
            return Bracketed();

        std::string name;
        // Names consist of letters alone, unlike those after a dollar sign: "x2" reads x and
        // leaves the 2 over, which Whole rejects.
        while (mAt < mText.size() && std::isalpha(static_cast<unsigned char>(mText[mAt])))
            name += mText[mAt++];
        if (name.empty())
            return Literal();
        // A bracket after the name makes it a function, even if a variable has the same name.
        if (Take('('))
            return Call(name, Bracketed());
        const auto variable = mVariables.find(name);
        if (variable == mVariables.end())
            Fail();
        // The value is worked out on its own, so "1+2" acts as if in brackets. It gets no
        // variables, so it cannot refer to others or to itself.
        return Evaluate(variable->second);
    }

    // The opening bracket has already been taken by Factor, for plain brackets and function calls
    // alike.
    double Bracketed() {
        const double value = Sum();
        if (!Take(')'))
            Fail();
        return value;
    }

    double Literal() {
        double value = 0;
        // Exponents are accepted, so "2e3" is 2000. Reading stops at the first character that does
        // not fit, and the caller goes on from there.
        const auto [end, error] = std::from_chars(mText.data() + mAt, mText.data() + mText.size(), value);
        if (error != std::errc())
            Fail();
        mAt = end - mText.data();
        return value;
    }

    static double Call(const std::string& function, double argument) {
        if (function == "sin")
            return std::sin(Radians(argument));
        if (function == "cos")
            return std::cos(Radians(argument));
        if (function == "floor")
            return std::floor(argument);
        // The argument is rounded to a whole number, so rand(1) and rand(1.4) are equal.
        if (function == "rand")
            return Noise(std::uint32_t(std::llround(argument)));
        throw Error("unknown function \"" + function + "\"");
    }

    std::string_view mText;
    const Variables& mVariables;
    size_t mAt = 0;
};

} // namespace

double Evaluate(std::string_view expression, const Variables& variables) {
    return Evaluator(expression, variables).Whole();
}

double Noise(std::uint32_t seed) {
    // Multiplying by large odd numbers and folding the high bits down spreads every bit over all others.
    for (int round = 0; round < 3; ++round) {
        // Adding 1 keeps a seed of 0 from staying 0 through all rounds. Overflow simply wraps, as
        // the type is unsigned.
        seed = (seed + 1) * 0x9e3779b1u;
        seed ^= seed >> 15;
    }
    // Dividing by 2 to the power of 32 keeps the result below 1.
    return seed / 4294967296.0;
}

} // namespace larkmead::artgen

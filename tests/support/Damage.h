#pragma once

#include <functional>
#include <random>
#include <string>

namespace larkmead::test {

/// Calls `read` with copies of a file that are cut short, have a few bytes changed, or turn into noise. The
/// copies are the same on every run.
inline void ForEachDamagedCopy(const std::string& bytes,
                               const std::function<void(const std::string&)>& read) {
    constexpr size_t kRounds = 100;
    std::mt19937 random(1);
    for (size_t round = 0; round < kRounds; ++round) {
        std::string copy = bytes.substr(0, bytes.size() * round / kRounds);
        read(copy);

        while (copy.size() < bytes.size())
            copy += static_cast<char>(random());
        read(copy);

        copy = bytes;
        for (size_t changes = 0; changes <= round % 3; ++changes) {
            const size_t position = random() % copy.size();
            copy[position] = static_cast<char>(random());
        }
        read(copy);
    }
}

} // namespace larkmead::test

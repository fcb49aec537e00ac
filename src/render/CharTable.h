#pragma once

#include <cstddef>
#include <vector>

namespace larkmead {

/// A value for each 16-bit character, kept in pages of 256 that are made when they are first needed.
template <typename T>
class CharTable {
public:
    static bool CanHold(wchar_t character) { return character >= 0 && character <= 0xFFFF; }

    /// Null when the character's page does not exist.
    const T* Find(wchar_t character) const {
        const size_t page = size_t(character) / kPageSize;
        return page < mPages.size() && !mPages[page].empty() ? &mPages[page][character % kPageSize] : nullptr;
    }

    /// Makes the page if need be. Only for characters that the table can hold.
    T& operator[](wchar_t character) {
        const size_t page = size_t(character) / kPageSize;
        if (page >= mPages.size())
            mPages.resize(page + 1);
        mPages[page].resize(kPageSize);
        return mPages[page][character % kPageSize];
    }

    /// Calls `visit(character, value)` for all of every existing page, in order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (size_t page = 0; page < mPages.size(); ++page) {
            for (size_t i = 0; i < mPages[page].size(); ++i)
                visit(wchar_t(page * kPageSize + i), mPages[page][i]);
        }
    }

private:
    static constexpr size_t kPageSize = 256;

    std::vector<std::vector<T>> mPages;
};

} // namespace larkmead

#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace larkmead {

/// Values by name. One thread may fill the table while others read it. Reading never adds an entry.
template <typename T>
class NameTable {
public:
    using Map = std::map<std::wstring, T, std::less<>>;

    /// `missing` is what `Get` answers for an unknown name.
    explicit NameTable(T missing = T()) : mMissing(std::move(missing)) {}

    T Get(std::wstring_view name) const { return Find(name).value_or(mMissing); }

    std::optional<T> Find(std::wstring_view name) const {
        std::lock_guard guard(mLock);
        auto entry = mEntries.find(name);
        return entry == mEntries.end() ? std::nullopt : std::optional<T>(entry->second);
    }

    bool Contains(std::wstring_view name) const {
        std::lock_guard guard(mLock);
        return mEntries.contains(name);
    }

    void Set(std::wstring name, T value) {
        std::lock_guard guard(mLock);
        mEntries.insert_or_assign(std::move(name), std::move(value));
    }

    /// The stored value itself, or null. Its address holds until it is erased; the lock does not cover what
    /// the caller does with it.
    T* FindEntry(std::wstring_view name) {
        std::lock_guard guard(mLock);
        auto entry = mEntries.find(name);
        return entry == mEntries.end() ? nullptr : &entry->second;
    }

    /// Like `FindEntry`, but enters an unknown name first.
    T& GetOrAddEntry(const std::wstring& name) {
        std::lock_guard guard(mLock);
        return mEntries.try_emplace(name, mMissing).first->second;
    }

    void Erase(const std::wstring& name) {
        std::lock_guard guard(mLock);
        mEntries.erase(name);
    }

    void Clear() {
        std::lock_guard guard(mLock);
        mEntries.clear();
    }

    size_t Size() const {
        std::lock_guard guard(mLock);
        return mEntries.size();
    }

    /// A copy of all entries, to walk without holding the lock.
    Map Snapshot() const {
        std::lock_guard guard(mLock);
        return mEntries;
    }

private:
    mutable std::mutex mLock;
    Map mEntries;
    const T mMissing;
};

/// A `NameTable` of objects that it owns. Objects are deleted outside the table's lock, because their
/// destructors take locks of their own.
template <typename T>
class OwningNameTable {
public:
    /// Null for an unknown name.
    T* Get(std::wstring_view name) const {
        std::lock_guard guard(mLock);
        auto entry = mEntries.find(name);
        return entry == mEntries.end() ? nullptr : entry->second.get();
    }

    /// True also for a name whose object failed to load.
    bool Contains(std::wstring_view name) const {
        std::lock_guard guard(mLock);
        return mEntries.contains(name);
    }

    /// Stores the object (which may be null) and returns it. An object it replaces may still be in use, so
    /// that one lives on until `Clear`.
    T* Set(const std::wstring& name, std::unique_ptr<T> object) {
        std::lock_guard guard(mLock);
        std::unique_ptr<T>& entry = mEntries[name];
        if (entry)
            mReplaced.push_back(std::move(entry));
        entry = std::move(object);
        return entry.get();
    }

    /// Forgets the name and deletes its object.
    void Erase(const std::wstring& name) {
        typename Map::node_type erased;
        std::lock_guard guard(mLock);
        erased = mEntries.extract(name);
    }

    void Clear() {
        Map entries;
        std::vector<std::unique_ptr<T>> replaced;
        std::lock_guard guard(mLock);
        entries.swap(mEntries);
        replaced.swap(mReplaced);
    }

    std::vector<std::wstring> Names() const {
        std::lock_guard guard(mLock);
        std::vector<std::wstring> names;
        for (const auto& entry : mEntries)
            names.push_back(entry.first);
        return names;
    }

private:
    using Map = std::map<std::wstring, std::unique_ptr<T>, std::less<>>;

    mutable std::mutex mLock;
    Map mEntries;
    std::vector<std::unique_ptr<T>> mReplaced;
};

} // namespace larkmead

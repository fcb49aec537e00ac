#pragma once

#include <memory>
#include <string>
#include <vector>

namespace larkmead::text {

class ListDataElement;

/// A value of the descriptor language: a single text or a list of values.
class DataElement {
public:
    virtual ~DataElement() = default;

    /// A deep copy.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;

    /// A single value as it is stored; a list as "(a, b, c)".
    virtual std::wstring ToString() const = 0;

    /// Each is null for the other kind.
    virtual const std::wstring* AsText() const { return nullptr; }
    virtual const ListDataElement* AsList() const { return nullptr; }
};

class SingleDataElement final : public DataElement {
public:
    explicit SingleDataElement(std::wstring text) : mText(std::move(text)) {}

    std::unique_ptr<DataElement> Duplicate() const override;
    std::wstring ToString() const override { return mText; }
    const std::wstring* AsText() const override { return &mText; }

private:
    std::wstring mText;
};

class ListDataElement final : public DataElement {
public:
    std::unique_ptr<DataElement> Duplicate() const override;
    std::wstring ToString() const override;
    const ListDataElement* AsList() const override { return this; }

    size_t Size() const { return mItems.size(); }
    const DataElement& operator[](size_t index) const { return *mItems[index]; }

    void Add(std::unique_ptr<DataElement> item) { mItems.push_back(std::move(item)); }
    void AddText(std::wstring text) { Add(std::make_unique<SingleDataElement>(std::move(text))); }
    /// Appends an empty list and returns it.
    ListDataElement& AddList();

private:
    std::vector<std::unique_ptr<DataElement>> mItems;
};

} // namespace larkmead::text

/*
 * Copies and prints trees of texts and lists; a list does both by asking its items, so the calls
 * go as deep as the lists are nested.
 */
#include "platform/text/DataElement.h"

namespace larkmead::text {

std::unique_ptr<DataElement> SingleDataElement::Duplicate() const {
    return std::make_unique<SingleDataElement>(mText);
}

std::unique_ptr<DataElement> ListDataElement::Duplicate() const {
    auto copy = std::make_unique<ListDataElement>();
    for (const auto& item : mItems)
        copy->Add(item->Duplicate());
    return copy;
}

std::wstring ListDataElement::ToString() const {
    std::wstring text = L"(";
    for (size_t i = 0; i < mItems.size(); ++i)
        text += (i > 0 ? L", " : L"") + mItems[i]->ToString();
    return text + L")";
}

ListDataElement& ListDataElement::AddList() {
    Add(std::make_unique<ListDataElement>());
    // The reference outlasts later additions, because the vector moves only pointers.
    return static_cast<ListDataElement&>(*mItems.back());
}

} // namespace larkmead::text

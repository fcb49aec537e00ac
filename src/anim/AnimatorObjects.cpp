// The registry of objects, and the layers.
#include "anim/Animator.h"

#include "anim/Commands.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <algorithm>

namespace larkmead {

namespace {

// For all scripts together. No scene comes near these; they keep a faulty script from using up the memory.
constexpr int kMaxObjects = 10'000;
// That is 50,331,648 pixels, exactly twelve pictures of 2048 by 2048. The check refuses only what
// goes beyond it.
constexpr long long kMaxOwnedPixels = 48 << 20;

} // namespace

// Objects can outlive the animator, so each one has to forget it, or its removal would call into a
// destroyed listener.
Animator::~Animator() {
    for (const auto& [id, entry] : mObjectsByWidgetId)
        entry.object->mRemovalListener = nullptr;
}

// May be called again for the same object: it then finds the existing entry and leaves its name
// and flags as they are.
Animator::ObjectEntry& Animator::Track(DynamicWidget* object) {
    // An object has one listener, so whoever had it before has to let go now.
    if (object->mRemovalListener && object->mRemovalListener != this)
        object->mRemovalListener->OnWidgetRemoved(object->mId);
    object->mRemovalListener = this;
    ObjectEntry& entry = mObjectsByWidgetId[object->mId];
    entry.object = object;
    return entry;
}

void Animator::NameObject(const std::wstring& id, DynamicWidget* object) {
    ObjectEntry& entry = Track(object);
    // The old name is dropped only while it still leads to this object, since another one may have
    // taken it over.
    if (GetObject(entry.name) == object)
        mObjectsByName.erase(entry.name);
    entry.name = id;
    // If the name was in use, it now leads to the new object. The former one stays tracked by its
    // widget id, but can no longer be found by name.
    mObjectsByName[id] = object;
}

void Animator::AddObject(const std::wstring& id, DynamicWidget* object) {
    NameObject(id, object);
    Track(object).removedByClear = true;
    mLayer->AddWidget(object);
}

DynamicWidget* Animator::GetObject(const std::wstring& id) const {
    const auto entry = mObjectsByName.find(id);
    return entry == mObjectsByName.end() ? nullptr : entry->second;
}

DynamicWidget* Animator::FindObject(const std::wstring& attributeName) const {
    const std::wstring id = GetAttribute(attributeName);
    return id.empty() ? nullptr : GetObject(id);
}

void Animator::OnWidgetRemoved(int widgetId) {
    // Extracting takes the entry out of the map yet keeps it readable through the node for the
    // rest of the method. An id that is not tracked, or was already removed, ends here.
    const auto node = mObjectsByWidgetId.extract(widgetId);
    if (!node)
        return;
    const ObjectEntry& entry = node.mapped();
    if (GetObject(entry.name) == entry.object)
        mObjectsByName.erase(entry.name);

    WidgetContainer* const removed = entry.object;
    // The current layer and the saved ones fall back to the root layer; otherwise PopLayer could
    // later bring back a removed object.
    if (mLayer == removed)
        mLayer = mRootLayer;
    std::ranges::replace(mLayerStack, removed, mRootLayer);
}

void Animator::ClearObjects(bool clearVariables) {
    // The objects are gathered first because OnWidgetRemoved changes the map. The references are
    // weak because removing one object may destroy others in the list.
    std::vector<WeakRef<DynamicWidget>> objects;
    for (const auto& [id, entry] : mObjectsByWidgetId)
        if (entry.removedByClear)
            objects.emplace_back(entry.object);
    for (DynamicWidget* object : objects) {
        if (!object || object->mRemovalListener != this)
            continue;
        // The listener is cleared and the entry dropped by hand while the object still exists, so
        // RemoveFromParent does not report the removal here again.
        object->mRemovalListener = nullptr;
        OnWidgetRemoved(object->mId);
        object->RemoveFromParent();
    }
    if (clearVariables)
        mVariables.clear();
}

bool Animator::IsBusy() {
    return std::ranges::any_of(mObjectsByName, [](const auto& named) { return named.second->IsMoving(); });
}

bool Animator::HasRunningChildren() const {
    return std::ranges::any_of(mObjectsByWidgetId, [](const auto& tracked) {
        return tracked.second.child && !tracked.second.child->IsAtEnd();
    });
}

void Animator::SetLayer(DynamicWidget& object) {
    // Tracking makes sure that OnWidgetRemoved hears of it when the object goes, and can reset
    // mLayer.
    Track(&object);
    mLayer = &object;
}

void Animator::PopLayer() {
    if (mLayerStack.empty())
        return;
    mLayer = mLayerStack.back();
    mLayerStack.pop_back();
}

// Checks the object count, then the picture size, then the depth below the current layer, and
// reports the first that fails.
bool Animator::CanCreateObject(int imageWidth, int imageHeight) const {
    const DynamicWidget::Census& census = DynamicWidget::GetCensus();
    if (census.widgets >= kMaxObjects) {
        ReportProblem(L"there are too many objects");
        return false;
    }
    // The 1LL widens the product before it can overflow: 65536 by 65536 would not fit an int. A
    // product of 0 skips the pixel budget, so an object without a picture of its own is not
    // refused when that is used up.
    const long long pixels = 1LL * imageWidth * imageHeight;
    if (!Image::IsValidSize(imageWidth, imageHeight) ||
        (pixels > 0 && census.ownedPixels + pixels > kMaxOwnedPixels)) {
        ReportProblem(L"there is no room for a picture of that size");
        return false;
    }
    return CanNest(*this, *mLayer);
}

} // namespace larkmead

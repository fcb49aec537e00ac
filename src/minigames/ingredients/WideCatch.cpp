#include "minigames/ingredients/WideCatch.h"

#include "data/Parser.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <iterator>

namespace larkmead {

// The container.

WideCatcher::WideCatcher(int centreX, int baseY, Image* image, int height, int left, int right,
                         int bandHeight, bool slideIn, bool catchFromTop, int frontX, int frontY,
                         Image* frontImage)
    : Catcher(centreX, baseY, image, height, left, right, bandHeight, slideIn, catchFromTop),
      mFrontImage(frontImage) {
    // Tall enough for the front as well; the container's own picture hangs from the top.
    mHeight = std::max(HeightOf(image), frontY + HeightOf(frontImage));
    mItems.front().y = mItems.front().restY = -mHeight;
    mItems.front().thickness = 0;
    mY = baseY + height - mHeight;
    mBounds.y = mY;
    mBandTopLimit = catchFromTop ? mY : 10000;
    mFrontX = mWidth / 2 + frontX - WidthOf(frontImage) / 2;
    mFrontY = frontY - mHeight;
}

WideCatcher::~WideCatcher() = default;

void WideCatcher::StackItem(Image* image, int x, int y, int offset) {
    const int top = offset + mBaseY - HeightOf(image);
    if (top < mY) {
        mHeight += mY - top;
        mY = top;
        mBounds.y = top;
    }
    const int restY = top - mHeight - mY;
    mItems.push_back({image, x - mX, std::min(y - mHeight - mY, restY), restY, 0});
    MarkDirty();
}

bool WideCatcher::IsInCatchArea(int x, int y, int offset) const {
    const int bandTop = offset + std::min(mBaseY, mBandTopLimit);
    return mX <= x && x < mX + mWidth && bandTop <= y && y < bandTop + mBandHeight;
}

void WideCatcher::Draw(Graphics* g) {
    Catcher::Draw(g);
    // In play the front goes over the falling objects too, which are drawn after the container.
    if (!mFrontNow && mWidgetManager && mVisible)
        DeferOverlay(0);
    else
        DrawOverlay(g);
}

void WideCatcher::DrawOverlay(Graphics* g) {
    if (mFrontImage)
        g->DrawImage(mFrontImage, mFrontX, mFrontY + mHeight);
}

std::unique_ptr<Image> WideCatcher::RenderToImage() {
    mFrontNow = true;
    std::unique_ptr<Image> image = Catcher::RenderToImage();
    mFrontNow = false;
    return image;
}

// The minigame.

WideCatch::WideCatch(RecipeRun* run) : CatchingStep(run) {
    mFirstCorrectPercent = GetParamInt(L"first-correct-percent");

    // A round is its "base", the front right after it and at least one "food"; a round without food has
    // nothing to catch and is left out, so that it neither spawns from an empty pool nor counts.
    const ScriptElements& elements = GetStepRecord().elements;
    for (size_t i = 1; i < elements.size(); ++i) {
        const std::wstring& tag = elements[i].Tag();
        if (tag == L"junk") {
            const std::wstring name = elements[i].Get(L"image");
            mJunk[name] = {GetRequiredImage(name), ParseInt(elements[i].Get(L"y"))};
        } else if (tag == L"base") {
            if (i + 2 < elements.size() && elements[i + 2].Tag() == L"food")
                mRounds.push_back(i);
            else
                os::LogWarning(
                    elements[i].source.ToString() +
                    ": a catching round needs its front and at least one food after its base; it is "
                    "skipped");
        }
    }
    BeginRounds();
}

WideCatch::~WideCatch() = default;

Catcher* WideCatch::SetUpRound(size_t index) {
    // Every round has its front and a food after its base (see the constructor), so the walk below never
    // steps past the step's last element, which would end the step.
    const ScriptElements& elements = GetStepRecord().elements;
    SetPosition({GetPosition().script, index});
    Image* containerImage = GetImageAttribute(L"image");
    const int containerHeight = GetIntAttribute(L"height");
    const int baseY = GetIntAttribute(L"y");
    const bool fromTop = GetAttribute(L"catch-from-top") == L"true";
    SetPosition({GetPosition().script, ++index});
    Image* frontImage = GetImageAttribute(L"image");
    const int frontX = GetIntAttribute(L"x");
    const int frontY = GetIntAttribute(L"y");

    WideCatcher preview(0, 0, containerImage, containerHeight, 0, GetScreenRect().width, 0, false, false,
                        frontX, frontY, frontImage);
    mObjects = mJunk;
    mWanted.clear();
    while (index + 1 < elements.size() && elements[index + 1].Tag() == L"food") {
        SetPosition({GetPosition().script, ++index});
        const std::wstring name = GetAttribute(L"image");
        Image* picture = GetRequiredImage(name);
        const int offset = GetIntAttribute(L"y");
        // A food of a decoy's name is that food in this round.
        mObjects[name] = {picture, offset};
        mWanted.push_back(name);
        preview.StackItem(picture, GetIntAttribute(L"x") - WidthOf(picture) / 2, GetScreenRect().height,
                          offset);
    }
    mPreviewImage = preview.RenderToImage();
    mFirst = true;

    mCatcher = new WideCatcher(GetScreenRect().width / 2, baseY, containerImage, containerHeight, 0,
                               GetScreenRect().width, mTolerance, true, fromTop, frontX, frontY, frontImage);
    mCatchers.push_back(mCatcher);
    return mCatcher;
}

const std::wstring& WideCatch::PickUniformly(const std::map<std::wstring, Object>& pool) {
    auto entry = pool.begin();
    std::advance(entry, Rand(static_cast<int>(pool.size())));
    return entry->first;
}

void WideCatch::SpawnObject(int slot, int y) {
    if (mObjects.empty())
        return;
    std::wstring name;
    const bool correct = Rand(100) < (mFirst ? mFirstCorrectPercent : mCorrectPercent);
    if (correct && !mWanted.empty())
        name = mFirst ? mWanted.front() : mWanted[Rand(static_cast<int>(mWanted.size()))];
    else if (mFirst && !mJunk.empty())
        name = PickUniformly(mJunk);
    else
        // Without decoys the round's own foods fall instead.
        name = PickUniformly(mObjects);
    DropObject(slot, y, name, mObjects[name].image);
}

bool WideCatch::CatchIfOver(const Slot& slot, const DynamicWidget& object) {
    const Object& kind = mObjects[slot.name];
    if (!mCatcher->IsInCatchArea(object.mX + object.mWidth / 2, object.GetScaledBottom(), kind.offset))
        return false;
    mCatcher->StackItem(kind.image, object.mX, object.mY, kind.offset);
    return true;
}

bool WideCatch::TakeWanted(const std::wstring& name) {
    const auto wanted = std::ranges::find(mWanted, name);
    if (wanted == mWanted.end())
        return false;
    mFirst = false;
    mWanted.erase(wanted);
    return true;
}

void WideCatch::GetResultImages(std::vector<Image*>& images) {
    HandOutPictures(mCatchers, images);
}

} // namespace larkmead

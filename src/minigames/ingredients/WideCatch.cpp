#include "minigames/ingredients/WideCatch.h"

#include "data/Parser.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <iterator>

namespace larkmead {

namespace {

/// How far apart, at least, the objects start above the screen.
constexpr int kSpawnSpacing = 300;

int WidthOf(const Image* image) {
    return image ? image->GetWidth() : 0;
}

int HeightOf(const Image* image) {
    return image ? image->GetHeight() : 0;
}

} // namespace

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

WideCatch::WideCatch(RecipeRun* run) : Minigame(run, true) {
    mMistakesAllowed = GetParamInt(L"mistakes");
    mCorrectPercent = GetParamInt(L"correct-percent");
    mFirstCorrectPercent = GetParamInt(L"first-correct-percent");
    mTolerance = GetParamInt(L"tolerance");
    const ScriptElement& step = GetStepAttributes();
    mSlots.resize(std::max(0, ParseInt(step.Get(L"objects"))));
    mMinSpeed = ParseFloat(step.Get(L"min-speed"));
    mSpeedRange = ParseFloat(step.Get(L"max-speed")) - mMinSpeed;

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
    mItemCount = std::max(1, static_cast<int>(mRounds.size()));
    for (size_t i = mRounds.size(); i > 1; --i)
        std::swap(mRounds[i - 1], mRounds[Rand(static_cast<int>(i))]);
    if (mRounds.empty()) {
        os::LogWarning(text::ToUtf8(L"the catching step \"" + GetStepRecord().id +
                                    L"\" has no rounds; it ends at once"));
        return;
    }
    StartNextRound();
}

WideCatch::~WideCatch() = default;

void WideCatch::StartNextRound() {
    ++mRound;
    if (mRound >= static_cast<int>(mRounds.size())) {
        OnScriptFinished();
        return;
    }
    // Every round has its front and a food after its base (see the constructor), so the walk below never
    // steps past the step's last element, which would end the step.
    const ScriptElements& elements = GetStepRecord().elements;
    size_t index = mRounds[mRound];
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
    if (DynamicWidget* old = mPreviewWidget.Get())
        old->RemoveFromParent();
    const int previewX = GetParamInt(L"preview-x");
    const int previewY = GetParamInt(L"preview-y");
    const double scale = GetParamFloat(L"preview-scale");
    auto* shown = new DynamicWidget(previewX, previewY, mPreviewImage.get(), 1);
    shown->MultiplyScale(scale, scale);
    shown->MoveTo(previewX - (1 - shown->GetScaleX()) * shown->mWidth / 2,
                  previewY - (1 - shown->GetScaleY()) * shown->mHeight / 2);
    shown->mMouseVisible = false;
    AddWidget(shown);
    mPreviewWidget = shown;

    mSpawnLeft = shown->mX + static_cast<int>(shown->mWidth * shown->GetScaleX()) +
                 static_cast<int>(shown->mWidth * (1 - shown->GetScaleX()) / 2);
    mSpawnRight = GetScreenRect().width;
    mFirst = true;
    mMistakesLeft = mMistakesAllowed;

    mCatcher = new WideCatcher(GetScreenRect().width / 2, baseY, containerImage, containerHeight, 0,
                               GetScreenRect().width, mTolerance, true, fromTop, frontX, frontY, frontImage);
    AddWidget(mCatcher);
    SendToBack(mCatcher);
    mCatchers.push_back(mCatcher);

    if (!mIntroRunning) {
        for (int i = 0; i < static_cast<int>(mSlots.size()); ++i)
            SpawnObject(i, -kSpawnSpacing * (i + 1));
    }
}

void WideCatch::OnPlayStarted() {
    for (int i = 0; i < static_cast<int>(mSlots.size()); ++i)
        SpawnObject(i, -kSpawnSpacing * (i + 1));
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

    Slot& place = mSlots[slot];
    place.name = name;
    if (DynamicWidget* old = place.object.Get())
        old->RemoveFromParent();
    Image* picture = mObjects[name].image;
    const int x = mSpawnLeft + Rand(mSpawnRight - WidthOf(picture) - mSpawnLeft);
    auto* object = new DynamicWidget(x, y, picture, 1);
    object->mMouseVisible = false;
    AddWidget(object);
    place.object = object;
    const double speed = mMinSpeed + (mSpeedRange > 0 ? RandFloat(static_cast<float>(mSpeedRange)) : 0.0);
    object->MoveTo(x, mHeight, 0, 0, false, speed, 0, 0, 1, 1);
}

void WideCatch::UpdateSelf() {
    Minigame::UpdateSelf();
    if (!IsPlaying())
        return;
    if (!mCatcher) {
        Finish();
        return;
    }
    if (!mCatcher->mVisible) {
        StartNextRound();
        return;
    }
    if (mCatcher->mDisabled)
        return;
    for (int i = 0; i < static_cast<int>(mSlots.size()); ++i) {
        Slot& slot = mSlots[i];
        DynamicWidget* object = slot.object.Get();
        if (object) {
            const Object& kind = mObjects[slot.name];
            if (mCatcher->IsInCatchArea(object->mX + object->mWidth / 2, object->GetScaledBottom(),
                                        kind.offset)) {
                mCatcher->StackItem(kind.image, object->mX, object->mY, kind.offset);
                object->RemoveFromParent();
                slot.object = nullptr;
                if (const auto wanted = std::ranges::find(mWanted, slot.name); wanted != mWanted.end()) {
                    mFirst = false;
                    mWanted.erase(wanted);
                    if (mWanted.empty()) {
                        ShowHappyChef();
                        AddSuccess();
                        EndRound();
                        return;
                    }
                } else if (mMistakesLeft == 0) {
                    ShowUpsetChef();
                    EndRound();
                    return;
                } else {
                    --mMistakesLeft;
                }
            }
        }
        object = slot.object.Get();
        if (object && object->IsMoving())
            continue;
        int top = -100;
        for (const Slot& other : mSlots) {
            if (const DynamicWidget* falling = other.object.Get())
                top = std::min(top, falling->mY);
        }
        SpawnObject(i, top - Rand(200) - 100);
    }
}

void WideCatch::EndRound() {
    mCatcher->SlideAway();
    for (Slot& slot : mSlots) {
        DynamicWidget* object = slot.object.Get();
        if (object && object->GetScaledBottom() < 0) {
            object->RemoveFromParent();
            slot.object = nullptr;
        }
    }
}

void WideCatch::GetResultImages(std::vector<Image*>& images) {
    while (mRound < static_cast<int>(mRounds.size()))
        StartNextRound();
    for (const WeakRef<WideCatcher>& catcher : mCatchers) {
        if (!catcher)
            continue;
        mResultImages.push_back(catcher->RenderToImage());
        if (mResultImages.back())
            images.push_back(mResultImages.back().get());
        else
            mResultImages.pop_back();
    }
}

} // namespace larkmead

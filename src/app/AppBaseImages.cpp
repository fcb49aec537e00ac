/*
 * Builds images from files, from parts or copies of other images, and as blanks, and changes their
 * pixels in place. The functions that return a plain pointer give the caller a new image to own,
 * while shared images belong to a table entry reached through a counted handle. One lock guards
 * both that table and the set of live images, and loading runs outside it. Colour conversion and
 * clipboard access stand apart from this.
 */
#include "app/AppBase.h"

#include "platform/images/ImageFile.h"
#include "platform/os/Clipboard.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf8.h"
#include "render/Color.h"
#include "render/Graphics.h"
#include "render/Image.h"

#include <algorithm>

namespace larkmead {

namespace {

/// The name of a shared image that is drawn at run time instead of loaded begins with this.
constexpr char kBlankImageMark = '!';

/// The steps of hue from one primary or secondary colour to the next, before they are squeezed into a byte.
constexpr int kSectorSteps = 256;
constexpr int kSectorCount = 6;

// Each channel must lie within 0 to 255, as a larger value would spill into the next one.
uint32_t PackOpaque(int red, int green, int blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

Image* MakeImage(const std::optional<images::Bitmap>& bitmap, const std::string& path, bool commitBits,
                 bool premultiply) {
    if (!bitmap)
        return nullptr;
    auto image = std::make_unique<Image>();
    if (!image->SetBits(bitmap->pixels.data(), bitmap->width, bitmap->height, commitBits, premultiply))
        return nullptr;
    image->SetPath(text::ToWide(path));
    image->DiscardBits();
    return image.release();
}

} // namespace

Image* AppBase::GetImage(const std::string& path, bool commitBits, bool premultiply) {
    return MakeImage(images::Load(path), path, commitBits, premultiply);
}

Image* AppBase::MakeLoadedImage(const std::optional<images::Bitmap>& bitmap, const std::string& path,
                                bool commitBits, bool premultiply) {
    return MakeImage(bitmap, path, commitBits, premultiply);
}

Image* AppBase::GetImageFromDisk(const std::string& path, bool commitBits, bool premultiply) {
    return MakeImage(images::LoadFromDisk(path), path, commitBits, premultiply);
}

// Names and variants are compared without regard to case. The variant plays no part in loading: it
// only gives the same file a separate entry, so that one copy can be altered without touching the
// other.
SharedImageHandle AppBase::GetSharedImage(const std::string& name, const std::string& variant, bool* isNew) {
    SharedImageHandle handle;
    std::unique_lock lock(mImageLock);
    const auto [position, inserted] =
        mSharedImages.try_emplace({text::ToUpper(name), text::ToUpper(variant)});
    SharedImageEntry& entry = position->second;
    // The handle takes the entry under the lock, because ReleaseUnusedSharedImages drops entries
    // whose count is 0 and could otherwise run in between.
    handle.SetEntry(&entry);
    lock.unlock();

    // Loading happens outside the image lock (an image registers itself under it, and loading may wait for
    // the device), but every thread that asked for this entry waits here until its image is there.
    std::call_once(entry.made, [&] {
        // A failed load leaves null in the entry. The once-flag is then spent, so later requests
        // get null too, without another try, for as long as the entry lives.
        entry.image.reset(name.starts_with(kBlankImageMark) ? new Image : GetImage(name, false, true));
    });
    if (isNew)
        *isNew = inserted;
    return handle;
}

void AppBase::RegisterImage(Image* image) {
    const std::lock_guard lock(mImageLock);
    mLiveImages.insert(image);
}

void AppBase::UnregisterImage(Image* image) {
    const std::lock_guard lock(mImageLock);
    mLiveImages.erase(image);
}

void AppBase::ReleaseUnusedSharedImages() {
    // Taking the flag and clearing it in one operation means a request raised during the sweep is
    // kept for the next call.
    if (!mCleanupSharedImages.exchange(false))
        return;
    const std::lock_guard lock(mImageLock);
    std::erase_if(mSharedImages, [](const auto& item) { return item.second.refCount == 0; });
}

void AppBase::TintImage(Image* image, const Color& color) {
    if (!image)
        return;
    // A channel of 200 with a factor of 128 becomes 100. Factors outside 0 to 255 are allowed: 200
    // with 510 gives 400, which is clamped to 255 so that it cannot reach the neighbouring
    // channel.
    for (uint32_t& pixel : image->GetPixels()) {
        const auto tinted = [pixel](int shift, int64_t factor) {
            return static_cast<uint32_t>(std::clamp<int64_t>((pixel >> shift & 0xFF) * factor / 255, 0, 255))
                   << shift;
        };
        pixel =
            tinted(24, color.alpha) | tinted(16, color.red) | tinted(8, color.green) | tinted(0, color.blue);
    }
    image->MarkBitsChanged();
}

Image* AppBase::CopyImageRect(Image* image, const Rect& rect) {
    if (!image)
        return nullptr;
    auto copy = std::make_unique<Image>();
    copy->Create(rect.width, rect.height);
    copy->SetPremultiplied(image->IsPremultiplied());
    // The source is drawn shifted by the corner of the rectangle, so that corner lands at 0,0 of
    // the copy.
    Graphics(copy.get()).DrawImage(image, -rect.x, -rect.y);
    return copy.release();
}

Image* AppBase::CopyImage(Image* image) {
    if (!image)
        return nullptr;
    auto copy = std::make_unique<Image>();
    if (copy->Create(image->GetWidth(), image->GetHeight()))
        std::ranges::copy(image->GetPixels(), copy->GetBits());
    copy->MarkBitsChanged();
    copy->SetPremultiplied(image->IsPremultiplied());
    copy->CopyFrameGrid(*image);
    return copy.release();
}

void AppBase::MirrorImage(Image* image) {
    if (!image)
        return;
    // Takes one row off the front at a time: with a width of 3, pixels 1 2 3 4 5 6 become 3 2 1 6
    // 5 4. Whole rows are turned, so the frames of an image with a grid change places as well.
    for (auto rest = image->GetPixels(); !rest.empty(); rest = rest.subspan(image->GetWidth()))
        std::ranges::reverse(rest.first(image->GetWidth()));
    image->MarkBitsChanged();
}

// The result is packed as a colour, with lightness in the red byte, saturation in the green and
// hue in the blue. Red 200, green 100, blue 50 gives lightness 125, saturation 153 and hue 14.
uint32_t AppBase::RgbToHsl(int red, int green, int blue) {
    const auto [low, high] = std::minmax({red, green, blue});
    const int lightness = (high + low) / 2;
    // Greys have no hue, and a spread of 0 would divide by zero below.
    if (high == low)
        return PackOpaque(lightness, 0, 0);

    const int spread = high - low;
    const int saturation = spread * 255 / (lightness <= 128 ? high + low : 512 - high - low);
    const auto distance = [&](int channel) { return (high - channel) * 255 / spread; };
    int hue = 0;
    if (red == high)
        hue = green == low ? 5 * kSectorSteps + distance(blue) : kSectorSteps - distance(green);
    else if (green == high)
        hue = blue == low ? kSectorSteps + distance(red) : 3 * kSectorSteps - distance(blue);
    else
        hue = red == low ? 3 * kSectorSteps + distance(green) : 5 * kSectorSteps - distance(red);
    // The sum runs from 0 to 1535, so a sixth of it fits a byte.
    return PackOpaque(lightness, saturation, hue / kSectorCount);
}

// Unlike RgbToHsl, this takes the hue first. Hue 14, saturation 153 and lightness 125 give high
// 200, low 50 and sector 0, hence red 200, green 99, blue 50: rounding can cost a step on the way
// there and back.
uint32_t AppBase::HslToRgb(int hue, int saturation, int lightness) {
    const int high = lightness < 128 ? (saturation + 255) * lightness / 255
                                     : lightness + saturation - lightness * saturation / 255;
    const int low = 2 * lightness - high;
    const int sector = hue * kSectorCount / kSectorSteps;
    // Hue 100 lies in sector 2, which starts at 85, so it is 15 * 6 = 90 steps in.
    const int intoSector = (hue - sector * kSectorSteps / kSectorCount) * kSectorCount;
    const double change = (high - low) * intoSector / 255.0;
    // Rounding of the sector start lets the steps reach 258, for instance at hue 85 or 213, so
    // both results need a limit.
    const int rising = std::min(static_cast<int>(low + change), 255);
    const int falling = std::max(static_cast<int>(high - change), 0);

    switch (sector) {
    case 0:
        return PackOpaque(high, rising, low);
    case 1:
        return PackOpaque(falling, high, low);
    case 2:
        return PackOpaque(low, high, rising);
    case 3:
        return PackOpaque(low, falling, high);
    case 4:
        return PackOpaque(rising, low, high);
    default:
        return PackOpaque(high, low, falling);
    }
}

bool AppBase::CopyToClipboard(const std::string& text) {
    return os::SetClipboardText(text);
}

std::string AppBase::GetClipboardText() {
    return os::GetClipboardText();
}

} // namespace larkmead

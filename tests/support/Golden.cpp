/*
 * Compares pixels with a stored PNG, or rewrites that PNG when the update variable is set.
 * MatchesGolden checks the pixel count first, then lets DescribeMismatch judge size and colours;
 * an empty description means success. A failed comparison also writes the actual image to disk.
 */
#include "support/Golden.h"

#include "platform/images/ImageFile.h"
#include "platform/text/Format.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace larkmead::test {

namespace {

bool IsWithin(uint32_t a, uint32_t b, int tolerance) {
    // Compares the four bytes one at a time. The casts to int let a difference go below zero
    // before std::abs: 0x10 against 0x13 is 3 apart and fails a tolerance of 2.
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

/// Empty when the pixels match.
std::string DescribeMismatch(const std::optional<images::Bitmap>& golden, std::span<const uint32_t> pixels,
                             int width, int height, GoldenTolerance tolerance) {
    if (!golden)
        return "there is no such image yet (set LARKMEAD_UPDATE_GOLDEN to make it)";
    // Must come before the loop, which uses one index for both images.
    if (golden->width != width || golden->height != height)
        return text::Format("expected %d x %d pixels, got %d x %d", golden->width, golden->height, width,
                            height);

    size_t outliers = 0;
    size_t first = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The count rises only for a pixel out of tolerance, so `first` is set once, by the
        // earliest.
        if (!IsWithin(pixels[i], golden->pixels[i], tolerance.channel) && outliers++ == 0)
            first = i;
    }
    // A share of 0.01 allows 4800 outliers among 480,000 pixels; a share of 0 allows none.
    if (outliers <= tolerance.outliers * pixels.size())
        return {};
    // The index turns back into a position: with a width of 800, index 1605 is (5, 2).
    return text::Format("%d of %d pixels differ, the first at (%d, %d): expected %08X, got %08X", outliers,
                        pixels.size(), first % width, first / width, golden->pixels[first], pixels[first]);
}

} // namespace

testing::AssertionResult MatchesGolden(const std::string& name, std::span<const uint32_t> pixels, int width,
                                       int height, GoldenTolerance tolerance) {
    const std::string path = fs::path(LARKMEAD_SOURCE_DIR) / "tests/golden" / (name + ".png");
    // Comes before the update branch, so pixels of the wrong count never replace a reference
    // image.
    if (pixels.empty() || pixels.size() != static_cast<size_t>(width) * height)
        return testing::AssertionFailure() << pixels.size() << " pixels are not " << width << " x " << height;

    // Being set is enough; the value is not looked at.
    if (std::getenv("LARKMEAD_UPDATE_GOLDEN")) {
        if (images::WritePng(path, pixels, width, height))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "cannot write " << path;
    }

    const std::string mismatch =
        DescribeMismatch(images::LoadFromDisk(path), pixels, width, height, tolerance);
    if (mismatch.empty())
        return testing::AssertionSuccess();
    // Beside the game's folder in the build tree, as the sandbox is gone once the test ends.
    const std::string kept = fs::path(LARKMEAD_GAME_DIR).parent_path() / "golden-actual" / (name + ".png");
    // A failed write changes only the message, as the test fails either way.
    const bool wasKept = images::WritePng(kept, pixels, width, height);
    return testing::AssertionFailure() << path << ": " << mismatch << "\n  the actual image "
                                       << (wasKept ? "is kept in " : "could not be written to ") << kept;
}

} // namespace larkmead::test

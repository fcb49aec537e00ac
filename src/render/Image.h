#pragma once

#include "platform/d3d9/Surface.h"
#include "render/ImageInterface.h"
#include "render/TextureFlags.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace larkmead {

class D3DInterface;
class TextureSet;

/// An image with up to three copies of its pixels, made from one another on demand: 0xAARRGGBB words in
/// memory ("bits"), texture tiles for drawing it, and a render-target surface for drawing into it.
///
/// The bits work without an application or a device, and an image may outlive both. One thread at a time may
/// change an image. Never make or destroy one while holding the device lock.
class Image : public ImageInterface {
public:
    static constexpr int kMaxSide = d3d9::Surface::kMaxSize;
    static constexpr int64_t kMaxPixels = 64 << 20;

    Image();
    Image(const Image&) = delete;
    ~Image() override;

    static bool IsValidSize(int width, int height);

    /// Makes the image transparent black at that size; the frame grid stays. A negative or absurd size is
    /// refused with a warning and leaves the image 0 by 0.
    bool Create(int width, int height);

    /// Copies width * height pixels, multiplying their colour by their alpha if asked to. Refuses the sizes
    /// that `Create` refuses.
    bool SetBits(const uint32_t* pixels, int width, int height, bool computeAlphaFlags = true,
                 bool premultiply = true);

    /// The pixels row by row, fetched from the device if need be. Null for an empty image and when they
    /// cannot be read back. Good until the image is next drawn, drawn into or told to discard its bits.
    uint32_t* GetBits();
    /// `GetBits` as a range; empty where that is null.
    std::span<uint32_t> GetPixels() { return GetBits() ? std::span(mBits) : std::span<uint32_t>(); }
    bool HasBits() const { return !mBits.empty(); }

    /// Call after writing through `GetBits`.
    void MarkBitsChanged();
    int GetChangeCount() const { return mChangeCount; }

    /// From now on the bits are freed once the textures hold them.
    void DiscardBits();

    bool IsPremultiplied() const { return mPremultiplied; }
    void SetPremultiplied(bool premultiplied) { mPremultiplied = premultiplied; }

    /// Fixes both flags, whatever the pixels are or become.
    void SetAlphaFlags(bool hasTransparentPixels, bool hasTranslucentPixels);
    void ComputeAlphaFlags();
    bool AreAlphaFlagsFixed() const { return mAlphaFlagsFixed; }

    /// As last computed: whether some pixel has alpha 0, and whether some pixel has alpha below 255.
    bool HasTransparentPixels() const { return mHasTransparentPixels; }
    bool HasTranslucentPixels() const { return mHasTranslucentPixels; }
    bool IsOpaque() const { return !mHasTransparentPixels && !mHasTranslucentPixels; }

    /// `TextureFlag` bits.
    uint32_t GetTextureFlags() const { return mTextureFlags; }
    void SetTextureFlags(uint32_t flags) { mTextureFlags = flags; }
    void AddTextureFlags(uint32_t flags) { mTextureFlags |= flags; }

    /// Null until the image is first drawn.
    const TextureSet* GetTextureSet() const { return mTextures.get(); }
    void DestroyTextures();

    /// The surface, made first if need be; null when that fails.
    d3d9::SurfacePtr GetSurface();
    bool HasSurface() const { return mSurface != nullptr; }
    d3d9::Format GetSurfaceFormat() const { return mSurfaceFormat; }
    bool CreateSurface();
    void ReleaseSurface();

    /// Makes the image a wrapper around a surface of the device, whose size and format it takes.
    void AdoptSurface(d3d9::SurfacePtr surface);

    /// True for the screen and back-buffer images, which never have bits.
    bool IsReadbackDisabled() const { return mReadbackDisabled; }

    /// For drawing with the device directly: take the device lock, make the image the target, draw, and
    /// mark the target newer.
    bool MakeRenderTarget();
    void MarkTargetNewer();
    bool IsTargetNewer() const { return mTargetNewer; }

    /// Keeps the pixels in memory and lets go of the textures and the surface.
    void ReleaseDeviceObjects();

    void FillPolygon(std::span<const Point> points, const FRect& clip, const Color& color,
                     const DrawModeState& state, int offsetX, int offsetY) override;
    void FillRect(const Rect& rect, const Color& color, const DrawModeState& state) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                  const DrawModeState& state) override;
    void DrawLineSmooth(double x1, double y1, double x2, double y2, const Color& color,
                        const DrawModeState& state) override;
    void Blit(Image* image, float x, float y, const FRect& source, const Color& color,
              const DrawModeState& state) override;
    void BlitClipped(Image* image, float x, float y, const FRect& source, const FRect& clip,
                     const Color& color, const DrawModeState& state) override;
    void BlitRotated(Image* image, float x, float y, const FRect& source, const FRect& clip,
                     const Color& color, const DrawModeState& state, double radians, float centreX,
                     float centreY) override;
    void StretchBlit(Image* image, const FRect& destination, const FRect& source, const FRect& clip,
                     const Color& color, const DrawModeState& state) override;
    void BlitMatrix(Image* image, float x, float y, const Matrix4& matrix, const FRect& clip,
                    const Color& color, const DrawModeState& state, const FRect& source) override;
    void BlitTriangles(Image* image, std::span<const Triangle> triangles, const Color& color,
                       const DrawModeState& state, float offsetX, float offsetY) override;
    void BlitMirrored(Image* image, float x, float y, const FRect& source, const Color& color,
                      const DrawModeState& state) override;
    void StretchBlitMirrored(Image* image, const FRect& destination, const FRect& source, const FRect& clip,
                             const Color& color, const DrawModeState& state) override;
    void BlitUntinted(Image* image, float x, float y, const FRect& source,
                      const DrawModeState& state) override;
    void BlitMasked(Image* image, float x, float y, const FRect& source, Image* mask, const FRect& maskSource,
                    const Color& color, const DrawModeState& state) override;
    void BlitMaskedClipped(Image* image, float x, float y, const FRect& source, Image* mask,
                           const FRect& maskSource, const FRect& clip, const Color& color,
                           const DrawModeState& state) override;
    void BlitBatch(Image* image, std::span<const BatchDrawCommand> commands,
                   const DrawModeState& state) override;
    void BlitMaskedBatch(Image* image, Image* mask, std::span<const MaskedBatchDrawCommand> commands,
                         const DrawModeState& state) override;

private:
    friend class D3DInterface;

    /// Holds nothing while the image has no device wrapper.
    std::unique_lock<std::recursive_mutex> LockDevice() const;

    /// The device wrapper; an image that has none joins the present one, if any.
    D3DInterface* JoinDevice();

    /// Runs `draw` under the device lock with this image as the target and the sources' textures current.
    template <typename Draw>
    void DrawInto(std::initializer_list<Image*> sources, Draw draw);

    void ReplaceBits(std::vector<uint32_t> bits, int width, int height);
    void InvalidateDeviceCopies();
    void FreeBits();
    void DropSurface();
    void DrawLineWith(bool antialiasing, const FPoint& from, const FPoint& to, const Color& color,
                      const DrawModeState& state);
    bool FillSurface(d3d9::Surface& surface);
    bool ReadBackSurface();
    void ReadSurfacePixels(const d3d9::LockedRect& rows, d3d9::Format format);

    /// Empty while `mTargetNewer` is set.
    std::vector<uint32_t> mBits;
    int mChangeCount = 0;
    std::unique_ptr<TextureSet> mTextures;
    uint32_t mTextureFlags = 0;

    bool mAlphaFlagsFixed = false;
    bool mAlphaFlagsStale = false;
    bool mHasTransparentPixels = false;
    bool mHasTranslucentPixels = false;
    bool mPremultiplied = true;
    bool mDiscardBits = false;

    D3DInterface* mD3D = nullptr;
    d3d9::SurfacePtr mSurface;
    d3d9::Format mSurfaceFormat = d3d9::Format::A8R8G8B8;
    bool mSurfaceAdopted = false;
    bool mReadbackDisabled = false;
    /// The surface was drawn into and is the only current copy.
    bool mTargetNewer = false;
};

} // namespace larkmead

#pragma once

#include "Scenes.h"

#include <memory>

namespace larkmead::bench {

/// Draws one scene into a target of its own. Everything that can be prepared is, before `Paint`.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void Paint() = 0;
    virtual std::vector<std::uint32_t> ReadPixels() const = 0;
};

/// Our device on its fastest path (AVX2 where there is that), and on the path without AVX2.
std::unique_ptr<Painter> MakeDevicePainter(const Scene& scene);
std::unique_ptr<Painter> MakePortablePainter(const Scene& scene);
/// `memcpy` of the first draw's picture into the target, between the buffers our device copies; only for a
/// scene of one copy of a picture as big as the target.
std::unique_ptr<Painter> MakeMemcpyPainter(const Scene& scene);
std::unique_ptr<Painter> MakePixmanPainter(const Scene& scene);
/// pixman's own call for a run of glyphs; only for a scene of glyphs alone.
std::unique_ptr<Painter> MakePixmanGlyphPainter(const Scene& scene);

} // namespace larkmead::bench

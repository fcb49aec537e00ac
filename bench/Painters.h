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

std::unique_ptr<Painter> MakeDevicePainter(const Scene& scene);
std::unique_ptr<Painter> MakePixmanPainter(const Scene& scene);

} // namespace larkmead::bench

// One update's coverage counting of each painting step, on a canvas the size of the whole screen, against a
// plain loop that only reads the same pixels. An update has 10 ms; the counting must leave room in it.

#include "cooking/Compositing.h"
#include "render/Image.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace larkmead::bench {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

/// A picture with an opaque middle, soft edges and clear corners, like a food.
std::unique_ptr<Image> MakeFood(uint32_t colour) {
    auto image = compositing::MakeFilled(kWidth, kHeight, 0);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = (x - kWidth / 2.0) / (kWidth / 2.0);
            const double dy = (y - kHeight / 2.0) / (kHeight / 2.0);
            const double d = dx * dx + dy * dy;
            const int alpha = d < 0.8 ? 255 : d < 1 ? static_cast<int>(255 * (1 - d) / 0.2) : 0;
            bits[y * kWidth + x] = compositing::WithAlpha(colour, alpha);
        }
    }
    image->MarkBitsChanged();
    return image;
}

/// A canvas stamped here and there, as after some play.
std::unique_ptr<Image> MakeCanvas(uint32_t fill) {
    auto canvas = compositing::MakeFilled(kWidth, kHeight, fill);
    auto stamp = compositing::MakeFilled(64, 64, 0x60000000);
    for (int i = 0; i < 200; ++i)
        compositing::StampOver(*canvas, *stamp, (i * 97) % kWidth, (i * 61) % kHeight);
    return canvas;
}

/// The least any count must do: read every pixel of the canvas and of the picture once.
void PlainLoop(benchmark::State& state) {
    auto food = MakeFood(0xFFC08040);
    auto canvas = MakeCanvas(0xFFFFFFFF);
    for (auto _ : state) {
        const uint32_t* a = food->GetBits();
        const uint32_t* b = canvas->GetBits();
        int64_t sum = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            sum += (a[i] >> 24) + (b[i] & 0xFF);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainLoop)->Name("coverage/plain loop");

// Marinate, fold and spread butter: a white canvas darkened by stamps reveals a layer.
void RevealDarkened(benchmark::State& state) {
    auto food = MakeFood(0xFFC08040);
    auto layer = compositing::MakeFilled(kWidth, kHeight, 0);
    auto canvas = MakeCanvas(0xFFFFFFFF);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            compositing::RevealLayer(*layer, *food, *canvas, compositing::Coverage::kDarkened, false));
}
BENCHMARK(RevealDarkened)->Name("coverage/marinate fold spread-butter");

// Peel: a clear canvas marked with max-alpha stamps hides the peel.
void RevealPeel(benchmark::State& state) {
    auto food = MakeFood(0xFF806020);
    auto layer = compositing::MakeFilled(kWidth, kHeight, 0);
    auto canvas = MakeCanvas(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            compositing::RevealLayer(*layer, *food, *canvas, compositing::Coverage::kMarked, true));
}
BENCHMARK(RevealPeel)->Name("coverage/peel");

// Creme brulee: three looks rebuilt from the heat map.
void BrownCustard(benchmark::State& state) {
    std::unique_ptr<Image> looks[4] = {MakeFood(0xFFFFF0C0), MakeFood(0xFFF0C050), MakeFood(0xFFB06020),
                                       MakeFood(0xFF301808)};
    std::unique_ptr<Image> layers[3] = {compositing::MakeFilled(kWidth, kHeight, 0),
                                        compositing::MakeFilled(kWidth, kHeight, 0),
                                        compositing::MakeFilled(kWidth, kHeight, 0)};
    auto heat = MakeCanvas(0xFFFFFFFF);
    Image* const sources[4] = {looks[0].get(), looks[1].get(), looks[2].get(), looks[3].get()};
    Image* const shown[3] = {layers[0].get(), layers[1].get(), layers[2].get()};
    for (auto _ : state)
        benchmark::DoNotOptimize(compositing::Brown(sources, shown, *heat).browned);
}
BENCHMARK(BrownCustard)->Name("coverage/creme-brulee");

// Cut dough: one press punches a cutter out of a sheet the size of the screen (a fresh sheet each time).
void PunchSheet(benchmark::State& state) {
    auto dough = MakeFood(0xFFE0B070);
    auto hole = MakeFood(0xFF000000);
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = compositing::CopyRect(*dough, {0, 0, kWidth, kHeight});
        state.ResumeTiming();
        benchmark::DoNotOptimize(compositing::Punch(*sheet, *hole, 0, 0));
    }
}
BENCHMARK(PunchSheet)->Name("coverage/cut-dough");

} // namespace
} // namespace larkmead::bench

// Draws the same scenes through our device and through pixman and prints how their CPU times compare.
// On a busy machine add --benchmark_repetitions=5: the table takes the best run of each.

#include "Painters.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace larkmead::bench {
namespace {

using PainterFactory = std::unique_ptr<Painter> (*)(const Scene&);

void TimePainter(benchmark::State& state, PainterFactory makePainter, const Scene* scene) {
    const auto painter = makePainter(*scene);
    for (auto _ : state) {
        painter->Paint();
        benchmark::ClobberMemory();
    }
}

void TimeMemcpy(benchmark::State& state) {
    const std::vector<std::uint32_t>& source = Pictures().front().pixels;
    std::vector<std::uint32_t> dest(source.size());
    for (auto _ : state) {
        std::memcpy(dest.data(), source.data(), source.size() * sizeof(source[0]));
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
}

/// The mean difference of a channel (0 to 255) between the two pictures: proof that both do the same work.
double PictureDifference(const Scene& scene) {
    const auto paint = [&scene](PainterFactory makePainter) {
        const auto painter = makePainter(scene);
        painter->Paint();
        return painter->ReadPixels();
    };
    const auto ours = paint(MakeDevicePainter);
    const auto theirs = paint(MakePixmanPainter);
    double sum = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            sum += std::abs(int(ours[i] >> shift & 0xFF) - int(theirs[i] >> shift & 0xFF));
    return sum / double(4 * ours.size());
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double millis = 1000 * run.cpu_accumulated_time / double(run.iterations);
            double& best = mBestMillis.try_emplace(run.run_name.function_name, millis).first->second;
            best = std::min(best, millis);
        }
    }

    /// Prints nothing when a filter left one of the two out.
    void PrintRatio(const Scene& scene, const std::string& rival) const {
        const auto ours = mBestMillis.find(scene.name + "/ours");
        const auto theirs = mBestMillis.find(scene.name + "/" + rival);
        if (ours == mBestMillis.end() || theirs == mBestMillis.end())
            return;
        std::printf("%-22s ours %7.3f ms   %s %7.3f ms   ratio %.2f", scene.name.c_str(), ours->second,
                    rival.c_str(), theirs->second, ours->second / theirs->second);
        if (rival == "pixman")
            std::printf("   pictures differ by %.2f", PictureDifference(scene));
        std::printf("\n");
    }

private:
    std::map<std::string, double> mBestMillis;
};

} // namespace
} // namespace larkmead::bench

int main(int argc, char** argv) {
    using namespace larkmead::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    const std::vector<Scene> scenes = MakeScenes();
    benchmark::RegisterBenchmark((scenes.front().name + "/memcpy").c_str(), TimeMemcpy);
    for (const Scene& scene : scenes) {
        benchmark::RegisterBenchmark((scene.name + "/ours").c_str(), TimePainter, &MakeDevicePainter, &scene);
        benchmark::RegisterBenchmark((scene.name + "/pixman").c_str(), TimePainter, &MakePixmanPainter,
                                     &scene);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nTargets: scene 1 at most 1.5 times memcpy, scenes 2 to 5 at most 1.0 times pixman.\n");
    reporter.PrintRatio(scenes.front(), "memcpy");
    for (const Scene& scene : scenes)
        reporter.PrintRatio(scene, "pixman");
    return EXIT_SUCCESS;
}

// Draws the same scenes through our device, on its fastest path and on the path without AVX2, and through
// pixman, and prints how their CPU times compare. Unless told otherwise it repeats every benchmark three
// times in random order, so that a busy machine spreads its noise over all of them; the table gives the
// ratios of the best and of the median repetitions.

#include "Loading.h"
#include "Painters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

namespace larkmead::bench {
namespace {

using PainterFactory = std::unique_ptr<Painter> (*)(const Scene&);

// The painter is built before the loop, so its preparation is not timed. `scene` is a bare pointer
// and must stay valid until the benchmark has run.
void TimePainter(benchmark::State& state, PainterFactory makePainter, const Scene* scene) {
    const auto painter = makePainter(*scene);
    for (auto _ : state) {
        painter->Paint();
        // Makes the compiler assume that the painted memory is read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
}

void TimeLoading(benchmark::State& state, int threads) {
    // `main` has already made the image folder by the time this runs, so the copying of files is
    // not part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadTenfoldImages(threads));
}

/// The mean difference of a channel (0 to 255) between the two pictures: proof that both do the same work.
double PictureDifference(const Scene& scene, PainterFactory rival) {
    const auto paint = [&scene](PainterFactory makePainter) {
        const auto painter = makePainter(scene);
        painter->Paint();
        return painter->ReadPixels();
    };
    const auto ours = paint(MakeDevicePainter);
    const auto theirs = paint(rival);
    double sum = 0;
    // Both pictures have the scene's size, so one index serves both. The sum is spread over four
    // channels: if a single channel is off by 8 in every pixel, the result is 2.
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            sum += std::abs(int(ours[i] >> shift & 0xFF) - int(theirs[i] >> shift & 0xFF));
    return sum / double(4 * ours.size());
}

// Also true for a scene without draws, which `PixmanGlyphPainter` cannot take because it reads the
// first draw; every scene needs at least one.
bool IsGlyphsAlone(const Scene& scene) {
    return std::all_of(scene.draws.begin(), scene.draws.end(),
                       [](const Draw& draw) { return draw.kind == Draw::Kind::Glyph; });
}

// Milliseconds for one iteration.
struct Times {
    double best;
    double median;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Skips the mean, median and deviation rows that the library adds for repetitions. The
        // times are in seconds over all iterations: 0.2 s for 400 of them is 0.5 ms. A benchmark
        // registered with `UseRealTime` has a time type in its name and is taken by wall time, the
        // others by CPU time.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                mMillis[run.run_name.function_name].push_back(
                    1000 *
                    (run.run_name.time_type.empty() ? run.cpu_accumulated_time : run.real_accumulated_time) /
                    double(run.iterations));
    }

    /// Empty when a filter left the benchmark out.
    std::optional<Times> TimesOf(const std::string& name) const {
        const auto found = mMillis.find(name);
        if (found == mMillis.end())
            return std::nullopt;
        // Sorts a copy, so the method can stay const and the stored order is kept.
        std::vector<double> millis = found->second;
        std::sort(millis.begin(), millis.end());
        // An entry exists only once a time has been added, so the list is not empty. Three
        // repetitions give the middle one; of four, the lower of the two middle ones is taken.
        return Times{millis.front(), millis[(millis.size() - 1) / 2]};
    }

    /// One line: ours and portable against the rival, as the best and the median ratio.
    void PrintRatios(const std::string& label, const std::string& ours, const std::string& portable,
                     const std::string& rival) const {
        // Without the rival there is nothing to divide by, so no line is printed at all.
        const auto theirs = TimesOf(rival);
        if (!theirs)
            return;
        std::printf("%-24s", label.c_str());
        for (const std::string& name : {ours, portable}) {
            if (const auto times = TimesOf(name))
                std::printf("  %7.3f ms  %.2f / %.2f", times->best, times->best / theirs->best,
                            times->median / theirs->median);
            else
                std::printf("  %25s", "");
        }
        // The line is left open; `main` ends it, after the picture difference where there is one.
        std::printf("  %7.3f ms", theirs->best);
    }

private:
    std::map<std::string, std::vector<double>> mMillis;
};

/// Our defaults, unless the command line gives its own.
std::vector<char*> WithDefaults(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // Compares the start of each argument, so a flag is found whatever value follows it. The first
    // argument is the program's name and is skipped.
    const auto given = [&](std::string_view flag) {
        return std::any_of(args.begin() + 1, args.end(), [&](const char* arg) {
            return std::string_view(arg).substr(0, flag.size()) == flag;
        });
    };
    // Static, because the returned list holds pointers to these arrays after the function has
    // ended; writable, because the library takes `char**`.
    static char repetitions[] = "--benchmark_repetitions=3";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.2";
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleaving);
    if (!given("--benchmark_min_time"))
        args.push_back(minTime);
    return args;
}

} // namespace
} // namespace larkmead::bench

int main(int argc, char** argv) {
    using namespace larkmead::bench;
    std::vector<char*> args = WithDefaults(argc, argv);
    int count = int(args.size());
    // Removes the arguments it knows and lowers `count`, so whatever is left for the next check is
    // a mistake on the command line.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return EXIT_FAILURE;

    // The benchmarks registered below keep pointers to these elements, so the list must not change
    // until they have run. The first scene must be the full-screen copy, which `MakeMemcpyPainter`
    // depends on.
    const std::vector<Scene> scenes = MakeScenes();
    // The copy against memcpy between the same two buffers: where the allocator puts them moves both
    // copies alike by up to a fifth, which says nothing of the device.
    benchmark::RegisterBenchmark((scenes.front().name + "/memcpy").c_str(), TimePainter, &MakeMemcpyPainter,
                                 &scenes.front());
    // The names registered here are the keys that the table looks up later; a changed suffix has
    // to be changed there too, or its row silently disappears.
    for (const Scene& scene : scenes) {
        benchmark::RegisterBenchmark((scene.name + "/ours").c_str(), TimePainter, &MakeDevicePainter, &scene);
        benchmark::RegisterBenchmark((scene.name + "/portable").c_str(), TimePainter, &MakePortablePainter,
                                     &scene);
        benchmark::RegisterBenchmark((scene.name + "/pixman").c_str(), TimePainter, &MakePixmanPainter,
                                     &scene);
        if (IsGlyphsAlone(scene))
            benchmark::RegisterBenchmark((scene.name + "/pixman-glyphs").c_str(), TimePainter,
                                         &MakePixmanGlyphPainter, &scene);
    }

    constexpr int kLoadingThreads = 8;
    // Copies the images now, before anything is timed. Without demo images the loading benchmarks
    // are not registered.
    const bool canLoad = !TenfoldImageFolder().empty();
    if (canLoad) {
        // Wall time, because the decoding in the pool happens on other threads, whose work the CPU
        // time of this one would not show.
        benchmark::RegisterBenchmark("loading tenfold images/one thread", TimeLoading, 0)->UseRealTime();
        benchmark::RegisterBenchmark("loading tenfold images/pool", TimeLoading, kLoadingThreads)
            ->UseRealTime();
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to the rival, best / median of the repetitions. Targets: the copy within 1.1 times "
                "memcpy;\nevery scene at most 0.6 times pixman on the fastest path and 1.0 times on the "
                "portable one.\n\n");
    std::printf("%-24s  %-25s  %-25s  %s\n", "scene", "fastest (AVX2)", "portable (no AVX2)", "rival");
    const Scene& copy = scenes.front();
    reporter.PrintRatios(copy.name + " : memcpy", copy.name + "/ours", copy.name + "/portable",
                         copy.name + "/memcpy");
    std::printf("\n");
    for (const Scene& scene : scenes) {
        reporter.PrintRatios(scene.name, scene.name + "/ours", scene.name + "/portable",
                             scene.name + "/pixman");
        // Paints both pictures once more, outside the timing, and only if a filter has not left
        // the rival out. This also ends the line that `PrintRatios` left open.
        if (reporter.TimesOf(scene.name + "/pixman"))
            std::printf("   pictures differ by %.2f\n", PictureDifference(scene, MakePixmanPainter));
        if (!IsGlyphsAlone(scene))
            continue;
        const std::string label = scene.name + " : glyph call";
        reporter.PrintRatios(label, scene.name + "/ours", scene.name + "/portable",
                             scene.name + "/pixman-glyphs");
        if (reporter.TimesOf(scene.name + "/pixman-glyphs"))
            std::printf("   pictures differ by %.2f\n", PictureDifference(scene, MakePixmanGlyphPainter));
    }

    // Needs both benchmarks, since a filter may have kept just one.
    if (const auto one = reporter.TimesOf("loading tenfold images/one thread");
        one && reporter.TimesOf("loading tenfold images/pool")) {
        const auto pool = *reporter.TimesOf("loading tenfold images/pool");
        // Loads the whole set twice more, untimed. The hash depends on the order, so pictures that
        // arrive swapped would show as well as wrong pixels.
        const bool same = LoadTenfoldImages(0, true) == LoadTenfoldImages(kLoadingThreads, true);
        // These ratios are the other way round from the table: 300 ms against 100 ms prints 3.00,
        // and higher is better.
        std::printf(
            "\nLoading ten times the demo images, wall time (target: the pool at least 3 times faster):\n"
            "one thread %.1f ms, %d threads %.1f ms: %.2f / %.2f times faster; the images are %s\n",
            one->best, kLoadingThreads, pool.best, one->best / pool.best, one->median / pool.median,
            same ? "identical" : "NOT identical");
    }
    return EXIT_SUCCESS;
}

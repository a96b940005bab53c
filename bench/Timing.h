#pragma once
// Timing of benchmark steps in processor time of the thread, so that other programs on a busy
// machine do not count, and in wall time for what waits on files; the median of the runs is what
// a step reports.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Seconds of processor time of this thread: other programs on a busy machine do not count.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One timed step; setUp and tearDown are not timed.
struct Step {
    Step(const char* name, std::function<void()> setUp, std::function<void()> run,
         std::function<void()> tearDown)
        : Name(name), SetUp(std::move(setUp)), Run(std::move(run)), TearDown(std::move(tearDown)) {}

    const char* Name;
    std::function<void()> SetUp, Run, TearDown;
    std::vector<double> Seconds, WallSeconds;

    void Time() {
        SetUp();
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = ThreadSeconds();
        Run();
        Seconds.push_back(ThreadSeconds() - start);
        WallSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        TearDown();
    }
    double Median() { return MedianOf(Seconds); }
    double WallMedian() { return MedianOf(WallSeconds); }

  private:
    static double MedianOf(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
};

}  // namespace bench

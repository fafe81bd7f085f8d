// Timing of the figures. The machine is shared, so every figure is taken as the best of its
// runs in CPU time of the running thread (wall time beside it), and a figure with a peer runs
// both sides in the same iterations, taking turns, so that both meet the same load.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

struct TTimes {
    double cpu = 0;  // seconds of CPU time of this thread
    double wall = 0; // seconds
};

inline double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F> TTimes time_once(F&& f) {
    const double cpu = thread_cpu_seconds();
    const auto wall = std::chrono::steady_clock::now();
    f();
    return {thread_cpu_seconds() - cpu,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
}

// The best times of one side, kept as counters "<prefix>cpu_ms" and "<prefix>wall_ms".
class TBest {
  public:
    void Add(TTimes t) {
        FCpu = std::min(FCpu, t.cpu);
        FWall = std::min(FWall, t.wall);
    }
    double Cpu() const { return FCpu; }
    void Report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "cpu_ms"] = FCpu * 1000;
        state.counters[prefix + "wall_ms"] = FWall * 1000;
    }

  private:
    double FCpu = 1e300, FWall = 1e300;
};

// Runs Ours and Peer once per iteration, alternating which goes first; Prepare runs before
// each side, untimed (a fresh document, say), and Done after it. The iteration's manual time
// is ours (wall). Counters: cpu_ms, wall_ms (ours), peer_cpu_ms, peer_wall_ms.
template <class Ours, class Peer>
void run_paired(benchmark::State& state, Ours&& ours, Peer&& peer) {
    TBest a, b;
    int round = 0;
    for (auto _ : state) {
        TTimes t{}, u{};
        if (round++ % 2 == 0) {
            t = ours();
            u = peer();
        } else {
            u = peer();
            t = ours();
        }
        a.Add(t);
        b.Add(u);
        state.SetIterationTime(t.wall);
    }
    a.Report(state, "");
    b.Report(state, "peer_");
}

// One side alone, timed per iteration like run_paired.
template <class Ours> void run_single(benchmark::State& state, Ours&& ours) {
    TBest a;
    for (auto _ : state) {
        const TTimes t = ours();
        a.Add(t);
        state.SetIterationTime(t.wall);
    }
    a.Report(state, "");
}

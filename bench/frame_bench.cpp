// Headless frame cost (not a test): the idle home scene, and a scene with
// 100, 1,000 and 10,000 spawned objects that each run a small OnFrame.
//
//   cmake -S . -B build-bench -G Ninja -DDUCK_BENCH=ON -DDUCK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target frame_bench && build-bench/frame_bench
//
// See docs/PERFORMANCE.md for the figures.

#include <benchmark/benchmark.h>

#include "Engine/Log/Log.h"
#include "Engine/Services/Services.h"
#include "Game/Boot.h"

namespace {

struct Spinner : Engine::Behaviour {
    void OnFrame() override { GetTransform().Rotate({0.0f, 90.0f * Engine::Time::FrameDelta(), 0.0f}); }
};

void HomeIdle(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    Engine::ServicesOptions options;
    options.clock = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    auto game = Game::Boot(std::move(options));
    game->runtime.LoadSceneNow(0);
    for (int i = 0; i < 120; ++i) game->runtime.Frame(1.0f / 60.0f);  // past the first loads
    for (auto _ : state) game->runtime.Frame(1.0f / 60.0f);
}
BENCHMARK(HomeIdle)->Unit(benchmark::kMicrosecond);

void Spawned(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    auto services = std::make_unique<Engine::Services>(Engine::ServicesOptions{});
    Engine::Runtime& runtime = services->runtime;
    const Engine::Template piece{"Piece", [](Engine::SceneObject& o) {
                                     o.SetTag("Piece");
                                     o.AddComponent<Spinner>();
                                 }};
    for (int64_t i = 0; i < state.range(0); ++i)
        runtime.Spawn(piece, {float(i % 100), 0.0f, float(i / 100)}, {1, 0, 0, 0});
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Spawned)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of one friction-factor call per regime, warm start (F0 from the
// neighbouring point of a chart curve) and cold start (F0 = 0), against the
// same Colebrook secant loop written bare (plain std::log10, no fault checks).
#include "flow/TxFlow.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The bare loop: the Colebrook secant iteration without checks.
double BareColebrook(double F0, double E, double Re) {
    double X = 1 / std::sqrt(F0);
    const double A = E / 3.71, B = 2.51 / Re, Lg = 0.43429448190325182765;
    double R = (A + 2 * Lg * B * X) / (A + B * X);
    double G = X + 2 * std::log10(A + B * X);
    for (int Passes = 1;; ++Passes) {
        const double U = -R * G;
        X += U;
        const double GNew = X + 2 * std::log10(A + B * X);
        double Q = U * R * (GNew - G);
        if (std::fabs(Q) < 1e-12)
            Q = (Q >= 0 ? 1 : -1) * 1e-12;
        R -= R * (Q - U * U) / Q;
        G = GNew;
        if (Passes > 20 || std::fabs(GNew) <= 1e-6)
            break;
    }
    return 1 / (X * X);
}

struct TCase {
    double Roughness, Re, NeighbourRe;
};
// One point per regime, with the Reynolds number of the previous chart point.
constexpr TCase Laminar{0.001, 1000, 950};
constexpr TCase Smooth{0.0, 1e5, 9.3e4};
constexpr TCase Transition{0.001, 1e5, 9.3e4};
constexpr TCase FullyRough{0.05, 1e6, 9e5};

double Neighbour(const TCase& C) {
    int Regime = 0;
    return TxFlow::FrictionFactor(false, 0.018, C.Roughness, 1.0, C.NeighbourRe, Regime);
}

void Run(benchmark::State& State, const TCase& C, bool Warm) {
    const double F0 = Warm ? Neighbour(C) : 0.0;
    int Regime = 0;
    // Inputs read through volatiles so that the call cannot be folded away.
    volatile double VF = F0, VRe = C.Re, VE = C.Roughness;
    for (auto _ : State)
        benchmark::DoNotOptimize(TxFlow::FrictionFactor(false, VF, VE, 1.0, VRe, Regime));
}

void BM_LaminarWarm(benchmark::State& S) {
    Run(S, Laminar, true);
}
void BM_SmoothWarm(benchmark::State& S) {
    Run(S, Smooth, true);
}
void BM_SmoothCold(benchmark::State& S) {
    Run(S, Smooth, false);
}
void BM_TransitionWarm(benchmark::State& S) {
    Run(S, Transition, true);
}
void BM_TransitionCold(benchmark::State& S) {
    Run(S, Transition, false);
}
void BM_FullyRoughWarm(benchmark::State& S) {
    Run(S, FullyRough, true);
}
void BM_FullyRoughCold(benchmark::State& S) {
    Run(S, FullyRough, false);
}

// The floor: the transition-zone point of BM_TransitionWarm through the bare loop.
void BM_TransitionWarmBareLoop(benchmark::State& State) {
    volatile double VF = Neighbour(Transition), VRe = Transition.Re, VE = Transition.Roughness;
    for (auto _ : State)
        benchmark::DoNotOptimize(BareColebrook(VF, VE, VRe));
}

// The checked Colebrook law alone from the same start: what the fault checks cost.
void BM_ColebrookFactorWarm(benchmark::State& State) {
    volatile double VF = Neighbour(Transition), VRe = Transition.Re, VE = Transition.Roughness;
    for (auto _ : State)
        benchmark::DoNotOptimize(TxFlow::ColebrookFactor(VF, VE, VRe));
}

} // namespace

BENCHMARK(BM_LaminarWarm);
BENCHMARK(BM_SmoothWarm);
BENCHMARK(BM_SmoothCold);
BENCHMARK(BM_TransitionWarm);
BENCHMARK(BM_TransitionWarmBareLoop);
BENCHMARK(BM_ColebrookFactorWarm);
BENCHMARK(BM_TransitionCold);
BENCHMARK(BM_FullyRoughWarm);
BENCHMARK(BM_FullyRoughCold);
BENCHMARK_MAIN();

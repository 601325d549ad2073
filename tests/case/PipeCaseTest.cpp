// The case model's evaluation: the Reynolds number and its label, the
// operating point and the pressure gradient from SI inputs, and what stays
// empty when an input is missing or the arithmetic fails.
#include "case/TxPipeCase.h"
#include "flow/TxFittings.h"
#include "flow/TxFlow.h"
#include "tests/support/LineExample.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using TxPipeCase::TPipeCase;

namespace {

using TestSupport::PrintTo;

// Water at 20 °C at 2 m/s in a 50 mm pipe of commercial steel.
TPipeCase WaterPipe() {
    TPipeCase Case;
    Case.Density = 998.2;
    Case.Velocity = 2;
    Case.Diameter = 0.05;
    Case.Viscosity = 1.002e-3;
    Case.Roughness = 4.5e-5;
    return Case;
}

TEST(CaseEvaluation, WaterPipeByTheEngine) {
    const TxPipeCase::TResults R = TxPipeCase::Evaluate(WaterPipe());
    ASSERT_TRUE(R.Re);
    EXPECT_DOUBLE_EQ(*R.Re, 998.2 * 2 * 0.05 / 1.002e-3);
    EXPECT_EQ(R.ReLabel, "9.96E004");
    ASSERT_TRUE(R.Operating);
    const TxFlow::TOperatingPoint Expected = TxFlow::OperatingPoint(*R.Re, 4.5e-5, 0.05);
    EXPECT_EQ(R.Operating->Point.FrictionFactor, Expected.FrictionFactor);
    EXPECT_EQ(R.Operating->Point.Regime, TxFlow::TOperatingRegime::orTransition);
    EXPECT_FALSE(R.Operating->Point.Critical);
    // f rho V^2 / (2 D), the figure the panel shows: 871.7 Pa/m.
    EXPECT_NEAR(R.Operating->PressureGradient, Expected.FrictionFactor * 998.2 * 4 / (2 * 0.05),
                1e-9);
    EXPECT_NEAR(R.Operating->PressureGradient, 871.7, 0.05);
}

struct TEmptyCase {
    const char* Name;
    void (*Change)(TPipeCase&);
    bool HasRe;
};

class CaseGaps : public ::testing::TestWithParam<TEmptyCase> {};

TEST_P(CaseGaps, LeaveWhatNeedsThemEmpty) {
    TPipeCase Case = WaterPipe();
    GetParam().Change(Case);
    const TxPipeCase::TResults R = TxPipeCase::Evaluate(Case);
    EXPECT_EQ(R.Re.has_value(), GetParam().HasRe);
    EXPECT_EQ(R.ReLabel.empty(), !GetParam().HasRe);
    EXPECT_FALSE(R.Operating);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CaseGaps,
    ::testing::Values(
        TEmptyCase{"NoDensity", [](TPipeCase& C) { C.Density.reset(); }, false},
        TEmptyCase{"NoViscosity", [](TPipeCase& C) { C.Viscosity.reset(); }, false},
        TEmptyCase{"ZeroViscosity", [](TPipeCase& C) { C.Viscosity = 0.0; }, false},
        TEmptyCase{"OverflowingProduct",
                   [](TPipeCase& C) {
                       C.Density = 1e300;
                       C.Velocity = 1e300;
                   },
                   false},
        TEmptyCase{"InfiniteInput",
                   [](TPipeCase& C) { C.Diameter = std::numeric_limits<double>::infinity(); },
                   false},
        TEmptyCase{"NoRoughness", [](TPipeCase& C) { C.Roughness.reset(); }, true},
        TEmptyCase{"NegativeRoughness", [](TPipeCase& C) { C.Roughness = -1e-5; }, true},
        TEmptyCase{"NoFlow", [](TPipeCase& C) { C.Velocity = 0.0; }, true},
        TEmptyCase{"NegativeDiameter", [](TPipeCase& C) { C.Diameter = -0.05; }, true}),
    TestSupport::RowName());

TEST(CaseEvaluation, CriticalZoneAndLaminarFlow) {
    TPipeCase Case = WaterPipe();
    Case.Velocity = 0.06; // Re = 2990
    TxPipeCase::TResults R = TxPipeCase::Evaluate(Case);
    ASSERT_TRUE(R.Operating);
    EXPECT_TRUE(R.Operating->Point.Critical);
    Case.Velocity = 0.02; // Re = 996: 64 / Re
    R = TxPipeCase::Evaluate(Case);
    ASSERT_TRUE(R.Operating);
    EXPECT_EQ(R.Operating->Point.Regime, TxFlow::TOperatingRegime::orLaminar);
    EXPECT_DOUBLE_EQ(R.Operating->Point.FrictionFactor, 64 / *R.Re);
}

} // namespace

namespace {

using TestSupport::LineExampleCase;

TEST(CaseFlow, TheLeadIsHeldAndTheOtherFollows) {
    TPipeCase Case = LineExampleCase();
    // Q leads: V = Q / (pi D^2 / 4) = 2.097 m/s.
    ASSERT_TRUE(TxPipeCase::FollowerValue(Case));
    EXPECT_NEAR(*TxPipeCase::FollowerValue(Case), 0.010 / (M_PI / 4 * 0.07792 * 0.07792), 1e-12);
    EXPECT_NEAR(*TxPipeCase::FollowerValue(Case), 2.097, 5e-4);
    EXPECT_EQ(TxPipeCase::LineFlowRate(Case), 0.010);
    // V leads: Q = V A.
    Case.Lead = TxPipeCase::TFlowLead::Velocity;
    Case.Velocity = 2.0;
    EXPECT_NEAR(*TxPipeCase::FollowerValue(Case), 2.0 * M_PI / 4 * 0.07792 * 0.07792, 1e-15);
    EXPECT_EQ(TxPipeCase::LineFlowRate(Case), TxPipeCase::FollowerValue(Case));
    // Nothing follows without a diameter above 0.
    Case.Diameter = 0.0;
    EXPECT_FALSE(TxPipeCase::FollowerValue(Case));
    Case.Diameter.reset();
    EXPECT_FALSE(TxPipeCase::LineFlowRate(Case));
}

TEST(CaseLine, WholeLineByItsParts) {
    TPipeCase Case = LineExampleCase();
    Case.Velocity = TxPipeCase::FollowerValue(Case);
    const TxPipeCase::TResults R = TxPipeCase::Evaluate(Case);
    ASSERT_TRUE(R.Line) << R.LineProblem;
    const TxPipeLine::TLineResult& L = *R.Line;
    EXPECT_NEAR(L.Velocity, 2.097, 5e-4);
    EXPECT_EQ(L.TotalDp, L.PipeDp + L.FittingsDp + L.ElevationDp);
    EXPECT_NEAR(L.ElevationDp, 998.2 * 9.80665 * 5, 1e-9);
    EXPECT_NEAR(L.HeadLoss, L.TotalDp / (998.2 * 9.80665), 1e-12);
    // The panel's Re and f and the line's agree.
    ASSERT_TRUE(R.Operating);
    EXPECT_NEAR(L.Re, *R.Re, *R.Re * 1e-12);
    EXPECT_NEAR(L.FrictionFactor, R.Operating->Point.FrictionFactor, 1e-6);
    // NPS 3: the 3-K fittings would use 3 in; the catalogue row says so.
    EXPECT_EQ(TxPipeCase::NominalInches(Case), 3.0);
}

TEST(CaseLine, TheFlowSolveGivesBackTheFlow) {
    TPipeCase Case = LineExampleCase();
    Case.Velocity = TxPipeCase::FollowerValue(Case);
    const TxPipeCase::TResults R = TxPipeCase::Evaluate(Case);
    ASSERT_TRUE(R.Line);
    Case.AvailableDp = R.Line->TotalDp;
    EXPECT_NEAR(TxPipeCase::SolveFlowRate(Case), 0.010, 0.010 * 1e-8);
    Case.AvailableDp.reset();
    EXPECT_THROW(TxPipeCase::SolveFlowRate(Case), TxPipeLine::ELineError);
    // Less than the rise needs: no flow reaches the outlet.
    Case.AvailableDp = 1000.0;
    EXPECT_THROW(TxPipeCase::SolveFlowRate(Case), TxPipeLine::ENoFlow);
}

TEST(CaseLine, MissingInputsLeaveTheLineOutWithTheReason) {
    TPipeCase Case = LineExampleCase();
    Case.Roughness.reset();
    TxPipeCase::TResults R = TxPipeCase::Evaluate(Case);
    EXPECT_FALSE(R.Line);
    EXPECT_EQ(R.LineProblem, "The line needs a wall roughness");
    Case = LineExampleCase();
    Case.FlowRate = 0.0;
    R = TxPipeCase::Evaluate(Case);
    EXPECT_FALSE(R.Line);
    EXPECT_FALSE(R.LineProblem.empty());
    // A custom pipe has no nominal size.
    Case.Pipe = {};
    EXPECT_EQ(TxPipeCase::NominalInches(Case), 0.0);
}

} // namespace

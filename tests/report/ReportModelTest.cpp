// The report as a plain value: every input and result of the case with the
// texts the window shows for them (TxCaseText), the method with the engine's
// constants, the fittings' K at the flow against Crane's fT worked out here,
// the sizing table, and the sections left out when the case has nothing
// for them.
#include "base/NumberText.h"
#include "case/TxCaseText.h"
#include "case/TxPipeCase.h"
#include "case/TxSizing.h"
#include "flow/TxFittings.h"
#include "report/TxReportModel.h"
#include "tests/support/LineExample.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using TxCaseText::TDisplayUnits;
using TxPipeCase::TPipeCase;
using TxReportModel::TReport;
using TxReportModel::TRow;

namespace {

using TestSupport::PrintTo;

const TxFittings::TFittingEntry& Fitting(const char* Id) {
    static const TxFittings::TFittingLibrary Library = TxFittings::DefaultFittingLibrary();
    const TxFittings::TFittingEntry* Entry = TxFittings::FindFitting(Library, Id);
    if (!Entry)
        throw std::runtime_error(std::string("no fitting ") + Id);
    return *Entry;
}

// The whole-pipe example with its fluid and material named as the window
// names them.
TPipeCase ExampleCase() {
    TPipeCase Case = TestSupport::LineExampleCase();
    Case.Fluid = {"Water 20 \u00b0C", "", std::nullopt, std::nullopt};
    Case.Material = "Commercial steel, new";
    return Case;
}

TxReportModel::THeaderInfo Header() {
    return {"Zorvel 1.1.1.0",       "2024-05-14 10:30", "cooling-water.zorvel",
            "Cooling water supply", "Plant 7",          "A. Engineer"};
}

const TRow* Find(const std::vector<TRow>& Rows, const std::string& Quantity) {
    for (const TRow& R : Rows)
        if (R.Quantity == Quantity)
            return &R;
    return nullptr;
}

std::string Format4(double Value) {
    return NumberText::Format("%0.4g", Value);
}

// Crane's fT for clean commercial steel, worked out here: 0.25 / log10(e /
// (3.7 D))², e = 0.045 mm.
double CraneFt(double D) {
    const double L = std::log10(0.045e-3 / (3.7 * D));
    return 0.25 / (L * L);
}

struct TUnitChoice {
    const char* Name;
    TDisplayUnits Units;
};

TDisplayUnits LitresPerSecond() {
    TDisplayUnits U;
    U.FlowRate = 0; // l/s
    return U;
}

TDisplayUnits InchPound() {
    TDisplayUnits U;
    U.Density = 2;          // lb/ft³
    U.Velocity = 1;         // fpm
    U.Diameter = 2;         // inch
    U.Viscosity = 3;        // cP
    U.Roughness = 2;        // thou
    U.PressureGradient = 3; // psi/ft
    U.FlowRate = 5;         // usgpm
    U.Length = 1;           // ft
    U.PressureDrop = 2;     // psi
    return U;
}

class ExampleReport : public ::testing::TestWithParam<TUnitChoice> {};

// Every input in the user's units with the digits of the panel's edits.
TEST_P(ExampleReport, HoldsEveryInputAsThePanelShowsIt) {
    const TPipeCase Case = ExampleCase();
    const TDisplayUnits& U = GetParam().Units;
    const TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), U, nullptr, Header());
    struct TInput {
        const char* Quantity;
        TxConv::TUnitsType Kind;
        int Unit;
        TxPipeCase::TInput Si;
    };
    const TInput Inputs[] = {
        {"Density \u03c1", TxCaseText::DensityKind, U.Density, Case.Density},
        {"Dynamic viscosity \u03bc", TxCaseText::ViscosityKind, U.Viscosity, Case.Viscosity},
        {"Flow rate Q", TxCaseText::FlowRateKind, U.FlowRate, Case.FlowRate},
        {"Mean velocity V", TxCaseText::VelocityKind, U.Velocity, Case.Velocity},
        {"Inside diameter D", TxCaseText::DiameterKind, U.Diameter, Case.Diameter},
        {"Wall roughness \u03b5", TxCaseText::RoughnessKind, U.Roughness, Case.Roughness},
        {"Length L", TxCaseText::LengthKind, U.Length, Case.Length},
        {"Elevation change \u0394z", TxCaseText::LengthKind, U.Length, Case.Elevation},
    };
    for (const TInput& In : Inputs) {
        SCOPED_TRACE(In.Quantity);
        const TRow* Row = Find(R.Inputs, In.Quantity);
        ASSERT_NE(Row, nullptr);
        EXPECT_FALSE(Row->Value.empty());
        EXPECT_EQ(Row->Value, TxCaseText::InputText(In.Kind, In.Unit, In.Si));
        EXPECT_EQ(Row->Unit, TxConv::UnitsNameUtf8(In.Kind, In.Unit));
    }
    const TRow* Fluid = Find(R.Inputs, "Fluid");
    ASSERT_NE(Fluid, nullptr);
    EXPECT_EQ(Fluid->Value, "Water 20 \u00b0C");
    EXPECT_EQ(Find(R.Inputs, "Density \u03c1")->Remark, "fluid library: Water 20 \u00b0C");
    const TRow* Pipe = Find(R.Inputs, "Pipe");
    ASSERT_NE(Pipe, nullptr);
    EXPECT_EQ(Pipe->Value, "NPS 3 Sch 40");
    EXPECT_NE(Pipe->Remark.find("ASME B36.10M-2018, Table 1"), std::string::npos);
    EXPECT_EQ(Find(R.Inputs, "Wall roughness \u03b5")->Remark, "material: Commercial steel, new");
    EXPECT_EQ(Find(R.Inputs, "Flow rate Q")->Remark, "given");
    // No temperature or pressure was given, and no available pressure drop.
    EXPECT_EQ(Find(R.Inputs, "Temperature T"), nullptr);
    EXPECT_EQ(Find(R.Inputs, "Available pressure drop"), nullptr);
}

// The operating point as the chart's panel shows it, the line as the pipe
// panel lists it, and the chart's marker at the panel's Re and f.
TEST_P(ExampleReport, HoldsEveryResultAsTheWindowShowsIt) {
    const TPipeCase Case = ExampleCase();
    const TDisplayUnits& U = GetParam().Units;
    const TxPipeCase::TResults Results = TxPipeCase::Evaluate(Case);
    ASSERT_TRUE(Results.Operating);
    ASSERT_TRUE(Results.Line) << Results.LineProblem;
    const TReport R = TxReportModel::Build(Case, Results, U, nullptr, Header());

    ASSERT_EQ(R.OperatingPoint.size(), 4u);
    EXPECT_EQ(R.OperatingPoint[0].Value, Results.ReLabel);
    EXPECT_EQ(R.OperatingPoint[1].Value, Format4(Results.Operating->Point.FrictionFactor));
    EXPECT_EQ(R.OperatingPoint[2].Value, "transition");
    EXPECT_EQ(R.OperatingPoint[3].Value,
              TxCaseText::ValueText(TxCaseText::PressureGradientKind, U.PressureGradient,
                                    Results.Operating->PressureGradient, "%0.4g"));
    EXPECT_EQ(R.OperatingPoint[3].Unit,
              TxConv::UnitsNameUtf8(TxCaseText::PressureGradientKind, U.PressureGradient));
    // The operating point's line of the window carries the same texts.
    const std::string Shown = TxCaseText::OperatingPointText(Case, Results, U);
    for (const TRow& Row : R.OperatingPoint) {
        if (Row.Quantity == "Reynolds number Re")
            continue;
        EXPECT_NE(Shown.find(Row.Value), std::string::npos) << Row.Quantity << " in " << Shown;
    }

    const std::vector<TxCaseText::TLineItem> Items = TxCaseText::LineItems(Results, U);
    ASSERT_EQ(R.LineResults.size(), Items.size());
    for (std::size_t I = 0; I < Items.size(); ++I) {
        SCOPED_TRACE(Items[I].Name);
        EXPECT_EQ(R.LineResults[I].Quantity, Items[I].Name);
        EXPECT_EQ(R.LineResults[I].Value, Items[I].Value);
        EXPECT_EQ(R.LineResults[I].Unit, Items[I].Unit);
        EXPECT_FALSE(R.LineResults[I].Remark.empty());
    }
    EXPECT_TRUE(R.Warnings.empty());
    ASSERT_TRUE(R.ChartPoint);
    EXPECT_EQ(R.ChartPoint->Re, *Results.Re);
    EXPECT_EQ(R.ChartPoint->FrictionFactor, Results.Operating->Point.FrictionFactor);
    EXPECT_NE(R.ChartCaption.find("Re = " + Results.ReLabel), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Units, ExampleReport,
                         ::testing::Values(TUnitChoice{"LitresPerSecond", LitresPerSecond()},
                                           TUnitChoice{"InchPound", InchPound()}),
                         TestSupport::RowName());

// The Colebrook equation with its constants 3.71 and 2.51 (Colebrook 1939),
// 1/sqrt(f) = -2 log10(e/(3.71 D) + 2.51/(Re sqrt(f))), solved here for
// x = 1/sqrt(f) by bisection: x + 2 log10(e/3.71 + 2.51 x / Re) rises with x.
double Colebrook(double Re, double RelativeRoughness) {
    double Low = 1.0, High = 100.0;
    for (int I = 0; I < 200; ++I) {
        const double X = 0.5 * (Low + High);
        const double G = X + 2.0 * std::log10(RelativeRoughness / 3.71 + 2.51 * X / Re);
        (G > 0 ? High : Low) = X;
    }
    const double X = 0.5 * (Low + High);
    return 1.0 / (X * X);
}

double Read(const std::string& Text) {
    double Value = 0;
    EXPECT_TRUE(NumberText::TryTextToFloat(Text, Value)) << Text;
    return Value;
}

// The example worked by hand, as a checker would (and as the help page's
// worked example shows it): every result of the report within the rounding
// of its four digits (three for the panel's Re).
TEST(ReportPhysics, TheExampleMatchesTheHandCalculation) {
    const TPipeCase Case = ExampleCase();
    const TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), LitresPerSecond(),
                                           nullptr, Header());
    const double Rho = 998.2, Mu = 1.002e-3, D = 0.07792, Q = 0.010, G = 9.80665;
    const double V = Q / (std::numbers::pi * D * D / 4);
    const double Re = Rho * V * D / Mu;
    const double F = Colebrook(Re, 0.045e-3 / D);
    const double Dynamic = Rho * V * V / 2;
    const double SumK = 0.5 + 4 * 30 * CraneFt(D) + 8 * CraneFt(D) + 1.0;
    const double PipeDp = F * (100 / D) * Dynamic;
    const double FittingsDp = SumK * Dynamic;
    const double ElevationDp = Rho * G * 5;
    const double Total = PipeDp + FittingsDp + ElevationDp;
    struct TExpected {
        const char* Name;
        const std::vector<TRow>* Rows;
        double Value;     // in the display unit
        double Tolerance; // relative
    };
    const TExpected Expected[] = {
        {"Reynolds number Re", &R.OperatingPoint, Re, 5e-3},
        {"Friction factor f", &R.OperatingPoint, F, 5e-4},
        {"Pressure gradient \u0394p/L", &R.OperatingPoint, F * Dynamic / D, 5e-4},
        {"Velocity", &R.LineResults, V, 5e-4},
        {"Re", &R.LineResults, Re, 5e-4},
        {"\u0394p pipe", &R.LineResults, PipeDp / 1000, 5e-4},
        {"\u0394p fittings", &R.LineResults, FittingsDp / 1000, 5e-4},
        {"\u0394p elevation", &R.LineResults, ElevationDp / 1000, 5e-4},
        {"\u0394p total", &R.LineResults, Total / 1000, 5e-4},
        {"Head", &R.LineResults, Total / (Rho * G), 5e-4},
    };
    for (const TExpected& E : Expected) {
        SCOPED_TRACE(E.Name);
        const TRow* Row = Find(*E.Rows, E.Name);
        ASSERT_NE(Row, nullptr);
        EXPECT_NEAR(Read(Row->Value), E.Value, E.Value * E.Tolerance) << Row->Value;
    }
    EXPECT_NEAR(Read(R.SumK), SumK, SumK * 5e-4);
}

// K of each fitting at the flow: Crane's n fT with fT worked out here for
// the bore, the fixed K of the entrance and the exit; the method word and the
// library's source beside it, and ΣK under the table.
TEST(ReportFittings, GiveKAtTheFlowWithMethodAndSource) {
    const TPipeCase Case = ExampleCase();
    const TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), LitresPerSecond(),
                                           nullptr, Header());
    const double FT = CraneFt(0.07792);
    struct TExpected {
        const char* Id;
        const char* Count;
        double K;
        const char* Method;
        int N;
    };
    const TExpected Expected[] = {{"entrance-sharp", "1", 0.5, "Fixed", 1},
                                  {"elbow90-std", "4", 30 * FT, "Crane", 4},
                                  {"gate-valve", "1", 8 * FT, "Crane", 1},
                                  {"exit", "1", 1.0, "Fixed", 1}};
    ASSERT_EQ(R.Fittings.size(), std::size(Expected));
    double SumK = 0;
    for (std::size_t I = 0; I < std::size(Expected); ++I) {
        const TExpected& E = Expected[I];
        SCOPED_TRACE(E.Id);
        const TxReportModel::TFittingRow& Row = R.Fittings[I];
        EXPECT_EQ(Row.Fitting, Fitting(E.Id).Name);
        EXPECT_EQ(Row.Count, E.Count);
        EXPECT_EQ(Row.K, Format4(E.K));
        EXPECT_EQ(Row.CountK, Format4(E.N * E.K));
        EXPECT_EQ(Row.Method, E.Method);
        EXPECT_EQ(Row.Source, Fitting(E.Id).Source);
        SumK += E.N * E.K;
    }
    EXPECT_EQ(R.SumK, Format4(SumK));
}

const TxReportModel::TMethodLine* FindMethod(const TReport& R, const std::string& Subject) {
    for (const TxReportModel::TMethodLine& M : R.Method)
        if (M.Subject == Subject)
            return &M;
    return nullptr;
}

// The equations with the engine's constants, the regime, standard gravity,
// Crane's fT at the bore, and each fitting's constants with its source.
TEST(ReportMethod, NamesTheEquationsAndTheirConstants) {
    const TPipeCase Case = ExampleCase();
    const TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), LitresPerSecond(),
                                           nullptr, Header());
    const auto* Velocity = FindMethod(R, "Mean velocity");
    ASSERT_NE(Velocity, nullptr);
    EXPECT_EQ(Velocity->Equation, "V = Q / (\u03c0 D\u00b2/4)");
    ASSERT_NE(FindMethod(R, "Reynolds number"), nullptr);
    EXPECT_EQ(FindMethod(R, "Reynolds number")->Equation, "Re = \u03c1 V D / \u03bc");
    const auto* F = FindMethod(R, "Friction factor");
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->Equation, "1/\u221af = \u22122 log10(\u03b5/(3.71 D) + 2.51/(Re \u221af))");
    EXPECT_NE(F->Note.find("regime: transition"), std::string::npos) << F->Note;
    const auto* Line = FindMethod(R, "Pressure drop of the line");
    ASSERT_NE(Line, nullptr);
    EXPECT_NE(Line->Note.find("g = 9.80665 m/s\u00b2"), std::string::npos) << Line->Note;
    const auto* Crane = FindMethod(R, "Fittings by Crane");
    ASSERT_NE(Crane, nullptr);
    EXPECT_NE(Crane->Note.find("\u03b5 = 0.045 mm"), std::string::npos) << Crane->Note;
    EXPECT_NE(Crane->Note.find("fT = " + Format4(CraneFt(0.07792)) + " at D = 77.92 mm"),
              std::string::npos)
        << Crane->Note;
    ASSERT_NE(FindMethod(R, "Fixed fittings"), nullptr);
    EXPECT_EQ(FindMethod(R, "Fittings by the 2-K method"), nullptr);
    for (const TxPipeLine::TLineFitting& Fit : Case.Fittings) {
        const auto* M = FindMethod(R, TxCaseText::FittingText(Fit));
        ASSERT_NE(M, nullptr) << Fit.Entry.Name;
        EXPECT_EQ(M->Note, Fit.Entry.Source);
    }
    EXPECT_EQ(FindMethod(R, "4 \u00d7 Elbow 90\u00b0, standard")->Equation, "Crane: K = 30 fT");
    EXPECT_EQ(FindMethod(R, "1 \u00d7 Pipe exit")->Equation, "Fixed: K = 1");
}

// The 2-K and 3-K methods with the sizes they read, and a user's K.
TEST(ReportMethod, NamesTheReynoldsDependentMethodsWithTheirSizes) {
    TPipeCase Case = ExampleCase();
    Case.Fittings = {{Fitting("hooper-elbow90-lr"), 2, 0.0},
                     {Fitting("darby-gate-valve"), 1, 0.0},
                     {Fitting("user-k"), 1, 2.5}};
    const TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), LitresPerSecond(),
                                           nullptr, Header());
    const auto* TwoK = FindMethod(R, "Fittings by the 2-K method");
    ASSERT_NE(TwoK, nullptr);
    EXPECT_NE(TwoK->Note.find("Hooper (1981)"), std::string::npos);
    EXPECT_NE(TwoK->Note.find(Format4(0.07792 / 0.0254)), std::string::npos) << TwoK->Note;
    const auto* ThreeK = FindMethod(R, "Fittings by the 3-K method");
    ASSERT_NE(ThreeK, nullptr);
    EXPECT_NE(ThreeK->Note.find("nominal size in inches: 3"), std::string::npos) << ThreeK->Note;
    EXPECT_EQ(FindMethod(R, "2 \u00d7 Elbow 90\u00b0, long radius (2-K)")->Equation,
              "2-K: K1 = 800, K\u221e = 0.2");
    EXPECT_EQ(FindMethod(R, "1 \u00d7 User K (K = 2.5)")->Equation, "User: K = 2.5");
    ASSERT_EQ(R.Fittings.size(), 3u);
    EXPECT_EQ(R.Fittings[2].K, "2.5");
}

// Where the density and viscosity come from, by the fluid's model and state.
struct TFluidCase {
    const char* Name;
    TxPipeCase::TFluidState Fluid;
    const char* Density;
    const char* Viscosity;
    const char* PressureRemark; // null: no pressure row
};

class ReportFluid : public ::testing::TestWithParam<TFluidCase> {};

TEST_P(ReportFluid, NamesTheSourceOfTheProperties) {
    TPipeCase Case = ExampleCase();
    Case.Fluid = GetParam().Fluid;
    const TReport R =
        TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), TDisplayUnits(), nullptr, Header());
    EXPECT_EQ(Find(R.Inputs, "Density \u03c1")->Remark, GetParam().Density);
    EXPECT_EQ(Find(R.Inputs, "Dynamic viscosity \u03bc")->Remark, GetParam().Viscosity);
    const TRow* Pressure = Find(R.Inputs, "Pressure p");
    if (!GetParam().PressureRemark) {
        EXPECT_EQ(Pressure, nullptr);
        return;
    }
    ASSERT_NE(Pressure, nullptr);
    EXPECT_EQ(Pressure->Remark, GetParam().PressureRemark);
    EXPECT_EQ(Pressure->Value,
              TxCaseText::InputText(TxCaseText::PressureKind, 0, Case.Fluid.Pressure));
}

INSTANTIATE_TEST_SUITE_P(
    Fluids, ReportFluid,
    ::testing::Values(TFluidCase{"LibraryFluidWithoutModel",
                                 {"Water 20 \u00b0C", "", std::nullopt, std::nullopt},
                                 "fluid library: Water 20 \u00b0C",
                                 "fluid library: Water 20 \u00b0C",
                                 nullptr},
                      TFluidCase{"WaterByIapws",
                                 {"Water", "IAPWS-IF97", 293.15, 101325.0},
                                 "IAPWS-IF97 region 1 at 20 \u00b0C, 101.325 kPa",
                                 "IAPWS 2008 (industrial use) at 20 \u00b0C, 101.325 kPa",
                                 "absolute"},
                      TFluidCase{"IdealGas",
                                 {"Air", "Ideal gas", 323.15, 500000.0},
                                 "ideal gas, \u03c1 = p M / (R T) at 50 \u00b0C, 500 kPa",
                                 "Sutherland's law at 50 \u00b0C, 500 kPa",
                                 "absolute"},
                      TFluidCase{
                          "TableIgnoresThePressure",
                          {"Ethylene glycol 30 %", "Table", 293.15, 101325.0},
                          "table of the fluid library, linear in T at 20 \u00b0C",
                          "table of the fluid library, ln \u03bc linear in 1/T at 20 \u00b0C",
                          "absolute; not used by the fluid's values"},
                      TFluidCase{"ModelWithoutTemperature",
                                 {"Water", "IAPWS-IF97", std::nullopt, std::nullopt},
                                 "fluid library: Water, reference point",
                                 "fluid library: Water, reference point",
                                 nullptr},
                      TFluidCase{"TypedByTheUser",
                                 {"User", "", std::nullopt, 101325.0},
                                 "given",
                                 "given",
                                 "absolute; not used by the fluid's values"}),
    TestSupport::RowName());

// A section whose parts the case does not have is left out.
struct TSectionCase {
    const char* Name;
    std::function<void(TPipeCase&)> Change;
    bool LineResults;
    bool Fittings;
    bool OperatingPoint;
    const char* Warning; // the start of the one warning; null: none
};

class ReportSections : public ::testing::TestWithParam<TSectionCase> {};

TEST_P(ReportSections, AreLeftOutWhenEmpty) {
    TPipeCase Case = ExampleCase();
    GetParam().Change(Case);
    const TReport R =
        TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), TDisplayUnits(), nullptr, Header());
    EXPECT_EQ(!R.LineResults.empty(), GetParam().LineResults);
    EXPECT_EQ(!R.Fittings.empty(), GetParam().Fittings);
    EXPECT_EQ(!R.SumK.empty(), GetParam().Fittings);
    EXPECT_EQ(R.OperatingPoint.size(), GetParam().OperatingPoint ? 4u : 1u);
    EXPECT_EQ(R.ChartPoint.has_value(), GetParam().OperatingPoint);
    // The method describes the case's line even where it could not be evaluated.
    EXPECT_EQ(FindMethod(R, "Pressure drop of the line") != nullptr, TxCaseText::HasLine(Case));
    EXPECT_FALSE(R.Sizing);
    if (!GetParam().Warning) {
        EXPECT_TRUE(R.Warnings.empty());
        return;
    }
    ASSERT_EQ(R.Warnings.size(), 1u);
    EXPECT_EQ(R.Warnings[0].rfind(GetParam().Warning, 0), 0u) << R.Warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportSections,
    ::testing::Values(TSectionCase{"WholeLine", [](TPipeCase&) {}, true, true, true, nullptr},
                      TSectionCase{"StraightPipeOnly",
                                   [](TPipeCase& C) {
                                       C.Length.reset();
                                       C.Elevation.reset();
                                       C.Fittings.clear();
                                   },
                                   false, false, true, nullptr},
                      TSectionCase{"LineWithoutFittings", [](TPipeCase& C) { C.Fittings.clear(); },
                                   true, false, true, nullptr},
                      TSectionCase{"NoViscosity", [](TPipeCase& C) { C.Viscosity.reset(); }, false,
                                   false, false, "The whole line is not evaluated: "},
                      TSectionCase{"CriticalZone",
                                   [](TPipeCase& C) {
                                       C.FlowRate = 2.0e-4;
                                       C.Velocity = TxPipeCase::FollowerValue(C);
                                   },
                                   true, true, true, TxCaseText::CriticalZoneWarning}),
    TestSupport::RowName());

// Every size of the schedule with its figures in the user's units, a cell
// per active limit with its margin, the chosen size and the headline.
TEST(ReportSizing, ListsEverySizeWithItsChecks) {
    TPipeCase Case = ExampleCase();
    Case.Sizing.MaxVelocity = 3.0;
    Case.Sizing.MaxGradient = 500.0;
    const TxSizing::TSizingResult S = TxSizing::Evaluate(Case, "asme-b36.10m", "40");
    ASSERT_TRUE(S.Chosen);
    const TDisplayUnits U = LitresPerSecond();
    const TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), U, &S, Header());
    ASSERT_TRUE(R.Sizing);
    const TxReportModel::TSizingTable& T = *R.Sizing;
    EXPECT_EQ(T.Headline, S.Headline);
    EXPECT_EQ(T.Chosen, S.Candidates[*S.Chosen].Designation);
    ASSERT_EQ(T.LimitHeadings.size(), 2u);
    EXPECT_EQ(T.LimitHeadings[0], "\u0394p/L \u2264 500 Pa/m");
    EXPECT_EQ(T.LimitHeadings[1], "V \u2264 3 m/s");
    const TRow* Flow = Find(T.Basis, "Flow rate Q");
    ASSERT_NE(Flow, nullptr);
    EXPECT_EQ(Flow->Value + " " + Flow->Unit, "10 l/s");
    ASSERT_NE(Find(T.Basis, "Maximum velocity"), nullptr);
    ASSERT_EQ(T.Rows.size(), S.Candidates.size());
    int Chosen = 0;
    for (std::size_t I = 0; I < S.Candidates.size(); ++I) {
        const TxSizing::TCandidate& C = S.Candidates[I];
        const TxReportModel::TSizingRow& Row = T.Rows[I];
        SCOPED_TRACE(C.Designation);
        EXPECT_EQ(Row.Size, C.Designation);
        EXPECT_EQ(Row.Pass, C.Pass);
        Chosen += Row.Chosen;
        ASSERT_TRUE(C.Evaluated);
        EXPECT_EQ(Row.InsideDiameter, TxCaseText::ValueText(TxCaseText::DiameterKind, 1,
                                                            C.Row.InsideDiameter, "%0.4g"));
        EXPECT_EQ(Row.Velocity, Format4(C.Velocity));
        EXPECT_EQ(Row.Re, Format4(C.Re));
        EXPECT_EQ(Row.FrictionFactor, Format4(C.FrictionFactor));
        EXPECT_EQ(Row.Gradient, Format4(C.Gradient));
        EXPECT_EQ(Row.TotalDp, Format4(C.TotalDp / 1000));
        ASSERT_EQ(Row.Checks.size(), 2u);
        EXPECT_EQ(Row.Checks[0], TxReportModel::CheckText(
                                     C.Checks[std::size_t(TxSizing::TCriterion::MaxGradient)]));
        EXPECT_EQ(Row.Checks[1], TxReportModel::CheckText(
                                     C.Checks[std::size_t(TxSizing::TCriterion::MaxVelocity)]));
    }
    EXPECT_EQ(Chosen, 1);
    EXPECT_TRUE(T.Rows[*S.Chosen].Chosen);
}

TEST(ReportSizing, CheckTextGivesTheMarginInPercent) {
    struct TCheckCase {
        TxSizing::TCheck Check;
        const char* Text;
    };
    const TCheckCase Cases[] = {
        {{true, 2.0, 0.1234, true}, "pass 12.3 %"},
        {{true, 4.0, -0.3, false}, "fail -30 %"},
        {{true, 3.0, 0.0, true}, "pass 0 %"},
        {{true, 9e5, -357454.445, false}, "fail -3.57E007 %"},
    };
    for (const TCheckCase& C : Cases)
        EXPECT_EQ(TxReportModel::CheckText(C.Check), C.Text);
}

// The title block: the header's texts, the default title, and the checker's
// fields left to fill in by hand.
TEST(ReportTitle, CarriesTheHeaderAndEmptyFieldsForTheChecker) {
    const TPipeCase Case = ExampleCase();
    TxReportModel::THeaderInfo H = Header();
    TReport R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), TDisplayUnits(), nullptr, H);
    EXPECT_EQ(R.Title, "Cooling water supply");
    const auto Field = [&](const std::string& Name) {
        for (const TxReportModel::TField& F : R.TitleBlock)
            if (F.Name == Name)
                return F.Value;
        return std::string("(missing)");
    };
    EXPECT_EQ(Field("Project"), "Plant 7");
    EXPECT_EQ(Field("Case file"), "cooling-water.zorvel");
    EXPECT_EQ(Field("Program"), "Zorvel 1.1.1.0");
    EXPECT_EQ(Field("Prepared by"), "A. Engineer");
    EXPECT_EQ(Field("Date"), "2024-05-14 10:30");
    EXPECT_EQ(Field("Checked by"), "");
    EXPECT_EQ(Field("Date checked"), "");
    H.Title.clear();
    H.CaseFileName.clear();
    R = TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), TDisplayUnits(), nullptr, H);
    EXPECT_EQ(R.Title, TxReportModel::DefaultTitle);
    EXPECT_EQ(Field("Case file"), "not saved");
}

} // namespace

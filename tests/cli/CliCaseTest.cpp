// zorvel-cli case through the real executable: case files written here by
// TxCaseFile, evaluated by the program and by the case model here; the
// sizing table of a case with limits and a catalogue pipe; fittings from a
// library file; and the files that are refused, with the reader's message.
#include "case/TxCaseFile.h"
#include "case/TxPipeCase.h"
#include "case/TxSizing.h"
#include "flow/TxFittings.h"
#include "platform/TxIniFiles.h"
#include "tests/cli/CliCheck.h"
#include "tests/cli/CliRun.h"
#include "tests/support/LineExample.h"
#include "tests/support/RowName.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

using CliCheck::Shortest;
using CliRun::TRun;

namespace {

using TestSupport::PrintTo;

// The user's example as the window saves it: water by its model at 20 °C.
TxPipeCase::TPipeCase UserExample() {
    TxPipeCase::TPipeCase Case = TestSupport::LineExampleCase();
    Case.Fluid = {"Water", "IAPWS-IF97", 293.15, 101325};
    return Case;
}

std::string Write(const TTempFolder& Dir, const std::string& Name,
                  const TxPipeCase::TPipeCase& Case) {
    TxCaseFile::TCaseDocument Document;
    Document.Case = Case;
    return Dir.Write(Name, TxCaseFile::WriteCaseText(Document));
}

std::string LineLines(const TxPipeLine::TLineResult& R) {
    const std::pair<const char*, double> Figures[] = {
        {"velocity", R.Velocity},      {"re", R.Re},
        {"f", R.FrictionFactor},       {"dp_pipe", R.PipeDp},
        {"dp_fittings", R.FittingsDp}, {"dp_elevation", R.ElevationDp},
        {"dp_total", R.TotalDp},       {"head", R.HeadLoss}};
    std::string Text;
    for (const auto& [Name, Value] : Figures)
        Text += std::string(Name) + ' ' + Shortest(Value) + '\n';
    return Text;
}

std::string SizingTable(const TxSizing::TSizingResult& R) {
    std::string Text = "size,schedule,id,velocity,re,f,gradient,dp_total,pass\n";
    for (const TxSizing::TCandidate& C : R.Candidates) {
        Text += std::string(C.Row.Size) + ',' + std::string(C.Row.Schedule) + ',' +
                Shortest(C.Row.InsideDiameter);
        for (double V : {C.Velocity, C.Re, C.FrictionFactor, C.Gradient, C.TotalDp})
            Text += ',' + (C.Evaluated ? Shortest(V) : std::string());
        Text += C.Pass ? ",1\n" : ",0\n";
    }
    return Text;
}

TEST(Case, PrintsTheLineAsDpDoes) {
    TTempFolder Dir;
    const TxPipeCase::TPipeCase Case = UserExample();
    const TRun R = CliRun::Run({"case", Write(Dir, "line.zorvel", Case)});
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    const TxPipeCase::TResults Results = TxPipeCase::Evaluate(Case);
    ASSERT_TRUE(Results.Line) << "the case itself is off";
    EXPECT_EQ(R.Out, LineLines(*Results.Line));
}

TEST(Case, VelocityLedCustomPipe) {
    TTempFolder Dir;
    TxPipeCase::TPipeCase Case;
    Case.Density = 876;
    Case.Viscosity = 0.2177;
    Case.Velocity = 0.5;
    Case.Lead = TxPipeCase::TFlowLead::Velocity;
    Case.Diameter = 0.025;
    Case.Roughness = 0;
    Case.Length = 12;
    const TRun R = CliRun::Run({"case", Write(Dir, "oil.zorvel", Case)});
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, LineLines(*TxPipeCase::Evaluate(Case).Line));
}

struct TSizingCase {
    const char* Name;
    TxPipeCase::TSizingCriteria Limits;
    int Exit;
};
class CaseSizing : public ::testing::TestWithParam<TSizingCase> {};

TEST_P(CaseSizing, FollowsTheLineAfterAnEmptyLine) {
    const TSizingCase& C = GetParam();
    TTempFolder Dir;
    TxPipeCase::TPipeCase Case = UserExample();
    Case.Sizing = C.Limits;
    const TRun R = CliRun::Run({"case", Write(Dir, "sized.zorvel", Case)});
    EXPECT_EQ(R.Exit, C.Exit) << R.Err;
    const TxSizing::TSizingResult Sizing = TxSizing::Evaluate(Case, "asme-b36.10m", "40");
    EXPECT_EQ(R.Out, LineLines(*TxPipeCase::Evaluate(Case).Line) + "\n" + SizingTable(Sizing));
    EXPECT_EQ(R.Err, "zorvel-cli: case: " + Sizing.Headline + "\n");
}

INSTANTIATE_TEST_SUITE_P(Limits, CaseSizing,
                         ::testing::Values(TSizingCase{"ASizeMeetsThem", {300, {}, 3, 1, {}}, 0},
                                           TSizingCase{
                                               "WholeLineLimit", {{}, 80000, {}, {}, 100}, 0},
                                           TSizingCase{"NoSizeMeetsThem", {1, {}, {}, 2, {}}, 1}),
                         TestSupport::RowName());

TEST(Case, CustomPipeWithLimitsHasNoSizingTable) {
    TTempFolder Dir;
    TxPipeCase::TPipeCase Case = UserExample();
    Case.Pipe = {};
    Case.Sizing.MaxVelocity = 3;
    const TRun R = CliRun::Run({"case", Write(Dir, "custom.zorvel", Case)});
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, LineLines(*TxPipeCase::Evaluate(Case).Line));
    EXPECT_EQ(R.Err, "");
}

TEST(Case, FittingsOfALibraryFile) {
    TTempFolder Dir;
    const std::string LibraryFile = Dir.Write("Fittings.ini", "[plant-valve]\n"
                                                              "Method=Fixed\n"
                                                              "K=4\n");
    const TxFittings::TFittingLibrary Library =
        TxFittings::ReadFittingLibrary(TMemIniFile(LibraryFile));
    TxPipeCase::TPipeCase Case = UserExample();
    Case.Fittings = {{*TxFittings::FindFitting(Library, "plant-valve"), 2, 0.0}};
    const std::string File = Write(Dir, "plant.zorvel", Case);
    const TRun R = CliRun::Run({"case", File, "--library", LibraryFile});
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, LineLines(*TxPipeCase::Evaluate(Case).Line));

    // Without the library the fitting is unknown: the reader says so.
    const TRun Without = CliRun::Run({"case", File});
    EXPECT_EQ(Without.Exit, 2);
    std::string Expected;
    try {
        TxCaseFile::ReadCaseFile(File, TxFittings::DefaultFittingLibrary());
    } catch (const TxCaseFile::ECaseFileError& E) {
        Expected = E.what();
    }
    ASSERT_FALSE(Expected.empty()) << "the case itself is off";
    EXPECT_EQ(Without.Err, "zorvel-cli: case: " + Expected + "\n");
}

// --- Errors ------------------------------------------------------------------

struct TRefusedCase {
    const char* Name;
    const char* Text; // the file; nullptr: no file written
    const char* Says; // "READER": the reader's own message
};
class CaseRefused : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(CaseRefused, IsOneLineOnStandardErrorWithStatus2) {
    const TRefusedCase& C = GetParam();
    TTempFolder Dir;
    const std::string File = Dir / "broken.zorvel";
    if (C.Text)
        Dir.Write("broken.zorvel", C.Text);
    std::string Says = C.Says;
    if (Says == "READER") {
        try {
            TxCaseFile::ReadCaseFile(File, TxFittings::DefaultFittingLibrary());
            Says = "(the case itself is off: the reader takes the file)";
        } catch (const TxCaseFile::ECaseFileError& E) {
            Says = std::string("case: ") + E.what();
        }
    }
    CliCheck::ExpectErrorExit({C.Name, {"case", File}, Says});
}

INSTANTIATE_TEST_SUITE_P(
    Files, CaseRefused,
    ::testing::Values(
        TRefusedCase{"Missing", nullptr, "READER"},
        TRefusedCase{"NotJson", "density = 998", "READER"},
        TRefusedCase{"NoCaseFile", "{\"format\": \"other\", \"version\": 1}", "READER"},
        TRefusedCase{"NegativeDensity",
                     "{\"format\": \"zorvel-case\", \"version\": 1, \"density_kg_m3\": -1}",
                     "READER"},
        TRefusedCase{"UnknownFitting",
                     "{\"format\": \"zorvel-case\", \"version\": 1, \"line\": {\"fittings\": "
                     "[{\"id\": \"no-such\", \"count\": 1}]}}",
                     "READER"},
        TRefusedCase{"NoRoughness",
                     "{\"format\": \"zorvel-case\", \"version\": 1, \"density_kg_m3\": 998.2, "
                     "\"viscosity_Pa_s\": 0.001, \"diameter_m\": 0.05, \"velocity_m_s\": 1}",
                     "case: broken.zorvel: The line needs a wall roughness"},
        TRefusedCase{"NoFlow",
                     "{\"format\": \"zorvel-case\", \"version\": 1, \"density_kg_m3\": 998.2, "
                     "\"viscosity_Pa_s\": 0.001, \"diameter_m\": 0.05, \"roughness_m\": 0}",
                     "case: broken.zorvel: the case has no flow rate, or no velocity with an "
                     "inside diameter, to evaluate the line at"},
        TRefusedCase{"SizingLimitOfZero",
                     "{\"format\": \"zorvel-case\", \"version\": 1, \"density_kg_m3\": 998.2, "
                     "\"viscosity_Pa_s\": 0.001, \"diameter_m\": 0.05, \"roughness_m\": 0, "
                     "\"velocity_m_s\": 1, \"pipe\": {\"standard\": \"asme-b36.10m\", \"size\": "
                     "\"2\", \"schedule\": \"40\"}, \"sizing\": {\"min_velocity_m_s\": 0}}",
                     "case: broken.zorvel: sizing.min_velocity_m_s: 0 is not a number above 0"}),
    TestSupport::RowName());

TEST(CaseArguments, FileIsRequired) {
    CliCheck::ExpectErrorExit({"NoFile", {"case"}, "case: FILE is required"});
}

} // namespace

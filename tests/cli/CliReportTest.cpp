// zorvel-cli report: the calculation report as a file, made off screen. A
// PDF whose text (pdftotext) holds every input and result that the report
// model gives for the same case, the title block and the chart's axis
// titles, on the paper asked for; an HTML file with the same numbers and the
// chart inline as SVG; a case file's report with its sizing; a fluid's
// properties at a temperature; and the calls that cannot be carried out:
// exit status 2, one line, nothing left behind.
//
// The PDF is read back with pdfinfo and pdftotext (poppler-utils); the tests
// that need them are skipped where they are not installed.
#include "case/TxCaseFile.h"
#include "case/TxCaseText.h"
#include "case/TxPipeCase.h"
#include "case/TxSizing.h"
#include "flow/TxFittings.h"
#include "fluids/TxFluidModel.h"
#include "pipes/TxPipeCatalog.h"
#include "report/TxReport.h"
#include "report/TxReportModel.h"
#include "services/TxVerInfo.h"
#include "tests/cli/CliRun.h"
#include "tests/support/LineExample.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/ReportValues.h"
#include "tests/support/RowName.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::PrintTo;

using CliRun::TArgs;
using CliRun::TRun;
using TxPipeCase::TPipeCase;
using TxReportModel::TReport;
using TxReportModel::TRow;

// The user's line: water at 20 °C, 10 l/s through 100 m of NPS 3 Schedule 40
// steel rising 5 m, with a sharp entrance, four standard elbows, a gate
// valve and the exit.
const TArgs ExampleLine = {
    "--density",    "998.2",         "--viscosity", "1.002e-3",   "--standard",
    "asme-b36.10m", "--size",        "3",           "--schedule", "40",
    "--roughness",  "4.5e-5",        "--length",    "100",        "--flow",
    "0.01",         "--elevation",   "5",           "--fitting",  "entrance-sharp",
    "--fitting",    "elbow90-std:4", "--fitting",   "gate-valve", "--fitting",
    "exit"};

const TArgs Header = {"--title", "Cooling water supply", "--project",
                      "Plant 7", "--prepared-by",        "A. Engineer"};

TArgs Plus(TArgs Args, const TArgs& More) {
    Args.insert(Args.end(), More.begin(), More.end());
    return Args;
}

// The same line as a case, as the command's options give it: the fluid the
// user's.
TPipeCase ExampleCase() {
    TPipeCase Case = TestSupport::LineExampleCase();
    Case.Fluid.Name = TxPipeCase::UserFluidName;
    return Case;
}

TReport ModelOf(const TPipeCase& Case, const TxCaseText::TDisplayUnits& Units = {},
                const TxSizing::TSizingResult* Sizing = nullptr) {
    return TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), Units, Sizing, {});
}

using TestSupport::ReportValues;

std::string Slurp(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// A program on the PATH, or an empty text.
std::string FindProgram(const std::string& Name) {
    const char* Path = std::getenv("PATH");
    std::stringstream Folders(Path ? Path : "/usr/bin:/bin");
    std::string Folder;
    while (std::getline(Folders, Folder, ':')) {
        const std::string Candidate = Folder + "/" + Name;
        if (!Folder.empty() && ::access(Candidate.c_str(), X_OK) == 0)
            return Candidate;
    }
    return std::string();
}

std::string ProgramOutput(const std::string& Program, const TArgs& Args) {
    return CliRun::RunProgram(Program, Args).Out;
}

// The text of an XHTML file outside its SVG, the SVG's own text and how
// many SVG elements it holds; Parsed false when it is no XML.
struct THtmlText {
    bool Parsed = false;
    std::string Text;
    std::string SvgText;
    int SvgElements = 0;
};

THtmlText ReadHtml(const std::string& Data) {
    THtmlText H;
    QXmlStreamReader Xml(QByteArray::fromStdString(Data));
    int SvgDepth = 0;
    QString Text, SvgText;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (Xml.isStartElement()) {
            if (SvgDepth > 0 || Xml.name() == QLatin1String("svg")) {
                H.SvgElements += SvgDepth == 0 ? 1 : 0;
                ++SvgDepth;
            }
        } else if (Xml.isEndElement()) {
            if (SvgDepth > 0)
                --SvgDepth;
        } else if (Xml.isCharacters()) {
            (SvgDepth > 0 ? SvgText : Text) += Xml.text();
        }
    }
    H.Parsed = !Xml.hasError();
    H.Text = Text.toStdString();
    H.SvgText = SvgText.toStdString();
    return H;
}

void ExpectHolds(const std::string& Text, const std::vector<std::string>& Expected) {
    for (const std::string& Value : Expected)
        EXPECT_NE(Text.find(Value), std::string::npos) << "missing " << Value;
}

// A run that wrote its file and said nothing.
void ExpectQuietSuccess(const TRun& R) {
    ASSERT_TRUE(R.Finished);
    EXPECT_EQ(R.Exit, 0) << R.Err;
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, "") << "no notes of Qt's on standard error";
}

struct TPaperCase {
    const char* Name;
    const char* Paper; // empty: not given, the locale's
    bool Letter;       // else A4; the locale's when no paper is given
};
class ReportPdf : public ::testing::TestWithParam<TPaperCase> {
protected:
    void SetUp() override {
        FPdfinfo = FindProgram("pdfinfo");
        FPdftotext = FindProgram("pdftotext");
        if (FPdfinfo.empty() || FPdftotext.empty())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    }
    TTempFolder Folder;
    std::string FPdfinfo;
    std::string FPdftotext;
};

// The PDF holds every input and result as the model gives them for the same
// case, the title block as given, the program and the time of the run, and
// the chart's axis titles as text, on the paper asked for.
TEST_P(ReportPdf, HoldsTheModelsValuesAndTheChart) {
    const TPaperCase& C = GetParam();
    const std::string File = Folder / "line.pdf";
    TArgs Args = Plus(Plus({"report", File}, ExampleLine), Header);
    if (*C.Paper)
        Args = Plus(Args, {"--paper", C.Paper});
    ExpectQuietSuccess(CliRun::Run(Args));
    EXPECT_EQ(Slurp(File).rfind("%PDF-", 0), 0u);

    const std::string Text = ProgramOutput(FPdftotext, {"-enc", "UTF-8", File, "-"});
    ExpectHolds(Text, ReportValues(ModelOf(ExampleCase())));
    ExpectHolds(Text, {"Reynolds Number", "Friction Factor", "Cooling water supply", "Plant 7",
                       "A. Engineer", "NPS 3 Sch 40", TxVerInfo::ProductCaption(ZORVEL_CLI)});
    EXPECT_TRUE(std::regex_search(Text, std::regex("20[0-9][0-9]-[01][0-9]-[0-3][0-9] "
                                                   "[0-2][0-9]:[0-5][0-9]")))
        << "the date and time of the run";

    const std::string Info = ProgramOutput(FPdfinfo, {File});
    const bool Letter = *C.Paper ? C.Letter : TxReport::DefaultPageSize().id() == QPageSize::Letter;
    const std::string Size = Letter ? "(letter)" : "(A4)";
    EXPECT_NE(Info.find(Size), std::string::npos) << Info;
    EXPECT_NE(Info.find("Cooling water supply"), std::string::npos) << "the file's title";
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportPdf,
                         ::testing::Values(TPaperCase{"A4", "a4", false},
                                           TPaperCase{"Letter", "LETTER", true},
                                           TPaperCase{"TheLocales", "", false}),
                         TestSupport::RowName());

struct THtmlCase {
    const char* Name;
    const char* FileName;
};
class ReportHtml : public ::testing::TestWithParam<THtmlCase> {};

// The HTML file parses as XML and holds the same numbers and the chart
// inline as SVG with its axis titles.
TEST_P(ReportHtml, HoldsTheSameNumbersAndTheChartAsSvg) {
    TTempFolder Folder;
    const std::string File = Folder / GetParam().FileName;
    ExpectQuietSuccess(CliRun::Run(Plus({"report", File}, ExampleLine)));
    const std::string Data = Slurp(File);
    EXPECT_EQ(Data.rfind("<!DOCTYPE html>", 0), 0u);
    const THtmlText H = ReadHtml(Data);
    ASSERT_TRUE(H.Parsed);
    ExpectHolds(H.Text, ReportValues(ModelOf(ExampleCase())));
    ExpectHolds(H.Text, {TxReportModel::DefaultTitle, "not saved"});
    EXPECT_EQ(H.SvgElements, 1);
    ExpectHolds(H.SvgText, {"Reynolds Number", "Friction Factor"});
}

INSTANTIATE_TEST_SUITE_P(Files, ReportHtml,
                         ::testing::Values(THtmlCase{"Html", "line.html"},
                                           THtmlCase{"HtmUpperCase", "LINE.HTM"}),
                         TestSupport::RowName());

// A case file with sizing limits and a catalogue pipe: the report in the
// file's units with the sizing table and its headline, as the model gives
// them for the file's case, and the file's name in the title block.
TEST(ReportOfACaseFile, HoldsItsSizing) {
    TTempFolder Folder;
    TxCaseFile::TCaseDocument Document;
    Document.Case = ExampleCase();
    Document.Case.Sizing.MaxVelocity = 1.5;
    Document.Case.Sizing.MaxGradient = 400.0;
    Document.Units.FlowRate = 0; // l/s
    const std::string CaseFile =
        Folder.Write("cooling.zorvel", TxCaseFile::WriteCaseText(Document));
    const std::string File = Folder / "cooling.html";
    ExpectQuietSuccess(CliRun::Run({"report", File, "--case", CaseFile, "--title", "Sized"}));

    const TPipeCase Case =
        TxCaseFile::ReadCaseFile(CaseFile, TxFittings::DefaultFittingLibrary()).Case;
    const TxSizing::TSizingResult Sizing = TxSizing::Evaluate(Case, "asme-b36.10m", "40");
    ASSERT_TRUE(Sizing.Chosen) << Sizing.Headline;
    const TReport Model = ModelOf(Case, Document.Units, &Sizing);
    ASSERT_TRUE(Model.Sizing);
    const THtmlText H = ReadHtml(Slurp(File));
    ASSERT_TRUE(H.Parsed);
    ExpectHolds(H.Text, ReportValues(Model));
    ExpectHolds(H.Text, {"Pipe sizing", Model.Sizing->Headline, "cooling.zorvel", "Sized", "l/s"});
}

// --fluid and --temperature: the density and viscosity of the fluid model at
// that state, as props gives them, with the fluid, its model and state named.
TEST(ReportOfAFluid, TakesThePropertiesAtTheTemperature) {
    TTempFolder Folder;
    const std::string File = Folder / "hot.html";
    ExpectQuietSuccess(CliRun::Run({"report", File, "--fluid", "water", "--temperature", "80C",
                                    "--standard", "asme-b36.10m", "--size", "3", "--schedule", "40",
                                    "--roughness", "4.5e-5", "--length", "100", "--flow", "0.01"}));

    const double Kelvin = 353.15;
    const TFluidProperties P =
        TxFluidModel::Evaluate(TxFluidModel::BuiltInModel("water"), Kelvin, 101325.0);
    TPipeCase Case = ExampleCase();
    Case.Fluid = {"Water", "IAPWS-IF97", Kelvin, 101325.0};
    Case.Density = P.Density;
    Case.Viscosity = P.Viscosity;
    Case.Elevation.reset();
    Case.Fittings.clear();
    const THtmlText H = ReadHtml(Slurp(File));
    ASSERT_TRUE(H.Parsed);
    ExpectHolds(H.Text, ReportValues(ModelOf(Case)));
    ExpectHolds(H.Text, {"Water", "IAPWS-IF97", "971.8", "80", "101.325"});
}

// A call that cannot be carried out, run in an empty folder: exit status 2,
// one line naming the problem, and the folder still empty.
struct TErrorCase {
    const char* Name;
    TArgs Arguments;
    const char* Says;
};
class ReportError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ReportError, ExitsWith2AndLeavesNothingBehind) {
    const TErrorCase& C = GetParam();
    TTempFolder Folder;
    const TRun R = CliRun::Run(Plus({"report"}, C.Arguments), {}, {}, Folder.Path());
    ASSERT_TRUE(R.Finished);
    EXPECT_EQ(R.Exit, 2);
    EXPECT_EQ(R.Out, "");
    ASSERT_EQ(CliRun::TRun::Lines(R.Err).size(), 1u) << R.Err;
    EXPECT_EQ(R.Err.rfind("zorvel-cli: report: ", 0), 0u) << R.Err;
    EXPECT_NE(R.Err.find(C.Says), std::string::npos) << "expected: " << C.Says << "\n" << R.Err;
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReportError,
    ::testing::Values(
        TErrorCase{"UnknownExtension", Plus({"line.txt"}, ExampleLine),
                   "'line.txt' names no report: end it in .pdf, .html or .htm"},
        TErrorCase{"NoExtension", Plus({"line"}, ExampleLine), "names no report"},
        TErrorCase{"InputsMissing",
                   {"line.pdf", "--density", "998.2"},
                   "--viscosity, --diameter, --roughness and --length are required"},
        TErrorCase{"NoFlow",
                   {"line.pdf", "--density", "998.2", "--viscosity", "1e-3", "--diameter", "0.05",
                    "--roughness", "0", "--length", "10"},
                   "--flow or --velocity is required"},
        TErrorCase{"FluidAndDensity",
                   {"line.pdf", "--fluid", "water", "--temperature", "20C", "--density", "998.2",
                    "--diameter", "0.05", "--roughness", "0", "--length", "10", "--flow", "0.01"},
                   "--fluid gives the density and viscosity: leave out --density"},
        TErrorCase{"TemperatureWithoutFluid",
                   {"line.pdf", "--temperature", "20C", "--density", "998.2", "--viscosity", "1e-3",
                    "--diameter", "0.05", "--roughness", "0", "--length", "10", "--flow", "0.01"},
                   "--temperature needs --fluid"},
        TErrorCase{"DiameterWithStandard", Plus({"line.pdf", "--diameter", "0.08"}, ExampleLine),
                   "--standard, --size and --schedule give the inside diameter: leave out "
                   "--diameter"},
        TErrorCase{"StandardWithoutSchedule",
                   {"line.pdf", "--density", "998.2", "--viscosity", "1e-3", "--standard",
                    "asme-b36.10m", "--size", "3", "--roughness", "0", "--length", "10", "--flow",
                    "0.01"},
                   "--schedule is required"},
        TErrorCase{"UnknownSize",
                   {"line.pdf", "--density", "998.2", "--viscosity", "1e-3", "--standard",
                    "asme-b36.10m", "--size", "2-3/4", "--schedule", "40", "--roughness", "0",
                    "--length", "10", "--flow", "0.01"},
                   "unknown size '2-3/4' for asme-b36.10m"},
        TErrorCase{"WaterBoils",
                   {"line.pdf", "--fluid", "water", "--temperature", "120C", "--diameter", "0.05",
                    "--roughness", "0", "--length", "10", "--flow", "0.01"},
                   "boils"},
        TErrorCase{"CaseWithOptions", Plus({"line.pdf", "--case", "line.zorvel"}, ExampleLine),
                   "--case takes the case from its file: leave out --density, --viscosity"},
        TErrorCase{"CaseFileMissing",
                   {"line.pdf", "--case", "line.zorvel"},
                   "line.zorvel: cannot be opened"},
        TErrorCase{"UnknownPaper", Plus({"line.pdf", "--paper", "a5"}, ExampleLine),
                   "--paper: 'a5' is no paper; give a4 or letter"},
        TErrorCase{"FolderMissing", Plus({"missing/line.pdf"}, ExampleLine),
                   "cannot write missing/line.pdf: "},
        TErrorCase{"FolderMissingHtml", Plus({"missing/line.html"}, ExampleLine),
                   "cannot write missing/line.html: "}),
    TestSupport::RowName());

// A folder that cannot be written into: the reason, and nothing left in it.
TEST(ReportWriteFailure, LeavesNothingInALockedFolder) {
    TTempFolder Folder;
    TLockedFolder Locked(Folder / "locked");
    if (Locked.CanWrite())
        GTEST_SKIP() << "this user can write into any folder";
    for (const char* Name : {"line.pdf", "line.html"}) {
        const std::string File = Folder / "locked" + "/" + Name;
        const TRun R = CliRun::Run(Plus({"report", File}, ExampleLine));
        ASSERT_TRUE(R.Finished);
        EXPECT_EQ(R.Exit, 2) << Name;
        EXPECT_EQ(R.Err.rfind("zorvel-cli: report: cannot write " + File + ": ", 0), 0u) << R.Err;
        EXPECT_TRUE(std::filesystem::is_empty(Folder / "locked")) << Name;
    }
}

// Without a display the report is drawn off screen all the same.
TEST(ReportWithoutADisplay, WritesOffScreenByItself) {
    TTempFolder Folder;
    const QString File = QString::fromStdString(Folder / "line.pdf");
    QStringList Args = {QStringLiteral("report"), File};
    for (const std::string& A : ExampleLine)
        Args << QString::fromStdString(A);
    QProcess P;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Env.remove(QStringLiteral("DISPLAY"));
    Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    P.setProcessEnvironment(Env);
    P.start(QStringLiteral(ZORVEL_CLI), Args);
    ASSERT_TRUE(P.waitForFinished(120000));
    EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
    EXPECT_EQ(Slurp(File.toStdString()).rfind("%PDF-", 0), 0u);
}

} // namespace

// The report on paper and as files: the PDF opens with the pages the layout
// counts on A4 or Letter, its text holds every input and result as the model
// gives them and the chart's axis titles drawn as text (the chart is a vector
// drawing, no picture); the HTML parses as XML, holds the same numbers and
// the chart as inline SVG; the printer gets the same pages; a file that
// cannot be written leaves nothing behind and says why.
//
// The PDF is read back with pdfinfo and pdftotext (poppler-utils); the tests
// that need them are skipped where they are not installed.
#include "case/TxPipeCase.h"
#include "case/TxSizing.h"
#include "chart/Chart.h"
#include "flow/TxFittings.h"
#include "frictionchart/TxFrictionChart.h"
#include "report/TxReport.h"
#include "report/TxReportModel.h"
#include "tests/support/LineExample.h"
#include "tests/support/LockedFolder.h"
#include "tests/support/ReportValues.h"
#include "tests/support/RowName.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QPrinter>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using TxPipeCase::TPipeCase;
using TxReportModel::TReport;
using TxReportModel::TRow;

namespace {

using TestSupport::PrintTo;

// The whole-pipe example with its fluid and material named as the window
// names them.
TPipeCase ExampleCase() {
    TPipeCase Case = TestSupport::LineExampleCase();
    Case.Fluid = {"Water 20 \u00b0C", "", std::nullopt, std::nullopt};
    Case.Material = "Commercial steel, new";
    return Case;
}

TxCaseText::TDisplayUnits Units() {
    TxCaseText::TDisplayUnits U;
    U.FlowRate = 0; // l/s
    return U;
}

TxReportModel::THeaderInfo Header() {
    return {"Zorvel 1.1.1.0",       "2024-05-14 10:30", "cooling-water.zorvel",
            "Cooling water supply", "Plant 7",          "A. Engineer"};
}

TReport ExampleReport(const TxSizing::TSizingResult* Sizing = nullptr) {
    const TPipeCase Case = ExampleCase();
    return TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), Units(), Sizing, Header());
}

TxSizing::TSizingResult ExampleSizing() {
    TPipeCase Case = ExampleCase();
    Case.Sizing.MaxVelocity = 3.0;
    Case.Sizing.MaxGradient = 500.0;
    return TxSizing::Evaluate(Case, "asme-b36.10m", "40");
}

// The chart as the window builds it, with the marker at the report's point.
struct TReportChart {
    QObject Owner;
    TChart Chart;
    explicit TReportChart(const TReport& Report) {
        TxFrictionChart::BuildFrictionChart(&Owner, &Chart);
        if (Report.ChartPoint)
            Chart.SetMarker(QPointF(Report.ChartPoint->Re, Report.ChartPoint->FrictionFactor));
    }
};

using TestSupport::ReportValues;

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

// The standard output of a command line (its arguments are our own paths).
std::string RunCommand(const std::string& Command) {
    std::string Out;
    FILE* Pipe = ::popen(Command.c_str(), "r");
    if (!Pipe)
        return Out;
    char Buffer[4096];
    std::size_t N;
    while ((N = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0)
        Out.append(Buffer, N);
    ::pclose(Pipe);
    return Out;
}

struct TPdfInfo {
    int Pages = 0;
    std::string PageSize; // "595 x 842 pts (A4)"
    std::string Title;
    std::string Creator;
};

TPdfInfo PdfInfo(const std::string& Pdfinfo, const std::string& File) {
    TPdfInfo Info;
    std::stringstream Lines(RunCommand(Pdfinfo + " '" + File + "'"));
    std::string Line;
    const auto Value = [&](const std::string& Key, std::string& Into) {
        if (Line.rfind(Key, 0) != 0)
            return;
        const std::size_t Start = Line.find_first_not_of(' ', Key.size());
        Into = Start == std::string::npos ? std::string() : Line.substr(Start);
    };
    while (std::getline(Lines, Line)) {
        std::string Pages;
        Value("Pages:", Pages);
        if (!Pages.empty())
            Info.Pages = std::stoi(Pages);
        Value("Page size:", Info.PageSize);
        Value("Title:", Info.Title);
        Value("Creator:", Info.Creator);
    }
    return Info;
}

std::string Slurp(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// A word of a PDF page where pdftotext finds it, in points from the top left.
struct TWord {
    int Page = 0;
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    std::string Text;
};

std::vector<TWord> Words(const std::string& Pdftotext, const std::string& File) {
    const std::string Out = RunCommand(Pdftotext + " -bbox '" + File + "' -");
    static const std::regex Item(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" )re"
                                 R"re(xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<TWord> List;
    int Page = 0;
    for (std::sregex_iterator It(Out.begin(), Out.end(), Item), End; It != End; ++It) {
        if ((*It)[1].length() == 0) {
            ++Page;
            continue;
        }
        List.push_back({Page, std::stod((*It)[1]), std::stod((*It)[2]), std::stod((*It)[3]),
                        std::stod((*It)[4]), (*It)[5]});
    }
    return List;
}

// Words of the body that stand on one another: text drawn over text. The
// head and foot lines are left out, and so is the chart's sheet (its curve
// labels sit on the curves by design); the body of a page lies between the
// head line ("Sheet n of N") and the foot line (the program's name).
std::vector<std::string> TextOverText(const std::vector<TWord>& Words, const std::string& Foot) {
    std::map<int, double> HeadBottom, FootTop;
    int Pages = 0;
    for (const TWord& W : Words) {
        Pages = std::max(Pages, W.Page);
        if (W.Text == "Sheet")
            HeadBottom[W.Page] = W.Y1;
        if (W.Text == Foot)
            FootTop[W.Page] = W.Y0;
    }
    const auto InBody = [&](const TWord& W) {
        return W.Page < Pages && W.Y0 > HeadBottom[W.Page] + 3 && W.Y1 < FootTop[W.Page] - 3;
    };
    std::vector<std::string> Found;
    for (std::size_t I = 0; I < Words.size(); ++I)
        for (std::size_t J = I + 1; J < Words.size(); ++J) {
            const TWord& A = Words[I];
            const TWord& B = Words[J];
            if (A.Page != B.Page || !InBody(A) || !InBody(B))
                continue;
            const double Across = std::min(A.X1, B.X1) - std::max(A.X0, B.X0);
            const double Down = std::min(A.Y1, B.Y1) - std::max(A.Y0, B.Y0);
            if (Across > 0.5 && Down > 0.5)
                Found.push_back("page " + std::to_string(A.Page) + ": '" + A.Text + "' on '" +
                                B.Text + "'");
        }
    return Found;
}

class ReportPdf : public ::testing::Test {
protected:
    void SetUp() override {
        FPdfinfo = FindProgram("pdfinfo");
        FPdftotext = FindProgram("pdftotext");
        if (FPdfinfo.empty() || FPdftotext.empty())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    }
    std::string WritePdf(const QByteArray& Data, const char* Name) {
        return Folder.Write(Name, std::string_view(Data.constData(), std::size_t(Data.size())));
    }
    // The text of pages First to Last (all of them by default).
    std::string Text(const std::string& File, int First = 0, int Last = 0) {
        std::string Pages;
        if (First > 0)
            Pages = " -f " + std::to_string(First) + " -l " + std::to_string(Last);
        return RunCommand(FPdftotext + Pages + " -enc UTF-8 '" + File + "' -");
    }
    TTempFolder Folder;
    std::string FPdfinfo;
    std::string FPdftotext;
};

struct TPaperCase {
    const char* Name;
    QPageSize::PageSizeId Paper;
    bool WithSizing;
    const char* PageSize; // as pdfinfo reports it: Qt writes the page in whole points
};

class ReportPdfPaper : public ReportPdf, public ::testing::WithParamInterface<TPaperCase> {};

// Opens with the pages the layout counts, on the paper asked for, and holds
// every value the model gives, the sheet numbers and the chart's axis titles
// as text: the chart is drawn as vectors, with no picture in the file.
TEST_P(ReportPdfPaper, OpensAndHoldsEveryValueAndTheChart) {
    const TPaperCase& C = GetParam();
    const TxSizing::TSizingResult Sizing = ExampleSizing();
    const TReport Report = ExampleReport(C.WithSizing ? &Sizing : nullptr);
    TReportChart Chart(Report);
    const QPageSize Paper(C.Paper);
    const QByteArray Data = TxReport::RenderPdf(Report, Chart.Chart, Paper);
    ASSERT_TRUE(Data.startsWith("%PDF-"));
    EXPECT_EQ(Data.indexOf("/Subtype /Image"), -1) << "the chart must be drawn, not pasted";
    const std::string File = WritePdf(Data, "report.pdf");

    const TPdfInfo Info = PdfInfo(FPdfinfo, File);
    const int Pages = TxReport::PageCount(Report, Chart.Chart, Paper);
    EXPECT_EQ(Info.Pages, Pages);
    // The chart has the last sheet to itself, after the tables.
    ASSERT_GE(Pages, 2);
    const std::string Last = Text(File, Pages, Pages);
    EXPECT_NE(Last.find("Friction-factor chart"), std::string::npos) << Last;
    EXPECT_NE(Last.find("Reynolds Number"), std::string::npos) << Last;
    EXPECT_EQ(Last.find("Quantity"), std::string::npos) << Last;
    EXPECT_EQ(Text(File, 1, Pages - 1).find("Reynolds Number"), std::string::npos);
    EXPECT_EQ(Info.PageSize, C.PageSize);
    EXPECT_EQ(Info.Title, "Cooling water supply");
    EXPECT_EQ(Info.Creator, "Zorvel 1.1.1.0");

    const std::string Text = this->Text(File);
    for (const std::string& Value : ReportValues(Report))
        EXPECT_NE(Text.find(Value), std::string::npos) << "missing " << Value;
    for (const char* Expected : {"Reynolds Number", "Friction Factor", "Cooling water supply",
                                 "Plant 7", "A. Engineer", "cooling-water.zorvel"})
        EXPECT_NE(Text.find(Expected), std::string::npos) << "missing " << Expected;
    for (int Page = 1; Page <= Pages; ++Page) {
        const std::string Sheet = "Sheet " + std::to_string(Page) + " of " + std::to_string(Pages);
        EXPECT_NE(Text.find(Sheet), std::string::npos) << "missing " << Sheet;
    }
    EXPECT_EQ(Text.find("zorvel:chart"), std::string::npos);
    for (const std::string& Overlap : TextOverText(Words(FPdftotext, File), "Zorvel"))
        ADD_FAILURE() << Overlap;
    EXPECT_EQ(Text.find("Pipe sizing") != std::string::npos, C.WithSizing);
    if (!C.WithSizing)
        return;
    // The table of sizes is not broken: the sheet of its first size holds
    // every size.
    const std::string& First = Report.Sizing->Rows.front().Size;
    int Page = 1;
    while (Page <= Pages && this->Text(File, Page, Page).find(First + "\n") == std::string::npos)
        ++Page;
    ASSERT_LE(Page, Pages) << "no sheet holds " << First;
    const std::string Sheet = this->Text(File, Page, Page);
    for (const TxReportModel::TSizingRow& Row : Report.Sizing->Rows)
        EXPECT_NE(Sheet.find(Row.Size), std::string::npos) << "missing " << Row.Size;
}

INSTANTIATE_TEST_SUITE_P(
    Papers, ReportPdfPaper,
    ::testing::Values(TPaperCase{"A4", QPageSize::A4, false, "595 x 842 pts (A4)"},
                      TPaperCase{"Letter", QPageSize::Letter, false, "612 x 792 pts (letter)"},
                      TPaperCase{"A4WithSizing", QPageSize::A4, true, "595 x 842 pts (A4)"}),
    TestSupport::RowName());

// Tables broken across pages at many page heights: Qt moves a row that does
// not fit to the next page, and nothing is drawn over anything else.
TEST_F(ReportPdf, BreaksTablesWithoutDrawingTextOverText) {
    const TxSizing::TSizingResult Sizing = ExampleSizing();
    const TReport Report = ExampleReport(&Sizing);
    TReportChart Chart(Report);
    for (int Height = 450; Height <= 900; Height += 64) {
        SCOPED_TRACE("page height " + std::to_string(Height) + " pt");
        const QPageSize Paper(QSizeF(595, Height), QPageSize::Point, QString(),
                              QPageSize::ExactMatch);
        const std::string File =
            WritePdf(TxReport::RenderPdf(Report, Chart.Chart, Paper), "heights.pdf");
        const std::vector<TWord> Found = Words(FPdftotext, File);
        ASSERT_FALSE(Found.empty());
        EXPECT_EQ(PdfInfo(FPdfinfo, File).Pages, TxReport::PageCount(Report, Chart.Chart, Paper));
        for (const std::string& Overlap : TextOverText(Found, "Zorvel"))
            ADD_FAILURE() << Overlap;
    }
}

// The printer gets the same pages at its own resolution.
TEST_F(ReportPdf, PrintsTheSamePages) {
    const TReport Report = ExampleReport();
    TReportChart Chart(Report);
    const std::string File = Folder / "printed.pdf";
    {
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(QString::fromStdString(File));
        Printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        TxReport::Print(Printer, Report, Chart.Chart);
    }
    EXPECT_EQ(PdfInfo(FPdfinfo, File).Pages,
              TxReport::PageCount(Report, Chart.Chart, QPageSize(QPageSize::A4)));
    const std::string Text = this->Text(File);
    for (const std::string& Value : ReportValues(Report))
        EXPECT_NE(Text.find(Value), std::string::npos) << "missing " << Value;
    EXPECT_NE(Text.find("Reynolds Number"), std::string::npos);
    for (const std::string& Overlap : TextOverText(Words(FPdftotext, File), "Zorvel"))
        ADD_FAILURE() << Overlap;
}

TEST(ReportPaper, FollowsTheLocalesMeasurementSystem) {
    EXPECT_EQ(TxReport::PageSizeFor(QLocale::ImperialUSSystem).id(), QPageSize::Letter);
    EXPECT_EQ(TxReport::PageSizeFor(QLocale::MetricSystem).id(), QPageSize::A4);
    EXPECT_EQ(TxReport::PageSizeFor(QLocale::ImperialUKSystem).id(), QPageSize::A4);
}

// The text of every element outside the SVG, and the SVG's own text, of an
// XHTML file; false when it does not parse.
struct THtmlContent {
    bool Parsed = false;
    QString Error;
    QStringList Cells; // th and td texts
    QString Text;      // all text outside the SVG
    int SvgElements = 0;
    QString SvgText;
    QString Title;
};

THtmlContent ReadHtml(const QByteArray& Data) {
    THtmlContent C;
    QXmlStreamReader Xml(Data);
    int SvgDepth = 0;
    QString Cell;
    bool InCell = false, InTitle = false;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (Xml.isStartElement()) {
            if (Xml.name() == QLatin1String("svg")) {
                ++C.SvgElements;
                ++SvgDepth;
            } else if (SvgDepth > 0) {
                ++SvgDepth;
            } else if (Xml.name() == QLatin1String("td") || Xml.name() == QLatin1String("th")) {
                InCell = true;
                Cell.clear();
            } else if (Xml.name() == QLatin1String("title")) {
                InTitle = true;
            }
        } else if (Xml.isEndElement()) {
            if (SvgDepth > 0)
                --SvgDepth;
            else if (Xml.name() == QLatin1String("td") || Xml.name() == QLatin1String("th")) {
                C.Cells << Cell;
                InCell = false;
            } else if (Xml.name() == QLatin1String("title"))
                InTitle = false;
        } else if (Xml.isCharacters()) {
            if (SvgDepth > 0) {
                C.SvgText += Xml.text();
                continue;
            }
            C.Text += Xml.text();
            if (InCell)
                Cell += Xml.text();
            if (InTitle)
                C.Title += Xml.text();
        }
    }
    C.Parsed = !Xml.hasError();
    C.Error = Xml.errorString();
    return C;
}

// Parses as XML, holds every value in a cell of its own, the chart inline as
// SVG with its axis titles, and nothing fetched from elsewhere.
TEST(ReportHtml, ParsesAndHoldsTheSameNumbersAndTheChart) {
    const TxSizing::TSizingResult Sizing = ExampleSizing();
    const TReport Report = ExampleReport(&Sizing);
    TReportChart Chart(Report);
    const QByteArray Data = TxReport::RenderHtml(Report, Chart.Chart);
    ASSERT_TRUE(Data.startsWith("<!DOCTYPE html>"));
    const THtmlContent C = ReadHtml(Data);
    ASSERT_TRUE(C.Parsed) << C.Error.toStdString();
    EXPECT_EQ(C.Title, QStringLiteral("Cooling water supply"));
    for (const TRow& Row : Report.Inputs) {
        EXPECT_TRUE(C.Cells.contains(QString::fromStdString(Row.Value))) << Row.Value;
        EXPECT_TRUE(C.Cells.contains(QString::fromStdString(Row.Quantity))) << Row.Quantity;
    }
    for (const std::string& Value : ReportValues(Report))
        EXPECT_TRUE(C.Text.contains(QString::fromStdString(Value))) << "missing " << Value;
    for (const TxReportModel::TMethodLine& M : Report.Method)
        EXPECT_TRUE(C.Cells.contains(QString::fromStdString(M.Equation))) << M.Equation;
    EXPECT_EQ(C.SvgElements, 1);
    EXPECT_TRUE(C.SvgText.contains(QStringLiteral("Reynolds Number")));
    EXPECT_TRUE(C.SvgText.contains(QStringLiteral("Friction Factor")));
    EXPECT_FALSE(Data.contains("zorvel:chart")) << "the document's image of the chart";
    EXPECT_FALSE(Data.contains("<?xml")) << "the SVG's declaration may not stand inside the page";
    EXPECT_FALSE(Data.contains("http://") && Data.contains(" src=\"http"));
}

// What the user typed is text, never markup, and a "%1" in it stays as typed.
TEST(ReportHtml, KeepsTheUsersTextsAsTyped) {
    TxReportModel::THeaderInfo H = Header();
    H.Title = "Pump <P-101> & \"line\" 100%1";
    H.Project = "A&B %2 <i>";
    const TPipeCase Case = ExampleCase();
    const TReport Report =
        TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), Units(), nullptr, H);
    TReportChart Chart(Report);
    const THtmlContent C = ReadHtml(TxReport::RenderHtml(Report, Chart.Chart));
    ASSERT_TRUE(C.Parsed) << C.Error.toStdString();
    EXPECT_EQ(C.Title.toStdString(), H.Title);
    EXPECT_TRUE(C.Cells.contains(QString::fromStdString(H.Title)));
    EXPECT_TRUE(C.Cells.contains(QString::fromStdString(H.Project)));
}

// A section the report does not have is not in the file.
TEST(ReportHtml, LeavesOutEmptySections) {
    TPipeCase Case = ExampleCase();
    Case.Length.reset();
    Case.Elevation.reset();
    Case.Fittings.clear();
    const TReport Report =
        TxReportModel::Build(Case, TxPipeCase::Evaluate(Case), Units(), nullptr, Header());
    TReportChart Chart(Report);
    const QString Html = QString::fromUtf8(TxReport::RenderHtml(Report, Chart.Chart));
    EXPECT_TRUE(Html.contains(QStringLiteral("Inputs")));
    EXPECT_TRUE(Html.contains(QStringLiteral("Results")));
    for (const char* Absent : {"Fittings</h2>", "Pipe sizing", "Whole line", "Total \u03a3K"})
        EXPECT_FALSE(Html.contains(QString::fromUtf8(Absent))) << Absent;
}

struct TWriteCase {
    const char* Name;
    const char* FileName;
    const char* Starts; // what a written file starts with; null: refused
};

class ReportWrite : public ::testing::TestWithParam<TWriteCase> {};

// A report is written whole by the file name's extension, or refused with
// the reason and nothing written.
TEST_P(ReportWrite, WritesByTheExtensionOrRefuses) {
    const TReport Report = ExampleReport();
    TReportChart Chart(Report);
    TTempFolder Folder;
    const std::string Path = Folder / GetParam().FileName;
    const QString Reason = TxReport::WriteReport(QString::fromStdString(Path), Report, Chart.Chart,
                                                 QPageSize(QPageSize::A4));
    if (!GetParam().Starts) {
        EXPECT_FALSE(Reason.isEmpty());
        EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
        return;
    }
    EXPECT_TRUE(Reason.isEmpty()) << Reason.toStdString();
    EXPECT_EQ(Slurp(Path).rfind(GetParam().Starts, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, ReportWrite,
                         ::testing::Values(TWriteCase{"Pdf", "report.pdf", "%PDF-"},
                                           TWriteCase{"PdfUpperCase", "REPORT.PDF", "%PDF-"},
                                           TWriteCase{"Html", "report.html", "<!DOCTYPE html>"},
                                           TWriteCase{"Htm", "report.htm", "<!DOCTYPE html>"},
                                           TWriteCase{"TextRefused", "report.txt", nullptr},
                                           TWriteCase{"NoExtension", "report", nullptr}),
                         TestSupport::RowName());

// A folder that does not exist, or one that cannot be written into: the
// reason comes back and nothing is left behind.
TEST(ReportWriteFailure, LeavesNothingBehind) {
    const TReport Report = ExampleReport();
    TReportChart Chart(Report);
    TTempFolder Folder;
    const QString Missing = QString::fromStdString(Folder / "missing/report.pdf");
    EXPECT_FALSE(TxReport::WriteReport(Missing, Report, Chart.Chart).isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));

    TLockedFolder Locked(Folder / "locked");
    if (Locked.CanWrite())
        GTEST_SKIP() << "this user can write into any folder";
    for (const char* Name : {"report.pdf", "report.html"}) {
        const QString Path =
            QString::fromStdString(Folder / "locked") + QLatin1Char('/') + QLatin1String(Name);
        const QString Reason = TxReport::WriteReport(Path, Report, Chart.Chart);
        EXPECT_FALSE(Reason.isEmpty()) << Name;
        EXPECT_TRUE(std::filesystem::is_empty(Folder / "locked")) << Name;
    }
}

} // namespace

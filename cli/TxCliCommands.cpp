#include "cli/TxCliCommands.h"

#include "chart/Chart.h"
#include "chartwindow/TxChartExport.h"
#include "chartwindow/TxCurveFamily.h"
#include "chartwindow/TxFrictionChart.h"
#include "cli/TxCliFlow.h"
#include "cli/TxCsvStream.h"
#include "flow/TxFlow.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/SpecialFolders.h"
#include "services/TxVerInfo.h"

#include <CLI/CLI.hpp>

#include <QApplication>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdlib>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TxCliCommands {

namespace {

// A command line that cannot be carried out as it stands: the message says why.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};

constexpr char StandardInputName[] = "(standard input)";
constexpr std::size_t InputBufferSize = 1 << 16;

const char* const ProgramDescription =
    "Friction factors and Reynolds numbers of pipe flow from the command line,\n"
    "computed by the engine of the Zorvel window and printed in full precision.";

const char* const ProgramFooter =
    "Run 'zorvel-cli COMMAND --help' for the options of a command.\n"
    "Exit status: 0 done; 1 some CSV rows failed (empty results, one message\n"
    "per row on standard error); 2 bad arguments, an unusable input or an\n"
    "arithmetic fault.";

const char* const FrictionFactorFooter =
    "Prints 'f code word': f as the shortest text that reads back to the same\n"
    "number, then the regime: -1 none (Re <= 0, or Re <= 10 with\n"
    "--colebrook-only; f is then F0), 0 smooth, 1 transition (Colebrook),\n"
    "2 fully-rough, 3 laminar.\n"
    "Without --f0 the start value is 0, with which the engine starts from its\n"
    "own values; with --colebrook-only it is the fully rough factor of\n"
    "roughness/diameter (1/49 for a smooth wall).\n"
    "--csv reads a header naming the columns re, roughness, diameter and\n"
    "optionally f0, colebrook_only (1/0, true/false, yes/no), in any order;\n"
    "other columns pass through. Each row is written back with f,regime\n"
    "appended; a row that fails gets empty results and a message naming its\n"
    "line on standard error. --f0 and --colebrook-only then serve the rows\n"
    "that leave those cells empty.\n"
    "Example:\n"
    "  zorvel-cli ff --re 1e5 --roughness 0.05 --diameter 1 --f0 0.02";

const char* const ReynoldsFooter =
    "Re = ((density * velocity) * diameter) / viscosity, in consistent units\n"
    "(kg/m3, m/s, m, kg/m.s). Prints the full value and the panel's\n"
    "three-digit label text: '162601.62601626015 1.63E005'.\n"
    "--csv reads a header naming density, velocity, diameter and viscosity\n"
    "and writes each row with re,re_label appended.\n"
    "Example:\n"
    "  zorvel-cli re --density 1.2 --velocity 2.5 --diameter 1 --viscosity 1.845e-5";

const char* const FamilyFooter =
    "One line per point: k (curve, 19 = roughest first, 0 = smooth), j (point\n"
    "0 to 88), Re and f, in the order in which the window builds them, each\n"
    "number as the shortest text that reads back to the window's double.\n"
    "Curve k has the relative roughness 0, 1e-6, 5e-6, 1e-5, 5e-5, 2e-4, 4e-4,\n"
    "6e-4, 8e-4, 0.001, 0.002, 0.004, 0.006, 0.008, 0.01, 0.015, 0.02, 0.03,\n"
    "0.04, 0.05 for k = 0 to 19.";

const char* const ChartFooter =
    "Draws the friction-factor chart as the window shows it (the 20 curves,\n"
    "their marks, axes and titles) with the chart's own paint routine, into\n"
    "OUT: a PNG picture, or an SVG or PDF drawing (vector), by OUT's extension.\n"
    "--size is the chart's size in pixels (default 498x282, the chart of the\n"
    "window at its designed size); --scale multiplies the pixels of a PNG\n"
    "(1 to 8; SVG and PDF are drawings of --size and take no scale).\n"
    "--operating-point marks a pipe on the chart as the window does: density\n"
    "(kg/m3), velocity (m/s), inside diameter (m), dynamic viscosity (kg/m.s)\n"
    "and wall roughness (m, so 0.045 mm is 4.5e-5), comma-separated.\n"
    "Needs no display: without one the chart is drawn off screen.\n"
    "Example:\n"
    "  zorvel-cli chart pipe.pdf --operating-point 998.2,2,0.05,1.002e-3,4.5e-5";

// A number option read by the program's rule ("." as the decimal point,
// whatever the locale).
CLI::Option* AddNumber(CLI::App& Command, const std::string& Name, std::optional<double>& Target,
                       const std::string& Description) {
    return Command
        .add_option_function<std::string>(
            Name,
            [&Target, Name](const std::string& Text) {
                double Value = 0.0;
                if (!NumberText::TryTextToFloat(Text, Value))
                    throw CLI::ValidationError(Name, "'" + Text + "' is not a number");
                Target = Value;
            },
            Description)
        ->type_name("NUMBER");
}

// --csv [FILE|-]: the comma-separated input, standard input when no file (or
// "-") is given.
CLI::Option* AddCsv(CLI::App& Command, std::string& Target, const std::string& Description) {
    return Command.add_option("--csv", Target, Description)->expected(0, 1)->type_name("[FILE|-]");
}

// "a", "a and b", "a, b and c".
std::string NameList(const std::vector<const char*>& Names) {
    std::string Text;
    for (std::size_t I = 0; I < Names.size(); ++I) {
        if (I > 0)
            Text += I + 1 == Names.size() ? " and " : ", ";
        Text += Names[I];
    }
    return Text;
}

// The single values (name, given) are all given, or none of them with --csv,
// whose rows give them then.
void RequireAllOrCsv(const std::vector<std::pair<const char*, bool>>& Options, bool Csv) {
    std::vector<const char*> Given, Missing;
    for (const auto& [Name, IsGiven] : Options)
        (IsGiven ? Given : Missing).push_back(Name);
    if (Csv && !Given.empty())
        throw EUsageError("--csv takes the values from its rows: leave out " + NameList(Given));
    if (!Csv && !Missing.empty())
        throw EUsageError(NameList(Missing) + (Missing.size() == 1 ? " is" : " are") +
                          " required (or --csv to read rows)");
}

struct TFileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
};

// Runs Calculation over the rows of File ("-" or empty: standard input).
int RunCsv(const TStreams& Streams, const std::string& File,
           const TxCsvStream::TCalculation& Calculation) {
    std::unique_ptr<std::FILE, TFileCloser> Opened;
    std::FILE* In = Streams.In;
    std::string Name = StandardInputName;
    if (!File.empty() && File != "-") {
        Opened.reset(std::fopen(File.c_str(), "rb"));
        if (!Opened)
            throw TxCsvStream::EInputError("cannot open " + File + ": " + std::strerror(errno));
        In = Opened.get();
        Name = File;
    }
    std::setvbuf(In, nullptr, _IOFBF, InputBufferSize);
    const TxCsvStream::TRunResult Result =
        TxCsvStream::Run(In, Streams.Out, Streams.Err, ProgramName, Name, Calculation);
    return Result.FailedRows > 0 ? ExitRowsFailed : ExitSuccess;
}

void WriteLine(std::FILE* Out, const std::string& Line) {
    std::fwrite(Line.data(), 1, Line.size(), Out);
    std::fputc('\n', Out);
}

// The message of an error as one line.
std::string OneLine(std::string Text) {
    for (char& C : Text)
        if (C == '\n' || C == '\r')
            C = ' ';
    while (!Text.empty() && Text.back() == ' ')
        Text.pop_back();
    return Text;
}

} // namespace

TRunCommand DefineFrictionFactor(CLI::App& Command) {
    struct TOptions {
        std::optional<double> Re, Roughness, Diameter, F0;
        bool ColebrookOnly = false;
        std::string CsvFile;
        CLI::Option* Csv = nullptr;
    };
    auto O = std::make_shared<TOptions>();
    AddNumber(Command, "--re", O->Re, "Reynolds number");
    AddNumber(Command, "--roughness", O->Roughness, "Wall roughness, in the diameter's unit");
    AddNumber(Command, "--diameter", O->Diameter, "Inside diameter of the pipe");
    AddNumber(Command, "--f0", O->F0, "Start value of the iterations (see below)");
    Command.add_flag("--colebrook-only", O->ColebrookOnly, "Colebrook equation for every Re > 10");
    O->Csv = AddCsv(Command, O->CsvFile, "Rows from a CSV file or standard input");
    Command.footer(FrictionFactorFooter);
    return [O](const TStreams& Streams) {
        const bool Csv = O->Csv->count() > 0;
        RequireAllOrCsv({{"--re", O->Re.has_value()},
                         {"--roughness", O->Roughness.has_value()},
                         {"--diameter", O->Diameter.has_value()}},
                        Csv);
        if (Csv)
            return RunCsv(Streams, O->CsvFile,
                          TxCliFlow::FrictionFactorCalculation({O->F0, O->ColebrookOnly}));
        const TxCliFlow::TFrictionFactorResult Result = TxCliFlow::FrictionFactor(
            {*O->Re, *O->Roughness, *O->Diameter, O->F0, O->ColebrookOnly});
        WriteLine(Streams.Out, TxCliFlow::FrictionFactorLine(Result));
        return ExitSuccess;
    };
}

TRunCommand DefineReynolds(CLI::App& Command) {
    struct TOptions {
        std::optional<double> Density, Velocity, Diameter, Viscosity;
        std::string CsvFile;
        CLI::Option* Csv = nullptr;
    };
    auto O = std::make_shared<TOptions>();
    AddNumber(Command, "--density", O->Density, "Density, kg/m3");
    AddNumber(Command, "--velocity", O->Velocity, "Velocity, m/s");
    AddNumber(Command, "--diameter", O->Diameter, "Inside diameter, m");
    AddNumber(Command, "--viscosity", O->Viscosity, "Dynamic viscosity, kg/m.s");
    O->Csv = AddCsv(Command, O->CsvFile, "Rows from a CSV file or standard input");
    Command.footer(ReynoldsFooter);
    return [O](const TStreams& Streams) {
        const bool Csv = O->Csv->count() > 0;
        RequireAllOrCsv({{"--density", O->Density.has_value()},
                         {"--velocity", O->Velocity.has_value()},
                         {"--diameter", O->Diameter.has_value()},
                         {"--viscosity", O->Viscosity.has_value()}},
                        Csv);
        if (Csv)
            return RunCsv(Streams, O->CsvFile, TxCliFlow::ReynoldsCalculation());
        const double Re =
            TxFlow::ReynoldsNumber(*O->Density, *O->Velocity, *O->Diameter, *O->Viscosity);
        WriteLine(Streams.Out, TxCliFlow::ReynoldsLine(Re));
        return ExitSuccess;
    };
}

TRunCommand DefineFamily(CLI::App& Command) {
    auto Csv = std::make_shared<bool>(false);
    Command.add_flag("--csv", *Csv, "Comma-separated, under the header k,j,re,f");
    Command.footer(FamilyFooter);
    return [Csv](const TStreams& Streams) {
        const char Separator = *Csv ? ',' : ' ';
        std::string Line;
        if (*Csv)
            WriteLine(Streams.Out, "k,j,re,f");
        TxCurveFamily::ComputeCurveFamily(
            TxFlow::FrictionFactor, [](int) {},
            [&](int K, int J, double Re, double F) {
                Line = std::to_string(K);
                Line += Separator;
                Line += std::to_string(J);
                Line += Separator;
                TxCsvStream::AppendShortest(Line, Re);
                Line += Separator;
                TxCsvStream::AppendShortest(Line, F);
                WriteLine(Streams.Out, Line);
            });
        return ExitSuccess;
    };
}

namespace {

// "WxH" (or "WXH") with whole numbers of pixels from 1 to MaxPixels.
QSize ParseSize(const std::string& Text) {
    constexpr int MaxPixels = 20000;
    const auto X = Text.find_first_of("xX");
    int W = 0, H = 0;
    auto Whole = [](const std::string& Part, int& Value) {
        if (Part.empty() || Part.size() > 6 ||
            Part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        Value = std::stoi(Part);
        return Value >= 1 && Value <= MaxPixels;
    };
    if (X == std::string::npos || !Whole(Text.substr(0, X), W) || !Whole(Text.substr(X + 1), H))
        throw EUsageError("--size: '" + Text + "' is not WIDTHxHEIGHT in whole pixels from 1 to " +
                          std::to_string(MaxPixels));
    return {W, H};
}

// The five comma-separated values of --operating-point, by the program's rule.
std::vector<double> ParsePoint(const std::string& Text) {
    std::vector<double> Values;
    std::size_t From = 0;
    for (;;) {
        const auto Comma = Text.find(',', From);
        const std::string Part = Text.substr(From, Comma - From);
        double Value = 0.0;
        if (!NumberText::TryTextToFloat(Part, Value))
            throw EUsageError("--operating-point: '" + Part + "' is not a number");
        Values.push_back(Value);
        if (Comma == std::string::npos)
            break;
        From = Comma + 1;
    }
    if (Values.size() != 5)
        throw EUsageError("--operating-point takes five numbers: density,velocity,diameter,"
                          "viscosity,roughness");
    return Values;
}

// The application object that drawing needs, made once; off screen when
// there is no display to reach.
void EnsureApplication() {
    if (QApplication::instance())
        return;
    const char* Platform = std::getenv("QT_QPA_PLATFORM");
    const char* X = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(Platform && *Platform) && !(X && *X) && !(Wayland && *Wayland))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's own notes (a missing runtime folder, fonts) are no concern of a
    // script: only fatal messages reach standard error.
    qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
        if (Type == QtFatalMsg || Type == QtCriticalMsg)
            std::fprintf(stderr, "zorvel-cli: %s\n", Text.toLocal8Bit().constData());
    });
    static int Argc = 1;
    static char Name[] = "zorvel-cli";
    static char* Argv[] = {Name, nullptr};
    static QApplication App(Argc, Argv);
    App.setFont(TxFrictionChart::ProgramFont());
    // The application object takes the user's locale; nothing here follows it.
    NumberText::FixNumberFormat();
}

} // namespace

TRunCommand DefineChart(CLI::App& Command) {
    struct TOptions {
        std::string Out;
        std::string Size = "498x282";
        int Scale = 1;
        std::string Point;
    };
    auto O = std::make_shared<TOptions>();
    Command.add_option("OUT", O->Out, "The file to write: NAME.png, NAME.svg or NAME.pdf")
        ->required();
    Command.add_option("--size", O->Size, "The chart's size in pixels (default 498x282)")
        ->type_name("WxH");
    Command.add_option("--scale", O->Scale, "Device pixels per chart pixel of a PNG (1 to 8)")
        ->check(CLI::Range(1, 8));
    Command
        .add_option("--operating-point", O->Point,
                    "A pipe marked on the chart: density,velocity,diameter,viscosity,roughness "
                    "(SI units)")
        ->type_name("D,V,D,MU,K");
    Command.footer(ChartFooter);
    return [O](const TStreams&) {
        TxChartExport::TExportFormat Format = TxChartExport::efPng;
        if (!TxChartExport::FormatOfFileName(QString::fromStdString(O->Out), Format))
            throw EUsageError("'" + O->Out + "' names no picture: end it in .png, .svg or .pdf");
        const QSize Size = ParseSize(O->Size);
        std::optional<QPointF> Marker;
        if (!O->Point.empty()) {
            const std::vector<double> V = ParsePoint(O->Point);
            const double Re = TxFlow::ReynoldsNumber(V[0], V[1], V[2], V[3]);
            const TxFlow::TOperatingPoint P = TxFlow::OperatingPoint(Re, V[4], V[2]);
            Marker = QPointF(Re, P.FrictionFactor);
        }

        EnsureApplication();
        // The chart as the window builds it: its settings, the curve family
        // with the roughness marks, the pipe's point when one is given.
        QObject Owner;
        TChart Chart;
        TxFrictionChart::ApplySettings(&Chart);
        TxCurveFamily::BuildCurveFamily(&Owner, &Chart, TxFlow::FrictionFactor,
                                        [](TLineSeries* Sender, int Index, QString& Text) {
                                            TxFrictionChart::MarkText(Sender, Index, Text);
                                        });
        Chart.SetMarker(Marker);
        const QString Error = TxChartExport::WriteChart(Chart, QString::fromStdString(O->Out),
                                                        Format, Size, O->Scale);
        if (!Error.isEmpty())
            throw Exception("cannot write " + O->Out + ": " + Error.toStdString());
        return ExitSuccess;
    };
}

int Main(int Argc, const char* const* Argv, const TStreams& Streams) {
    // Nothing below follows the user's regional settings.
    NumberText::FixNumberFormat();

    CLI::App App(ProgramDescription, ProgramName);
    App.set_version_flag(
        "--version", [] { return TxVerInfo::ProductCaption(SpecialFolders::ExecutablePath()); },
        "Print the version (\"Zorvel 1.1.1.0\") and exit");
    App.require_subcommand(1);
    App.footer(ProgramFooter);
    std::vector<std::pair<CLI::App*, TRunCommand>> Defined;
    for (const TCommand& Command : Commands) {
        CLI::App* Sub = App.add_subcommand(Command.Name, Command.Description);
        Defined.emplace_back(Sub, Command.Define(*Sub));
    }

    // The subcommand in charge, for the error line.
    const auto Chosen = [&App]() -> std::string {
        const std::vector<CLI::App*> Subs = App.get_subcommands();
        return Subs.empty() ? std::string() : Subs.front()->get_name();
    };
    const auto Fail = [&](const std::string& Message, bool PointToHelp) {
        const std::string Command = Chosen();
        std::string Line = std::string(ProgramName) + ": ";
        if (!Command.empty())
            Line += Command + ": ";
        Line += OneLine(Message);
        if (PointToHelp)
            Line += " (see '" + std::string(ProgramName) + (Command.empty() ? "" : " " + Command) +
                    " --help')";
        std::fflush(Streams.Out);
        std::fprintf(Streams.Err, "%s\n", Line.c_str());
        return ExitFailure;
    };

    int Status = ExitSuccess;
    try {
        // A mistyped command would otherwise only read "a subcommand is required".
        if (Argc > 1 && Argv[1][0] != '-') {
            std::string Names;
            bool Known = false;
            for (const TCommand& Command : Commands) {
                Known = Known || std::strcmp(Argv[1], Command.Name) == 0;
                Names += std::string(Names.empty() ? "" : ", ") + Command.Name;
            }
            if (!Known)
                throw EUsageError(std::string("unknown command '") + Argv[1] +
                                  "'; the commands are " + Names);
        }
        App.parse(Argc, Argv);
        for (const auto& [Sub, Run] : Defined)
            if (Sub->parsed())
                Status = Run(Streams);
    } catch (const CLI::CallForHelp&) {
        std::fputs(App.help().c_str(), Streams.Out);
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(App.help("", CLI::AppFormatMode::All).c_str(), Streams.Out);
    } catch (const CLI::CallForVersion& E) {
        std::fprintf(Streams.Out, "%s\n", E.what());
    } catch (const CLI::ParseError& E) {
        return Fail(E.what(), true);
    } catch (const EUsageError& E) {
        return Fail(E.what(), true);
    } catch (const std::exception& E) {
        return Fail(E.what(), false);
    }
    if (std::fflush(Streams.Out) != 0 || std::ferror(Streams.Out))
        return Fail(std::string("cannot write the output: ") + std::strerror(errno), false);
    return Status;
}

} // namespace TxCliCommands

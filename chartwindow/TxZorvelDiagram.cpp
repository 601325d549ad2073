#include "chartwindow/TxZorvelDiagram.h"

#include "chart/Chart.h"
#include "chartwindow/TxPalette.h"
#include "flow/TxFlow.h"
#include "platform/Application.h"
#include "platform/CheckedMath.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemServices.h"
#include "platform/TxIniFiles.h"
#include "services/TxAppEnvironment.h"
#include "services/TxSelectFromList.h"
#include "services/TxVerInfo.h"
#include "ui_TZorvelDiagram.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QStatusBar>

#include <exception>

TZorvelDiagram* ZorvelDiagram = nullptr;

namespace TxZorvelDiagram {

double CurveReynolds(int PointIndex) {
    const double T = (PointIndex + FirstSample) / 200.0 + 0.43;
    return CheckedMath::Pow10(CheckedMath::Pow10(T));
}

int BuildCurveFamily(QObject* Owner, TChart* Chart, const TFrictionFactorFunction& FrictionFactor,
                     const TMarkTextHandler& OnGetMarkText) {
    int Added = 0;
    try {
        // One running estimate for the whole family: each point starts the
        // engine from its neighbour's friction factor, and each curve from the
        // last point of the curve before.
        double F = InitialFrictionEstimate;
        for (int K = CurveCount - 1; K >= 0; --K) {
            const double E = CurveRoughness[static_cast<std::size_t>(K)] * 1e-6;
            auto* Series = new TLineSeries(Owner);
            Series->SetParentChart(Chart);
            Series->SetSeriesColor(TxPalette::IndexColor(K));
            Series->SetOnGetMarkText(OnGetMarkText);
            Series->SetMarks({.Visible = true,
                              .Style = smsLabel,
                              .Transparent = true,
                              .FrameVisible = false,
                              .ArrowLength = 0});
            Series->SetIdentifier(CurveIsMarked(K) ? QString() : QString::fromLatin1(UnmarkedTag));
            const QString Label = QString::fromStdString(NumberText::Format("%0.5f", E));
            for (int J = 0; J < PointCount; ++J) {
                const double Re = CurveReynolds(J);
                int Regime = 0;
                // The pipe diameter is 1, so the roughness passed is e itself.
                F = FrictionFactor(false, F, E, 1.0, Re, Regime);
                Series->AddXY(Re, F, Label, clSeriesColor);
                ++Added;
            }
        }
    } catch (const std::exception&) {
        // The build stops here without a message; what was added stays.
    }
    return Added;
}

} // namespace TxZorvelDiagram

namespace {

// A 16 x 16 tool-bar image with its sharper variants for HiDPI screens.
QIcon ToolImage(const QString& Name) {
    QIcon Icon;
    const QString Base = QStringLiteral(":/images/") + Name;
    Icon.addFile(Base + QStringLiteral(".png"), QSize(16, 16));
    Icon.addFile(Base + QStringLiteral("@2x.png"), QSize(32, 32));
    Icon.addFile(Base + QStringLiteral("@3x.png"), QSize(48, 48));
    return Icon;
}

// The number an edit yields. A text value is what the edit itself could not
// read as a number ("1,5", "1e-"): the calculation that needs it fails.
double NumberOf(const TFmtEdit* Edit) {
    const Variant Value = Edit->GetValue();
    if (Value.IsText())
        throw EConvertError("'" + Value.Text() + "' is not a number");
    return Value.AsDouble();
}

} // namespace

TZorvelDiagram::TZorvelDiagram(QWidget* Parent, const QString& ExeFileName)
    : QWidget(Parent), ui(std::make_unique<Ui::TZorvelDiagram>()), FExeFileName(ExeFileName) {
    OpenDocument = [](const QString& Path) { SystemServices::ShellOpen(Path.toStdString()); };
    ui->setupUi(this);
    // The form description gives the client size; its position is set here.
    move(293, 191);
    ui->ToolButton1->setIcon(ToolImage(QStringLiteral("help")));
    ui->ToolButton2->setIcon(ToolImage(QStringLiteral("drop")));
    SetupPanel1();
    SetupChart1();

    connect(ui->ToolButton1, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton1Click(); }); });
    connect(ui->ToolButton2, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton2Click(); }); });
    connect(ui->Chart1, &TChart::MouseMove, this,
            [this](double X, double Y) { TApplication::Guarded([&] { Chart1MouseMove(X, Y); }); });
    for (TFmtEdit* Edit : {ui->FmtEdit1, ui->FmtEdit2, ui->FmtEdit3, ui->FmtEdit4})
        connect(Edit, &TFmtEdit::Change, this,
                [this] { TApplication::Guarded([this] { FmtEdit1Change(); }); });
    setAttribute(Qt::WA_DeleteOnClose, false);
    try {
        FormCreate();
    } catch (const std::exception& E) {
        if (TApplication* App = TApplication::Instance())
            App->ShowException(E);
    }
}

TZorvelDiagram::~TZorvelDiagram() = default;

QString TZorvelDiagram::FluidLibraryPath() {
    const QFileInfo Exe(QString::fromStdString(SpecialFolders::ExecutablePath()));
    const QString Suffix = Exe.suffix();
    QString Path = Exe.absoluteFilePath();
    if (!Suffix.isEmpty())
        Path.chop(Suffix.size() + 1);
    return Path + QStringLiteral(".ini");
}

void TZorvelDiagram::SetupPanel1() {
    // The labels size themselves to their text, from the positions of the form.
    for (QLabel* Label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label7,
                          ui->Label8, ui->Label9})
        Label->adjustSize();
    // The result: blue, 12 point (16 pixels at 96 pixels per inch), its own font.
    QFont Font = ui->Label6->font();
    Font.setPixelSize(16);
    ui->Label6->setFont(Font);
    QPalette Palette = ui->Label6->palette();
    Palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    ui->Label6->setPalette(Palette);
    ui->Label6->adjustSize();
}

QString TZorvelDiagram::AppFolder() {
    // The same composition as the start-up environment's AppFolder.
    const std::string Exe = SpecialFolders::ExecutablePath();
    return QString::fromStdString(
        TxAppEnvironment::IncludeTrailingSeparator(TxAppEnvironment::ExtractFilePath(Exe)));
}

void TZorvelDiagram::SetupChart1() {
    TChart* Chart = ui->Chart1;
    Chart->SetPanelColor(TxPalette::PackColor(251, 251, 251));
    Chart->SetBackWallColor(TxPalette::PackColor(255, 255, 255));

    TChartAxis& Bottom = Chart->BottomAxis();
    Bottom.SetLogarithmic(true);
    Bottom.SetAutomatic(true);
    Bottom.SetTitle(QStringLiteral("Reynolds Number"));
    Bottom.SetValueFormat("#E-0 ");
    Bottom.SetLabelsMultiLine(true);
    Bottom.SetLabelsSeparation(20);
    Bottom.SetGridVisible(false);
    Bottom.SetMinorTickCount(0);
    Bottom.SetTicksInnerVisible(false);

    TChartAxis& Left = Chart->LeftAxis();
    Left.SetLogarithmic(true);
    Left.SetMinMax(0.008, 0.1);
    Left.SetIncrement(0.005);
    Left.SetTitle(QStringLiteral("Friction Factor"));
    Left.SetGridVisible(false);
}

void TZorvelDiagram::FormCreate() {
    // Step 1: the window caption from the executable's version data. No error
    // is caught here: without version data the caption stays "Zorvel Diagram"
    // and the chart stays empty, and the error report says why.
    const std::string Exe =
        FExeFileName.isEmpty() ? SpecialFolders::ExecutablePath() : FExeFileName.toStdString();
    setWindowTitle(QString::fromStdString(TxVerInfo::ProductCaption(Exe)));

    // Step 2: the curve family.
    TxZorvelDiagram::BuildCurveFamily(
        this, ui->Chart1, TxFlow::FrictionFactor,
        [this](TLineSeries* Sender, int ValueIndex, QString& MarkText) {
            SeriesGetMarkText(Sender, ValueIndex, MarkText);
        });
}

void TZorvelDiagram::SeriesGetMarkText(TLineSeries* Sender, int ValueIndex, QString& MarkText) {
    if (Sender->Identifier() == QLatin1String(TxZorvelDiagram::UnmarkedTag) ||
        ValueIndex != TxZorvelDiagram::MarkPointIndex)
        MarkText.clear();
}

void TZorvelDiagram::FmtEdit1Change() {
    QString Caption;
    try {
        const double Density = NumberOf(ui->FmtEdit1);
        const double Velocity = NumberOf(ui->FmtEdit2);
        const double Diameter = NumberOf(ui->FmtEdit3);
        const double Viscosity = NumberOf(ui->FmtEdit4);
        const double Re = CheckedMath::Divide(
            CheckedMath::Multiply(CheckedMath::Multiply(Density, Velocity), Diameter), Viscosity);
        Caption = QString::fromStdString(NumberText::Format("%0.3g", Re));
    } catch (const std::exception&) {
        // A text value or an arithmetic fault: the label shows nothing.
        Caption.clear();
    }
    ui->Label6->setText(Caption);
    ui->Label6->adjustSize();
}

void TZorvelDiagram::Chart1MouseMove(double X, double Y) {
    QString Text;
    try {
        const double Re = ui->Chart1->AxisMap(ui->Chart1->BottomAxis()).ToValue(X);
        const double F = ui->Chart1->AxisMap(ui->Chart1->LeftAxis()).ToValue(Y);
        const double D = NumberOf(ui->FmtEdit3);
        // The roughness for which the fully rough law gives f at this diameter.
        const double K = CheckedMath::Multiply(
            D, CheckedMath::Pow10(
                   (TxFlow::FullyRoughConstant - CheckedMath::Divide(1.0, CheckedMath::Sqrt(F))) *
                   0.5));
        Text = QString::fromStdString(
            NumberText::Format("Re=%0.3g, f=%0.4g,  k(turb)=%0.3g", Re, F, K));
    } catch (const std::exception&) {
        Text.clear();
    }
    ui->StatusBar1->showMessage(Text);
}

void TZorvelDiagram::ToolButton2Click() {
    // Dialog, name list and library live for this click only; the file is
    // read afresh every time and never written.
    TSelectFromList Dialog(this);
    std::vector<std::string> Names;
    const QString File = FluidLibraryFile.isEmpty() ? FluidLibraryPath() : FluidLibraryFile;
    const TIniFile Ini(File.toStdString());
    Ini.ReadSections(Names);
    Dialog.LoadList(Names);
    if (Dialog.ShowModal() != TSelectFromList::mrOk)
        return;
    ui->FmtEdit1->SetValue(Variant(Ini.ReadFloat(Dialog.Selection(), "Density", 1.2)));
    ui->FmtEdit4->SetValue(Variant(Ini.ReadFloat(Dialog.Selection(), "Viscosity", 1.846e-05)));
    FmtEdit1Change();
}

void TZorvelDiagram::FormActivate() {
    FmtEdit1Change();
}

void TZorvelDiagram::ToolButton1Click() {
    // The result is not examined: a missing help file shows nothing.
    if (OpenDocument)
        OpenDocument(AppFolder() + QStringLiteral("Help/index.htm"));
}

bool TZorvelDiagram::event(QEvent* Event) {
    // The first showing counts as an activation also where no window manager
    // activates the window.
    if (Event->type() == QEvent::WindowActivate ||
        (Event->type() == QEvent::Show && !Event->spontaneous()))
        TApplication::Guarded([this] { FormActivate(); });
    return QWidget::event(Event);
}

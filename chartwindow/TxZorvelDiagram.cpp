#include "chartwindow/TxZorvelDiagram.h"

#include "chartwindow/TxPalette.h"
#include "flow/TxFlow.h"
#include "platform/Application.h"
#include "platform/Chart.h"
#include "platform/CheckedMath.h"
#include "platform/NumberText.h"
#include "platform/SystemServices.h"
#include "ui_TZorvelDiagram.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>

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

} // namespace

TZorvelDiagram::TZorvelDiagram(QWidget* Parent)
    : QWidget(Parent), ui(std::make_unique<Ui::TZorvelDiagram>()) {
    OpenDocument = [](const QString& Path) { SystemServices::ShellOpen(Path.toStdString()); };
    ui->setupUi(this);
    // The form description gives the client size; its position is set here.
    move(293, 191);
    ui->ToolButton1->setIcon(ToolImage(QStringLiteral("help")));
    ui->ToolButton2->setIcon(ToolImage(QStringLiteral("drop")));
    connect(ui->ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    SetupChart1();
    connect(ui->Chart1, &TChart::MouseMove, this, &TZorvelDiagram::Chart1MouseMove);
    setAttribute(Qt::WA_DeleteOnClose, false);
    try {
        FormCreate();
    } catch (const std::exception& E) {
        if (TApplication* App = TApplication::Instance())
            App->ShowException(E);
    }
}

TZorvelDiagram::~TZorvelDiagram() = default;

QString TZorvelDiagram::AppFolder() {
    QString Folder = QCoreApplication::applicationDirPath();
    if (!Folder.endsWith(u'/'))
        Folder += u'/';
    return Folder;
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
    // Step 1: the window caption from the executable's version data.
    // >>> The version caption goes here, before the curves. <<<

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

void TZorvelDiagram::Chart1MouseMove(int /*X*/, int /*Y*/) {
    // The cursor readout (Re, f and k(turb) in the status bar) is written here.
}

void TZorvelDiagram::FormActivate() {}

void TZorvelDiagram::ToolButton1Click() {
    // The result is not examined: a missing help file shows nothing.
    if (OpenDocument)
        OpenDocument(AppFolder() + QStringLiteral("Help/index.htm"));
}

bool TZorvelDiagram::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(Event);
}

#include "chartwindow/TxZorvelDiagram.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "case/TxCaseText.h"
#include "case/TxPipeCase.h"
#include "chart/Chart.h"
#include "chartwindow/TxNumberEdit.h"
#include "chartwindow/TxPipePanel.h"
#include "chartwindow/TxSizingDialog.h"
#include "chartwindow/TxToolImage.h"
#include "flow/TxFittings.h"
#include "fmtedit/TxFmtEdit.h"
#include "frictionchart/TxChartReadout.h"
#include "frictionchart/TxCurveFamily.h"
#include "frictionchart/TxFrictionChart.h"
#include "pipes/TxPipeCatalog.h"
#include "platform/Application.h"
#include "platform/ScreenPlacement.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemServices.h"
#include "platform/TxIniFiles.h"
#include "services/TxLibraryFile.h"
#include "services/TxSelectFromList.h"
#include "services/TxVerInfo.h"
#include "ui_TZorvelDiagram.h"
#include "units/TxConv.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TxToolImage::ToolImage;

using TxNumberEdit::SiValueOf;
using TxNumberEdit::TEmptyEdit;

// What the save dialog offers, in its order: PNG at three scales of the
// chart's size, SVG and PDF.
struct TSaveChoice {
    TxChartExport::TExportFormat Format;
    int Scale;
};
constexpr TSaveChoice SaveChoices[] = {{TxChartExport::efPng, TxChartExport::PngScales[0]},
                                       {TxChartExport::efPng, TxChartExport::PngScales[1]},
                                       {TxChartExport::efPng, TxChartExport::PngScales[2]},
                                       {TxChartExport::efSvg, 1},
                                       {TxChartExport::efPdf, 1}};
constexpr int SaveChoiceCount = static_cast<int>(std::size(SaveChoices));

QString SaveFilterName(const TSaveChoice& Choice, QSize Size) {
    switch (Choice.Format) {
    case TxChartExport::efPng:
        return QStringLiteral("PNG image %1x, %2 \u00d7 %3 pixels (*.png)")
            .arg(Choice.Scale)
            .arg(Size.width() * Choice.Scale)
            .arg(Size.height() * Choice.Scale);
    case TxChartExport::efSvg:
        return QStringLiteral("SVG drawing (*.svg)");
    case TxChartExport::efPdf:
        return QStringLiteral("PDF document (*.pdf)");
    }
    return QString();
}

} // namespace

TZorvelDiagram::TZorvelDiagram(QWidget* Parent, const QString& ExeFileName,
                               const TFormFolders& Folders)
    : QWidget(Parent), ui(std::make_unique<Ui::TZorvelDiagram>()), FExeFileName(ExeFileName),
      FFolders(Folders) {
    OpenDocument = [](const QString& Path) { SystemServices::ShellOpen(Path.toStdString()); };
    ui->setupUi(this);
    // The form description gives the client size; its position is set here,
    // kept inside the screen.
    ScreenPlacement::PlaceOnScreen(this, DesignedPosition);
    ui->ToolButton1->setIcon(ToolImage(QStringLiteral("help")));
    ui->ToolButton2->setIcon(ToolImage(QStringLiteral("drop")));
    ui->ToolButton3->setIcon(ToolImage(QStringLiteral("pipe")));
    SetupPanel1();
    SetupToolBar1();
    SetupChart1();
    SetupAccessibility();
    SetupResultsOut();
    SetupChartAids();

    connect(ui->ToolButton1, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton1Click(); }); });
    connect(ui->ToolButton2, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton2Click(); }); });
    connect(ui->ToolButton3, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton3Click(); }); });
    connect(ui->Chart1, &TChart::MouseMove, this,
            [this](double X, double Y) { TApplication::Guarded([&] { Chart1MouseMove(X, Y); }); });
    SetupPipePanel();
    SetupCaseFiles();
    ConnectNumberEdits({ui->FmtEdit1, ui->FmtEdit2, ui->FmtEdit3, ui->FmtEdit4, ui->FmtEdit5});
    setAttribute(Qt::WA_DeleteOnClose, false);
    try {
        FormCreate();
    } catch (const std::exception& E) {
        if (TApplication* App = TApplication::Instance())
            App->ShowException(E);
    }
}

TZorvelDiagram::~TZorvelDiagram() = default;

QString TZorvelDiagram::MaterialsLibraryPath() {
    const QFileInfo Exe(QString::fromStdString(SpecialFolders::ExecutablePath()));
    return Exe.absolutePath() + QStringLiteral("/Materials.ini");
}

QString TZorvelDiagram::FittingsLibraryPath() {
    const QFileInfo Exe(QString::fromStdString(SpecialFolders::ExecutablePath()));
    return Exe.absolutePath() + QStringLiteral("/Fittings.ini");
}

QString TZorvelDiagram::FluidLibraryPath() {
    const QFileInfo Exe(QString::fromStdString(SpecialFolders::ExecutablePath()));
    const QString Suffix = Exe.suffix();
    QString Path = Exe.absoluteFilePath();
    if (!Suffix.isEmpty())
        Path.chop(Suffix.size() + 1);
    return Path + QStringLiteral(".ini");
}

void TZorvelDiagram::SetupPanel1() {
    // The unit captions name the edits' display units; a click on one offers
    // the units of its edit. The captions of the form description stand
    // until the user picks another unit.
    ui->FmtEdit1->setUnitsLabel(ui->Label1);
    ui->FmtEdit2->setUnitsLabel(ui->Label7);
    ui->FmtEdit3->setUnitsLabel(ui->Label8);
    ui->FmtEdit4->setUnitsLabel(ui->Label9);
    for (TUnitsLabel* Caption : {ui->Label1, ui->Label7, ui->Label8, ui->Label9})
        Caption->setToolTip(QStringLiteral("Click to choose the unit"));
    // The labels size themselves to their text, from the positions of the form.
    for (QLabel* Label :
         std::initializer_list<QLabel*>{ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5,
                                        ui->Label7, ui->Label8, ui->Label9})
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

void TZorvelDiagram::SetupToolBar1() {
    // The wall roughness: held in mm, shown in mm, um or thou as chosen by a
    // click on its caption.
    ui->FmtEdit5->setUnitsLabel(ui->Label10);
    ui->Label10->setToolTip(QStringLiteral("Wall roughness k: click to choose the unit"));
    ui->Label10->adjustSize();
    ui->FmtEdit5->setToolTip(QStringLiteral("Absolute wall roughness k of the pipe"));
    // The operating point's text takes the rest of the tool bar; a click on it
    // offers the units of the pressure gradient.
    ui->Label11->setToolTip(
        QStringLiteral("The pipe's operating point: Darcy friction factor, flow regime and "
                       "pressure gradient. Click to choose the unit of the pressure gradient."));
    ui->Label11->setCursor(Qt::PointingHandCursor);
    ui->Label11->installEventFilter(this);
    ui->ToolBar1->installEventFilter(this);
}

void TZorvelDiagram::SetupAccessibility() {
    // The tool buttons: a tooltip each, a key each, reachable by Tab.
    ui->ToolButton2->setToolTip(QStringLiteral("Fluid library\u2026"));
    ui->ToolButton3->setToolTip(QStringLiteral("Pipe materials\u2026"));
    ui->ToolButton1->setToolTip(QStringLiteral("Help (F1)"));
    // The keys act at once, wherever the focus is in the window.
    for (const auto& [Key, Button] :
         {std::pair{Qt::Key_F1, ui->ToolButton1}, std::pair{Qt::Key_F2, ui->ToolButton2},
          std::pair{Qt::Key_F3, ui->ToolButton3}}) {
        auto* Shortcut = new QShortcut(QKeySequence(Key), this);
        connect(Shortcut, &QShortcut::activated, Button, &QToolButton::click);
    }
    ui->ToolButton2->setAccessibleName(QStringLiteral("Fluid library"));
    ui->ToolButton2->setAccessibleDescription(
        QStringLiteral("Fills density and viscosity from a list of fluids (F2)"));
    ui->ToolButton3->setAccessibleName(QStringLiteral("Pipe materials"));
    ui->ToolButton3->setAccessibleDescription(
        QStringLiteral("Fills the wall roughness from a list of pipe materials (F3)"));
    ui->ToolButton1->setAccessibleName(QStringLiteral("Help"));
    ui->ToolButton1->setAccessibleDescription(QStringLiteral("Opens the help pages (F1)"));

    // Every other control by what it holds.
    const std::pair<QWidget*, const char*> Names[] = {
        {ui->ToolBar1, "Tool bar"},
        {ui->Panel1, "Reynolds-number panel"},
        {ui->Chart1, "Friction-factor chart"},
        {ui->StatusBar1, "Cursor readout"},
        {ui->FmtEdit1, "Density"},
        {ui->FmtEdit2, "Velocity"},
        {ui->FmtEdit3, "Inside diameter"},
        {ui->FmtEdit4, "Dynamic viscosity"},
        {ui->FmtEdit5, "Wall roughness"},
        {ui->Label1, "Density unit"},
        {ui->Label7, "Velocity unit"},
        {ui->Label8, "Diameter unit"},
        {ui->Label9, "Viscosity unit"},
        {ui->Label10, "Roughness unit"},
        {ui->Label2, "Divided by"},
        {ui->Label3, "Equals"},
        {ui->Label4, "Formula: Re = rho V D / mu"},
        {ui->Label5, "Equals"},
        {ui->Label6, "Reynolds number"},
        {ui->Label11, "Operating point"},
    };
    for (const auto& [Widget, Name] : Names)
        Widget->setAccessibleName(QString::fromLatin1(Name));
}

void TZorvelDiagram::SetupResultsOut() {
    // The chart's commands are the window's: their keys work wherever the
    // focus is. The edits keep Ctrl+C, Ctrl+V, Ctrl+X and their other
    // editing keys; Ctrl+E, Ctrl+P and Ctrl+Shift+C are none of them.
    const auto MakeAction = [this](const QString& Text, const QKeySequence& Key,
                                   void (TZorvelDiagram::*Handler)()) {
        auto* Action = new QAction(Text, this);
        Action->setShortcut(Key);
        Action->setShortcutContext(Qt::WindowShortcut);
        addAction(Action);
        connect(Action, &QAction::triggered, this,
                [this, Handler] { TApplication::Guarded([&] { (this->*Handler)(); }); });
        return Action;
    };
    FChartActions.Copy =
        MakeAction(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                   &TZorvelDiagram::CopyChart);
    FChartActions.CopyReadout =
        MakeAction(QStringLiteral("Copy Readout"), QKeySequence(), &TZorvelDiagram::CopyReadout);
    FChartActions.SaveChartAs =
        MakeAction(QStringLiteral("Save Chart As\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E),
                   &TZorvelDiagram::SaveChartAs);
    FChartActions.Print =
        MakeAction(QStringLiteral("Print\u2026"), QKeySequence(Qt::CTRL | Qt::Key_P),
                   &TZorvelDiagram::PrintPreview);
    FChartActions.SaveReportAs =
        MakeAction(QStringLiteral("Save Report As\u2026"), QKeySequence(Qt::CTRL | Qt::Key_R),
                   &TZorvelDiagram::SaveReportAs);
    FChartActions.PrintReport = MakeAction(QStringLiteral("Print Report\u2026"), QKeySequence(),
                                           &TZorvelDiagram::PrintReport);
    FChartActions.SaveReportAs->setObjectName(QStringLiteral("SaveReportAction"));
    FChartActions.PrintReport->setObjectName(QStringLiteral("PrintReportAction"));
    FChartMenuEntries = {FChartActions.Copy,        FChartActions.CopyReadout,  nullptr,
                         FChartActions.SaveChartAs, FChartActions.SaveReportAs, FChartActions.Print,
                         FChartActions.PrintReport};

    // The chart takes the focus (click or Tab), so that the menu key and
    // Shift+F10 reach it.
    ui->Chart1->setFocusPolicy(Qt::StrongFocus);
    ui->Chart1->installEventFilter(this);

    // The result and the readout: selectable with the mouse, copied with Ctrl+C.
    // Selectable text is laid out as a document a pixel taller than the
    // plain line and drawn from its top, where the plain line sat centred a
    // pixel lower: the result keeps the plain line's height (its width still
    // follows the text) and its text one pixel down, so that it looks as before.
    const int ResultHeight = ui->Label6->sizeHint().height();
    ui->Label6->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui->Label6->setFixedHeight(ResultHeight);
    ui->Label6->setContentsMargins(0, 1, 0, 0);
    // The status bar paints its message as plain, unselectable text: a
    // selectable label over the bar shows the same text instead.
    FReadoutLabel = new QLabel(ui->StatusBar1);
    FReadoutLabel->setObjectName(QStringLiteral("ReadoutLabel"));
    FReadoutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    FReadoutLabel->setAccessibleName(QStringLiteral("Cursor readout text"));
    // As a permanent item it stays shown with a message and leaves the bar
    // no room to paint the message itself. Its text starts where the bar's
    // own would (6 pixels in; the bar's layout places the item 2 pixels in).
    FReadoutLabel->setContentsMargins(4, 0, 0, 0);
    // Like the message it never widens the bar (nor the window) for a long text.
    FReadoutLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->StatusBar1->addPermanentWidget(FReadoutLabel, 1);
    FChartActions.CopyReadout->setEnabled(false);
    connect(ui->StatusBar1, &QStatusBar::messageChanged, this, [this](const QString& Text) {
        FReadoutLabel->setText(Text);
        FChartActions.CopyReadout->setEnabled(!Text.isEmpty());
    });
}

QSize TZorvelDiagram::ChartPictureSize() const {
    return ui->Chart1->contentsRect().size();
}

void TZorvelDiagram::PopupChartMenu(const QPoint& GlobalPos) {
    QMenu Menu;
    Menu.setObjectName(QStringLiteral("ChartMenu"));
    for (QAction* Action : FChartMenuEntries) {
        if (Action)
            Menu.addAction(Action);
        else
            Menu.addSeparator();
    }
    Menu.exec(GlobalPos);
}

QString TZorvelDiagram::ChartSummary() const {
    // The results of the case as calculated; the inputs as given, an empty
    // edit as no value.
    return QString::fromStdString(
        TxCaseText::SummaryText(ReadCase(true), TxPipeCase::Evaluate(ReadCase()), DisplayUnits()));
}

void TZorvelDiagram::CopyChart() {
    TChart* Chart = ui->Chart1;
    // One clipboard entry: a picture for documents, the numbers for text.
    auto* Data = new QMimeData;
    Data->setImageData(
        TxChartExport::ChartImage(*Chart, ChartPictureSize(), Chart->devicePixelRatioF()));
    Data->setText(ChartSummary());
    QApplication::clipboard()->setMimeData(Data);
}

void TZorvelDiagram::CopyReadout() {
    const QString Text = ui->StatusBar1->currentMessage();
    if (!Text.isEmpty())
        QApplication::clipboard()->setText(Text);
}

void TZorvelDiagram::SaveChartAs() {
    const QSize Size = ChartPictureSize();
    QStringList Filters;
    for (const TSaveChoice& Choice : SaveChoices)
        Filters << SaveFilterName(Choice, Size);
    // The folder last saved to in this run, at first the per-user folder.
    QString Folder = FSaveFolder.isEmpty() ? FFolders.UserDataFolder : FSaveFolder;
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QDir::homePath();
    const int Initial = std::clamp(FSaveFilter, 0, SaveChoiceCount - 1);

    QFileDialog Dialog(this, QStringLiteral("Save Chart As"), Folder);
    Dialog.setObjectName(QStringLiteral("SaveChartDialog"));
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setNameFilters(Filters);
    Dialog.selectNameFilter(Filters[Initial]);
    // A name typed without an extension gets the chosen type's.
    const auto SuffixOf = [](int Index) {
        return TxChartExport::Extension(SaveChoices[Index].Format);
    };
    Dialog.setDefaultSuffix(SuffixOf(Initial));
    connect(&Dialog, &QFileDialog::filterSelected, &Dialog, [&](const QString& Filter) {
        if (const qsizetype Index = Filters.indexOf(Filter); Index >= 0)
            Dialog.setDefaultSuffix(SuffixOf(static_cast<int>(Index)));
    });
    Dialog.selectFile(QStringLiteral("Friction chart.") + SuffixOf(Initial));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return;

    const qsizetype Index = Filters.indexOf(Dialog.selectedNameFilter());
    const int Chosen = Index >= 0 ? static_cast<int>(Index) : Initial;
    FSaveFilter = Chosen;
    QString Path = Dialog.selectedFiles().constFirst();
    // The extension decides the format; the chosen type only where the name
    // has none of ours, which it then gets.
    TxChartExport::TExportFormat Format = SaveChoices[Chosen].Format;
    int Scale = 1;
    if (TxChartExport::FormatOfFileName(Path, Format)) {
        if (Format == TxChartExport::efPng && SaveChoices[Chosen].Format == TxChartExport::efPng)
            Scale = SaveChoices[Chosen].Scale;
    } else {
        Scale = SaveChoices[Chosen].Scale;
        Path += u'.' + TxChartExport::Extension(Format);
        if (QFileInfo::exists(Path) &&
            QMessageBox::question(
                this, windowTitle(),
                QStringLiteral("\"%1\" already exists.\nDo you want to replace it?")
                    .arg(QDir::toNativeSeparators(Path))) != QMessageBox::Yes)
            return;
    }
    if (const QFileInfo Target(Path); Target.absoluteDir().exists())
        FSaveFolder = Target.absolutePath();
    SaveChart(Path, Format, Scale);
}

bool TZorvelDiagram::SaveChart(const QString& Path, TxChartExport::TExportFormat Format,
                               int Scale) {
    const QString Reason = TxChartExport::WriteChart(*ui->Chart1, Path, Format, ChartPictureSize(),
                                                     Scale, TxFrictionChart::DocumentInfo());
    return ReportSaved("chart", Path, Reason);
}

void TZorvelDiagram::ReportFailure(const QString& Text) {
    if (TApplication* App = TApplication::Instance())
        App->ShowErrorText(Text);
    else
        QMessageBox::critical(this, QStringLiteral("Zorvel"), TApplication::WithFullStop(Text));
}

bool TZorvelDiagram::ReportSaved(const char* What, const QString& Path, const QString& Reason) {
    if (Reason.isEmpty())
        return true;
    ReportFailure(QStringLiteral("The %1 could not be saved as \"%2\": %3")
                      .arg(QLatin1String(What), QDir::toNativeSeparators(Path), Reason));
    return false;
}

void TZorvelDiagram::PrintPreview() {
    // One printer for the run, so that the choices made in the dialogs stay.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setPageOrientation(QPageLayout::Landscape);
        FPrinter->setDocName(QStringLiteral("Friction-factor chart"));
    }
    QPrintPreviewDialog Preview(FPrinter.get(), this);
    Preview.setObjectName(QStringLiteral("PrintPreviewDialog"));
    connect(&Preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* Printer) { TApplication::Guarded([&] { PrintChart(*Printer); }); });
    Preview.exec();
}

void TZorvelDiagram::PrintChart(QPrinter& Printer) {
    TxChartExport::PrintChart(*ui->Chart1, Printer, ChartSummary());
}

void TZorvelDiagram::SetupChart1() {
    TxFrictionChart::ApplySettings(ui->Chart1);
}

void TZorvelDiagram::FormCreate() {
    // Step 1: the window caption from the executable's version data. No error
    // is caught here: without version data the caption stays "Zorvel Diagram"
    // and the chart stays empty, and the error report says why.
    const std::string Exe =
        FExeFileName.isEmpty() ? SpecialFolders::ExecutablePath() : FExeFileName.toStdString();
    FBaseCaption = QString::fromStdString(TxVerInfo::ProductCaption(Exe));
    setWindowTitle(FBaseCaption);

    // Step 2: the curve family.
    TxFrictionChart::AddCurveFamily(this, ui->Chart1, TxFlow::FrictionFactor,
                                    [this](TLineSeries* Sender, int ValueIndex, QString& MarkText) {
                                        SeriesGetMarkText(Sender, ValueIndex, MarkText);
                                    });
}

void TZorvelDiagram::SeriesGetMarkText(TLineSeries* Sender, int ValueIndex, QString& MarkText) {
    TxFrictionChart::MarkText(Sender, ValueIndex, MarkText);
}

void TZorvelDiagram::Chart1GetToolTip(double X, double Y, QString& Text) {
    Text.clear();
    TChart* Chart = ui->Chart1;
    if (!Chart->PlotRect().contains(QPointF(X, Y)))
        return;
    // The family's curves: the chart's first series, roughest first.
    std::vector<TLineSeries*> Curves;
    for (int S = 0; S < std::min(Chart->SeriesCount(), TxCurveFamily::CurveCount); ++S)
        Curves.push_back(Chart->Series(S));
    const std::optional<TChart::TSeriesPick> Pick = Chart->NearestSeries(X, Y, Curves);
    if (!Pick)
        return;
    const double Re = Chart->AxisMap(Chart->BottomAxis()).ToValue(X);
    const int Series =
        static_cast<int>(std::find(Curves.begin(), Curves.end(), Pick->Series) - Curves.begin());
    Text = QString::fromStdString(TxChartReadout::CurveToolTipText(
        Series, Pick->Y, Chart->SeriesValueAt(*Curves.front(), Re), Re));
}

void TZorvelDiagram::SetupChartAids() {
    TChart* Chart = ui->Chart1;
    Chart->SetOnGetToolTip([this](double X, double Y, QString& Text) {
        TApplication::Guarded([&] { Chart1GetToolTip(X, Y, Text); });
    });
    // The keyboard cursor reads out as the pointer does.
    connect(Chart, &TChart::CursorMove, this,
            [this](double X, double Y) { TApplication::Guarded([&] { Chart1MouseMove(X, Y); }); });
    Chart->setAccessibleDescription(
        QStringLiteral("Arrow keys move a cursor over the chart (with Shift in bigger steps); "
                       "the status bar reads its Reynolds number and friction factor"));

    FGridAction = new QAction(QStringLiteral("&Grid"), this);
    FGridAction->setObjectName(QStringLiteral("GridAction"));
    FGridAction->setCheckable(true);
    connect(FGridAction, &QAction::toggled, this, [this](bool On) { SetGridShown(On); });
    FRoughZoneAction = new QAction(QStringLiteral("Fully &rough zone boundary"), this);
    FRoughZoneAction->setObjectName(QStringLiteral("RoughZoneAction"));
    FRoughZoneAction->setCheckable(true);
    connect(FRoughZoneAction, &QAction::toggled, this,
            [this](bool On) { TApplication::Guarded([&] { SetRoughZoneBoundaryShown(On); }); });
    // The aids close the chart's context menu, after its copy, save and
    // print entries.
    FChartMenuEntries.insert(FChartMenuEntries.end(), {nullptr, FGridAction, FRoughZoneAction});
}

bool TZorvelDiagram::GridShown() const {
    return ui->Chart1->BottomAxis().GridVisible();
}

void TZorvelDiagram::SetGridShown(bool Shown) {
    ui->Chart1->BottomAxis().SetGridVisible(Shown);
    ui->Chart1->LeftAxis().SetGridVisible(Shown);
    const QSignalBlocker Quiet(FGridAction);
    FGridAction->setChecked(Shown);
}

bool TZorvelDiagram::RoughZoneBoundaryShown() const {
    return FRoughZoneAction->isChecked();
}

void TZorvelDiagram::SetRoughZoneBoundaryShown(bool Shown) {
    std::vector<TChart::TOverlayLine> Lines;
    if (Shown) {
        TChart::TOverlayLine Boundary;
        for (const auto& [Re, F] : TxCurveFamily::FullyRoughBoundary())
            Boundary.Points.emplace_back(Re, F);
        Boundary.Color = RoughZoneBoundaryColor;
        Boundary.Style = Qt::DashLine;
        Lines.push_back(std::move(Boundary));
    }
    ui->Chart1->SetOverlayLines(std::move(Lines));
    const QSignalBlocker Quiet(FRoughZoneAction);
    FRoughZoneAction->setChecked(Shown);
}

TxPipeCase::TPipeCase TZorvelDiagram::ReadCase(bool EmptyAsNone) const {
    return ReadCase(EmptyAsNone, PipePanelShown());
}

TxPipeCase::TPipeCase TZorvelDiagram::ReadCase(bool EmptyAsNone, bool WithPipePanel) const {
    const TEmptyEdit Empty = EmptyAsNone ? TEmptyEdit::GivesNoValue : TEmptyEdit::ReadsAsZero;
    TxPipeCase::TPipeCase Case;
    Case.Density = SiValueOf(ui->FmtEdit1, Empty);
    Case.Velocity = SiValueOf(ui->FmtEdit2, Empty);
    Case.Diameter = SiValueOf(ui->FmtEdit3, Empty);
    Case.Viscosity = SiValueOf(ui->FmtEdit4, Empty);
    Case.Roughness = SiValueOf(ui->FmtEdit5, Empty);
    if (!WithPipePanel)
        return Case;
    // The panel's own edits: an empty one is no value given.
    const TPipePanel* P = Panel();
    Case.FlowRate = SiValueOf(P->FlowEdit, TEmptyEdit::GivesNoValue);
    Case.Lead = FFlowLead;
    Case.Pipe = P->Choice();
    Case.Material = FMaterial;
    Case.Length = SiValueOf(P->LengthEdit, TEmptyEdit::GivesNoValue);
    Case.Elevation = SiValueOf(P->ElevationEdit, TEmptyEdit::GivesNoValue);
    Case.Fittings = P->Fittings();
    Case.AvailableDp = SiValueOf(P->AvailableDpEdit, TEmptyEdit::GivesNoValue);
    Case.Fluid.Name = FFluidName;
    Case.Fluid.Model = FFluidModel ? TxFluidModel::ModelName(FFluidModel->Kind) : "";
    Case.Fluid.Temperature = SiValueOf(P->TemperatureEdit, TEmptyEdit::GivesNoValue);
    Case.Fluid.Pressure = SiValueOf(P->PressureEdit, TEmptyEdit::GivesNoValue);
    Case.Sizing = FSizingCriteria;
    return Case;
}

TxCaseText::TDisplayUnits TZorvelDiagram::DisplayUnits() const {
    TxCaseText::TDisplayUnits Units;
    Units.Density = ui->FmtEdit1->UnitsValue();
    Units.Velocity = ui->FmtEdit2->UnitsValue();
    Units.Diameter = ui->FmtEdit3->UnitsValue();
    Units.Viscosity = ui->FmtEdit4->UnitsValue();
    Units.Roughness = ui->FmtEdit5->UnitsValue();
    Units.PressureGradient = FPressureUnit;
    Units.PressureDrop = FPressureDropUnit;
    // The panel's units, or the ones it starts with while it is not made.
    if (FPipePanel) {
        Units.FlowRate = FPipePanel->FlowEdit->UnitsValue();
        Units.Length = FPipePanel->LengthEdit->UnitsValue();
        Units.Temperature = FPipePanel->TemperatureEdit->UnitsValue();
        Units.Pressure = FPipePanel->PressureEdit->UnitsValue();
    }
    return Units;
}

void TZorvelDiagram::FmtEdit1Change() {
    // The panel is read once into a case; the labels and the chart show its results.
    const TxPipeCase::TPipeCase Case = ReadCase();
    ShowResults(Case, TxPipeCase::Evaluate(Case));
}

void TZorvelDiagram::UpdateOperatingPoint() {
    FmtEdit1Change();
}

void TZorvelDiagram::ShowResults(const TxPipeCase::TPipeCase& Case,
                                 const TxPipeCase::TResults& Results) {
    // Without a usable input the label shows nothing.
    const QString Caption = QString::fromStdString(Results.ReLabel);
    ui->Label6->setText(Caption);
    ui->Label6->adjustSize();
    ui->Label6->setAccessibleDescription(
        Caption.isEmpty() ? QStringLiteral("Reynolds number: none (an input is not usable)")
                          : QStringLiteral("Reynolds number ") + Caption);

    // Any input that fails leaves the operating point's label empty, as the
    // Reynolds label, and takes the marker off the chart.
    const QString Text =
        QString::fromStdString(TxCaseText::OperatingPointText(Case, Results, DisplayUnits()));
    std::optional<QPointF> Marker;
    if (Results.Operating && !Text.isEmpty())
        Marker = QPointF(*Results.Re, Results.Operating->Point.FrictionFactor);
    ui->Chart1->SetMarker(Marker);
    ui->Label11->setText(Text);
    ui->Label11->setAccessibleDescription(Text.isEmpty() ? QStringLiteral("none") : Text);
    if (PipePanelShown())
        ShowPipeResults(Case, Results);
    UpdateCaption();
}

void TZorvelDiagram::SetPressureUnit(int Index) {
    FPressureUnit = TxConv::ClampUnitsIndex(TxConv::utPressureRateLiquid, Index);
    UpdateOperatingPoint();
}

void TZorvelDiagram::PopupPressureUnits(const QPoint& GlobalPos) {
    QMenu Holder;
    MakeUnitsMenu(TxConv::utPressureRateLiquid, FPressureUnit, &Holder, [this](int I) {
        SetPressureUnit(I);
    })->exec(GlobalPos);
}

void TZorvelDiagram::Chart1MouseMove(double X, double Y) {
    QString Text;
    const TxPipeCase::TInput Diameter = SiValueOf(ui->FmtEdit3);
    if (Diameter) {
        // k(turb) in the unit the diameter is shown in.
        const double Re = ui->Chart1->AxisMap(ui->Chart1->BottomAxis()).ToValue(X);
        const double F = ui->Chart1->AxisMap(ui->Chart1->LeftAxis()).ToValue(Y);
        const double D =
            TxConv::SiToDisplay(ui->FmtEdit3->UnitsType(), ui->FmtEdit3->UnitsValue(), *Diameter);
        Text = QString::fromStdString(TxChartReadout::ReadoutText(Re, F, D));
    }
    ui->StatusBar1->showMessage(Text);
}

std::string TZorvelDiagram::LibraryToRead(const QString& Override,
                                          const QString& ProgramCopy) const {
    if (!Override.isEmpty())
        return Override.toStdString();
    return TxLibraryFile::LibraryToRead(FFolders.UserDataFolder.toStdString(),
                                        ProgramCopy.toStdString());
}

std::optional<std::string> TZorvelDiagram::ChooseSection(const TMemIniFile& Library) {
    TSelectFromList Dialog(this);
    std::vector<std::string> Names;
    Library.ReadSections(Names);
    Dialog.LoadList(Names);
    if (Dialog.ShowModal() != TSelectFromList::mrOk)
        return std::nullopt;
    return Dialog.Selection();
}

void TZorvelDiagram::ToolButton2Click() {
    // Dialog, name list and library live for this click only; the file is
    // read afresh every time, once: the names and the chosen fluid's values
    // come from the same reading. It is never written.
    const TMemIniFile Ini(LibraryToRead(FluidLibraryFile, FluidLibraryPath()));
    const std::optional<std::string> Fluid = ChooseSection(Ini);
    if (!Fluid)
        return;
    ui->FmtEdit1->SetValue(Variant(Ini.ReadFloat(*Fluid, "Density", 1.2)));
    ui->FmtEdit4->SetValue(Variant(Ini.ReadFloat(*Fluid, "Viscosity", 1.846e-05)));
    // The fluid and its temperature model; with the pipe panel open, the
    // model at the panel's temperature and pressure gives the values.
    // Accepted without a choice, the values are no library fluid's.
    FFluidName = Fluid->empty() ? std::string(TxPipeCase::UserFluidName) : *Fluid;
    FFluidModel.reset();
    if (FPipePanel)
        FPipePanel->FluidStatusLabel->clear();
    try {
        FFluidModel = TxFluidModel::ReadFluidModel(Ini, *Fluid);
    } catch (const std::exception& E) {
        // Kept in the panel (made now if need be) for when it is shown.
        Panel()->FluidStatusLabel->setText(QString::fromUtf8(E.what()));
    }
    if (PipePanelShown())
        ApplyFluidModel();
    FmtEdit1Change();
}

void TZorvelDiagram::ToolButton3Click() {
    // As the fluid button: the library is read afresh at every click, once,
    // and never written. A material without a usable roughness changes nothing.
    const TMemIniFile Ini(LibraryToRead(MaterialsLibraryFile, MaterialsLibraryPath()));
    const std::optional<std::string> Material = ChooseSection(Ini);
    if (!Material)
        return;
    double Roughness = 0;
    const std::string Text = Ini.ReadString(*Material, "Roughness", "");
    if (NumberText::TryTextToFloat(Text, Roughness) && Roughness >= 0) {
        ui->FmtEdit5->SetValue(Variant(Roughness));
        // A material picked stays: a standard chosen later does not change it.
        FRoughnessChosen = true;
        FMaterial = *Material;
    }
    FmtEdit1Change();
}

void TZorvelDiagram::FormActivate() {
    FmtEdit1Change();
}

void TZorvelDiagram::ToolButton1Click() {
    // The result is not examined: a missing help file shows nothing.
    if (OpenDocument)
        OpenDocument(FFolders.AppFolder + QStringLiteral("Help/index.htm"));
}

bool TZorvelDiagram::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ui->ToolBar1 && Event->type() == QEvent::Resize) {
        // The case files' and the pipe panel's buttons at the tool bar's
        // right end; the operating point's label reaches to them.
        int Right = ui->ToolBar1->width() - 2;
        for (QToolButton* Button : {FToolButton4, FSaveButton, FOpenButton}) {
            Right -= Button->width();
            Button->move(Right, 2);
        }
        ui->Label11->resize(std::max(0, Right - ui->Label11->x()), ui->Label11->height());
    } else if (FPipePanel && Watched == FPipePanel->PressureDropUnitsLabel &&
               Event->type() == QEvent::MouseButtonPress) {
        const auto* Press = static_cast<QMouseEvent*>(Event);
        if (Press->button() == Qt::LeftButton || Press->button() == Qt::RightButton) {
            QLabel* Label = FPipePanel->PressureDropUnitsLabel;
            const QPoint At = Label->mapToGlobal(QPoint(0, Label->height()));
            TApplication::Guarded([&] { PopupPressureDropUnits(At); });
            return true;
        }
    } else if (Watched == ui->Chart1 && Event->type() == QEvent::ContextMenu) {
        // A right click opens the menu at the pointer; the menu key and
        // Shift+F10 in the middle of the chart.
        const auto* Request = static_cast<QContextMenuEvent*>(Event);
        const QPoint At = Request->reason() == QContextMenuEvent::Mouse
                              ? Request->globalPos()
                              : ui->Chart1->mapToGlobal(ui->Chart1->rect().center());
        TApplication::Guarded([&] { PopupChartMenu(At); });
        return true;
    } else if (Watched == ui->Chart1 && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier) {
            const QPoint Centre = ui->Chart1->rect().center();
            QContextMenuEvent Request(QContextMenuEvent::Keyboard, Centre,
                                      ui->Chart1->mapToGlobal(Centre));
            QApplication::sendEvent(ui->Chart1, &Request);
            return true;
        }
    } else if (Watched == ui->Label11 && Event->type() == QEvent::Paint) {
        // Too long for one line beside the tool bar's right-hand buttons (the
        // window at its form's width): drawn on two.
        return PaintOperatingPointOnTwoLines();
    } else if (Watched == ui->Label11 && Event->type() == QEvent::MouseButtonPress) {
        const auto* Press = static_cast<QMouseEvent*>(Event);
        if (Press->button() == Qt::LeftButton || Press->button() == Qt::RightButton) {
            const QPoint At = ui->Label11->mapToGlobal(QPoint(0, ui->Label11->height()));
            TApplication::Guarded([&] { PopupPressureUnits(At); });
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TZorvelDiagram::PaintOperatingPointOnTwoLines() {
    QLabel* Label = ui->Label11;
    const QString Text = Label->text();
    const QRect Area = Label->contentsRect();
    const QFontMetrics Metrics(Label->font());
    // The pressure gradient goes to the second line: the text breaks at the
    // last gap of two blanks ("f = …  regime" over "Δp/L = … unit").
    const qsizetype Gap = Text.lastIndexOf(QStringLiteral("  "));
    if (Gap <= 0 || Metrics.horizontalAdvance(Text) <= Area.width() ||
        2 * Metrics.height() > Area.height() + 2)
        return false;
    QPainter Painter(Label);
    Painter.setPen(Label->palette().color(QPalette::WindowText));
    const QStringList Lines = {Text.left(Gap), Text.mid(Gap).trimmed()};
    int Y = Area.top() + (Area.height() - 2 * Metrics.height()) / 2;
    for (const QString& Line : Lines) {
        Painter.drawText(QRect(Area.left(), Y, Area.width(), Metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         Metrics.elidedText(Line, Qt::ElideRight, Area.width()));
        Y += Metrics.height();
    }
    return true;
}

bool TZorvelDiagram::event(QEvent* Event) {
    // The first showing counts as an activation also where no window manager
    // activates the window.
    if (Event->type() == QEvent::Show && !Event->spontaneous() && !FPlaced) {
        // Once framed, the window is checked again with its real frame.
        FPlaced = true;
        QTimer::singleShot(0, this, [this] { ScreenPlacement::KeepOnScreen(this); });
    }
    if (Event->type() == QEvent::WindowActivate ||
        (Event->type() == QEvent::Show && !Event->spontaneous()))
        TApplication::Guarded([this] { FormActivate(); });
    return QWidget::event(Event);
}

// ---- the pipe panel ----

void TZorvelDiagram::ConnectNumberEdits(std::initializer_list<TFmtEdit*> Edits) {
    for (TFmtEdit* Edit : Edits) {
        connect(Edit, &TFmtEdit::Change, this,
                [this, Edit] { TApplication::Guarded([&] { NumberEditChange(Edit); }); });
        connect(Edit, &TFmtEdit::UnitsEdited, this,
                [this] { TApplication::Guarded([this] { FmtEdit1Change(); }); });
    }
}

void TZorvelDiagram::SetupPipePanel() {
    // The panel itself is made when it is first needed (Panel()): a window
    // that never shows it pays nothing for it at start-up.
    FToolButton4 = new QToolButton(ui->ToolBar1);
    FToolButton4->setObjectName(QStringLiteral("ToolButton4"));
    FToolButton4->setCheckable(true);
    FToolButton4->setIcon(ToolImage(QStringLiteral("pipeline")));
    FToolButton4->setIconSize(QSize(16, 16));
    FToolButton4->setAutoRaise(true);
    FToolButton4->setGeometry(ui->ToolBar1->width() - 35, 2, 33, 22);
    FToolButton4->setToolTip(
        QStringLiteral("Pipe (F4): flow rate, standard pipes, the whole line"));
    FToolButton4->setAccessibleName(QStringLiteral("Pipe"));
    FToolButton4->setAccessibleDescription(
        QStringLiteral("Shows the pipe panel: flow rate, standard pipe sizes, length, "
                       "elevation and fittings, the total pressure drop (F4)"));
    connect(FToolButton4, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton4Click(); }); });
    auto* F4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(F4, &QShortcut::activated, FToolButton4, &QToolButton::click);
    auto* F6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(F6, &QShortcut::activated, this,
            [this] { TApplication::Guarded([this] { SizeButtonClick(); }); });
    FFluidName = TxPipeCase::UserFluidName;
}

TPipePanel* TZorvelDiagram::Panel() const {
    if (!FPipePanel)
        const_cast<TZorvelDiagram*>(this)->CreatePipePanel();
    return FPipePanel;
}

void TZorvelDiagram::CreatePipePanel() {
    FPipePanel = new TPipePanel(this);
    FPipePanel->hide();
    // The chart and the panel share the chart's row of the form; with the
    // panel hidden the chart has the row to itself, as the form describes it.
    const int At = ui->FormLayout->indexOf(ui->Chart1);
    delete ui->FormLayout->takeAt(At);
    auto* Row = new QHBoxLayout;
    Row->setObjectName(QStringLiteral("ChartRow"));
    Row->setSpacing(0);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->addWidget(ui->Chart1, 1);
    Row->addWidget(FPipePanel);
    ui->FormLayout->insertLayout(At, Row, 1);

    TPipePanel* P = FPipePanel;
    ConnectNumberEdits({P->FlowEdit, P->LengthEdit, P->ElevationEdit, P->AvailableDpEdit,
                        P->TemperatureEdit, P->PressureEdit});
    P->DiameterNow = [this] { return SiValueOf(ui->FmtEdit3); };
    connect(P, &TPipePanel::PipeChosen, this,
            [this] { TApplication::Guarded([this] { PipeChosen(); }); });
    connect(P, &TPipePanel::FittingsChanged, this,
            [this] { TApplication::Guarded([this] { FmtEdit1Change(); }); });
    connect(P->AddFittingButton, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { AddFittingButtonClick(); }); });
    connect(P->RemoveFittingButton, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { RemoveFittingButtonClick(); }); });
    connect(P->SolveFlowButton, &QPushButton::clicked, this,
            [this] { TApplication::Guarded([this] { SolveFlowButtonClick(); }); });
    connect(P->ReportButton, &QPushButton::clicked, this,
            [this] { TApplication::Guarded([this] { SaveReportAs(); }); });
    connect(P->SizeButton, &QPushButton::clicked, this,
            [this] { TApplication::Guarded([this] { SizeButtonClick(); }); });
    P->PressureDropUnitsLabel->installEventFilter(this);
    P->PressureDropUnitsLabel->setCursor(Qt::PointingHandCursor);
    // From now on the flow rate is the velocity's through the diameter.
    LinkFlow();
}

bool TZorvelDiagram::PipePanelShown() const {
    return FPipePanel && !FPipePanel->isHidden();
}

void TZorvelDiagram::ToolButton4Click() {
    SetPipePanelShown(FToolButton4->isChecked());
}

void TZorvelDiagram::SetPipePanelShown(bool Shown) {
    FToolButton4->setChecked(Shown);
    if (Shown == PipePanelShown())
        return;
    const int Width = TPipePanel::PanelWidth;
    // The chart keeps its size: the window widens by the panel, and narrows
    // by it again; the smallest window keeps the chart's smallest size.
    const QSize Minimum = minimumSize();
    const int Target = std::max(width() + (Shown ? Width : -Width), Minimum.width() - Width);
    if (Shown) {
        setMinimumWidth(Minimum.width() + Width);
        Panel()->show();
    } else {
        FPipePanel->hide();
        setMinimumWidth(Minimum.width() - Width);
    }
    resize(Target, height());
    if (isVisible())
        ScreenPlacement::KeepOnScreen(this);
    // The panel's temperature and pressure drive a fluid with a model from
    // now on; the flow rate follows the velocity while the panel was hidden.
    if (Shown) {
        LinkFlow();
        ApplyFluidModel();
    }
    FmtEdit1Change();
}

void TZorvelDiagram::SetSiValue(TFmtEdit* Edit, double Si) {
    const bool Was = FLinking;
    FLinking = true;
    try {
        Edit->SetValue(Variant(TxConv::SiToDisplay(Edit->UnitsType(), Edit->UnitsBase(), Si)));
    } catch (...) {
        FLinking = Was;
        throw;
    }
    FLinking = Was;
}

void TZorvelDiagram::NumberEditChange(TFmtEdit* Sender) {
    if (FLinking)
        return;
    // The same value shown in another unit: only the results are shown anew.
    if (Sender->ShowingUnits()) {
        FmtEdit1Change();
        return;
    }
    const TPipePanel* P = FPipePanel;
    const auto IsPanelEdit = [P](const TFmtEdit* Edit, TFmtEdit* TPipePanel::*Member) {
        return P && Edit == P->*Member;
    };
    if (Sender == ui->FmtEdit2) {
        FFlowLead = TxPipeCase::TFlowLead::Velocity;
        LinkFlow();
    } else if (IsPanelEdit(Sender, &TPipePanel::FlowEdit)) {
        FFlowLead = TxPipeCase::TFlowLead::FlowRate;
        LinkFlow();
    } else if (Sender == ui->FmtEdit3) {
        // A diameter typed by hand is a custom pipe.
        if (FPipePanel)
            FPipePanel->ShowChoice({});
        LinkFlow();
    } else if (Sender == ui->FmtEdit5) {
        FRoughnessChosen = true;
        FMaterial.clear();
    } else if (Sender == ui->FmtEdit1 || Sender == ui->FmtEdit4) {
        // A density or viscosity typed by hand: the temperature no longer drives them.
        FFluidName = TxPipeCase::UserFluidName;
        FFluidModel.reset();
        if (FPipePanel)
            FPipePanel->FluidStatusLabel->clear();
    } else if (IsPanelEdit(Sender, &TPipePanel::TemperatureEdit) ||
               IsPanelEdit(Sender, &TPipePanel::PressureEdit)) {
        ApplyFluidModel();
    }
    FmtEdit1Change();
}

void TZorvelDiagram::LinkFlow() {
    // Without the panel there is no flow rate to follow yet: it follows from
    // the panel's making on.
    if (!FPipePanel)
        return;
    TxPipeCase::TPipeCase Case = ReadCase(false, true);
    // With the panel hidden the window is the panel of velocity and
    // diameter alone: the velocity is held and the flow rate follows
    // whatever was typed, so the velocity leads from then on (the panel
    // shown again keeps the velocity the window showed all along).
    if (!PipePanelShown())
        Case.Lead = FFlowLead = TxPipeCase::TFlowLead::Velocity;
    const TxPipeCase::TInput Follower = TxPipeCase::FollowerValue(Case);
    if (!Follower)
        return;
    SetSiValue(Case.Lead == TxPipeCase::TFlowLead::FlowRate ? ui->FmtEdit2 : FPipePanel->FlowEdit,
               *Follower);
}

void TZorvelDiagram::PipeChosen() {
    const TxPipeCase::TPipeChoice Choice = FPipePanel->Choice();
    if (!Choice.IsCustom()) {
        const std::optional<TxPipeCatalog::TStandardId> Id =
            TxPipeCatalog::FindStandard(Choice.Standard);
        const TxPipeCatalog::TPipeRow* Row =
            Id ? TxPipeCatalog::Lookup(*Id, Choice.Size, Choice.Schedule) : nullptr;
        if (Row) {
            SetSiValue(ui->FmtEdit3, Row->InsideDiameter);
            // A roughness the user typed or picked stays; otherwise the
            // standard's material gives it.
            if (!FRoughnessChosen)
                ApplyMaterial(std::string(TxPipeCatalog::Standard(*Id).Material));
            LinkFlow();
        }
    }
    FmtEdit1Change();
}

void TZorvelDiagram::ApplyMaterial(const std::string& Material) {
    const TMemIniFile Ini(LibraryToRead(MaterialsLibraryFile, MaterialsLibraryPath()));
    double Roughness = 0;
    const std::string Text = Ini.ReadString(Material, "Roughness", "");
    if (!NumberText::TryTextToFloat(Text, Roughness) || Roughness < 0)
        return;
    SetSiValue(ui->FmtEdit5, TxConv::ToSI(TxConv::utLengthSmall, Roughness));
    FMaterial = Material;
}

void TZorvelDiagram::ApplyFluidModel() {
    if (!FPipePanel)
        return;
    // A fluid without a model keeps what the panel says of it (why its
    // model does not read).
    if (!FFluidModel || FFluidModel->Kind == TxFluidModel::TModelKind::None)
        return;
    QLabel* Status = FPipePanel->FluidStatusLabel;
    Status->clear();
    const TxPipeCase::TInput T = SiValueOf(FPipePanel->TemperatureEdit);
    const TxPipeCase::TInput P = SiValueOf(FPipePanel->PressureEdit);
    if (!T || !P) {
        Status->setText(QStringLiteral("Give the temperature and the absolute pressure."));
        return;
    }
    try {
        const TFluidProperties Fluid = TxFluidModel::Evaluate(*FFluidModel, *T, *P);
        SetSiValue(ui->FmtEdit1, Fluid.Density);
        SetSiValue(ui->FmtEdit4, Fluid.Viscosity);
    } catch (const std::exception& E) {
        // Outside the model (water that boils, a table's range): nothing is set.
        Status->setText(QString::fromUtf8(E.what()));
    }
}

void TZorvelDiagram::AddFittingButtonClick() {
    // Read afresh at every click, as the other libraries; without a usable
    // file, the fittings built into the program.
    const TxFittings::TFittingLibrary Library = FittingsLibrary();
    TSelectFromList Dialog(this);
    Dialog.setWindowTitle(QStringLiteral("Fittings"));
    std::vector<std::string> Names;
    for (const TxFittings::TFittingEntry& Entry : Library.Entries)
        Names.push_back(Entry.Name);
    Dialog.LoadList(Names);
    if (Dialog.ShowModal() != TSelectFromList::mrOk)
        return;
    const std::string Chosen = Dialog.Selection();
    for (const TxFittings::TFittingEntry& Entry : Library.Entries)
        if (Entry.Name == Chosen) {
            FPipePanel->AddFitting(Entry);
            return;
        }
}

void TZorvelDiagram::RemoveFittingButtonClick() {
    if (!FPipePanel->RemoveSelectedFitting())
        SystemServices::MessageBeep();
}

void TZorvelDiagram::SolveFlowButtonClick() {
    QLabel* Outcome = FPipePanel->SolveFlowLabel;
    const TxPipeCase::TPipeCase Case = ReadCase(false, true);
    double Flow = 0;
    try {
        Flow = TxPipeCase::SolveFlowRate(Case);
    } catch (const std::exception& E) {
        Outcome->setText(QString::fromUtf8(E.what()));
        return;
    }
    FFlowLead = TxPipeCase::TFlowLead::FlowRate;
    SetSiValue(FPipePanel->FlowEdit, Flow);
    LinkFlow();
    FmtEdit1Change();
    const TFmtEdit* Edit = FPipePanel->FlowEdit;
    Outcome->setText(QStringLiteral("Flow rate set: Q = %1 %2")
                         .arg(QString::fromStdString(TxCaseText::ValueText(
                                  Edit->UnitsType(), Edit->UnitsValue(), Flow, "%0.5g")),
                              QString::fromStdString(
                                  TxConv::UnitsNameUtf8(Edit->UnitsType(), Edit->UnitsValue()))));
}

void TZorvelDiagram::SetPressureDropUnit(int Index) {
    FPressureDropUnit = TxConv::ClampUnitsIndex(TxCaseText::PressureDropKind, Index);
    FmtEdit1Change();
}

void TZorvelDiagram::PopupPressureDropUnits(const QPoint& GlobalPos) {
    QMenu Holder;
    MakeUnitsMenu(TxCaseText::PressureDropKind, FPressureDropUnit, &Holder, [this](int I) {
        SetPressureDropUnit(I);
    })->exec(GlobalPos);
}

void TZorvelDiagram::ShowPipeResults(const TxPipeCase::TPipeCase& Case,
                                     const TxPipeCase::TResults& Results) {
    TPipePanel* P = FPipePanel;
    const TxCaseText::TDisplayUnits Units = DisplayUnits();
    const std::string Pipe = TxCaseText::PipeText(Case, Units.Diameter);
    P->PipeStatusLabel->setText(Pipe.empty()
                                    ? QStringLiteral("Custom: the inside diameter D as typed")
                                    : QString::fromStdString(Pipe));
    P->PressureDropUnitsLabel->setText(QStringLiteral("Pressure drops in %1 (click to change)")
                                           .arg(QString::fromStdString(TxConv::UnitsNameUtf8(
                                               TxCaseText::PressureDropKind, FPressureDropUnit))));
    // The results as a two-column table: selectable, and copied as lines of
    // "name value unit".
    QString Html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const TxCaseText::TLineItem& Item : TxCaseText::LineItems(Results, Units))
        Html += QStringLiteral("<tr><td>%1</td><td align=\"right\">&nbsp;&nbsp;%2</td>"
                               "<td>&nbsp;%3</td></tr>")
                    .arg(QString::fromStdString(Item.Name).toHtmlEscaped(),
                         QString::fromStdString(Item.Value).toHtmlEscaped(),
                         QString::fromStdString(Item.Unit).toHtmlEscaped());
    Html += QStringLiteral("</table>");
    P->PipeResults->setText(Results.Line ? Html : QString());
    QString Problem;
    if (!Results.Line)
        Problem = Results.LineProblem.empty()
                      ? QStringLiteral("Give a flow rate (or a velocity) to see the line.")
                      : TApplication::WithFullStop(QString::fromStdString(Results.LineProblem));
    else if (Results.Line->Critical)
        Problem = QString::fromLatin1(TxCaseText::CriticalZoneWarning) + u'.';
    P->LineProblemLabel->setText(Problem);
    P->FluidNameLabel->setText(QString::fromStdString(FFluidName) +
                               (FFluidModel && FFluidModel->Kind != TxFluidModel::TModelKind::None
                                    ? QStringLiteral(" (%1)").arg(QString::fromLatin1(
                                          TxFluidModel::KindWord(FFluidModel->Kind)))
                                    : QString()));
    P->ShowFittingK(Results.Line ? &*Results.Line : nullptr);
}

void TZorvelDiagram::SizeButtonClick() {
    // The panel's case whether it is shown or not: its flow rate, fluid and line.
    const TxPipeCase::TPipeCase Case = ReadCase(false, true);
    TxPipeCase::TPipeChoice Where = Case.Pipe;
    if (Where.IsCustom())
        Where = {"asme-b36.10m", "", "40"};
    TSizingDialog Dialog(Case, DisplayUnits(), Where.Standard, Where.Schedule, this);
    const auto ShowRings = [this, &Dialog] { ui->Chart1->SetPointRings(Dialog.CandidateRings()); };
    connect(&Dialog, &TSizingDialog::CandidatesChanged, this,
            [&] { TApplication::Guarded(ShowRings); });
    ShowRings();
    // Beside the window where the screen has room, so that the chart and its
    // candidates stay in sight.
    Dialog.adjustSize();
    const QRect Frame = frameGeometry();
    Dialog.move(Frame.right() + 8, Frame.top());
    ScreenPlacement::KeepOnScreen(&Dialog);
    Dialog.exec();
    ui->Chart1->SetPointRings({});
    FSizingCriteria = Dialog.Criteria();
    if (Dialog.HasResult())
        FLastSizing = Dialog.Result();
    if (const std::optional<TxPipeCase::TPipeChoice>& Used = Dialog.UsedSize()) {
        SetPipePanelShown(true);
        Panel()->ShowChoice(*Used);
        PipeChosen();
    }
}

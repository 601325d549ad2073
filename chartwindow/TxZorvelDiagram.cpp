#include "chartwindow/TxZorvelDiagram.h"

#include "chart/Chart.h"
#include "chartwindow/TxCurveFamily.h"
#include "chartwindow/TxFluidLibrary.h"
#include "chartwindow/TxPalette.h"
#include "flow/TxFlow.h"
#include "platform/Application.h"
#include "platform/CheckedMath.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/ScreenPlacement.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemServices.h"
#include "platform/TxIniFiles.h"
#include "services/TxSelectFromList.h"
#include "services/TxVerInfo.h"
#include "ui_TZorvelDiagram.h"
#include "units/TxConv.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    SetupChartAids();

    connect(ui->ToolButton1, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton1Click(); }); });
    connect(ui->ToolButton2, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton2Click(); }); });
    connect(ui->ToolButton3, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { ToolButton3Click(); }); });
    connect(ui->Chart1, &TChart::MouseMove, this,
            [this](double X, double Y) { TApplication::Guarded([&] { Chart1MouseMove(X, Y); }); });
    for (TFmtEdit* Edit : {ui->FmtEdit1, ui->FmtEdit2, ui->FmtEdit3, ui->FmtEdit4, ui->FmtEdit5}) {
        connect(Edit, &TFmtEdit::Change, this,
                [this] { TApplication::Guarded([this] { FmtEdit1Change(); }); });
        connect(Edit, &TFmtEdit::UnitsEdited, this,
                [this] { TApplication::Guarded([this] { FmtEdit1Change(); }); });
    }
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
    TxCurveFamily::BuildCurveFamily(this, ui->Chart1, TxFlow::FrictionFactor,
                                    [this](TLineSeries* Sender, int ValueIndex, QString& MarkText) {
                                        SeriesGetMarkText(Sender, ValueIndex, MarkText);
                                    });
}

void TZorvelDiagram::SeriesGetMarkText(TLineSeries* Sender, int ValueIndex, QString& MarkText) {
    if (Sender->Identifier() == QLatin1String(TxCurveFamily::UnmarkedTag) ||
        ValueIndex != TxCurveFamily::MarkPointIndex)
        MarkText.clear();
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
    const double Re = Chart->AxisMap(Chart->BottomAxis()).ToValue(X);
    const std::optional<TChart::TSeriesPick> Pick = Chart->NearestSeries(X, Y, Curves);
    if (!Pick)
        return;
    const int Series =
        static_cast<int>(std::find(Curves.begin(), Curves.end(), Pick->Series) - Curves.begin());
    const double E = TxCurveFamily::CurveRelativeRoughness(TxCurveFamily::CurveOfSeries(Series));
    // Where the roughest curve has the same value, every curve has: the
    // laminar line, the same for every roughness.
    const std::optional<double> Roughest = Chart->SeriesValueAt(*Curves.front(), Re);
    const bool Shared = Series != 0 && Roughest && *Roughest == Pick->Y;
    try {
        const std::string Curve = Shared   ? std::string("Laminar flow, any roughness")
                                  : E == 0 ? std::string("Smooth pipe")
                                           : NumberText::Format("Relative roughness %0.4g", E);
        Text = QString::fromStdString(Curve +
                                      NumberText::Format("\nf = %0.4g at Re = %0.3g", Pick->Y, Re));
    } catch (const std::exception&) {
        Text.clear();
    }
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
    Chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Pos) { PopupChartMenu(ui->Chart1->mapToGlobal(Pos)); });
}

void TZorvelDiagram::PopupChartMenu(const QPoint& GlobalPos) {
    QMenu Menu;
    Menu.addAction(FGridAction);
    Menu.addAction(FRoughZoneAction);
    Menu.exec(GlobalPos);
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

void TZorvelDiagram::FmtEdit1Change() {
    QString Caption;
    try {
        const double Re = TxFlow::ReynoldsNumber(NumberOf(ui->FmtEdit1), NumberOf(ui->FmtEdit2),
                                                 NumberOf(ui->FmtEdit3), NumberOf(ui->FmtEdit4));
        Caption = QString::fromStdString(NumberText::Format("%0.3g", Re));
    } catch (const std::exception&) {
        // A text value or an arithmetic fault: the label shows nothing.
        Caption.clear();
    }
    ui->Label6->setText(Caption);
    ui->Label6->adjustSize();
    ui->Label6->setAccessibleDescription(
        Caption.isEmpty() ? QStringLiteral("Reynolds number: none (an input is not usable)")
                          : QStringLiteral("Reynolds number ") + Caption);
    UpdateOperatingPoint();
}

void TZorvelDiagram::UpdateOperatingPoint() {
    QString Text;
    std::optional<QPointF> Marker;
    try {
        const double Density = NumberOf(ui->FmtEdit1);
        const double Velocity = NumberOf(ui->FmtEdit2);
        const double Diameter = NumberOf(ui->FmtEdit3);
        const double Viscosity = NumberOf(ui->FmtEdit4);
        // The roughness is held in mm, the diameter in m.
        const double Roughness = CheckedMath::Multiply(NumberOf(ui->FmtEdit5), 1e-3);
        const double Re = TxFlow::ReynoldsNumber(Density, Velocity, Diameter, Viscosity);
        const TxFlow::TOperatingPoint Point = TxFlow::OperatingPoint(Re, Roughness, Diameter);
        const double Gradient =
            TxFlow::PressureGradient(Point.FrictionFactor, Density, Velocity, Diameter);
        std::string Unit, Format;
        double Factor = 1, Offset = 0;
        TxConv::GetUnitsConversion(TxConv::utPressureRateLiquid, FPressureUnit, 0, Unit, Factor,
                                   Offset, Format);
        const double Shown = CheckedMath::Finite(
            static_cast<double>(TxConv::ToDisplayUnits(Gradient, Factor, Offset)));
        Text = QString::fromStdString(NumberText::Format(
            "f = %0.4g  %s  \u0394p/L = %0.4g %s", Point.FrictionFactor,
            std::string(TxFlow::RegimeWord(Point.Regime)), Shown, TxConv::Cp1252ToUtf8(Unit)));
        if (Point.Critical)
            Text += QStringLiteral("\nCritical zone (Re 2300 to 4000): f is uncertain");
        Marker = QPointF(Re, Point.FrictionFactor);
    } catch (const std::exception&) {
        // Any input that fails leaves the label empty, as the Reynolds label,
        // and takes the marker off the chart.
        Text.clear();
        Marker.reset();
    }
    ui->Chart1->SetMarker(Marker);
    ui->Label11->setText(Text);
    ui->Label11->setAccessibleDescription(Text.isEmpty() ? QStringLiteral("none") : Text);
}

void TZorvelDiagram::SetPressureUnit(int Index) {
    FPressureUnit = TxConv::ClampUnitsIndex(TxConv::utPressureRateLiquid, Index);
    UpdateOperatingPoint();
}

void TZorvelDiagram::PopupPressureUnits(const QPoint& GlobalPos) {
    QMenu Menu;
    auto* Group = new QActionGroup(&Menu);
    const int Count = TxConv::UnitsCount(TxConv::utPressureRateLiquid);
    for (int I = 0; I < Count; ++I) {
        std::string Name;
        TxConv::GetUnitsName(TxConv::utPressureRateLiquid, I, Name);
        QAction* Action = Menu.addAction(QString::fromStdString(TxConv::Cp1252ToUtf8(Name)));
        Action->setCheckable(true);
        Action->setChecked(I == FPressureUnit);
        Group->addAction(Action);
        connect(Action, &QAction::triggered, this,
                [this, I] { TApplication::Guarded([&] { SetPressureUnit(I); }); });
    }
    Menu.exec(GlobalPos);
}

void TZorvelDiagram::Chart1MouseMove(double X, double Y) {
    QString Text;
    try {
        const double Re = ui->Chart1->AxisMap(ui->Chart1->BottomAxis()).ToValue(X);
        const double F = ui->Chart1->AxisMap(ui->Chart1->LeftAxis()).ToValue(Y);
        // The roughness for which the fully rough law gives f at the typed
        // diameter, in the unit the diameter is shown in.
        const double D = static_cast<double>(TxConv::ToDisplayUnits(
            NumberOf(ui->FmtEdit3), ui->FmtEdit3->UnitsFactor(), ui->FmtEdit3->UnitsOffset()));
        const double K = TxFlow::FullyRoughRoughness(F, D);
        Text = QString::fromStdString(
            NumberText::Format("Re=%0.3g, f=%0.4g,  k(turb)=%0.3g", Re, F, K));
    } catch (const std::exception&) {
        Text.clear();
    }
    ui->StatusBar1->showMessage(Text);
}

void TZorvelDiagram::ToolButton2Click() {
    // Dialog, name list and library live for this click only; the file is
    // read afresh every time, once: the names and the chosen fluid's values
    // come from the same reading. It is never written.
    TSelectFromList Dialog(this);
    std::vector<std::string> Names;
    const QString File =
        FluidLibraryFile.isEmpty()
            ? QString::fromStdString(TxFluidLibrary::LibraryToRead(
                  FFolders.UserDataFolder.toStdString(), FluidLibraryPath().toStdString()))
            : FluidLibraryFile;
    const TMemIniFile Ini(File.toStdString());
    Ini.ReadSections(Names);
    Dialog.LoadList(Names);
    if (Dialog.ShowModal() != TSelectFromList::mrOk)
        return;
    ui->FmtEdit1->SetValue(Variant(Ini.ReadFloat(Dialog.Selection(), "Density", 1.2)));
    ui->FmtEdit4->SetValue(Variant(Ini.ReadFloat(Dialog.Selection(), "Viscosity", 1.846e-05)));
    FmtEdit1Change();
}

void TZorvelDiagram::ToolButton3Click() {
    // As the fluid button: the library is read afresh at every click, once,
    // and never written. A material without a usable roughness changes nothing.
    TSelectFromList Dialog(this);
    std::vector<std::string> Names;
    const QString File =
        MaterialsLibraryFile.isEmpty()
            ? QString::fromStdString(TxFluidLibrary::LibraryToRead(
                  FFolders.UserDataFolder.toStdString(), MaterialsLibraryPath().toStdString()))
            : MaterialsLibraryFile;
    const TMemIniFile Ini(File.toStdString());
    Ini.ReadSections(Names);
    Dialog.LoadList(Names);
    if (Dialog.ShowModal() != TSelectFromList::mrOk)
        return;
    double Roughness = 0;
    const std::string Text = Ini.ReadString(Dialog.Selection(), "Roughness", "");
    if (NumberText::TryTextToFloat(Text, Roughness) && Roughness >= 0)
        ui->FmtEdit5->SetValue(Variant(Roughness));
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
        // The operating point's label reaches to the tool bar's right edge.
        ui->Label11->resize(std::max(0, ui->ToolBar1->width() - ui->Label11->x()),
                            ui->Label11->height());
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

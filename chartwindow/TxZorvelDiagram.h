#pragma once
// The main form of Zorvel.
//
// Start-up (main.cpp): the start-up steps compose the environment (vendor
// settings, the number format, the registered message, the folders), then the
// application object is made, titled "Zorvel", and TZorvelDiagram is created
// with the environment's application folder. Creation loads the form
// description (TZorvelDiagram.ui), applies the chart's settings (SetupChart1)
// and runs FormCreate once, before the window is first shown: first the
// version caption, then the curve family (TxCurveFamily: 20 line series of 89
// points, one friction-factor engine call per point, owned by the form,
// attached to Chart1). An error escaping FormCreate is shown by the
// application's error report and the window opens all the same; an error
// inside the family build only stops the build, silently.
// Then the message loop runs until the form closes; nothing is written at exit.
//
// Events and their handlers:
//   window activation           -> FormActivate
//   F1, F2, F3                  -> the help, fluid and materials buttons
//   ToolButton1 (help) click    -> ToolButton1Click: opens Help/index.htm
//   ToolButton2 (fluid) click   -> ToolButton2Click
//   Chart1 mouse move           -> Chart1MouseMove (X, Y in Chart1's pixels)
//   Chart1 keyboard cursor move -> Chart1MouseMove (the cursor's pixel)
//   pointer at rest over Chart1 -> Chart1GetToolTip: the curve under the pointer
//   mark text of every curve    -> SeriesGetMarkText: nine roughness marks
//   ToolButton3 (material) click -> ToolButton3Click: a roughness into FmtEdit5
//   ToolButton4 (pipe) click, F4 -> ToolButton4Click: the pipe panel (TPipePanel)
//                                  shown or hidden
//   number edits' change (FmtEdit1..5 and the panel's edits)
//                               -> NumberEditChange: the flow link (LinkFlow),
//                                  Custom on a typed diameter, "User" fluid on
//                                  a typed density or viscosity, the fluid's
//                                  model on a temperature or pressure; then
//                                  FmtEdit1Change
//   PipePanel's boxes           -> PipeChosen: the catalogue's inside diameter
//                                  into FmtEdit3, the material's roughness
//   PipePanel's fittings        -> AddFittingButtonClick, RemoveFittingButtonClick,
//                                  counts typed in the table: the results
//   SolveFlowButton             -> SolveFlowButtonClick: the flow into FlowEdit
//   SizeButton, F6              -> SizeButtonClick: the sizing dialog (TSizingDialog),
//                                  its candidates as rings on Chart1
//   FmtEdit1..5 change          -> FmtEdit1Change: the edits read into a case
//                                  (TxPipeCase, SI units through the units
//                                  catalog), evaluated once; its Re label into
//                                  Label6, its operating point into Label11
//                                  and onto the chart (ShowResults)
//   Label11 click               -> the unit of the pressure gradient
//   (Chart1MouseMove writes TxChartReadout's Re, f and k(turb) into StatusBar1,
//    mirrored into its selectable ReadoutLabel)
//   Chart1 context menu (right click, the menu key, Shift+F10)
//                               -> PopupChartMenu: the chart's actions and the
//                                  drawing aids (grid, fully rough zone boundary)
//   Ctrl+Shift+C / Copy         -> CopyChart: picture and summary to the clipboard
//   Copy Readout                -> CopyReadout: the readout's text to the clipboard
//   Ctrl+E / Save Chart As...   -> SaveChartAs: PNG, SVG or PDF (TxChartExport)
//   Ctrl+O, OpenButton          -> OpenClick: a case file (TxCaseFile) into the window
//   Ctrl+S, SaveButton          -> SaveClick; Ctrl+Shift+S -> SaveAsClick
//   closing the window          -> closeEvent: unsaved changes of a case file asked
//   Ctrl+P / Print...           -> PrintPreview, painting through PrintChart
//   Ctrl+R / Save Report As..., ReportButton -> SaveReportAs (TxReport); Print Report...
//                               -> PrintReport
#include "base/Color.h"
#include "case/TxCaseFile.h"
#include "case/TxCaseText.h"
#include "case/TxPipeCase.h"
#include "case/TxSizing.h"
#include "chart/TxChartExport.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include "fluids/TxFluidModel.h"
#include "report/TxReportModel.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QPrinter;
class QToolButton;
class TFmtEdit;
class TLineSeries;
class TMemIniFile;
class TPipePanel;

namespace Ui {
class TZorvelDiagram;
}

// The folders the form takes from the start-up environment, each ending in "/".
struct TFormFolders {
    QString AppFolder;      // the program's folder: the help pages live there
    QString UserDataFolder; // the per-user data folder: the user's own libraries
};

class TZorvelDiagram : public QWidget {
    Q_OBJECT
public:
    // ExeFileName names the executable whose version data makes the caption;
    // empty means the running program.
    explicit TZorvelDiagram(QWidget* Parent = nullptr, const QString& ExeFileName = QString(),
                            const TFormFolders& Folders = TFormFolders());
    ~TZorvelDiagram() override;

    // Opens a file with the desktop's handler; replaceable so that tests can
    // see the path without starting a browser.
    std::function<void(const QString& Path)> OpenDocument;

    // The folders the form was given.
    const TFormFolders& Folders() const { return FFolders; }
    // The fluid library: the running executable's path with its extension
    // replaced by ".ini" (appended when it has none).
    static QString FluidLibraryPath();
    // Where the fluid button reads its library; empty (the default) means the
    // file of that name in the per-user data folder when there is one, else
    // FluidLibraryPath(), worked out at every click. Tests point it elsewhere.
    QString FluidLibraryFile;
    // The materials library: Materials.ini in the program's folder.
    static QString MaterialsLibraryPath();
    // Where the materials button reads its library; empty (the default) means
    // the file of that name in the per-user data folder when there is one,
    // else MaterialsLibraryPath(). Tests point it elsewhere.
    QString MaterialsLibraryFile;

    // The fittings library: Fittings.ini in the program's folder.
    static QString FittingsLibraryPath();
    // Where the add-fitting button reads its library; empty (the default)
    // means the file of that name in the per-user data folder when there is
    // one, else FittingsLibraryPath(). Tests point it elsewhere. Without a
    // readable file the fittings built into the program are offered.
    QString FittingsLibraryFile;

    // The pipe panel on the right of the chart, toggled by ToolButton4 and
    // F4; hidden at start. Showing it widens the window by the panel's width,
    // hiding it gives the width back.
    TPipePanel* PipePanel() const { return Panel(); }
    bool PipePanelShown() const;
    void SetPipePanelShown(bool Shown);
    void ToolButton4Click();
    // The panel's add-fitting button: a fitting from the library into the line.
    void AddFittingButtonClick();
    void RemoveFittingButtonClick();
    // The panel's solve button: the flow rate whose total pressure drop is
    // the available one, into the flow rate edit.
    void SolveFlowButtonClick();
    // The panel's size button and F6: the sizing dialog over the panel's
    // case; its candidates on the chart while it is open; a size used goes
    // into the panel.
    void SizeButtonClick();
    // The sizing limits last set in the sizing dialog, and its last sizing
    // (for the report); none before the dialog was used.
    const TxPipeCase::TSizingCriteria& SizingCriteria() const { return FSizingCriteria; }
    const std::optional<TxSizing::TSizingResult>& LastSizing() const { return FLastSizing; }
    // The unit of the panel's pressure drops: an index into the units of utPressure.
    int PressureDropUnit() const { return FPressureDropUnit; }
    void SetPressureDropUnit(int Index);
    // The fluid as the panel names it: the library's name, or "User" once a
    // density or viscosity was typed.
    QString FluidName() const { return QString::fromStdString(FFluidName); }

    // ---- the calculation report ----
    // The report's title block as the user last gave it in this run.
    struct TReportFields {
        QString Title;
        QString Project;
        QString PreparedBy;
    };
    const TReportFields& ReportFields() const { return FReportFields; }
    // The report of the window's case: its inputs, method, results, the
    // fittings, the sizing (when the sizing dialog was used) and the chart.
    TxReportModel::TReport Report() const;
    // Asks for the title block (a small dialog, ReportDialog) and a file
    // (PDF or HTML by the name's extension or the chosen type), and writes
    // the report there whole or not at all; a failure is reported with the
    // file's name.
    void SaveReportAs();
    // Writes the report to Path; false, after the report of the failure,
    // when it could not be written.
    bool SaveReport(const QString& Path);
    // The same report printed, through a print preview.
    void PrintReport();

    // ---- case files ----
    // The window's whole case as a case file holds it: every input (an empty
    // edit as no value), the units shown, the pipe, the line, the fluid and
    // the sizing limits, with what an opened file held that this program
    // does not know.
    TxCaseFile::TCaseDocument Document() const;
    // Opens a case file: read whole first, then shown; a file that cannot be
    // read is reported naming the file, the key and the problem, and the
    // window is left as it was. A newer file opens read-only with a message.
    bool OpenCase(const QString& Path);
    // Writes the window's case to Path, whole or not at all (the old file
    // stays untouched on a failure, which is reported).
    bool SaveCase(const QString& Path);
    // Ctrl+O, Ctrl+S and Ctrl+Shift+S (and the tool bar's OpenButton and
    // SaveButton): each first asks about unsaved changes where it replaces
    // the case; Save without a file (or of a read-only one) is Save As.
    void OpenClick();
    bool SaveClick();
    bool SaveAsClick();
    // The case file shown ("" without one), whether the window differs from
    // it, and whether it opened read-only.
    QString CaseFile() const { return FCaseFile; }
    bool CaseModified() const;
    bool CaseReadOnly() const { return FCaseReadOnly; }
    // The last case files opened or saved, newest first (8 at most), kept
    // with the last folder in SettingsFile between runs; the Open button's
    // menu lists them.
    QStringList RecentFiles() const { return FRecentFiles; }
    static constexpr int RecentCount = 8;
    // Where the recent list and the last folder are kept: Settings.ini in the
    // per-user data folder; empty (no per-user folder) keeps nothing.
    QString SettingsFile;
    // The questions the case files ask, replaceable so that tests can answer
    // them: unsaved changes (QMessageBox::Save, Discard or Cancel) and a note
    // (a file that opens read-only).
    std::function<int(const QString& FileName)> AskSaveChanges;
    std::function<void(const QString& Text)> ShowNote;

    // The unit of the pressure gradient in Label11: an index into the units
    // of utPressureRateLiquid (0 Pa/m, 1 kPa/m, 2 iwg/100', 3 Psi/ft).
    int PressureUnit() const { return FPressureUnit; }
    void SetPressureUnit(int Index);

    void FormCreate();
    void FormActivate();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    // The Reynolds number of the panel: Re = rho V D / mu into Label6.
    void FmtEdit1Change();
    // The operating point of the pipe: f, the regime and the pressure
    // gradient into Label11; empty when any input fails.
    void UpdateOperatingPoint();
    // The cursor readout: Re, f and k(turb) under the pointer into StatusBar1.
    void Chart1MouseMove(double X, double Y);
    // Clears the mark text of every point but index 85 of a curve with an
    // empty tag, so that nine roughness marks are drawn.
    void SeriesGetMarkText(TLineSeries* Sender, int ValueIndex, QString& MarkText);
    // The curve under the pointer at (X, Y) in Chart1's pixels: the nearest
    // curve's relative roughness and its friction factor at the pointer's
    // Reynolds number; empty outside the plot.
    void Chart1GetToolTip(double X, double Y, QString& Text);

    // The chart's drawing aids, both off when the window opens: a light grid
    // on both axes, and the boundary of the fully rough zone, dashed.
    bool GridShown() const;
    void SetGridShown(bool Shown);
    bool RoughZoneBoundaryShown() const;
    void SetRoughZoneBoundaryShown(bool Shown);
    // The boundary's colour: a dark grey, unlike every curve.
    static constexpr TColor RoughZoneBoundaryColor = 0x00505050;

    // The chart's commands: the entries of its context menu and, with their
    // keys, of the whole window (the edits' own keys stay theirs).
    struct TChartActions {
        QAction* Copy = nullptr;         // "Copy", Ctrl+Shift+C
        QAction* CopyReadout = nullptr;  // "Copy Readout"
        QAction* SaveChartAs = nullptr;  // "Save Chart As...", Ctrl+E
        QAction* Print = nullptr;        // "Print...", Ctrl+P
        QAction* SaveReportAs = nullptr; // "Save Report As...", Ctrl+R
        QAction* PrintReport = nullptr;  // "Print Report..."
    };
    const TChartActions& ChartActions() const { return FChartActions; }
    // The chart's size as the window draws it, inside its frame: the size of
    // what Copy and Save Chart As draw (PNG at a multiple of it).
    QSize ChartPictureSize() const;
    // Opens the chart's context menu at a screen position and runs the choice.
    void PopupChartMenu(const QPoint& GlobalPos);

    // The panel's case as text for a calculation note (TxCaseText::SummaryText):
    // the inputs in their display units, the Reynolds number and the
    // operating point when there is one, a critical-zone warning on a line of
    // its own.
    QString ChartSummary() const;
    // The chart as a picture at its size on the screen (in the screen's
    // device pixels), with ChartSummary as the text of the same clipboard entry.
    void CopyChart();
    // The readout's text to the clipboard.
    void CopyReadout();
    // Asks for a file (PNG at 1x, 2x or 4x the chart's size, SVG or PDF) and
    // writes the chart to it; a failure is reported with the file's name.
    void SaveChartAs();
    // Writes the chart at its window size to Path; false, after the report,
    // when the file could not be written.
    bool SaveChart(const QString& Path, TxChartExport::TExportFormat Format, int Scale);
    // The print preview of the chart on a landscape page.
    void PrintPreview();
    // The printed page: the chart filling the printable area, the summary under it.
    void PrintChart(QPrinter& Printer);

protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // A failed save or open, reported through the application's error report
    // (a message box when there is no application object).
    void ReportFailure(const QString& Text);
    // "The <What> could not be saved as "<Path>": <Reason>" as ReportFailure;
    // false when Reason says what went wrong, true when it is empty.
    bool ReportSaved(const char* What, const QString& Path, const QString& Reason);
    // Paints the operating point's label on two lines when its text does not
    // fit on one; false (the label paints itself) when it fits.
    bool PaintOperatingPointOnTwoLines();
    // The panel's label sizes and the result label's font and colour.
    void SetupPanel1();
    // The chart's stored settings: axes, walls, panel.
    void SetupChart1();
    // The roughness box, the materials button and the operating point's label.
    void SetupToolBar1();
    // Tooltips, keys and accessible names of the controls.
    void SetupAccessibility();
    // The menu of pressure-gradient units at a screen position.
    void PopupPressureUnits(const QPoint& GlobalPos);
    // The chart's tooltip, keyboard cursor and drawing aids.
    void SetupChartAids();
    // The chart's actions, their keys and menu; the selectable result and readout.
    void SetupResultsOut();
    // The panel's edits as a case, in SI units, with the pipe panel's inputs
    // while it is shown (WithPipePanel: whether it is shown or not). An empty
    // edit reads as 0, as the edit reads it, or with EmptyAsNone as no value
    // (for a note of the inputs as given).
    TxPipeCase::TPipeCase ReadCase(bool EmptyAsNone = false) const;
    TxPipeCase::TPipeCase ReadCase(bool EmptyAsNone, bool WithPipePanel) const;
    // The pipe panel's tool button and keys; the panel itself, made when it
    // is first needed (Panel), and its wiring (CreatePipePanel).
    void SetupPipePanel();
    TPipePanel* Panel() const;
    void CreatePipePanel();
    void ConnectNumberEdits(std::initializer_list<TFmtEdit*> Edits);
    // A change of a number edit (not one written by the form itself): the
    // link of flow rate, velocity and diameter, the catalogue and the fluid
    // follow; then the results.
    void NumberEditChange(TFmtEdit* Sender);
    // Writes the one of velocity and flow rate that is not led.
    void LinkFlow();
    // The panel's pipe boxes chose a row (or Custom).
    void PipeChosen();
    // The roughness of a standard's material from the materials library.
    void ApplyMaterial(const std::string& Material);
    // The fluid's model at the panel's temperature and pressure into the
    // density and viscosity edits; a state the model does not cover is said
    // in the panel and sets nothing.
    void ApplyFluidModel();
    // Writes an SI value into an edit (in its base unit) without the change
    // counting as the user's.
    void SetSiValue(TFmtEdit* Edit, double Si);
    // The panel's status, results and fittings' K from a case's results.
    void ShowPipeResults(const TxPipeCase::TPipeCase& Case, const TxPipeCase::TResults& Results);
    void PopupPressureDropUnits(const QPoint& GlobalPos);
    // The title block's dialog; false when the user cancels it.
    bool AskReportFields();
    // The case files' tool buttons, keys, recent list and settings.
    void SetupCaseFiles();
    // Shows a case file's document in the window.
    void ApplyDocument(const TxCaseFile::TCaseDocument& Document);
    // The fittings library as the add-fitting button reads it.
    TxFittings::TFittingLibrary FittingsLibrary() const;
    // True to go on with replacing the case: no unsaved changes, or they
    // were saved or discarded.
    bool MaybeSaveChanges();
    // "line-3.zorvel – Zorvel 1.1.1.0" with "*" after the name while there
    // are unsaved changes; the version caption alone without a case file.
    void UpdateCaption();
    void RememberFile(const QString& Path);
    void FillRecentMenu();
    QString StartFolder() const;
    // The units the panel shows its quantities in.
    TxCaseText::TDisplayUnits DisplayUnits() const;
    // The Reynolds label, the operating point's label and the chart's marker
    // from a case's results.
    void ShowResults(const TxPipeCase::TPipeCase& Case, const TxPipeCase::TResults& Results);
    // The library a library button reads: Override when set, else the file
    // of ProgramCopy's name in the per-user data folder when there is one,
    // else ProgramCopy.
    std::string LibraryToRead(const QString& Override, const QString& ProgramCopy) const;
    // Shows the section names of Library in the list dialog; the accepted
    // name, or nothing when the user cancels.
    std::optional<std::string> ChooseSection(const TMemIniFile& Library);

    // The window's designed screen position.
    static constexpr QPoint DesignedPosition{293, 191};

    std::unique_ptr<Ui::TZorvelDiagram> ui;
    QString FExeFileName;
    TFormFolders FFolders;
    bool FPlaced = false;
    int FPressureUnit = 0;
    QAction* FGridAction = nullptr;      // "GridAction", checkable
    QAction* FRoughZoneAction = nullptr; // "RoughZoneAction", checkable

    TChartActions FChartActions;
    // The chart's context menu, in order; a null entry is a separator.
    std::vector<QAction*> FChartMenuEntries;
    // The readout as selectable text over the status bar.
    QLabel* FReadoutLabel = nullptr;
    // What the save dialog and the printer last used, for this run only.
    QString FSaveFolder;
    int FSaveFilter = 1;
    std::unique_ptr<QPrinter> FPrinter;

    TPipePanel* FPipePanel = nullptr;
    QToolButton* FToolButton4 = nullptr;
    // Which of velocity and flow rate the user gave last.
    TxPipeCase::TFlowLead FFlowLead = TxPipeCase::TFlowLead::Velocity;
    // The form is writing an edit itself: its change is not the user's.
    bool FLinking = false;
    // The roughness was typed or picked from the materials library: a
    // standard's material no longer sets it.
    bool FRoughnessChosen = false;
    std::string FMaterial;
    // The fluid picked from the library and its temperature model (none for
    // a fluid without one, and for "User").
    std::string FFluidName;
    std::optional<TxFluidModel::TFluidModel> FFluidModel;
    int FPressureDropUnit = 0;
    TxPipeCase::TSizingCriteria FSizingCriteria;
    std::optional<TxSizing::TSizingResult> FLastSizing;

    TReportFields FReportFields;
    QString FReportFolder;
    int FReportFilter = 0;

    // Case files.
    QString FCaseFile;
    bool FCaseReadOnly = false;
    TxCaseFile::TCaseDocument FSavedDocument;
    std::vector<TxCaseFile::TUnknownKey> FUnknownKeys;
    QString FBaseCaption;
    QStringList FRecentFiles;
    QString FCaseFolder;
    QToolButton* FOpenButton = nullptr;
    QToolButton* FSaveButton = nullptr;
    QMenu* FRecentMenu = nullptr;
};

// The main form's case files: Open, Save and Save As with their keys and
// tool buttons, the recent list in the Open button's menu, the caption with
// the file's name, and the question about unsaved changes.
#include "chartwindow/TxZorvelDiagram.h"

#include "chart/TxChartExport.h"
#include "chartwindow/TxPipePanel.h"
#include "chartwindow/TxToolImage.h"
#include "fmtedit/TxFmtEdit.h"
#include "platform/Application.h"
#include "platform/TxIniFiles.h"
#include "ui_TZorvelDiagram.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QToolButton>

#include <exception>

namespace {

const QString CaseFilter = QStringLiteral("Zorvel cases (*.zorvel)");

} // namespace

void TZorvelDiagram::SetupCaseFiles() {
    if (!FFolders.UserDataFolder.isEmpty())
        SettingsFile = FFolders.UserDataFolder + QStringLiteral("Settings.ini");
    AskSaveChanges = [this](const QString& FileName) {
        return QMessageBox::question(
            this, windowTitle(),
            QStringLiteral("\"%1\" has unsaved changes.\nDo you want to save them?").arg(FileName),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    };
    ShowNote = [this](const QString& Text) { QMessageBox::information(this, windowTitle(), Text); };

    // The tool bar's buttons beside the pipe panel's, at its right end.
    const auto Button = [this](const char* Name, const char* Image, const QString& Tip,
                               const QString& Accessible) {
        auto* B = new QToolButton(ui->ToolBar1);
        B->setObjectName(QString::fromLatin1(Name));
        B->setIcon(TxToolImage::ToolImage(QString::fromLatin1(Image)));
        B->setIconSize(QSize(16, 16));
        B->setAutoRaise(true);
        B->resize(33, 22);
        B->setToolTip(Tip);
        B->setAccessibleName(Accessible);
        return B;
    };
    FOpenButton = Button("OpenButton", "open", QStringLiteral("Open a case (Ctrl+O)"),
                         QStringLiteral("Open case"));
    FOpenButton->setAccessibleDescription(
        QStringLiteral("Opens a case file; its menu lists the recent cases"));
    FSaveButton = Button("SaveButton", "save", QStringLiteral("Save the case (Ctrl+S)"),
                         QStringLiteral("Save case"));
    FSaveButton->setAccessibleDescription(QStringLiteral("Saves the case to its file"));
    FRecentMenu = new QMenu(FOpenButton);
    FRecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    FOpenButton->setMenu(FRecentMenu);
    FOpenButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(FRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    connect(FOpenButton, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { OpenClick(); }); });
    connect(FSaveButton, &QToolButton::clicked, this,
            [this] { TApplication::Guarded([this] { SaveClick(); }); });

    const auto Key = [this](const QKeySequence& Sequence, auto Handler) {
        auto* Action = new QAction(this);
        Action->setShortcut(Sequence);
        Action->setShortcutContext(Qt::WindowShortcut);
        addAction(Action);
        connect(Action, &QAction::triggered, this,
                [this, Handler] { TApplication::Guarded([&] { (this->*Handler)(); }); });
    };
    Key(QKeySequence(Qt::CTRL | Qt::Key_O), &TZorvelDiagram::OpenClick);
    Key(QKeySequence(Qt::CTRL | Qt::Key_S), &TZorvelDiagram::SaveClick);
    Key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TZorvelDiagram::SaveAsClick);

    // The recent list and the last folder, as the last run left them.
    if (!SettingsFile.isEmpty()) {
        const QSettings Settings(SettingsFile, QSettings::IniFormat);
        FRecentFiles = Settings.value(QStringLiteral("RecentFiles")).toStringList();
        while (FRecentFiles.size() > RecentCount)
            FRecentFiles.removeLast();
        FCaseFolder = Settings.value(QStringLiteral("LastFolder")).toString();
    }
}

TxFittings::TFittingLibrary TZorvelDiagram::FittingsLibrary() const {
    const TMemIniFile Ini(LibraryToRead(FittingsLibraryFile, FittingsLibraryPath()));
    TxFittings::TFittingLibrary Library = TxFittings::ReadFittingLibrary(Ini);
    if (Library.Entries.empty())
        Library = TxFittings::DefaultFittingLibrary();
    return Library;
}

TxCaseFile::TCaseDocument TZorvelDiagram::Document() const {
    TxCaseFile::TCaseDocument Document;
    Document.Case = ReadCase(true, true);
    Document.Units = DisplayUnits();
    Document.ReadOnly = FCaseReadOnly;
    Document.Unknown = FUnknownKeys;
    return Document;
}

bool TZorvelDiagram::CaseModified() const {
    return !FCaseFile.isEmpty() && Document() != FSavedDocument;
}

void TZorvelDiagram::UpdateCaption() {
    if (FBaseCaption.isEmpty())
        return;
    if (FCaseFile.isEmpty()) {
        setWindowTitle(FBaseCaption);
        return;
    }
    setWindowTitle(QFileInfo(FCaseFile).fileName() +
                   (CaseModified() ? QStringLiteral("*") : QString()) + QStringLiteral(" \u2013 ") +
                   FBaseCaption);
}

void TZorvelDiagram::ApplyDocument(const TxCaseFile::TCaseDocument& Document) {
    const TxPipeCase::TPipeCase& Case = Document.Case;
    const TxCaseText::TDisplayUnits& Units = Document.Units;
    // A case that uses the pipe panel opens with it. Shown before the values
    // go in, so that showing it (which links the flow rate to the velocity
    // and applies the fluid's model) changes nothing the file holds.
    if (Case.Lead == TxPipeCase::TFlowLead::FlowRate || !Case.Pipe.IsCustom() ||
        TxCaseText::HasLine(Case) || Case.AvailableDp)
        SetPipePanelShown(true);
    TPipePanel* P = Panel();
    const bool Was = FLinking;
    FLinking = true;
    // The units first, then the values in them; no value leaves the edit empty.
    const auto Show = [this](TFmtEdit* Edit, int Unit, const TxPipeCase::TInput& Si) {
        Edit->setUnitsValue(Unit);
        if (Si)
            SetSiValue(Edit, *Si);
        else
            Edit->setText(QString());
    };
    Show(ui->FmtEdit1, Units.Density, Case.Density);
    Show(ui->FmtEdit2, Units.Velocity, Case.Velocity);
    Show(ui->FmtEdit3, Units.Diameter, Case.Diameter);
    Show(ui->FmtEdit4, Units.Viscosity, Case.Viscosity);
    Show(ui->FmtEdit5, Units.Roughness, Case.Roughness);
    Show(P->FlowEdit, Units.FlowRate, Case.FlowRate);
    Show(P->LengthEdit, Units.Length, Case.Length);
    Show(P->ElevationEdit, Units.Length, Case.Elevation);
    Show(P->AvailableDpEdit, Units.PressureDrop, Case.AvailableDp);
    Show(P->TemperatureEdit, Units.Temperature, Case.Fluid.Temperature);
    Show(P->PressureEdit, Units.Pressure, Case.Fluid.Pressure);
    FPressureUnit =
        TxConv::ClampUnitsIndex(TxCaseText::PressureGradientKind, Units.PressureGradient);
    FPressureDropUnit = TxConv::ClampUnitsIndex(TxCaseText::PressureDropKind, Units.PressureDrop);
    FFlowLead = Case.Lead;
    P->ShowChoice(Case.Pipe);
    P->SetFittings(Case.Fittings);
    // The roughness the file holds stands: a standard chosen later keeps it.
    FMaterial = Case.Material;
    FRoughnessChosen = true;
    // The fluid, with its temperature model from the library where the
    // library still has it.
    FFluidName = Case.Fluid.Name.empty() ? std::string(TxPipeCase::UserFluidName) : Case.Fluid.Name;
    FFluidModel.reset();
    P->FluidStatusLabel->clear();
    if (!Case.Fluid.Model.empty()) {
        try {
            const TMemIniFile Ini(LibraryToRead(FluidLibraryFile, FluidLibraryPath()));
            TxFluidModel::TFluidModel Model = TxFluidModel::ReadFluidModel(Ini, FFluidName);
            if (Case.Fluid.Model == TxFluidModel::ModelName(Model.Kind))
                FFluidModel = std::move(Model);
        } catch (const std::exception&) {
            // A library that no longer reads: the fluid's values as the file holds them.
        }
    }
    FSizingCriteria = Case.Sizing;
    FLastSizing.reset();
    FUnknownKeys = Document.Unknown;
    FLinking = Was;
    FmtEdit1Change();
}

bool TZorvelDiagram::OpenCase(const QString& Path) {
    TxCaseFile::TCaseDocument Opened;
    try {
        Opened = TxCaseFile::ReadCaseFile(Path.toStdString(), FittingsLibrary());
    } catch (const std::exception& E) {
        // Read whole first: a file that cannot be used changes nothing.
        ReportFailure(
            QStringLiteral("The case could not be opened: %1").arg(QString::fromUtf8(E.what())));
        return false;
    }
    FCaseFile = QFileInfo(Path).absoluteFilePath();
    FCaseReadOnly = Opened.ReadOnly;
    ApplyDocument(Opened);
    // What the window shows now is the saved state: the edits show five digits.
    FSavedDocument = Document();
    RememberFile(FCaseFile);
    UpdateCaption();
    if (Opened.ReadOnly && ShowNote)
        ShowNote(QString::fromStdString(Opened.Note));
    return true;
}

bool TZorvelDiagram::SaveCase(const QString& Path) {
    TxCaseFile::TCaseDocument Saved = Document();
    // A file saved by this program is of this program's version.
    Saved.ReadOnly = false;
    QString Reason;
    try {
        Reason = TxChartExport::WriteWhole(
            Path, QByteArray::fromStdString(TxCaseFile::WriteCaseText(Saved)));
    } catch (const std::exception& E) {
        Reason = QString::fromUtf8(E.what());
    }
    if (!ReportSaved("case", Path, Reason))
        return false;
    FCaseFile = QFileInfo(Path).absoluteFilePath();
    FCaseReadOnly = false;
    FSavedDocument = Document();
    RememberFile(FCaseFile);
    UpdateCaption();
    return true;
}

bool TZorvelDiagram::MaybeSaveChanges() {
    if (!CaseModified() || !AskSaveChanges)
        return true;
    switch (AskSaveChanges(QFileInfo(FCaseFile).fileName())) {
    case QMessageBox::Save:
        return SaveClick();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

QString TZorvelDiagram::StartFolder() const {
    for (const QString& Folder : {FCaseFolder, FFolders.UserDataFolder})
        if (!Folder.isEmpty() && QFileInfo(Folder).isDir())
            return Folder;
    return QDir::homePath();
}

void TZorvelDiagram::OpenClick() {
    if (!MaybeSaveChanges())
        return;
    QFileDialog Dialog(this, QStringLiteral("Open Case"), StartFolder(), CaseFilter);
    Dialog.setObjectName(QStringLiteral("OpenCaseDialog"));
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return;
    OpenCase(Dialog.selectedFiles().constFirst());
}

bool TZorvelDiagram::SaveClick() {
    if (FCaseFile.isEmpty() || FCaseReadOnly)
        return SaveAsClick();
    return SaveCase(FCaseFile);
}

bool TZorvelDiagram::SaveAsClick() {
    QFileDialog Dialog(this, QStringLiteral("Save Case As"), StartFolder(), CaseFilter);
    Dialog.setObjectName(QStringLiteral("SaveCaseDialog"));
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setDefaultSuffix(QStringLiteral("zorvel"));
    Dialog.selectFile(FCaseFile.isEmpty() ? QStringLiteral("Case.zorvel")
                                          : QFileInfo(FCaseFile).fileName());
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return false;
    return SaveCase(Dialog.selectedFiles().constFirst());
}

void TZorvelDiagram::RememberFile(const QString& Path) {
    FRecentFiles.removeAll(Path);
    FRecentFiles.prepend(Path);
    while (FRecentFiles.size() > RecentCount)
        FRecentFiles.removeLast();
    FCaseFolder = QFileInfo(Path).absolutePath();
    // Kept only when the user opens or saves a case; nothing else is written.
    if (SettingsFile.isEmpty())
        return;
    QSettings Settings(SettingsFile, QSettings::IniFormat);
    Settings.setValue(QStringLiteral("RecentFiles"), FRecentFiles);
    Settings.setValue(QStringLiteral("LastFolder"), FCaseFolder);
}

void TZorvelDiagram::FillRecentMenu() {
    FRecentMenu->clear();
    if (FRecentFiles.isEmpty()) {
        FRecentMenu->addAction(QStringLiteral("(no recent cases)"))->setEnabled(false);
        return;
    }
    int Number = 0;
    for (const QString& Path : FRecentFiles) {
        QAction* Action = FRecentMenu->addAction(
            QStringLiteral("&%1 %2").arg(++Number).arg(QFileInfo(Path).fileName()));
        Action->setToolTip(QDir::toNativeSeparators(Path));
        Action->setStatusTip(QDir::toNativeSeparators(Path));
        // A case moved or deleted since stays listed, but cannot be chosen.
        Action->setEnabled(QFileInfo(Path).isFile());
        connect(Action, &QAction::triggered, this, [this, Path] {
            TApplication::Guarded([&] {
                if (MaybeSaveChanges())
                    OpenCase(Path);
            });
        });
    }
}

void TZorvelDiagram::closeEvent(QCloseEvent* Event) {
    bool Close = true;
    TApplication::Guarded([&] { Close = MaybeSaveChanges(); });
    if (Close)
        Event->accept();
    else
        Event->ignore();
}

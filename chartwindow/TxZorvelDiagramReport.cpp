// The main form's calculation report: the title block asked in a small
// dialog, the report written as PDF or HTML (TxReport) or printed through a
// preview, from the window's case, its results, the last sizing and the
// chart as the window shows it.
#include "chartwindow/TxZorvelDiagram.h"

#include "case/TxSizing.h"
#include "chart/Chart.h"
#include "pipes/TxPipeCatalog.h"
#include "platform/Application.h"
#include "report/TxReport.h"
#include "ui_TZorvelDiagram.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>

namespace {

// What the report's save dialog offers, in its order.
struct TReportChoice {
    TxReport::TReportFormat Format;
    const char* Filter;
    const char* Suffix;
};
constexpr TReportChoice ReportChoices[] = {
    {TxReport::rfPdf, "PDF document (*.pdf)", "pdf"},
    {TxReport::rfHtml, "HTML page (*.html *.htm)", "html"},
};

} // namespace

TxReportModel::TReport TZorvelDiagram::Report() const {
    // The case as the window shows and calculates it.
    const TxPipeCase::TPipeCase Case = ReadCase();
    const TxPipeCase::TResults Results = TxPipeCase::Evaluate(Case);
    // The sizing of the dialog's last use, worked out again for the case as it
    // stands: the table never shows figures of inputs since changed.
    std::optional<TxSizing::TSizingResult> Sizing;
    if (FLastSizing) {
        try {
            TxPipeCase::TPipeCase Sized = ReadCase(false, true);
            Sized.Sizing = FSizingCriteria;
            Sizing = TxSizing::Evaluate(Sized, TxPipeCatalog::Standard(FLastSizing->Standard).Key,
                                        FLastSizing->Schedule);
        } catch (const std::exception&) {
            // The case no longer sizes (a flow removed): no sizing table.
        }
    }
    TxReportModel::THeaderInfo Header;
    Header.ProgramCaption = FBaseCaption.toStdString();
    Header.DateTime =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    Header.CaseFileName =
        FCaseFile.isEmpty() ? std::string() : QFileInfo(FCaseFile).fileName().toStdString();
    Header.Title = FReportFields.Title.toStdString();
    Header.Project = FReportFields.Project.toStdString();
    Header.PreparedBy = FReportFields.PreparedBy.toStdString();
    return TxReportModel::Build(Case, Results, DisplayUnits(), Sizing ? &*Sizing : nullptr, Header);
}

bool TZorvelDiagram::AskReportFields() {
    QDialog Dialog(this);
    Dialog.setObjectName(QStringLiteral("ReportDialog"));
    Dialog.setWindowTitle(QStringLiteral("Report"));
    auto* Form = new QFormLayout(&Dialog);
    const auto Field = [&](const char* Name, const QString& Caption, const QString& Text) {
        auto* Edit = new QLineEdit(Text, &Dialog);
        Edit->setObjectName(QString::fromLatin1(Name));
        Edit->setMinimumWidth(260);
        Edit->setMaxLength(200);
        Form->addRow(Caption, Edit);
        return Edit;
    };
    QLineEdit* Title =
        Field("ReportTitleEdit", QStringLiteral("&Title"),
              FReportFields.Title.isEmpty() ? QString::fromLatin1(TxReportModel::DefaultTitle)
                                            : FReportFields.Title);
    QLineEdit* Project =
        Field("ReportProjectEdit", QStringLiteral("&Project"), FReportFields.Project);
    QLineEdit* PreparedBy =
        Field("ReportPreparedByEdit", QStringLiteral("Prepared &by"), FReportFields.PreparedBy);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    Form->addRow(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    if (Dialog.exec() != QDialog::Accepted)
        return false;
    // Remembered while the program runs, for the next report.
    FReportFields = {Title->text().trimmed(), Project->text().trimmed(),
                     PreparedBy->text().trimmed()};
    return true;
}

void TZorvelDiagram::SaveReportAs() {
    if (!AskReportFields())
        return;
    QStringList Filters;
    for (const TReportChoice& Choice : ReportChoices)
        Filters << QString::fromLatin1(Choice.Filter);
    QString Folder = FReportFolder.isEmpty() ? FFolders.UserDataFolder : FReportFolder;
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
        Folder = QDir::homePath();
    const int Initial =
        std::clamp(FReportFilter, 0, static_cast<int>(std::size(ReportChoices)) - 1);
    QFileDialog Dialog(this, QStringLiteral("Save Report As"), Folder);
    Dialog.setObjectName(QStringLiteral("SaveReportDialog"));
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setNameFilters(Filters);
    Dialog.selectNameFilter(Filters[Initial]);
    Dialog.setDefaultSuffix(QString::fromLatin1(ReportChoices[Initial].Suffix));
    connect(&Dialog, &QFileDialog::filterSelected, &Dialog, [&](const QString& Filter) {
        if (const qsizetype Index = Filters.indexOf(Filter); Index >= 0)
            Dialog.setDefaultSuffix(QString::fromLatin1(ReportChoices[Index].Suffix));
    });
    const QString Name = FCaseFile.isEmpty() ? QStringLiteral("Calculation")
                                             : QFileInfo(FCaseFile).completeBaseName();
    Dialog.selectFile(Name + u'.' + QString::fromLatin1(ReportChoices[Initial].Suffix));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return;
    const qsizetype Chosen = Filters.indexOf(Dialog.selectedNameFilter());
    if (Chosen >= 0)
        FReportFilter = static_cast<int>(Chosen);
    QString Path = Dialog.selectedFiles().constFirst();
    // The extension decides the format; a name with none of ours gets the
    // chosen type's.
    TxReport::TReportFormat Format = TxReport::rfPdf;
    if (!TxReport::FormatOfFileName(Path, Format))
        Path += u'.' + QString::fromLatin1(ReportChoices[Chosen >= 0 ? Chosen : Initial].Suffix);
    if (const QFileInfo Target(Path); Target.absoluteDir().exists())
        FReportFolder = Target.absolutePath();
    SaveReport(Path);
}

bool TZorvelDiagram::SaveReport(const QString& Path) {
    QString Reason;
    try {
        Reason = TxReport::WriteReport(Path, Report(), *ui->Chart1);
    } catch (const std::exception& E) {
        Reason = QString::fromUtf8(E.what());
    }
    return ReportSaved("report", Path, Reason);
}

void TZorvelDiagram::PrintReport() {
    if (!AskReportFields())
        return;
    const TxReportModel::TReport Document = Report();
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setPageSize(TxReport::DefaultPageSize());
    Printer.setPageOrientation(QPageLayout::Portrait);
    Printer.setDocName(QString::fromStdString(Document.Title));
    QPrintPreviewDialog Preview(&Printer, this);
    Preview.setObjectName(QStringLiteral("PrintReportPreview"));
    connect(&Preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* Target) {
        TApplication::Guarded([&] { TxReport::Print(*Target, Document, *ui->Chart1); });
    });
    Preview.exec();
}

#include "chartwindow/TxZorvelDiagram.h"

#include "platform/Application.h"
#include "platform/SystemServices.h"
#include "ui_TZorvelDiagram.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>

TZorvelDiagram* ZorvelDiagram = nullptr;

TZorvelDiagram::TZorvelDiagram(QWidget* Parent)
    : QWidget(Parent), ui(std::make_unique<Ui::TZorvelDiagram>()) {
    OpenDocument = [](const QString& Path) { SystemServices::ShellOpen(Path.toStdString()); };
    ui->setupUi(this);
    ui->ToolButton1->setIcon(QIcon(QStringLiteral(":/images/help.png")));
    ui->ToolButton2->setIcon(QIcon(QStringLiteral(":/images/drop.png")));
    connect(ui->ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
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

void TZorvelDiagram::FormCreate() {}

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

#include "chartwindow/TxZorvelDiagram.h"

#include "platform/Application.h"
#include "platform/SystemServices.h"
#include "ui_TZorvelDiagram.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>

TZorvelDiagram* ZorvelDiagram = nullptr;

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

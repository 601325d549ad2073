#include "platform/Application.h"

#include <QMessageBox>

#include <cstdio>

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

void TApplication::SetTitle(const QString& Title) {
    // Only the name: a display name would be appended to every window's
    // caption by the window system integration.
    FTitle = Title;
    setApplicationName(Title);
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

QString TApplication::WithFullStop(const QString& Message) {
    if (!Message.isEmpty() && Message.back() > QChar(u'.'))
        return Message + u'.';
    return Message;
}

void TApplication::ShowErrorText(const QString& Message) {
    const QString Text = WithFullStop(Message);
    if (Reporter) {
        Reporter(FTitle, Text);
        return;
    }
    QMessageBox Box(QMessageBox::Critical, FTitle, Text, QMessageBox::Ok);
    Box.exec();
}

void TApplication::Report(const char* Message) noexcept {
    try {
        if (TApplication* App = Instance())
            App->ShowErrorText(QString::fromUtf8(Message));
        else
            std::fprintf(stderr, "%s\n", Message);
    } catch (...) {
        std::fprintf(stderr, "%s\n", Message);
    }
}

void TApplication::ShowException(const std::exception& E) {
    ShowErrorText(QString::fromUtf8(E.what()));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& E) {
        ShowException(E);
    } catch (...) {
        ShowErrorText(QStringLiteral("Unknown error"));
    }
    return true;
}

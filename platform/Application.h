#pragma once
// The application object: title, the message loop, and the standard error
// report. Every exception that escapes an event handler is caught in notify()
// and shown by the report, so that no exception ever crosses Qt's event loop.
#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& Argc, char** Argv);

    void SetTitle(const QString& Title);
    QString Title() const { return FTitle; }

    bool notify(QObject* Receiver, QEvent* Event) override;

    // The standard error report: a message box titled with the application
    // title, error icon, OK, showing the error's message after the full-stop rule.
    void ShowException(const std::exception& E);
    void ShowErrorText(const QString& Message);

    // Replaces the message box (tests record the reports instead of showing them).
    std::function<void(const QString& Title, const QString& Text)> Reporter;

    // The running application object, or null when none is a TApplication.
    static TApplication* Instance();

    // A full stop is added when the last character sorts after "." (a letter or a digit).
    static QString WithFullStop(const QString& Message);

private:
    QString FTitle;
};

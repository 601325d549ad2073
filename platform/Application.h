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

    // Runs a handler and shows any exception it raises by the error report.
    // Qt's own libraries are not built for exceptions passing through them, so
    // handlers that are called from inside Qt (slots, event overrides) are
    // wrapped at their boundary; notify() remains the net for anything else.
    template <typename F> static void Guarded(F&& Handler) noexcept {
        try {
            Handler();
        } catch (const std::exception& E) {
            Report(E.what());
        } catch (...) {
            Report("Unknown error");
        }
    }

    // Shows Message by the running application's error report (or on
    // standard error when there is no application object).
    static void Report(const char* Message) noexcept;

private:
    QString FTitle;
};

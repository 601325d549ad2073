// Zorvel: the friction-factor chart of pipe flow with a Reynolds-number calculator.
#include "chartwindow/TxFrictionChart.h"
#include "chartwindow/TxZorvelDiagram.h"
#include "platform/Application.h"
#include "platform/NumberText.h"
#include "services/TxAppEnvironment.h"

#include <QFont>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Qt ends the process when it cannot reach a display; say so plainly instead.
bool DisplayAvailable() {
    const char* Platform = std::getenv("QT_QPA_PLATFORM");
    if (Platform && *Platform)
        return true;
    const char* X = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    return (X && *X) || (Wayland && *Wayland);
}

} // namespace

int main(int argc, char** argv) {
    // The start-up steps: vendor settings, the number format, the registered
    // message and the folders. A failure ends the program before any window.
    // The environment is held for the life of the process.
    TAppEnvironment AppEnvironment;
    try {
        AppEnvironment = TxAppEnvironment::SetUpEnvironment(TxAppEnvironment::ProcessInputs());
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "Zorvel needs a graphical display (none found); try: xvfb-run make run\n");
        return 1;
    }

    TApplication Application(argc, argv);
    QLocale::setDefault(QLocale::c());
    Application.SetTitle(QStringLiteral("Zorvel"));
    Application.setWindowIcon(QIcon(QStringLiteral(":/images/zorvel.png")));
    Application.setFont(TxFrictionChart::ProgramFont());

    TZorvelDiagram Form(nullptr, QString(),
                        {QString::fromStdString(AppEnvironment.AppFolder),
                         QString::fromStdString(AppEnvironment.UserDataFolder)});
    Form.show();
    return Application.exec();
}

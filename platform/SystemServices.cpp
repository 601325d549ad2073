#include "platform/SystemServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <atomic>

namespace SystemServices {

namespace {
std::atomic<int> GBeeps{0};
}

void MessageBeep() {
    ++GBeeps;
    QApplication::beep();
}

int BeepCount() {
    return GBeeps;
}

bool ShellOpen(const std::string& Path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(Path)));
}

} // namespace SystemServices

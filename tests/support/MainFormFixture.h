#pragma once
// The main form as the widget tests meet it: made with the real program's
// version data and its application folder (where the build puts Help/ and
// the fluid library), with every error report recorded instead of shown.
// ZORVEL_EXE is the path of the built program, given by the test's build.
#include "chartwindow/TxZorvelDiagram.h"
#include "platform/Application.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// Records the error reports of the application object while it lives.
class TReportRecorder {
public:
    TReportRecorder() : FApp(TApplication::Instance()) {
        FApp->Reporter = [this](const QString& Title, const QString& Text) {
            Titles << Title;
            Reports << Text;
        };
    }
    ~TReportRecorder() { FApp->Reporter = nullptr; }
    TReportRecorder(const TReportRecorder&) = delete;
    TReportRecorder& operator=(const TReportRecorder&) = delete;

    QStringList Titles;
    QStringList Reports;

private:
    TApplication* FApp;
};

// The folder of the built program, ending in "/".
inline QString ProgramFolder() {
    return QFileInfo(QStringLiteral(ZORVEL_EXE)).absolutePath() + u'/';
}

// A fresh main form of the built program.
inline std::unique_ptr<TZorvelDiagram> MakeMainForm() {
    return std::make_unique<TZorvelDiagram>(nullptr, QStringLiteral(ZORVEL_EXE), ProgramFolder());
}

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder = std::make_unique<TReportRecorder>();
        Form = MakeMainForm();
    }
    void TearDown() override {
        Form.reset();
        Recorder.reset();
    }
    template <typename T> T* Child(const QString& Name) const { return Form->findChild<T*>(Name); }
    template <typename T> T* Child(const char* Name) const {
        return Child<T>(QString::fromLatin1(Name));
    }
    const QStringList& Reports() const { return Recorder->Reports; }

    std::unique_ptr<TReportRecorder> Recorder;
    std::unique_ptr<TZorvelDiagram> Form;
};

} // namespace TestSupport

#pragma once
// The main form of Zorvel.
//
// Start-up (main.cpp): the start-up steps fix the number format, then the
// application object is made, titled "Zorvel", and TZorvelDiagram is created.
// Creation loads the form description (TZorvelDiagram.ui) and runs FormCreate
// once, before the window is first shown; an error escaping FormCreate is
// shown by the application's error report and the window opens all the same.
// Then the message loop runs until the form closes; nothing is written at exit.
//
// Events and their handlers:
//   window activation           -> FormActivate
//   ToolButton1 (help) click    -> ToolButton1Click: opens Help/index.htm
//   ToolButton2 (fluid) click   -> ToolButton2Click
//   Chart1 mouse move           -> Chart1MouseMove
//   FmtEdit1..4 change          -> FmtEdit1Change
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TZorvelDiagram;
}

class TZorvelDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TZorvelDiagram(QWidget* Parent = nullptr);
    ~TZorvelDiagram() override;

    // Opens a file with the desktop's handler; replaceable so that tests can
    // see the path without starting a browser.
    std::function<void(const QString& Path)> OpenDocument;

    // The folder of the running executable, ending in "/".
    static QString AppFolder();

    void FormCreate();
    void FormActivate();
    void ToolButton1Click();

protected:
    bool event(QEvent* Event) override;

private:
    std::unique_ptr<Ui::TZorvelDiagram> ui;
};

// The single main form of the running program.
extern TZorvelDiagram* ZorvelDiagram;

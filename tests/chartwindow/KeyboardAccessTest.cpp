// The window from the keyboard and for assistive technology: the tool
// buttons take the focus and have keys, every control has an accessible name,
// the Reynolds label reads its number, Escape that closes a pop-up menu
// stays with the menu, and the chart takes the focus by Tab and reads out a
// cursor that the arrow keys move as the mouse would.
#include "chart/Chart.h"
#include "tests/support/MainFormFixture.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using Keyboard = TestSupport::ShownMainFormTest;

TEST_F(Keyboard, FunctionKeysWorkTheToolButtonsFromAnEdit) {
    QStringList Opened;
    Form->OpenDocument = [&](const QString& Path) { Opened << Path; };
    TypeInto(2, QStringLiteral("3"));
    QTest::keyClick(Edit(2), Qt::Key_F1);
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened[0].endsWith(QStringLiteral("Help/index.htm")));

    for (const auto& [Key, Title] :
         {std::pair{Qt::Key_F2, "fluid"}, std::pair{Qt::Key_F3, "material"}}) {
        SCOPED_TRACE(Title);
        // The window manager gives the window back its activation when a
        // dialog closes; the off-screen platform does not.
        QApplication::setActiveWindow(Form.get());
        EXPECT_TRUE(TestSupport::WorkModalDialog(
            [&] { QTest::keyClick(Edit(2), Key); },
            [](QDialog* Dialog) { TestSupport::ClickButton(Dialog, "ToolButton2"); }));
    }
    EXPECT_EQ(Edit(2)->text(), "3") << "the keys typed nothing";
}

TEST_F(Keyboard, ToolButtonsTakeTheFocusAndHaveTooltips) {
    for (const char* Name : {"ToolButton1", "ToolButton2", "ToolButton3"}) {
        SCOPED_TRACE(Name);
        auto* Button = Child<QToolButton>(Name);
        ASSERT_NE(Button, nullptr);
        EXPECT_NE(Button->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_FALSE(Button->toolTip().isEmpty());
    }
    EXPECT_EQ(Child<QToolButton>("ToolButton1")->toolTip(), QStringLiteral("Help (F1)"));
    EXPECT_EQ(Child<QToolButton>("ToolButton2")->toolTip(), QStringLiteral("Fluid library\u2026"));
    // Space on a focused button presses it.
    auto* Fluid = Child<QToolButton>("ToolButton2");
    Fluid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(TestSupport::WorkModalDialog(
        [&] { QTest::keyClick(Fluid, Qt::Key_Space); },
        [](QDialog* Dialog) { TestSupport::ClickButton(Dialog, "ToolButton2"); }));
}

TEST_F(Keyboard, EveryControlHasAnAccessibleName) {
    const QStringList Controls = {
        "ToolBar1", "Panel1",   "Chart1",      "StatusBar1",  "FmtEdit1",   "FmtEdit2",
        "FmtEdit3", "FmtEdit4", "FmtEdit5",    "Label1",      "Label2",     "Label3",
        "Label4",   "Label5",   "Label6",      "Label7",      "Label8",     "Label9",
        "Label10",  "Label11",  "ToolButton1", "ToolButton2", "ToolButton3"};
    for (const QString& Name : Controls) {
        auto* W = Child<QWidget>(Name);
        ASSERT_NE(W, nullptr) << Name.toStdString();
        EXPECT_FALSE(W->accessibleName().isEmpty()) << Name.toStdString();
    }
}

TEST_F(Keyboard, ResultLabelDescribesTheReynoldsNumber) {
    auto* Result = Child<QLabel>("Label6");
    EXPECT_EQ(Result->accessibleDescription(), QStringLiteral("Reynolds number 1.63E005"));
    TypeInto(4, QStringLiteral("0"));
    EXPECT_TRUE(Result->accessibleDescription().contains(QStringLiteral("none")));
    TypeInto(4, QStringLiteral("1e-3"));
    EXPECT_EQ(Result->accessibleDescription(), QStringLiteral("Reynolds number 3E003"));
}

TEST_F(Keyboard, EscapeThatClosesAContextMenuDoesNotReachTheEdit) {
    TypeInto(1, QStringLiteral("5"));
    ASSERT_TRUE(Edit(1)->isModified());
    bool Closed = false;
    QTimer::singleShot(0, [&] {
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        // The key as the window system hands it to the focused edit.
        QTest::keyClick(Edit(1), Qt::Key_Escape);
        Closed = !Menu->isVisible();
        if (!Closed)
            Menu->close();
    });
    QContextMenuEvent Event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            Edit(1)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Edit(1), &Event);
    EXPECT_TRUE(Closed);
    EXPECT_EQ(Edit(1)->text(), "5") << "the text of entry is not restored";
    // A second Escape, with the menu gone, restores it as always.
    QTest::keyClick(Edit(1), Qt::Key_Escape);
    EXPECT_EQ(Edit(1)->text(), "1.2");
}

class ChartKeys : public TestSupport::ShownMainFormTest {
protected:
    // Tab from the last edit on until the chart has the focus; false when
    // it never gets it.
    bool TabToTheChart() const {
        Edit(5)->setFocus(Qt::TabFocusReason);
        for (int I = 0; I < 12 && !Chart()->hasFocus(); ++I)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return Chart()->hasFocus();
    }
};

TEST_F(ChartKeys, TakesTheFocusByTabAndByAClick) {
    EXPECT_TRUE(TabToTheChart());
    EXPECT_FALSE(Chart()->accessibleDescription().isEmpty());
    Edit(1)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(Chart(), Qt::LeftButton, {}, Chart()->PlotRect().center().toPoint());
    EXPECT_TRUE(Chart()->hasFocus());
}

TEST_F(ChartKeys, ArrowKeysMoveTheCursorAndTheReadoutFollows) {
    ASSERT_TRUE(TabToTheChart());
    TChart* C = Chart();
    // Reached by Tab: the cursor is in the plot and read out, as the mouse
    // at its pixel reads out.
    const QPoint Start = C->CursorPixel();
    ASSERT_TRUE(C->PlotRect().contains(Start));
    QString ByKey = Status();
    ASSERT_FALSE(ByKey.isEmpty());
    MoveMouse(Start.x(), Start.y());
    EXPECT_EQ(Status(), ByKey);

    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QPoint Moved; // from the start
    } Rows[] = {{"Right", Qt::Key_Right, Qt::NoModifier, {1, 0}},
                {"RightAgain", Qt::Key_Right, Qt::NoModifier, {2, 0}},
                {"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, {2, -10}},
                {"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, {-8, -10}},
                {"Down", Qt::Key_Down, Qt::NoModifier, {-8, -9}}};
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const QString Before = Status();
        QTest::keyClick(C, Row.Key, Row.Modifiers);
        ASSERT_TRUE(C->hasFocus());
        const QPoint At = C->CursorPixel();
        EXPECT_EQ(At, Start + Row.Moved);
        ByKey = Status();
        EXPECT_NE(ByKey, Before);
        // The readout of the same handler for the mouse at that pixel.
        MoveMouse(At.x(), At.y());
        EXPECT_EQ(Status(), ByKey);
    }
    // With the diameter changed, the cursor's readout changes as the mouse's does.
    TypeInto(3, QStringLiteral("2"));
    ASSERT_TRUE(TabToTheChart());
    QTest::keyClick(C, Qt::Key_Left);
    const QPoint At = C->CursorPixel();
    ByKey = Status();
    EXPECT_TRUE(ByKey.contains(QStringLiteral("k(turb)=")));
    MoveMouse(At.x(), At.y());
    EXPECT_EQ(Status(), ByKey);
}

} // namespace

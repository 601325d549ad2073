// The list dialog through its real widgets: layout, results of the ways out,
// the selection rules, and the list contents.
#include "services/TxSelectFromList.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Fluids = {"Water 20 °C", "Air 20 °C", "Engine oil 40 °C",
                                         "Sea water 20 °C"};

QListWidget* ListBox(TSelectFromList& Dialog) {
    return Dialog.findChild<QListWidget*>(QStringLiteral("ListBox1"));
}
QToolButton* Button(TSelectFromList& Dialog, const char* Name) {
    return Dialog.findChild<QToolButton*>(QString::fromLatin1(Name));
}

void ClickItem(TSelectFromList& Dialog, int Row) {
    QListWidget* List = ListBox(Dialog);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                      List->visualItemRect(List->item(Row)).center());
}

// A double click as the window system delivers it: press, release, double
// click, release.
void DoubleClick(QWidget* Widget, QPoint Pos) {
    QTest::mousePress(Widget, Qt::LeftButton, {}, Pos);
    QTest::mouseRelease(Widget, Qt::LeftButton, {}, Pos);
    QTest::mouseDClick(Widget, Qt::LeftButton, {}, Pos);
    QTest::mouseRelease(Widget, Qt::LeftButton, {}, Pos);
}

// Shows the dialog modally and runs Interaction once it is on screen. A
// dialog that the interaction leaves open is closed with result -1 and the
// test fails instead of hanging.
int RunModal(TSelectFromList& Dialog, const std::function<void()>& Interaction) {
    QTimer::singleShot(0, &Dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
        Interaction();
    });
    QTimer::singleShot(5000, &Dialog, [&] {
        if (Dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            Dialog.done(-1);
        }
    });
    return Dialog.ShowModal();
}

// ---------------------------------------------------------------------------
// Layout.

TEST(SelectFromListLayout, MatchesTheFormDescription) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));

    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Select..."));
    EXPECT_EQ(Dialog.size(), QSize(214, 246));
    EXPECT_EQ(Dialog.pos(), QPoint(458, 249));
    const Qt::WindowFlags Flags = Dialog.windowFlags();
    EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Flags & Qt::WindowContextHelpButtonHint);

    QWidget* ToolBar = Dialog.findChild<QWidget*>(QStringLiteral("ToolBar1"));
    QStatusBar* StatusBar = Dialog.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(ToolBar, nullptr);
    ASSERT_NE(StatusBar, nullptr);
    ASSERT_NE(Button(Dialog, "ToolButton1"), nullptr);
    ASSERT_NE(Button(Dialog, "ToolButton2"), nullptr);
    EXPECT_EQ(ToolBar->geometry(), QRect(0, 0, 214, 21));
    EXPECT_EQ(Button(Dialog, "ToolButton1")->geometry(), QRect(0, 0, 41, 21));
    EXPECT_EQ(Button(Dialog, "ToolButton2")->geometry(), QRect(41, 0, 41, 21));
    EXPECT_EQ(Button(Dialog, "ToolButton1")->text(), QStringLiteral("Accept"));
    EXPECT_EQ(Button(Dialog, "ToolButton2")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(Button(Dialog, "ToolButton1")->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(ListBox(Dialog)->geometry(), QRect(0, 21, 214, 206));
    EXPECT_EQ(StatusBar->geometry(), QRect(0, 227, 214, 19));
    EXPECT_TRUE(StatusBar->currentMessage().isEmpty());

    EXPECT_EQ(ListBox(Dialog)->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(ListBox(Dialog)->isSortingEnabled());
    EXPECT_EQ(ListBox(Dialog)->visualItemRect(ListBox(Dialog)->item(1)).height(),
              TSelectFromList::ItemHeight);
    EXPECT_EQ(Dialog.focusWidget(), ListBox(Dialog));
}

TEST(SelectFromListLayout, ListTakesTheRoomWhenSized) {
    TSelectFromList Dialog;
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.resize(300, 400);
    QApplication::processEvents();
    EXPECT_EQ(ListBox(Dialog)->geometry(), QRect(0, 21, 300, 400 - 21 - 19));
    EXPECT_EQ(Dialog.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->geometry(),
              QRect(0, 400 - 19, 300, 19));
}

// A picture of the dialog: tool bar on a light face, a white list with text,
// the status bar. Set ZORVEL_SCREENSHOT_DIR to keep the PNG for a look.
TEST(SelectFromListLayout, PaintsToolBarListAndStatusBar) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    ClickItem(Dialog, 1);
    const QImage Picture = Dialog.grab().toImage();
    if (const QByteArray Folder = qgetenv("ZORVEL_SCREENSHOT_DIR"); !Folder.isEmpty())
        Picture.save(QDir(QString::fromLocal8Bit(Folder)).filePath("SelectFromList.png"));
    const qreal Ratio = Picture.devicePixelRatio();
    const auto At = [&](int X, int Y) {
        return QColor(Picture.pixel(qRound(X * Ratio), qRound(Y * Ratio)));
    };
    ASSERT_EQ(Picture.size() / Ratio, QSize(214, 246));
    // Somewhere in each button's area there is dark text.
    for (int Left : {0, 41}) {
        bool Text = false;
        for (int X = Left + 2; X < Left + 39; ++X)
            for (int Y = 4; Y < 18; ++Y)
                Text = Text || At(X, Y).lightness() < 100;
        EXPECT_TRUE(Text) << "no caption on the button at " << Left;
    }
    // Empty list space is the list's base colour; the selected row differs.
    const QColor Base = ListBox(Dialog)->palette().color(QPalette::Base);
    EXPECT_EQ(At(150, 200), Base);
    EXPECT_NE(At(200, 21 + ListBox(Dialog)->visualItemRect(ListBox(Dialog)->item(1)).center().y()),
              Base);
}

// ---------------------------------------------------------------------------
// Results and selection.

TEST(SelectFromListResult, AcceptWithoutSelectionGivesOkAndEmptyText) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(
        RunModal(Dialog, [&] { QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton); }),
        TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "");
}

TEST(SelectFromListResult, ClickThenAcceptGivesThatText) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 2);
                           QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                       }),
              TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "Engine oil 40 °C");
}

TEST(SelectFromListResult, DoubleClickSelectsAndAccepts) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           QListWidget* List = ListBox(Dialog);
                           DoubleClick(List->viewport(),
                                       List->visualItemRect(List->item(3)).center());
                       }),
              TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "Sea water 20 °C");
}

TEST(SelectFromListResult, ArrowKeysThenAcceptGiveTheItemReached) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    std::vector<std::string> Seen;
    EXPECT_EQ(
        RunModal(Dialog,
                 [&] {
                     QListWidget* List = ListBox(Dialog);
                     // The first key selects the first item.
                     for (Qt::Key Key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
                         QTest::keyClick(List, Key);
                         Seen.push_back(Dialog.Selection());
                     }
                     QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                 }),
        TSelectFromList::mrOk);
    EXPECT_EQ(Seen, (std::vector<std::string>{"Water 20 °C", "Air 20 °C", "Engine oil 40 °C",
                                              "Air 20 °C"}));
    EXPECT_EQ(Dialog.Selection(), "Air 20 °C");
}

TEST(SelectFromListResult, CancelAfterSelectionEmptiesIt) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 0);
                           EXPECT_EQ(Dialog.Selection(), "Water 20 °C");
                           QTest::mouseClick(Button(Dialog, "ToolButton2"), Qt::LeftButton);
                       }),
              TSelectFromList::mrCancel);
    EXPECT_EQ(Dialog.Selection(), "");
}

TEST(SelectFromListResult, CloseBoxCancelsAndKeepsSelection) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 1);
                           EXPECT_TRUE(Dialog.close());
                       }),
              TSelectFromList::mrCancel);
    EXPECT_EQ(Dialog.Selection(), "Air 20 °C");
}

TEST(SelectFromListResult, CloseEventFromTheWindowSystemCancels) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 3);
                           QCloseEvent Close;
                           QApplication::sendEvent(&Dialog, &Close);
                       }),
              TSelectFromList::mrCancel);
    EXPECT_EQ(Dialog.Selection(), "Sea water 20 °C");
}

TEST(SelectFromListResult, EscapeClosesNothing) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    bool OpenAfterEscape = false;
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 2);
                           QTest::keyClick(ListBox(Dialog), Qt::Key_Escape);
                           QTest::keyClick(&Dialog, Qt::Key_Escape);
                           QApplication::processEvents();
                           OpenAfterEscape = Dialog.isVisible();
                           QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                       }),
              TSelectFromList::mrOk);
    EXPECT_TRUE(OpenAfterEscape);
    EXPECT_EQ(Dialog.Selection(), "Engine oil 40 °C");
}

TEST(SelectFromListResult, ControlClickKeepsTheSelectedItem) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 3);
                           QListWidget* List = ListBox(Dialog);
                           QTest::mouseClick(List->viewport(), Qt::LeftButton,
                                             Qt::ControlModifier,
                                             List->visualItemRect(List->item(3)).center());
                           EXPECT_TRUE(List->item(3)->isSelected());
                           QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                       }),
              TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "Sea water 20 °C");
}

TEST(SelectFromListResult, EnterDoesNotCloseTheDialog) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    bool OpenAfterEnter = false;
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 1);
                           QTest::keyClick(ListBox(Dialog), Qt::Key_Return);
                           QTest::keyClick(ListBox(Dialog), Qt::Key_Enter);
                           QApplication::processEvents();
                           OpenAfterEnter = Dialog.isVisible();
                           QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                       }),
              TSelectFromList::mrOk);
    EXPECT_TRUE(OpenAfterEnter);
    EXPECT_EQ(Dialog.Selection(), "Air 20 °C");
}

TEST(SelectFromListResult, EmptyListAcceptsWithEmptySelection) {
    TSelectFromList Dialog;
    Dialog.LoadList({});
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           EXPECT_EQ(ListBox(Dialog)->count(), 0);
                           QTest::keyClick(ListBox(Dialog), Qt::Key_Down);
                           QTest::mouseClick(ListBox(Dialog)->viewport(), Qt::LeftButton, {},
                                             QPoint(50, 50));
                           QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                       }),
              TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "");
}

TEST(SelectFromListResult, ClickOnEmptyListSpaceKeepsSelection) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 1);
                           QTest::mouseClick(ListBox(Dialog)->viewport(), Qt::LeftButton, {},
                                             QPoint(100, 180));
                           EXPECT_TRUE(Dialog.isVisible());
                           QTest::mouseClick(Button(Dialog, "ToolButton1"), Qt::LeftButton);
                       }),
              TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "Air 20 °C");
}

TEST(SelectFromListResult, DoubleClickOnEmptyListSpaceAcceptsTheSelection) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    EXPECT_EQ(RunModal(Dialog,
                       [&] {
                           ClickItem(Dialog, 1);
                           DoubleClick(ListBox(Dialog)->viewport(), QPoint(100, 180));
                       }),
              TSelectFromList::mrOk);
    EXPECT_EQ(Dialog.Selection(), "Air 20 °C");
}

TEST(SelectFromListResult, FinishedSignalCarriesTheResult) {
    TSelectFromList Dialog;
    Dialog.LoadList(Fluids);
    QSignalSpy Finished(&Dialog, &QDialog::finished);
    Dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    ClickItem(Dialog, 0);
    QTest::mouseClick(Button(Dialog, "ToolButton2"), Qt::LeftButton);
    ASSERT_EQ(Finished.count(), 1);
    EXPECT_EQ(Finished.front().front().toInt(), TSelectFromList::mrCancel);
    EXPECT_FALSE(Dialog.isVisible());
}

// ---------------------------------------------------------------------------
// The list contents.

TEST(SelectFromListItems, KeepTheGivenOrderUnsorted) {
    TSelectFromList Dialog;
    Dialog.LoadList({"Water", "Air", "Brine", "air"});
    QListWidget* List = ListBox(Dialog);
    ASSERT_EQ(List->count(), 4);
    EXPECT_EQ(List->item(0)->text(), QStringLiteral("Water"));
    EXPECT_EQ(List->item(1)->text(), QStringLiteral("Air"));
    EXPECT_EQ(List->item(2)->text(), QStringLiteral("Brine"));
    EXPECT_EQ(List->item(3)->text(), QStringLiteral("air"));
}

TEST(SelectFromListItems, EqualTextsBothAppearAndGiveTheSameSelection) {
    TSelectFromList Dialog;
    Dialog.LoadList({"Water", "Oil", "Water"});
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    ASSERT_EQ(ListBox(Dialog)->count(), 3);
    ClickItem(Dialog, 2);
    EXPECT_EQ(Dialog.Selection(), "Water");
    ClickItem(Dialog, 1);
    EXPECT_EQ(Dialog.Selection(), "Oil");
    ClickItem(Dialog, 0);
    EXPECT_EQ(Dialog.Selection(), "Water");
}

TEST(SelectFromListItems, LoadingAgainReplacesTheItemsWithNothingSelected) {
    TSelectFromList Dialog;
    std::vector<std::string> Names = {"a", "b"};
    Dialog.LoadList(Names);
    Names.push_back("c"); // the dialog keeps its own copy
    Dialog.LoadList({"x", "y", "z"});
    EXPECT_EQ(ListBox(Dialog)->count(), 3);
    EXPECT_TRUE(ListBox(Dialog)->selectedItems().isEmpty());
    EXPECT_EQ(ListBox(Dialog)->currentRow(), -1);
    EXPECT_EQ(Dialog.Selection(), "");
}

TEST(SelectFromListItems, TextsComeBackByteForByte) {
    // Not valid UTF-8: shown with a replacement character, returned unchanged.
    const std::string Odd = "Fluid \xFF\xFE 5";
    TSelectFromList Dialog;
    Dialog.LoadList({"Öl 20 °C", Odd});
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    EXPECT_EQ(ListBox(Dialog)->item(0)->text(), QStringLiteral("Öl 20 °C"));
    ClickItem(Dialog, 0);
    EXPECT_EQ(Dialog.Selection(), "Öl 20 °C");
    ClickItem(Dialog, 1);
    EXPECT_EQ(Dialog.Selection(), Odd);
}

TEST(SelectFromListItems, NewDialogStartsWithEmptySelection) {
    TSelectFromList Dialog;
    EXPECT_EQ(Dialog.Selection(), "");
    EXPECT_EQ(ListBox(Dialog)->count(), 0);
}

} // namespace

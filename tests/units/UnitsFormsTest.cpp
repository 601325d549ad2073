// The two stored unit-picker layouts: each builds from its generated Ui class
// with its caption, window flags and named widgets.
#include "ui_TUSelect.h"
#include "ui_TUnitsForm.h"

#include <QDialog>
#include <QFrame>
#include <QListWidget>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(UnitsForms, UnitsFormIsABorderlessStayOnTopList) {
    QWidget Form;
    Ui::TUnitsForm Ui;
    Ui.setupUi(&Form);

    EXPECT_EQ(Form.objectName(), QStringLiteral("TUnitsForm"));
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Units"));
    EXPECT_TRUE(Form.isWindow());
    EXPECT_TRUE(Form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    auto* List = Form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List, Ui.ListBox1);
    EXPECT_EQ(List->count(), 0);
}

TEST(UnitsForms, USelectIsAListWithAnAcceptButton) {
    QDialog Form;
    Ui::TUSelect Ui;
    Ui.setupUi(&Form);

    EXPECT_EQ(Form.objectName(), QStringLiteral("TUSelect"));
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Select"));
    EXPECT_FALSE(Form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(Form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    auto* List = Form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->count(), 0);

    auto* Bar = Form.findChild<QFrame*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(Bar, nullptr);
    auto* Accept = Bar->findChild<QToolButton*>(QStringLiteral("ToolButton1"));
    ASSERT_NE(Accept, nullptr);
    EXPECT_EQ(Accept->text(), QStringLiteral("Accept"));
}

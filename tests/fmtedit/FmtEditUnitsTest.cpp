// The units behaviour of the formatted edit, through real TFmtEdit widgets
// with an attached label: what the shown number, pattern, Decimals, factor,
// offset and caption do when the units properties are assigned.
#include "fmtedit/TxFmtEdit.h"
#include "platform/SystemServices.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace TxFields;
using namespace TxConv;

namespace {

// Indexes of the length units ("m", "cm", "mm", "inch", "ft") and temperatures.
constexpr int m = 0, cm = 1, mm = 2, ft = 4;
constexpr int DegC = 0, DegF = 1, Kelvin = 2;

class FmtEditUnits : public ::testing::Test {
protected:
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        auto* Layout = new QVBoxLayout(Window.get());
        E = new TFmtEdit(Window.get());
        Other = new TFmtEdit(Window.get());
        Label = new QLabel(QStringLiteral("caption"), Window.get());
        Layout->addWidget(E);
        Layout->addWidget(Label);
        Layout->addWidget(Other);
        E->setUnitsLabel(Label);
        UnitsEdited = std::make_unique<QSignalSpy>(E, &TxCustomEdit::UnitsEdited);
    }
    void TearDown() override { EXPECT_EQ(UnitsEdited->count(), 0); }

    void Show() {
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        E->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(E->Entered());
    }

    std::unique_ptr<QWidget> Window;
    TFmtEdit* E = nullptr;
    TFmtEdit* Other = nullptr;
    QLabel* Label = nullptr;
    std::unique_ptr<QSignalSpy> UnitsEdited;
};

TEST_F(FmtEditUnits, DisplayUnitChangesKeepTheHeldQuantity) {
    E->setText(QStringLiteral("2.5"));
    E->setUnitsValue(mm);
    EXPECT_EQ(E->text(), "2.5"); // no kind yet: nothing to convert
    EXPECT_EQ(E->UnitsValue(), mm);

    E->setUnitsType(utLengthPrim);
    EXPECT_EQ(E->text(), "2500.0");
    EXPECT_EQ(E->FormatStr(), "%0.1f");
    EXPECT_EQ(E->Decimals(), 1);
    EXPECT_EQ(E->UnitsFactor(), 1000.0);
    EXPECT_EQ(E->UnitsOffset(), 0.0);
    EXPECT_EQ(Label->text(), "mm");

    E->setUnitsValue(ft);
    EXPECT_EQ(E->text(), "8.202");
    EXPECT_EQ(E->FormatStr(), "%0.3f");
    EXPECT_EQ(E->Decimals(), 3);
    EXPECT_EQ(Label->text(), "ft");

    E->setUnitsValue(mm);
    EXPECT_EQ(E->text(), "2500.0");
    EXPECT_EQ(Label->text(), "mm");
    EXPECT_DOUBLE_EQ(E->GetValue().Double(), 2.5);
}

TEST_F(FmtEditUnits, QuantityPassesThroughTheShownDigits) {
    E->setUnitsType(utLengthPrim);
    E->setUnitsValue(mm);
    E->SetValue(Variant(1.23456));
    EXPECT_EQ(E->text(), "1234.6");

    // Shown in feet first, the held value keeps only three decimals of feet.
    E->setUnitsValue(ft);
    E->SetValue(Variant(1.23456));
    EXPECT_EQ(E->text(), "4.050");
    E->setUnitsValue(mm);
    EXPECT_EQ(E->text(), "1234.4");

    // From millimetres, 1234.6 mm is 4.0505... ft, shown as "4.051".
    E->SetValue(Variant(1.23456));
    E->setUnitsValue(ft);
    EXPECT_EQ(E->text(), "4.051");
    E->setUnitsValue(mm);
    EXPECT_EQ(E->text(), "1234.7");
}

TEST_F(FmtEditUnits, BaseUnitChangeKeepsTheHeldNumber) {
    E->setText(QStringLiteral("2.5"));
    E->setUnitsValue(mm);
    E->setUnitsType(utLengthPrim);
    ASSERT_EQ(E->text(), "2500.0");
    E->setUnitsBase(cm);
    EXPECT_EQ(E->text(), "25.0");
    EXPECT_EQ(E->UnitsFactor(), 10.0);
    EXPECT_DOUBLE_EQ(E->GetValue().Double(), 2.5);
}

TEST_F(FmtEditUnits, TemperatureWithOffset) {
    E->setUnitsType(utTemperature);
    E->setUnitsBase(DegC);
    E->setUnitsValue(DegF);
    E->SetValue(Variant(20.0));
    EXPECT_EQ(E->text(), "68.0");
    EXPECT_EQ(E->UnitsFactor(), 1.8);
    EXPECT_EQ(E->UnitsOffset(), 32.0);
    EXPECT_EQ(Label->text(), QString::fromUtf8("\u00B0F"));
    const Variant V = E->GetValue();
    ASSERT_TRUE(V.IsDouble());
    EXPECT_DOUBLE_EQ(V.Double(), 20.0);

    E->setUnitsValue(Kelvin);
    EXPECT_EQ(E->text(), "293.15");
    EXPECT_EQ(Label->text(), "K");
}

TEST_F(FmtEditUnits, ManualFormatKeepsItsPattern) {
    E->setFormatType(ft_Manual);
    E->setFormatStr(QStringLiteral("%0.2f"));
    E->setUnitsType(utTemperature);
    E->setUnitsValue(DegF);
    E->SetValue(Variant(20.0));
    EXPECT_EQ(E->text(), "68.00");
    EXPECT_EQ(E->FormatStr(), "%0.2f");
    EXPECT_EQ(E->Decimals(), 2);
    EXPECT_EQ(Label->text(), QString::fromUtf8("\u00B0F"));
}

TEST_F(FmtEditUnits, PairPatternIsDoubled) {
    E->setFormatStr(QStringLiteral("%0.1f/%0.1f"));
    E->setText(QStringLiteral("1.0/2.0"));
    E->setUnitsType(utLengthPrim); // display "m"
    EXPECT_EQ(E->FormatStr(), "%0.3f/%0.3f");
    EXPECT_EQ(E->text(), "1.000/2.000");
    E->setUnitsValue(mm);
    EXPECT_EQ(E->FormatStr(), "%0.1f/%0.1f");
    EXPECT_EQ(E->text(), "1000.0/2000.0");
    EXPECT_EQ(E->GetValue(), Variant("1.0/2.0"));
}

TEST_F(FmtEditUnits, NoUnitsWithTextOrIntegerPatternOnlyStoresTheIndex) {
    for (const char* Pattern : {"%d", "%S"}) {
        TFmtEdit Edit;
        QLabel Caption(QStringLiteral("kept"));
        Edit.setFormatStr(QString::fromLatin1(Pattern));
        Edit.setUnitsLabel(&Caption); // "%S" becomes "%0.1f" here
        Edit.setFormatStr(QString::fromLatin1(Pattern));
        Edit.setText(QStringLiteral("7"));
        Edit.setUnitsValue(3);
        Edit.setUnitsBase(-2);
        EXPECT_EQ(Edit.UnitsValue(), 3) << Pattern;
        EXPECT_EQ(Edit.UnitsBase(), -2) << Pattern;
        EXPECT_EQ(Edit.text(), "7") << Pattern;
        EXPECT_EQ(Edit.Decimals(), 0) << Pattern;
        EXPECT_EQ(Edit.FormatStr(), QString::fromLatin1(Pattern));
        EXPECT_EQ(Caption.text(), "kept") << Pattern;
    }
}

TEST_F(FmtEditUnits, IndexesAreClampedToTheKindsList) {
    const struct {
        const char* Name;
        TUnitsType Kind;
        int Assigned, Stored;
    } Rows[] = {{"AboveTheList", utLengthPrim, 9, 4},
                {"Negative", utLengthPrim, -1, 0},
                {"InTheList", utLengthPrim, 3, 3},
                {"NoneKeepsLarge", utNone, 9, 9},
                {"NoneKeepsNegative", utNone, -1, -1}};
    for (const auto& R : Rows) {
        TFmtEdit Edit;
        Edit.setUnitsType(R.Kind);
        Edit.setUnitsValue(R.Assigned);
        EXPECT_EQ(Edit.UnitsValue(), R.Stored) << R.Name;
        Edit.setUnitsBase(R.Assigned);
        EXPECT_EQ(Edit.UnitsBase(), R.Stored) << R.Name;
    }
    // A new kind clamps the indexes held so far.
    TFmtEdit Edit;
    Edit.setUnitsValue(9);
    Edit.setUnitsBase(-1);
    Edit.setUnitsType(utTemperature);
    EXPECT_EQ(Edit.UnitsValue(), 2);
    EXPECT_EQ(Edit.UnitsBase(), 0);
}

TEST_F(FmtEditUnits, NewKindReadsTheShownNumberInItsBaseUnit) {
    E->setUnitsType(utTemperature);
    E->setUnitsValue(DegF);
    E->SetValue(Variant(20.0));
    ASSERT_EQ(E->text(), "68.0");
    // Factor 1 and offset 0 first: 68 is read as 68 m and shown in "m".
    E->setUnitsType(utLengthPrim);
    EXPECT_EQ(E->UnitsValue(), 1); // clamped from "degF" to "cm"
    EXPECT_EQ(E->text(), "6800.00");
    EXPECT_EQ(Label->text(), "cm");
}

TEST_F(FmtEditUnits, BackToNoUnits) {
    E->setUnitsType(utTemperature);
    E->setUnitsValue(DegF);
    E->SetValue(Variant(20.0));
    ASSERT_EQ(E->text(), "68.0");
    E->setFormatType(ft_Auto);
    E->setUnitsType(utNone);
    EXPECT_EQ(E->UnitsFactor(), 1.0);
    EXPECT_EQ(E->UnitsOffset(), 0.0);
    EXPECT_EQ(E->FormatStr(), "%0.1f");
    EXPECT_EQ(E->Decimals(), 1);
    EXPECT_EQ(Label->text(), "");
    EXPECT_EQ(E->text(), "68.000"); // shown anew by the format type
    EXPECT_DOUBLE_EQ(E->GetValue().Double(), 68.0);
}

TEST_F(FmtEditUnits, NoUnitsSettlesDecimalsFromThePattern) {
    E->setFormatStr(QStringLiteral("%0.4g"));
    E->setFormatType(ft_Fixed);
    E->setUnitsType(utNone);
    EXPECT_EQ(E->Decimals(), 4);
    EXPECT_EQ(E->text(), "0");
    EXPECT_EQ(Label->text(), "");
}

TEST_F(FmtEditUnits, ShownTextThatIsNoNumberStopsTheApplication) {
    E->setUnitsType(utLengthPrim);
    E->setUnitsValue(ft);
    ASSERT_EQ(E->FormatStr(), "%0.3f");
    E->setText(QStringLiteral("abc"));
    E->setUnitsType(utTemperature);
    EXPECT_EQ(E->UnitsType(), utTemperature);
    EXPECT_EQ(E->UnitsValue(), 2);
    EXPECT_EQ(E->UnitsFactor(), 1.0);
    EXPECT_EQ(E->UnitsOffset(), 0.0);
    EXPECT_EQ(E->FormatStr(), "%0.3f");
    EXPECT_EQ(E->Decimals(), 3);
    EXPECT_EQ(Label->text(), "ft");
    EXPECT_EQ(E->text(), "abc");
}

TEST_F(FmtEditUnits, AttachingALabelWritesNoCaptionYet) {
    QLabel Second(QStringLiteral("before"));
    E->setFormatStr(QStringLiteral("%S"));
    E->setUnitsLabel(&Second);
    EXPECT_EQ(E->FormatStr(), "%0.1f");
    EXPECT_EQ(Second.text(), "before");
    E->setFormatStr(QStringLiteral("%s"));
    E->setUnitsLabel(nullptr);
    EXPECT_EQ(E->FormatStr(), "%0.1f");
    E->setUnitsLabel(&Second);
    E->setUnitsType(utTemperature);
    EXPECT_EQ(Second.text(), QString::fromUtf8("\u00B0C"));
    EXPECT_EQ(Label->text(), "caption"); // the label before is no longer written
}

TEST_F(FmtEditUnits, DestroyedLabelIsForgotten) {
    E->setUnitsType(utLengthPrim);
    delete Label;
    Label = nullptr;
    EXPECT_EQ(E->UnitsLabel(), nullptr);
    E->setUnitsValue(mm); // no caption to write
    EXPECT_EQ(E->text(), "0.0");
}

TEST_F(FmtEditUnits, CommitChecksTheRangeInTheShownUnit) {
    E->setUnitsType(utLengthPrim);
    E->setUnitsValue(mm);
    E->setRangeLo(1); // metres
    E->setRangeHi(2);
    Show();
    QTest::keyClicks(E, QStringLiteral("1500"));
    QTest::keyClick(E, Qt::Key_Return);
    EXPECT_EQ(E->text(), "1500.0"); // the typed number is not converted
    EXPECT_DOUBLE_EQ(E->GetValue().Double(), 1.5);

    E->selectAll();
    const int Before = SystemServices::BeepCount();
    QTest::keyClicks(E, QStringLiteral("3000"));
    QTest::keyClick(E, Qt::Key_Tab);
    EXPECT_EQ(E->text(), "2000.0");
    EXPECT_EQ(SystemServices::BeepCount(), Before + 1);
    EXPECT_EQ(QApplication::focusWidget(), E);
}

TEST_F(FmtEditUnits, IntegerPatternReadsTheHeldValue) {
    E->setFormatType(ft_Manual);
    E->setFormatStr(QStringLiteral("%d"));
    E->setUnitsType(utLengthPrim);
    E->setUnitsValue(mm);
    E->SetValue(Variant(2.5));
    EXPECT_EQ(E->text(), "2500");
    // The held 2.5 m, to the nearest whole metre (halves to even).
    EXPECT_EQ(E->GetValue(), Variant(std::int32_t{2}));
}

} // namespace

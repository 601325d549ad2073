#include "chartwindow/TxFrictionChart.h"

#include "chart/Chart.h"
#include "chartwindow/TxCurveFamily.h"
#include "chartwindow/TxPalette.h"

namespace TxFrictionChart {

void ApplySettings(TChart* Chart) {
    Chart->SetPanelColor(TxPalette::PackColor(251, 251, 251));
    Chart->SetBackWallColor(TxPalette::PackColor(255, 255, 255));

    TChartAxis& Bottom = Chart->BottomAxis();
    Bottom.SetLogarithmic(true);
    Bottom.SetAutomatic(true);
    Bottom.SetTitle(QStringLiteral("Reynolds Number"));
    Bottom.SetValueFormat("#E-0 ");
    Bottom.SetLabelsMultiLine(true);
    Bottom.SetLabelsSeparation(20);
    Bottom.SetGridVisible(false);
    Bottom.SetMinorTickCount(0);
    Bottom.SetTicksInnerVisible(false);

    TChartAxis& Left = Chart->LeftAxis();
    Left.SetLogarithmic(true);
    Left.SetMinMax(0.008, 0.1);
    Left.SetIncrement(0.005);
    Left.SetTitle(QStringLiteral("Friction Factor"));
    Left.SetGridVisible(false);
}

void MarkText(const TLineSeries* Sender, int ValueIndex, QString& MarkText) {
    if (Sender->Identifier() == QLatin1String(TxCurveFamily::UnmarkedTag) ||
        ValueIndex != TxCurveFamily::MarkPointIndex)
        MarkText.clear();
}

QFont ProgramFont() {
    QFont Font(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(11);
    return Font;
}

} // namespace TxFrictionChart

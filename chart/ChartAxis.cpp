#include "chart/ChartAxis.h"

#include <algorithm>

void TChartAxis::SetLogarithmic(bool Value) {
    FSettings.Logarithmic = Value;
    emit Changed();
}
void TChartAxis::SetAutomatic(bool Value) {
    FSettings.Range.Automatic = Value;
    emit Changed();
}
void TChartAxis::SetAutomaticMinimum(bool Value) {
    FSettings.Range.AutomaticMinimum = Value;
    emit Changed();
}
void TChartAxis::SetAutomaticMaximum(bool Value) {
    FSettings.Range.AutomaticMaximum = Value;
    emit Changed();
}
void TChartAxis::SetMinimum(double Value) {
    FSettings.Range.Minimum = Value;
    emit Changed();
}
void TChartAxis::SetMaximum(double Value) {
    FSettings.Range.Maximum = Value;
    emit Changed();
}
void TChartAxis::SetMinMax(double Min, double Max) {
    FSettings.Range = {false, false, false, Min, Max};
    emit Changed();
}
void TChartAxis::SetTitle(const QString& Value) {
    FTitle = Value;
    FSettings.Title = Value.toStdString();
    emit Changed();
}
void TChartAxis::SetValueFormat(const std::string& Value) {
    FSettings.ValueFormat = Value;
    emit Changed();
}
void TChartAxis::SetIncrement(double Value) {
    FSettings.Increment = Value;
    emit Changed();
}
void TChartAxis::SetLabelsSeparation(int Value) {
    FSettings.LabelsSeparation = std::max(Value, 0);
    emit Changed();
}
void TChartAxis::SetLabelsMultiLine(bool Value) {
    FSettings.LabelsMultiLine = Value;
    emit Changed();
}
void TChartAxis::SetGridVisible(bool Value) {
    FSettings.GridVisible = Value;
    emit Changed();
}
void TChartAxis::SetMinorTickCount(int Value) {
    FSettings.MinorTickCount = std::clamp(Value, 0, 100);
    emit Changed();
}
void TChartAxis::SetTicksInnerVisible(bool Value) {
    FSettings.TicksInnerVisible = Value;
    emit Changed();
}

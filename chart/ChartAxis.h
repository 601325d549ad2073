#pragma once
// One axis of a chart: its settings (linear or logarithmic, fixed or
// automatic range, title, label pattern, step and spacing, grid and ticks),
// kept as plain ChartLayout::TAxisSettings. Every change emits Changed, on
// which the chart lays itself out again and repaints.
//
// The axis knows nothing of the chart it belongs to: the value-pixel mapping
// and the labels drawn at the chart's present size are the chart's to hand
// out (TChart::AxisMap, TChart::DrawnLabels).
#include "chart/ChartLayout.h"

#include <QObject>
#include <QString>

#include <string>

class TChartAxis : public QObject {
    Q_OBJECT
public:
    explicit TChartAxis(QObject* Parent = nullptr) : QObject(Parent) {}

    const ChartLayout::TAxisSettings& Settings() const { return FSettings; }

    bool Logarithmic() const { return FSettings.Logarithmic; }
    void SetLogarithmic(bool Value);

    // Range: with Automatic on, both ends follow the data; otherwise
    // AutomaticMinimum and AutomaticMaximum decide each end, and the fixed
    // ends are Minimum and Maximum.
    bool Automatic() const { return FSettings.Range.Automatic; }
    void SetAutomatic(bool Value);
    bool AutomaticMinimum() const { return FSettings.Range.AutomaticMinimum; }
    void SetAutomaticMinimum(bool Value);
    bool AutomaticMaximum() const { return FSettings.Range.AutomaticMaximum; }
    void SetAutomaticMaximum(bool Value);
    double Minimum() const { return FSettings.Range.Minimum; }
    void SetMinimum(double Value);
    double Maximum() const { return FSettings.Range.Maximum; }
    void SetMaximum(double Value);
    // A fixed range: all automatic settings off.
    void SetMinMax(double Min, double Max);

    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value);

    // The picture pattern of the value labels ("#,##0.###" unless set).
    std::string ValueFormat() const { return FSettings.ValueFormat; }
    void SetValueFormat(const std::string& Value);
    // Label step; 0 chooses it automatically.
    double Increment() const { return FSettings.Increment; }
    void SetIncrement(double Value);
    // The least gap in pixels between two labels; a label that would come
    // closer to one already drawn is left out.
    int LabelsSeparation() const { return FSettings.LabelsSeparation; }
    void SetLabelsSeparation(int Value);
    // Labels break into lines at their blanks.
    bool LabelsMultiLine() const { return FSettings.LabelsMultiLine; }
    void SetLabelsMultiLine(bool Value);

    bool GridVisible() const { return FSettings.GridVisible; }
    void SetGridVisible(bool Value);
    int MinorTickCount() const { return FSettings.MinorTickCount; }
    void SetMinorTickCount(int Value);
    bool TicksInnerVisible() const { return FSettings.TicksInnerVisible; }
    void SetTicksInnerVisible(bool Value);

signals:
    void Changed();

private:
    ChartLayout::TAxisSettings FSettings;
    QString FTitle; // FSettings.Title as the painter draws it
};

#include "chart/LineSeries.h"

#include "chart/Chart.h"
#include "chart/LabelFormatter.h"

#include <string>
#include <utility>

TLineSeries::TLineSeries(QObject* Owner) : QObject(Owner) {}

TLineSeries::~TLineSeries() {
    SetParentChart(nullptr);
}

void TLineSeries::SetParentChart(TChart* Chart) {
    if (FChart == Chart)
        return;
    // The link changes here first; each chart then sees it settled and only
    // updates its own list (it calls back, which returns at once).
    TChart* Old = FChart;
    FChart = Chart;
    if (Old)
        Old->RemoveSeries(this);
    if (Chart)
        Chart->AddSeries(this);
}

void TLineSeries::Changed() {
    if (FChart)
        FChart->Invalidate();
}

void TLineSeries::SetSeriesColor(TColor Color) {
    FColor = Color;
    Changed();
}

void TLineSeries::SetIdentifier(const QString& Value) {
    FIdentifier = Value;
}

int TLineSeries::AddXY(double X, double Y, const QString& Label, TColor Color) {
    FPoints.push_back({X, Y, Label, Color});
    Changed();
    return Count() - 1;
}

void TLineSeries::Clear() {
    FPoints.clear();
    Changed();
}

TColor TLineSeries::ValueColor(int Index) const {
    const TColor C = PointColor(Index);
    return C == clSeriesColor ? FColor : C;
}

void TLineSeries::SetMarks(const TSeriesMarks& Marks) {
    FMarks = Marks;
    Changed();
}

void TLineSeries::SetOnGetMarkText(TGetMarkTextEvent Handler) {
    FOnGetMarkText = std::move(Handler);
    Changed();
}

QString TLineSeries::MarkText(int ValueIndex) {
    const TPoint& P = FPoints.at(static_cast<std::size_t>(ValueIndex));
    QString Text;
    if (FMarks.Style == smsLabel) {
        Text = P.Label;
    } else {
        const std::string Pattern = FChart ? FChart->LeftAxis().ValueFormat()
                                           : std::string(TLabelFormatter::DefaultPattern);
        Text = QString::fromStdString(TLabelFormatter(Pattern).Text(P.Y));
    }
    if (FOnGetMarkText)
        FOnGetMarkText(this, ValueIndex, Text);
    return Text;
}

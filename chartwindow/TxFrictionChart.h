#pragma once
// The friction-factor chart as the window shows it, for every place that
// draws it (the main form, the command-line tool): the chart's stored
// settings (log axes with their ranges, labels and titles, the walls) and the
// rule that decides which points carry a roughness mark.
#include <QFont>
#include <QString>

class TChart;
class TLineSeries;

namespace TxFrictionChart {

// Axes, walls and panel as the form description gives them.
void ApplySettings(TChart* Chart);

// The mark text of a point of the curve family: the point's label where the
// curve is marked (an empty tag) and the point is index 85, otherwise empty
// (no mark is drawn).
void MarkText(const TLineSeries* Sender, int ValueIndex, QString& MarkText);

// The program's font: Liberation Sans at 11 pixels, the size the forms and
// the chart are laid out for.
QFont ProgramFont();

} // namespace TxFrictionChart

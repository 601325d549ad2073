#pragma once
// The chart control: a 2-D chart with a bottom and a left axis (each linear
// or logarithmic, fixed or automatic range, titled, labelled through a
// picture pattern), a white back wall on a panel, and line series made at run
// time whose points carry a label and may show a mark. The user cannot zoom
// or pan; the control reports mouse moves (also with no button pressed) and
// hands out, per axis, the map from value to pixel and back.
//
// The widget keeps the state (the axes' settings, the colours, the series)
// and paints; where everything goes at a size is ChartLayout::Compute, cached
// for the widget's own size. One paint routine, Draw, draws the whole chart
// onto any QPainter (screen, image, printer).
#include "chart/AxisMap.h"
#include "chart/AxisRange.h"
#include "chart/ChartAxis.h"
#include "chart/ChartLayout.h"
#include "chart/ChartMarker.h"
#include "chart/LineSeries.h"
#include "platform/Color.h"

#include <QColor>
#include <QFrame>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QFont;
class QPainter;

namespace Chart {

// The colour value as Qt takes it.
QColor ColorToQColor(TColor Color);

// Text measured in a font, as the chart lays itself out: the advance width
// of a line and the font's line height.
ChartLayout::TMeasureText FontMeasure(const QFont& Font);

} // namespace Chart

class TChart : public QFrame {
    Q_OBJECT
public:
    explicit TChart(QWidget* Parent = nullptr);
    ~TChart() override;

    // The axes' settings; every change lays the chart out again and repaints it.
    TChartAxis& BottomAxis() { return FBottomAxis; }
    const TChartAxis& BottomAxis() const { return FBottomAxis; }
    TChartAxis& LeftAxis() { return FLeftAxis; }
    const TChartAxis& LeftAxis() const { return FLeftAxis; }

    // The panel round the plot and the back wall behind it.
    TColor PanelColor() const { return FPanelColor; }
    void SetPanelColor(TColor Color);
    TColor BackWallColor() const { return FBackWallColor; }
    void SetBackWallColor(TColor Color);

    // The attached series, in the order attached (drawn in this order).
    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    TLineSeries* Series(int Index) const { return FSeries.at(static_cast<std::size_t>(Index)); }
    // Attaches a series last (taking it from the chart it was on) or
    // detaches it; the same as Series->SetParentChart(this or null).
    void AddSeries(TLineSeries* Series);
    void RemoveSeries(TLineSeries* Series);

    // A point of the user's own over the curves (X on the bottom axis, Y on
    // the left): a black ring with a white centre and a thin vertical line at
    // X across the plot, drawn over everything else; on the plot's edge with
    // an arrow when the point lies outside the axes' ranges (ChartMarker).
    // None by default. It takes no part in the axes' automatic ranges.
    const std::optional<QPointF>& Marker() const { return FMarker; }
    void SetMarker(const std::optional<QPointF>& Point);
    // Where the marker is drawn at the widget's present size.
    ChartMarker::TPlacement MarkerPlacement() const;

    // Lays the chart out again and repaints it: the axes and the series call
    // it whenever what is drawn changes.
    void Invalidate();

    // For BottomAxis() or LeftAxis(), at the widget's present size:
    //  - the range in use (automatic ends resolved from the data);
    //  - the map from value to pixel (in the widget's coordinates) and back,
    //    by value: outside the plot the scale continues, and on a log axis
    //    the value is always positive;
    //  - the labels drawn, in the order placed: value, text (lines joined by
    //    "\n") and the box the text fills.
    TAxisRange CurrentRange(const TChartAxis& Axis) const;
    TAxisMap AxisMap(const TChartAxis& Axis) const;
    struct TDrawnLabel {
        double Value;
        QString Text;
        QRectF Box;
    };
    std::vector<TDrawnLabel> DrawnLabels(const TChartAxis& Axis) const;

    // The plot area (inside the axes) at the widget's present size.
    QRectF PlotRect() const;

    // Draws the whole chart into Rect: panel, back wall, series, axes,
    // labels, titles and marks. The widget paints itself with it, inside its
    // frame; an image or printer gets the same picture at any size.
    void Draw(QPainter& Painter, const QRectF& Rect) const;

    QSize sizeHint() const override { return {400, 250}; }
    QSize minimumSizeHint() const override { return {100, 80}; }

signals:
    // The pointer moved over the chart; X and Y in the widget's pixels.
    void MouseMove(double X, double Y);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    struct TView;

    TView ComputeView(const QRectF& Rect) const;
    const TView& CurrentView() const;
    const ChartLayout::TAxisLayout& CurrentAxisLayout(const TChartAxis& Axis) const;
    void Paint(QPainter& Painter, const TView& View) const;
    void DrawAxis(QPainter& Painter, const TView& View, bool Horizontal) const;
    void DrawSeries(QPainter& Painter, const ChartLayout::TLayout& L,
                    const TLineSeries& Series) const;
    void DrawMarks(QPainter& Painter, const ChartLayout::TLayout& L, TLineSeries& Series) const;
    void DrawMarker(QPainter& Painter, const ChartLayout::TLayout& L) const;

    TChartAxis FBottomAxis;
    TChartAxis FLeftAxis;
    TColor FPanelColor = 0x00F0F0F0;
    TColor FBackWallColor = 0x00FFFFFF;
    std::vector<TLineSeries*> FSeries;
    std::optional<QPointF> FMarker;
    mutable std::unique_ptr<TView> FView; // for the widget's contents rect; null when stale
};

#pragma once
// The chart control: a 2-D chart with a bottom and a left axis (each linear
// or logarithmic, fixed or automatic range, titled, labelled through a
// picture pattern), a white back wall on a panel, and line series made at run
// time whose points carry a label and may show a mark. The user cannot zoom
// or pan; the control reports mouse moves (also with no button pressed) and
// maps pixels to axis values and back.
//
// The widget keeps only state. The scale arithmetic, label choice and label
// text come from the plain pieces of platform/ChartAxis.h; one paint routine,
// Draw, draws the whole chart onto any QPainter (screen, image, printer).
#include "platform/ChartAxis.h"
#include "platform/Color.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class TChart;
class TLineSeries;

// The colour value of a point that is drawn in its series' colour.
inline constexpr TColor clSeriesColor = 0x20000000;

QColor ColorToQColor(TColor Color);

// One axis of a chart. Every setting change repaints the chart.
class TChartAxis {
public:
    TChartAxis(const TChartAxis&) = delete;
    TChartAxis& operator=(const TChartAxis&) = delete;

    bool Logarithmic() const { return FLogarithmic; }
    void SetLogarithmic(bool Value);

    // Range: with Automatic on, both ends follow the data; otherwise
    // AutomaticMinimum and AutomaticMaximum decide each end, and the fixed
    // ends are Minimum and Maximum.
    bool Automatic() const { return FRange.Automatic; }
    void SetAutomatic(bool Value);
    bool AutomaticMinimum() const { return FRange.AutomaticMinimum; }
    void SetAutomaticMinimum(bool Value);
    bool AutomaticMaximum() const { return FRange.AutomaticMaximum; }
    void SetAutomaticMaximum(bool Value);
    double Minimum() const { return FRange.Minimum; }
    void SetMinimum(double Value);
    double Maximum() const { return FRange.Maximum; }
    void SetMaximum(double Value);
    // A fixed range: all automatic settings off.
    void SetMinMax(double Min, double Max);

    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value);

    // The picture pattern of the value labels ("#,##0.###" unless set).
    std::string ValueFormat() const { return FValueFormat; }
    void SetValueFormat(const std::string& Value);
    // Label step; 0 chooses it automatically.
    double Increment() const { return FIncrement; }
    void SetIncrement(double Value);
    // The least gap in pixels between two labels; a label that would come
    // closer to one already drawn is left out.
    int LabelsSeparation() const { return FLabelsSeparation; }
    void SetLabelsSeparation(int Value);
    // Labels break into lines at their blanks.
    bool LabelsMultiLine() const { return FLabelsMultiLine; }
    void SetLabelsMultiLine(bool Value);

    bool GridVisible() const { return FGridVisible; }
    void SetGridVisible(bool Value);
    int MinorTickCount() const { return FMinorTickCount; }
    void SetMinorTickCount(int Value);
    bool TicksInnerVisible() const { return FTicksInnerVisible; }
    void SetTicksInnerVisible(bool Value);

    // The range in use at present (automatic ends resolved from the data).
    ChartAxis::TAxisRange CurrentRange() const;
    // The pixel (in the chart widget's coordinates) of a value, and the
    // value at a pixel, at the widget's present size. Outside the plot area
    // the scale continues; on a log axis the value is always positive.
    double ValueToPixel(double Value) const;
    double PixelToValue(double Pixel) const;

    // The labels drawn at the widget's present size, in the order placed:
    // value, text (lines joined by "\n") and the box the text fills.
    struct TDrawnLabel {
        double Value;
        QString Text;
        QRectF Box;
    };
    std::vector<TDrawnLabel> DrawnLabels() const;

private:
    friend class TChart;
    TChartAxis(TChart* Owner, bool Horizontal);
    void Changed();

    TChart* FChart;
    bool FHorizontal;
    bool FLogarithmic = false;
    ChartAxis::TRangeSettings FRange;
    QString FTitle;
    std::string FValueFormat{ChartAxis::DefaultValueFormat};
    double FIncrement = 0.0;
    int FLabelsSeparation = 4;
    bool FLabelsMultiLine = false;
    bool FGridVisible = true;
    int FMinorTickCount = 3;
    bool FTicksInnerVisible = false;
};

enum TSeriesMarksStyle {
    smsValue, // the point's Y value in the vertical axis' label pattern
    smsLabel, // the point's label text
};

// How a series shows the marks of its points.
struct TSeriesMarks {
    bool Visible = false;
    TSeriesMarksStyle Style = smsValue;
    bool Transparent = false; // no background box
    bool FrameVisible = true; // a frame round the box
    int ArrowLength = 8;      // pixels between the point and the text
};

// A line through the points in the order added, on the bottom and left axes
// of its chart. Owned by its owner (Qt parent); drawn by the chart it is
// attached to.
class TLineSeries : public QObject {
    Q_OBJECT
public:
    explicit TLineSeries(QObject* Owner = nullptr);
    ~TLineSeries() override;

    TChart* ParentChart() const { return FChart; }
    // Attaches the series to a chart (null detaches it).
    void SetParentChart(TChart* Chart);

    TColor SeriesColor() const { return FColor; }
    void SetSeriesColor(TColor Color);

    // A free text tag.
    QString Identifier() const { return FIdentifier; }
    void SetIdentifier(const QString& Value);

    // Adds a point; Color clSeriesColor draws it in the series' colour.
    // Returns the point's index.
    int AddXY(double X, double Y, const QString& Label = {}, TColor Color = clSeriesColor);
    void Clear();

    int Count() const { return static_cast<int>(FPoints.size()); }
    double XValue(int Index) const { return FPoints.at(static_cast<std::size_t>(Index)).X; }
    double YValue(int Index) const { return FPoints.at(static_cast<std::size_t>(Index)).Y; }
    QString Label(int Index) const { return FPoints.at(static_cast<std::size_t>(Index)).Label; }
    TColor PointColor(int Index) const { return FPoints.at(static_cast<std::size_t>(Index)).Color; }
    // The colour a point is drawn in.
    TColor ValueColor(int Index) const;

    const TSeriesMarks& Marks() const { return FMarks; }
    void SetMarks(const TSeriesMarks& Marks);

    // Decides the text of a point's mark: called with the text of the marks'
    // style, which the handler may change; an empty text draws no mark.
    using TGetMarkTextEvent =
        std::function<void(TLineSeries* Sender, int ValueIndex, QString& MarkText)>;
    void SetOnGetMarkText(TGetMarkTextEvent Handler);

    // The text of a point's mark as drawn (empty: none), asking the handler.
    QString MarkText(int ValueIndex);

private:
    friend class TChart;
    void Changed();

    struct TPoint {
        double X, Y;
        QString Label;
        TColor Color;
    };
    QPointer<TChart> FChart;
    TColor FColor = 0x000000FF;
    QString FIdentifier;
    std::vector<TPoint> FPoints;
    TSeriesMarks FMarks;
    TGetMarkTextEvent FOnGetMarkText;
};

class TChart : public QFrame {
    Q_OBJECT
public:
    explicit TChart(QWidget* Parent = nullptr);
    ~TChart() override;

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
    friend class TChartAxis;
    friend class TLineSeries;
    struct TLayout;

    void Attach(TLineSeries* Series);
    void Detach(TLineSeries* Series);
    void Changed();
    ChartAxis::TAxisRange ResolvedRange(const TChartAxis& Axis) const;
    TLayout ComputeLayout(const QRectF& Rect) const;
    const TLayout& CurrentLayout() const;
    void Paint(QPainter& Painter, const TLayout& Layout) const;
    void DrawAxis(QPainter& Painter, const TLayout& Layout, bool Horizontal) const;
    void DrawSeries(QPainter& Painter, const TLayout& Layout, TLineSeries& Series) const;
    void DrawMarks(QPainter& Painter, const TLayout& Layout, TLineSeries& Series) const;

    TChartAxis FBottomAxis;
    TChartAxis FLeftAxis;
    TColor FPanelColor = 0x00F0F0F0;
    TColor FBackWallColor = 0x00FFFFFF;
    std::vector<TLineSeries*> FSeries;
    mutable std::unique_ptr<TLayout> FLayout; // for the widget's contents rect; null when stale
};

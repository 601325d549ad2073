#include "platform/Chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

using ChartAxis::TAxisMap;
using ChartAxis::TAxisRange;
using ChartAxis::TValueTransform;

namespace {

// Sizes of the chart's decorations, in pixels.
constexpr double Padding = 6.0;     // panel edge to the outermost text
constexpr double TickLength = 4.0;  // major ticks
constexpr double MinorLength = 2.0; // minor ticks
constexpr double TextGap = 3.0;     // tick to label, label to title
constexpr double MarkPadding = 2.0; // text to the box of a mark

const QColor AxisColor(0, 0, 0);
const QColor WallFrameColor(128, 128, 128);
const QColor GridColor(192, 192, 192);
const QColor TextColor(0, 0, 0);
const QColor MarkBackColor(255, 255, 255);

// The part of the segment A-B inside the unit square, by Liang-Barsky on the
// parameter t of A + t (B - A). False when nothing of it is inside.
bool ClipToUnitSquare(QPointF& A, QPointF& B, bool& StartClipped, bool& EndClipped) {
    double T0 = 0.0, T1 = 1.0;
    const double DX = B.x() - A.x(), DY = B.y() - A.y();
    const double P[4] = {-DX, DX, -DY, DY};
    const double Q[4] = {A.x(), 1.0 - A.x(), A.y(), 1.0 - A.y()};
    for (int I = 0; I < 4; ++I) {
        if (P[I] == 0.0) {
            if (Q[I] < 0.0)
                return false;
            continue;
        }
        const double T = Q[I] / P[I];
        if (P[I] < 0.0) {
            if (T > T1)
                return false;
            T0 = std::max(T0, T);
        } else {
            if (T < T0)
                return false;
            T1 = std::min(T1, T);
        }
    }
    StartClipped = T0 > 0.0;
    EndClipped = T1 < 1.0;
    const QPointF Start = A;
    A = Start + T0 * QPointF(DX, DY);
    B = Start + T1 * QPointF(DX, DY);
    return true;
}

bool Inside(double Fraction) {
    return Fraction >= 0.0 && Fraction <= 1.0;
}

} // namespace

QColor ColorToQColor(TColor Color) {
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>(Color >> 8 & 0xFF),
                  static_cast<int>(Color >> 16 & 0xFF));
}

// ---- TChartAxis ----

TChartAxis::TChartAxis(TChart* Owner, bool Horizontal) : FChart(Owner), FHorizontal(Horizontal) {}

void TChartAxis::Changed() {
    FChart->Changed();
}

void TChartAxis::SetLogarithmic(bool Value) {
    FLogarithmic = Value;
    Changed();
}
void TChartAxis::SetAutomatic(bool Value) {
    FRange.Automatic = Value;
    Changed();
}
void TChartAxis::SetAutomaticMinimum(bool Value) {
    FRange.AutomaticMinimum = Value;
    Changed();
}
void TChartAxis::SetAutomaticMaximum(bool Value) {
    FRange.AutomaticMaximum = Value;
    Changed();
}
void TChartAxis::SetMinimum(double Value) {
    FRange.Minimum = Value;
    Changed();
}
void TChartAxis::SetMaximum(double Value) {
    FRange.Maximum = Value;
    Changed();
}
void TChartAxis::SetMinMax(double Min, double Max) {
    FRange = {false, false, false, Min, Max};
    Changed();
}
void TChartAxis::SetTitle(const QString& Value) {
    FTitle = Value;
    Changed();
}
void TChartAxis::SetValueFormat(const std::string& Value) {
    FValueFormat = Value;
    Changed();
}
void TChartAxis::SetIncrement(double Value) {
    FIncrement = Value;
    Changed();
}
void TChartAxis::SetLabelsSeparation(int Value) {
    FLabelsSeparation = std::max(Value, 0);
    Changed();
}
void TChartAxis::SetLabelsMultiLine(bool Value) {
    FLabelsMultiLine = Value;
    Changed();
}
void TChartAxis::SetGridVisible(bool Value) {
    FGridVisible = Value;
    Changed();
}
void TChartAxis::SetMinorTickCount(int Value) {
    FMinorTickCount = std::clamp(Value, 0, 100);
    Changed();
}
void TChartAxis::SetTicksInnerVisible(bool Value) {
    FTicksInnerVisible = Value;
    Changed();
}

TAxisRange TChartAxis::CurrentRange() const {
    return FChart->ResolvedRange(*this);
}

// ---- TLineSeries ----

TLineSeries::TLineSeries(QObject* Owner) : QObject(Owner) {}

TLineSeries::~TLineSeries() {
    if (FChart)
        FChart->Detach(this);
}

void TLineSeries::SetParentChart(TChart* Chart) {
    if (FChart == Chart)
        return;
    if (FChart)
        FChart->Detach(this);
    FChart = Chart;
    if (FChart)
        FChart->Attach(this);
}

void TLineSeries::Changed() {
    if (FChart)
        FChart->Changed();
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
        const std::string Pattern =
            FChart ? FChart->LeftAxis().ValueFormat() : std::string(ChartAxis::DefaultValueFormat);
        Text = QString::fromStdString(ChartAxis::TLabelFormatter(Pattern).Text(P.Y));
    }
    if (FOnGetMarkText)
        FOnGetMarkText(this, ValueIndex, Text);
    return Text;
}

// ---- TChart ----

// Everything Draw needs that depends on the size: the plot area, the two
// axis maps and the labels and ticks that fit.
struct TChart::TLayout {
    struct TLabel {
        double Value = 0.0;
        double Pixel = 0.0; // the centre of the label's pixel along the axis
        QStringList Lines;
        QRectF Box; // the text's box beside the axis
    };
    struct TAxisLayout {
        TAxisMap Map;
        std::vector<TLabel> Labels;
        std::vector<double> MinorTicks; // values
        double LabelSpan = 0.0; // widest label (left axis) or most lines (bottom axis), pixels
    };
    QRectF Bounds;
    QRectF Plot;
    double LineHeight = 0.0;
    TAxisLayout X, Y;
};

TChart::TChart(QWidget* Parent) : QFrame(Parent), FBottomAxis(this, true), FLeftAxis(this, false) {
    setMouseTracking(true);
    // Every pixel is painted by Draw; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TChart::~TChart() {
    for (TLineSeries* S : FSeries)
        S->FChart = nullptr;
}

void TChart::SetPanelColor(TColor Color) {
    FPanelColor = Color;
    Changed();
}

void TChart::SetBackWallColor(TColor Color) {
    FBackWallColor = Color;
    Changed();
}

void TChart::Attach(TLineSeries* Series) {
    if (std::find(FSeries.begin(), FSeries.end(), Series) == FSeries.end())
        FSeries.push_back(Series);
    Changed();
}

void TChart::Detach(TLineSeries* Series) {
    FSeries.erase(std::remove(FSeries.begin(), FSeries.end(), Series), FSeries.end());
    Changed();
}

void TChart::Changed() {
    FLayout.reset();
    update();
}

TAxisRange TChart::ResolvedRange(const TChartAxis& Axis) const {
    const TValueTransform Transform(Axis.Logarithmic());
    ChartAxis::TDataExtent Extent;
    const bool Horizontal = &Axis == &FBottomAxis;
    for (const TLineSeries* S : FSeries)
        for (const TLineSeries::TPoint& P : S->FPoints)
            Extent.Include(Transform, Horizontal ? P.X : P.Y);
    return ChartAxis::ResolveRange(Transform, Axis.FRange, Extent);
}

TChart::TLayout TChart::ComputeLayout(const QRectF& Rect) const {
    TLayout L;
    L.Bounds = Rect;
    const QFontMetricsF Metrics(font());
    L.LineHeight = Metrics.height();

    struct TCandidate {
        double Value;
        QStringList Lines;
        double Width, Height;
    };
    // Label candidates of an axis with their sizes; AvailableLength bounds
    // how many an automatic step offers.
    auto Candidates = [&](const TChartAxis& Axis, TAxisRange Range, double AvailableLength) {
        const TValueTransform Transform(Axis.Logarithmic());
        const ChartAxis::TLabelFormatter Formatter(Axis.ValueFormat(), Axis.LabelsMultiLine());
        auto Measure = [&](double Value) {
            TCandidate C{Value, {}, 0.0, 0.0};
            for (const std::string& Line : Formatter.Lines(Value)) {
                C.Lines << QString::fromStdString(Line);
                C.Width = std::max(C.Width, Metrics.horizontalAdvance(C.Lines.back()));
            }
            C.Height = static_cast<double>(C.Lines.size()) * L.LineHeight;
            return C;
        };
        // A typical label's size sets how many an automatic step may offer.
        const TCandidate A = Measure(Range.Min), B = Measure(Range.Max);
        const double Typical =
            (Axis.FHorizontal ? std::max(A.Width, B.Width) : std::max(A.Height, B.Height)) +
            Axis.LabelsSeparation();
        const int MaxLabels =
            static_cast<int>(std::clamp(AvailableLength / std::max(Typical, 1.0), 1.0, 1000.0));
        std::vector<TCandidate> Out;
        for (double V : ChartAxis::LabelValues(Transform, Range, Axis.Increment(), MaxLabels))
            Out.push_back(Measure(V));
        return Out;
    };

    const TAxisRange XRange = ResolvedRange(FBottomAxis);
    const TAxisRange YRange = ResolvedRange(FLeftAxis);
    const std::vector<TCandidate> XCand = Candidates(FBottomAxis, XRange, Rect.width());
    const std::vector<TCandidate> YCand = Candidates(FLeftAxis, YRange, Rect.height());

    double MaxXWidth = 0.0, MaxXHeight = 0.0, MaxYWidth = 0.0, MaxYHeight = 0.0;
    for (const TCandidate& C : XCand) {
        MaxXWidth = std::max(MaxXWidth, C.Width);
        MaxXHeight = std::max(MaxXHeight, C.Height);
    }
    for (const TCandidate& C : YCand) {
        MaxYWidth = std::max(MaxYWidth, C.Width);
        MaxYHeight = std::max(MaxYHeight, C.Height);
    }
    L.X.LabelSpan = MaxXHeight;
    L.Y.LabelSpan = MaxYWidth;

    const double TitleRoom = L.LineHeight + TextGap;
    const double Left = Padding + (FLeftAxis.Title().isEmpty() ? 0.0 : TitleRoom) + MaxYWidth +
                        TextGap + TickLength;
    const double Bottom = Padding + (FBottomAxis.Title().isEmpty() ? 0.0 : TitleRoom) + MaxXHeight +
                          TextGap + TickLength;
    const double Top = Padding + std::max(MaxYHeight / 2.0, 4.0);
    const double Right = Padding + std::max(MaxXWidth / 2.0, 10.0);
    // Whole pixels, so that the wall and the axis lines fall on pixel rows.
    const double PlotLeft = std::round(Rect.left() + Left);
    const double PlotTop = std::round(Rect.top() + Top);
    const double PlotRight = std::max(PlotLeft + 1.0, std::round(Rect.right() - Right));
    const double PlotBottom = std::max(PlotTop + 1.0, std::round(Rect.bottom() - Bottom));
    L.Plot = QRectF(QPointF(PlotLeft, PlotTop), QPointF(PlotRight, PlotBottom));

    // The axes map onto pixel columns and rows: the minimum of the bottom
    // axis is the wall's first column, its maximum the last; the left axis
    // runs from the wall's last row (minimum) up to its first. Drawing puts
    // a point at the centre of its pixel, half a pixel on.
    L.X.Map =
        TAxisMap(TValueTransform(FBottomAxis.Logarithmic()), XRange, PlotLeft, PlotRight - 1.0);
    L.Y.Map = TAxisMap(TValueTransform(FLeftAxis.Logarithmic()), YRange, PlotBottom - 1.0, PlotTop);

    auto Place = [&L](const TChartAxis& Axis, const std::vector<TCandidate>& Cand,
                      TLayout::TAxisLayout& A) {
        std::vector<ChartAxis::TLabelBox> Boxes;
        Boxes.reserve(Cand.size());
        for (const TCandidate& C : Cand)
            Boxes.push_back({A.Map.ToPixel(C.Value) + 0.5, Axis.FHorizontal ? C.Width : C.Height});
        std::vector<double> Majors;
        for (std::size_t I : ChartAxis::PlaceLabels(Boxes, Axis.LabelsSeparation())) {
            const TCandidate& C = Cand[I];
            const double At = Boxes[I].Center;
            const QRectF Box =
                Axis.FHorizontal ? QRectF(At - C.Width / 2.0,
                                          L.Plot.bottom() + TickLength + TextGap, C.Width, C.Height)
                                 : QRectF(L.Plot.left() - TickLength - TextGap - C.Width,
                                          At - C.Height / 2.0, C.Width, C.Height);
            A.Labels.push_back({C.Value, At, C.Lines, Box});
            Majors.push_back(C.Value);
        }
        std::sort(Majors.begin(), Majors.end());
        A.MinorTicks = ChartAxis::MinorTickValues(Majors, Axis.MinorTickCount());
    };
    Place(FBottomAxis, XCand, L.X);
    Place(FLeftAxis, YCand, L.Y);
    return L;
}

const TChart::TLayout& TChart::CurrentLayout() const {
    const QRectF Rect(contentsRect());
    if (!FLayout || FLayout->Bounds != Rect)
        FLayout = std::make_unique<TLayout>(ComputeLayout(Rect));
    return *FLayout;
}

QRectF TChart::PlotRect() const {
    return CurrentLayout().Plot;
}

double TChartAxis::ValueToPixel(double Value) const {
    const auto& L = FChart->CurrentLayout();
    return (FHorizontal ? L.X : L.Y).Map.ToPixel(Value);
}

double TChartAxis::PixelToValue(double Pixel) const {
    const auto& L = FChart->CurrentLayout();
    return (FHorizontal ? L.X : L.Y).Map.ToValue(Pixel);
}

std::vector<TChartAxis::TDrawnLabel> TChartAxis::DrawnLabels() const {
    const auto& L = FChart->CurrentLayout();
    std::vector<TDrawnLabel> Out;
    for (const auto& Label : (FHorizontal ? L.X : L.Y).Labels)
        Out.push_back({Label.Value, Label.Lines.join(u'\n'), Label.Box});
    return Out;
}

void TChart::Draw(QPainter& Painter, const QRectF& Rect) const {
    const TLayout L = ComputeLayout(Rect);
    Paint(Painter, L);
}

void TChart::Paint(QPainter& Painter, const TLayout& L) const {
    Painter.save();
    Painter.setFont(font());
    Painter.setRenderHint(QPainter::Antialiasing, false);
    // The panel round the wall (four bands, so that no pixel is filled twice),
    // then the wall.
    const QColor Panel = ColorToQColor(FPanelColor);
    const QRectF& B = L.Bounds;
    const QRectF& P = L.Plot;
    Painter.fillRect(QRectF(B.left(), B.top(), B.width(), P.top() - B.top()), Panel);
    Painter.fillRect(QRectF(B.left(), P.bottom(), B.width(), B.bottom() - P.bottom()), Panel);
    Painter.fillRect(QRectF(B.left(), P.top(), P.left() - B.left(), P.height()), Panel);
    Painter.fillRect(QRectF(P.right(), P.top(), B.right() - P.right(), P.height()), Panel);
    Painter.fillRect(P, ColorToQColor(FBackWallColor));

    // Grid lines behind the curves.
    Painter.setPen(QPen(GridColor, 1.0, Qt::DotLine));
    if (FBottomAxis.GridVisible())
        for (const auto& Label : L.X.Labels)
            Painter.drawLine(QPointF(std::floor(Label.Pixel) + 0.5, L.Plot.top()),
                             QPointF(std::floor(Label.Pixel) + 0.5, L.Plot.bottom()));
    if (FLeftAxis.GridVisible())
        for (const auto& Label : L.Y.Labels)
            Painter.drawLine(QPointF(L.Plot.left(), std::floor(Label.Pixel) + 0.5),
                             QPointF(L.Plot.right(), std::floor(Label.Pixel) + 0.5));

    Painter.setRenderHint(QPainter::Antialiasing, true);
    for (TLineSeries* S : FSeries)
        DrawSeries(Painter, L, *S);
    Painter.setRenderHint(QPainter::Antialiasing, false);

    // The wall's frame, then the two axes over it.
    Painter.setPen(QPen(WallFrameColor, 1.0));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(L.Plot.adjusted(0.5, 0.5, -0.5, -0.5));
    DrawAxis(Painter, L, true);
    DrawAxis(Painter, L, false);

    Painter.setRenderHint(QPainter::Antialiasing, true);
    for (TLineSeries* S : FSeries)
        DrawMarks(Painter, L, *S);
    Painter.restore();
}

void TChart::DrawAxis(QPainter& Painter, const TLayout& L, bool Horizontal) const {
    const TChartAxis& Axis = Horizontal ? FBottomAxis : FLeftAxis;
    const TLayout::TAxisLayout& A = Horizontal ? L.X : L.Y;
    const QRectF& P = L.Plot;
    Painter.setPen(QPen(AxisColor, 1.0));

    // The axis line on the wall's edge, and the ticks.
    const double Edge = Horizontal ? P.bottom() - 0.5 : P.left() + 0.5;
    const double Outward = Horizontal ? 1.0 : -1.0; // away from the plot
    if (Horizontal)
        Painter.drawLine(QPointF(P.left(), Edge), QPointF(P.right(), Edge));
    else
        Painter.drawLine(QPointF(Edge, P.top()), QPointF(Edge, P.bottom()));
    auto Tick = [&](double Pixel, double From, double To) {
        const double At = std::floor(Pixel) + 0.5;
        if (Horizontal)
            Painter.drawLine(QPointF(At, Edge + From), QPointF(At, Edge + To));
        else
            Painter.drawLine(QPointF(Edge + From, At), QPointF(Edge + To, At));
    };
    for (const auto& Label : A.Labels) {
        Tick(Label.Pixel, 0.0, Outward * TickLength);
        if (Axis.TicksInnerVisible())
            Tick(Label.Pixel, 0.0, -Outward * TickLength);
    }
    for (double V : A.MinorTicks)
        Tick(A.Map.ToPixel(V) + 0.5, 0.0, Outward * MinorLength);

    // Labels, line by line in their boxes.
    Painter.setPen(TextColor);
    const double LineH = L.LineHeight;
    for (const auto& Label : A.Labels)
        for (int I = 0; I < Label.Lines.size(); ++I)
            Painter.drawText(
                QRectF(Label.Box.left(), Label.Box.top() + I * LineH, Label.Box.width(), LineH),
                (Horizontal ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter |
                    Qt::TextDontClip,
                Label.Lines[I]);

    // Title, centred on the plot's side.
    if (Axis.Title().isEmpty())
        return;
    if (Horizontal) {
        const QRectF Box(P.left(), P.bottom() + TickLength + TextGap + A.LabelSpan + TextGap,
                         P.width(), LineH);
        Painter.drawText(Box, Qt::AlignCenter, Axis.Title());
    } else {
        const double X = P.left() - TickLength - TextGap - A.LabelSpan - TextGap - LineH;
        Painter.save();
        Painter.translate(X, P.center().y());
        Painter.rotate(-90.0);
        Painter.drawText(QRectF(-P.height() / 2.0, 0.0, P.height(), LineH), Qt::AlignCenter,
                         Axis.Title());
        Painter.restore();
    }
}

void TChart::DrawSeries(QPainter& Painter, const TLayout& L, TLineSeries& S) const {
    const std::vector<TLineSeries::TPoint>& Points = S.FPoints;
    QPolygonF Run;
    TColor RunColor = 0;
    auto Flush = [&] {
        if (Run.size() >= 2) {
            Painter.setPen(QPen(ColorToQColor(RunColor), 1.0));
            Painter.drawPolyline(Run);
        }
        Run.clear();
    };
    auto ToPixel = [&](const QPointF& F) {
        return QPointF(L.X.Map.FractionToPixel(F.x()) + 0.5, L.Y.Map.FractionToPixel(F.y()) + 0.5);
    };

    bool HavePrevious = false;
    bool PreviousEndClipped = true;
    QPointF Previous;
    for (std::size_t I = 0; I < Points.size(); ++I) {
        const TLineSeries::TPoint& Pt = Points[I];
        if (!std::isfinite(Pt.X) || !std::isfinite(Pt.Y)) {
            // An unplottable point breaks the line.
            Flush();
            HavePrevious = false;
            continue;
        }
        // Fractions along the axes are finite for every value (the log is
        // taken of the clamped value), so clipping works in that square.
        const QPointF Current(L.X.Map.ToFraction(Pt.X), L.Y.Map.ToFraction(Pt.Y));
        if (HavePrevious) {
            QPointF A = Previous, B = Current;
            bool StartClipped = false, EndClipped = false;
            if (ClipToUnitSquare(A, B, StartClipped, EndClipped)) {
                const TColor Color = S.ValueColor(static_cast<int>(I));
                const bool Continues =
                    !Run.isEmpty() && !StartClipped && !PreviousEndClipped && Color == RunColor;
                if (!Continues) {
                    Flush();
                    Run << ToPixel(A);
                    RunColor = Color;
                }
                Run << ToPixel(B);
                PreviousEndClipped = EndClipped;
            } else {
                Flush();
                PreviousEndClipped = true;
            }
        }
        Previous = Current;
        HavePrevious = true;
    }
    Flush();
}

void TChart::DrawMarks(QPainter& Painter, const TLayout& L, TLineSeries& S) const {
    const TSeriesMarks& Marks = S.Marks();
    if (!Marks.Visible)
        return;
    const QFontMetricsF Metrics(Painter.font());
    for (int I = 0; I < S.Count(); ++I) {
        const double X = S.XValue(I), Y = S.YValue(I);
        // Marks belong to points inside the axes' ranges.
        if (!std::isfinite(X) || !std::isfinite(Y) || !Inside(L.X.Map.ToFraction(X)) ||
            !Inside(L.Y.Map.ToFraction(Y)))
            continue;
        const QString Text = S.MarkText(I);
        if (Text.isEmpty())
            continue;
        const QPointF At(L.X.Map.ToPixel(X) + 0.5, L.Y.Map.ToPixel(Y) + 0.5);
        const double W = Metrics.horizontalAdvance(Text) + 2.0 * MarkPadding;
        const double H = L.LineHeight;
        const QRectF Box(At.x() - W / 2.0, At.y() - Marks.ArrowLength - H, W, H);
        if (Marks.ArrowLength > 0) {
            Painter.setPen(QPen(ColorToQColor(S.SeriesColor()), 1.0));
            Painter.drawLine(At, QPointF(At.x(), Box.bottom()));
        }
        if (!Marks.Transparent)
            Painter.fillRect(Box, MarkBackColor);
        if (Marks.FrameVisible) {
            Painter.setPen(QPen(TextColor, 1.0));
            Painter.setBrush(Qt::NoBrush);
            Painter.drawRect(Box);
        }
        Painter.setPen(TextColor);
        Painter.drawText(Box, Qt::AlignCenter | Qt::TextDontClip, Text);
    }
}

void TChart::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Paint(Painter, CurrentLayout());
    drawFrame(&Painter);
}

void TChart::mouseMoveEvent(QMouseEvent* Event) {
    // The exact position: on a scaled screen a pointer sits between device pixels.
    const QPointF Pos = Event->position();
    emit MouseMove(Pos.x(), Pos.y());
    Event->accept();
}

void TChart::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::FontChange)
        Changed();
    QFrame::changeEvent(Event);
}

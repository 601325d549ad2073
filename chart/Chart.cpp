#include "chart/Chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

using Chart::ColorToQColor;
using ChartLayout::MinorLength;
using ChartLayout::TickLength;

namespace {

constexpr double MarkPadding = 2.0; // text to the box of a mark

const QColor AxisColor(0, 0, 0);
const QColor WallFrameColor(128, 128, 128);
const QColor GridColor(192, 192, 192);
const QColor TextColor(0, 0, 0);
const QColor MarkBackColor(255, 255, 255);
// The user's point: a black ring with a white centre, a style no curve has,
// and a thin grey line across the plot.
const QColor MarkerColor(0, 0, 0);
const QColor MarkerFillColor(255, 255, 255);
const QColor MarkerLineColor(96, 96, 96);

QRectF ToQRectF(const ChartLayout::TRect& R) {
    return QRectF(R.X, R.Y, R.Width, R.Height);
}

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

// The label texts of an axis as the painter takes them.
std::vector<QStringList> LabelTexts(const ChartLayout::TAxisLayout& A) {
    std::vector<QStringList> Out;
    Out.reserve(A.Labels.size());
    for (const ChartLayout::TLabel& Label : A.Labels) {
        QStringList Lines;
        for (const std::string& Line : Label.Lines)
            Lines << QString::fromStdString(Line);
        Out.push_back(std::move(Lines));
    }
    return Out;
}

} // namespace

namespace Chart {

QColor ColorToQColor(TColor Color) {
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>(Color >> 8 & 0xFF),
                  static_cast<int>(Color >> 16 & 0xFF));
}

ChartLayout::TMeasureText FontMeasure(const QFont& Font) {
    const QFontMetricsF Metrics(Font);
    return [Metrics, Height = Metrics.height()](std::string_view Line) {
        const QString Text = QString::fromUtf8(Line.data(), static_cast<qsizetype>(Line.size()));
        return ChartLayout::TTextSize{Metrics.horizontalAdvance(Text), Height};
    };
}

} // namespace Chart

// The layout at one size, with its texts ready for the painter.
struct TChart::TView {
    QRectF Bounds;
    ChartLayout::TLayout Layout;
    std::vector<QStringList> BottomLabels, LeftLabels; // lines of each label
    QString BottomTitle, LeftTitle;
};

TChart::TChart(QWidget* Parent) : QFrame(Parent) {
    setMouseTracking(true);
    // Every pixel is painted by Draw; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&FBottomAxis, &TChartAxis::Changed, this, &TChart::Invalidate);
    connect(&FLeftAxis, &TChartAxis::Changed, this, &TChart::Invalidate);
}

TChart::~TChart() {
    // The series that outlive the chart (its own children go right after
    // this) are left unattached; nothing is repainted any more.
    const std::vector<TLineSeries*> Series = std::move(FSeries);
    FSeries.clear();
    for (TLineSeries* S : Series)
        S->SetParentChart(nullptr);
}

void TChart::SetPanelColor(TColor Color) {
    FPanelColor = Color;
    Invalidate();
}

void TChart::SetBackWallColor(TColor Color) {
    FBackWallColor = Color;
    Invalidate();
}

void TChart::AddSeries(TLineSeries* Series) {
    if (!Series || std::find(FSeries.begin(), FSeries.end(), Series) != FSeries.end())
        return;
    FSeries.push_back(Series);
    Series->SetParentChart(this); // returns at once when the series asked for this
    Invalidate();
}

void TChart::RemoveSeries(TLineSeries* Series) {
    const auto It = std::find(FSeries.begin(), FSeries.end(), Series);
    if (It == FSeries.end())
        return;
    FSeries.erase(It);
    if (Series->ParentChart() == this)
        Series->SetParentChart(nullptr);
    Invalidate();
}

void TChart::SetMarker(const std::optional<QPointF>& Point) {
    if (FMarker == Point)
        return;
    FMarker = Point;
    // The layout does not depend on the marker: a repaint is enough.
    update();
}

ChartMarker::TPlacement TChart::MarkerPlacement() const {
    const ChartLayout::TLayout& L = CurrentView().Layout;
    const QPointF P = FMarker.value_or(QPointF());
    return ChartMarker::Place(L.Bottom.Map, L.Left.Map, L.Plot, P.x(), P.y());
}

void TChart::Invalidate() {
    FView.reset();
    update();
}

TAxisRange TChart::CurrentRange(const TChartAxis& Axis) const {
    const TValueTransform Transform(Axis.Logarithmic());
    TDataExtent Extent;
    const bool Horizontal = &Axis == &FBottomAxis;
    for (const TLineSeries* S : FSeries)
        for (const TLineSeries::TPoint& P : S->Points())
            Extent.Include(Transform, Horizontal ? P.X : P.Y);
    return AxisRange::ResolveRange(Transform, Axis.Settings().Range, Extent);
}

TChart::TView TChart::ComputeView(const QRectF& Rect) const {
    TView V;
    V.Bounds = Rect;
    V.Layout = ChartLayout::Compute({FBottomAxis.Settings(), CurrentRange(FBottomAxis)},
                                    {FLeftAxis.Settings(), CurrentRange(FLeftAxis)},
                                    {Rect.x(), Rect.y(), Rect.width(), Rect.height()},
                                    Chart::FontMeasure(font()));
    V.BottomLabels = LabelTexts(V.Layout.Bottom);
    V.LeftLabels = LabelTexts(V.Layout.Left);
    V.BottomTitle = FBottomAxis.Title();
    V.LeftTitle = FLeftAxis.Title();
    return V;
}

const TChart::TView& TChart::CurrentView() const {
    const QRectF Rect(contentsRect());
    if (!FView || FView->Bounds != Rect)
        FView = std::make_unique<TView>(ComputeView(Rect));
    return *FView;
}

const ChartLayout::TAxisLayout& TChart::CurrentAxisLayout(const TChartAxis& Axis) const {
    const ChartLayout::TLayout& L = CurrentView().Layout;
    return &Axis == &FBottomAxis ? L.Bottom : L.Left;
}

TAxisMap TChart::AxisMap(const TChartAxis& Axis) const {
    return CurrentAxisLayout(Axis).Map;
}

std::vector<TChart::TDrawnLabel> TChart::DrawnLabels(const TChartAxis& Axis) const {
    const TView& V = CurrentView();
    const bool Horizontal = &Axis == &FBottomAxis;
    const ChartLayout::TAxisLayout& A = Horizontal ? V.Layout.Bottom : V.Layout.Left;
    const std::vector<QStringList>& Texts = Horizontal ? V.BottomLabels : V.LeftLabels;
    std::vector<TDrawnLabel> Out;
    for (std::size_t I = 0; I < A.Labels.size(); ++I)
        Out.push_back({A.Labels[I].Value, Texts[I].join(u'\n'), ToQRectF(A.Labels[I].Box)});
    return Out;
}

QRectF TChart::PlotRect() const {
    return ToQRectF(CurrentView().Layout.Plot);
}

void TChart::Draw(QPainter& Painter, const QRectF& Rect) const {
    Paint(Painter, ComputeView(Rect));
}

void TChart::Paint(QPainter& Painter, const TView& View) const {
    const ChartLayout::TLayout& L = View.Layout;
    Painter.save();
    Painter.setFont(font());
    Painter.setRenderHint(QPainter::Antialiasing, false);
    // The panel round the wall (four bands, so that no pixel is filled twice),
    // then the wall.
    const QColor Panel = ColorToQColor(FPanelColor);
    const QRectF& B = View.Bounds;
    const QRectF P = ToQRectF(L.Plot);
    Painter.fillRect(QRectF(B.left(), B.top(), B.width(), P.top() - B.top()), Panel);
    Painter.fillRect(QRectF(B.left(), P.bottom(), B.width(), B.bottom() - P.bottom()), Panel);
    Painter.fillRect(QRectF(B.left(), P.top(), P.left() - B.left(), P.height()), Panel);
    Painter.fillRect(QRectF(P.right(), P.top(), B.right() - P.right(), P.height()), Panel);
    Painter.fillRect(P, ColorToQColor(FBackWallColor));

    // Grid lines behind the curves.
    Painter.setPen(QPen(GridColor, 1.0, Qt::DotLine));
    if (FBottomAxis.GridVisible())
        for (const auto& Label : L.Bottom.Labels)
            Painter.drawLine(QPointF(std::floor(Label.Pixel) + 0.5, P.top()),
                             QPointF(std::floor(Label.Pixel) + 0.5, P.bottom()));
    if (FLeftAxis.GridVisible())
        for (const auto& Label : L.Left.Labels)
            Painter.drawLine(QPointF(P.left(), std::floor(Label.Pixel) + 0.5),
                             QPointF(P.right(), std::floor(Label.Pixel) + 0.5));

    Painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TLineSeries* S : FSeries)
        DrawSeries(Painter, L, *S);
    Painter.setRenderHint(QPainter::Antialiasing, false);

    // The wall's frame, then the two axes over it.
    Painter.setPen(QPen(WallFrameColor, 1.0));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(P.adjusted(0.5, 0.5, -0.5, -0.5));
    DrawAxis(Painter, View, true);
    DrawAxis(Painter, View, false);

    Painter.setRenderHint(QPainter::Antialiasing, true);
    for (TLineSeries* S : FSeries)
        DrawMarks(Painter, L, *S);
    DrawMarker(Painter, L);
    Painter.restore();
}

void TChart::DrawMarker(QPainter& Painter, const ChartLayout::TLayout& L) const {
    if (!FMarker)
        return;
    const ChartMarker::TPlacement M =
        ChartMarker::Place(L.Bottom.Map, L.Left.Map, L.Plot, FMarker->x(), FMarker->y());
    const QPointF Centre(M.X, M.Y);
    Painter.save();
    if (M.LineVisible) {
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.setPen(QPen(MarkerLineColor, 1.0));
        Painter.drawLine(QPointF(M.X, L.Plot.Top()), QPointF(M.X, L.Plot.Bottom() - 1.0));
    }
    Painter.setRenderHint(QPainter::Antialiasing, true);
    if (M.Outside()) {
        // An arrow beyond the ring, pointing the way to the point (screen y
        // grows downwards, values upwards).
        QPointF Dir(M.DirX, -M.DirY);
        Dir /= std::hypot(Dir.x(), Dir.y());
        const QPointF Across(-Dir.y(), Dir.x());
        const double R = ChartMarker::RingRadius;
        const QPointF Tip = Centre + Dir * (R + 9.0);
        const QPointF Base = Centre + Dir * (R + 3.0);
        const QPolygonF Arrow({Tip, Base + Across * 4.0, Base - Across * 4.0});
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(MarkerColor);
        Painter.drawPolygon(Arrow);
    }
    Painter.setPen(QPen(MarkerColor, 2.0));
    Painter.setBrush(MarkerFillColor);
    Painter.drawEllipse(Centre, ChartMarker::RingRadius, ChartMarker::RingRadius);
    Painter.restore();
}

void TChart::DrawAxis(QPainter& Painter, const TView& View, bool Horizontal) const {
    const TChartAxis& Axis = Horizontal ? FBottomAxis : FLeftAxis;
    const ChartLayout::TAxisLayout& A = Horizontal ? View.Layout.Bottom : View.Layout.Left;
    const std::vector<QStringList>& Texts = Horizontal ? View.BottomLabels : View.LeftLabels;
    const QRectF P = ToQRectF(View.Layout.Plot);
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
    const double LineH = View.Layout.LineHeight;
    for (std::size_t K = 0; K < A.Labels.size(); ++K) {
        const ChartLayout::TRect& Box = A.Labels[K].Box;
        const QStringList& Lines = Texts[K];
        for (int I = 0; I < Lines.size(); ++I)
            Painter.drawText(QRectF(Box.X, Box.Y + I * LineH, Box.Width, LineH),
                             (Horizontal ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter |
                                 Qt::TextDontClip,
                             Lines[I]);
    }

    // Title, centred on the plot's side; the left one reads upwards.
    const QString& Title = Horizontal ? View.BottomTitle : View.LeftTitle;
    if (Title.isEmpty())
        return;
    const ChartLayout::TRect& T = A.TitleBox;
    if (Horizontal) {
        Painter.drawText(ToQRectF(T), Qt::AlignCenter, Title);
    } else {
        Painter.save();
        Painter.translate(T.X, T.Y + T.Height / 2.0);
        Painter.rotate(-90.0);
        Painter.drawText(QRectF(-T.Height / 2.0, 0.0, T.Height, T.Width), Qt::AlignCenter, Title);
        Painter.restore();
    }
}

void TChart::DrawSeries(QPainter& Painter, const ChartLayout::TLayout& L,
                        const TLineSeries& S) const {
    const std::vector<TLineSeries::TPoint>& Points = S.Points();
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
        return QPointF(L.Bottom.Map.FractionToPixel(F.x()) + 0.5,
                       L.Left.Map.FractionToPixel(F.y()) + 0.5);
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
        const QPointF Current(L.Bottom.Map.ToFraction(Pt.X), L.Left.Map.ToFraction(Pt.Y));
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

void TChart::DrawMarks(QPainter& Painter, const ChartLayout::TLayout& L, TLineSeries& S) const {
    const TSeriesMarks& Marks = S.Marks();
    if (!Marks.Visible)
        return;
    const QFontMetricsF Metrics(Painter.font());
    for (int I = 0; I < S.Count(); ++I) {
        const double X = S.XValue(I), Y = S.YValue(I);
        // Marks belong to points inside the axes' ranges.
        if (!std::isfinite(X) || !std::isfinite(Y) || !Inside(L.Bottom.Map.ToFraction(X)) ||
            !Inside(L.Left.Map.ToFraction(Y)))
            continue;
        const QString Text = S.MarkText(I);
        if (Text.isEmpty())
            continue;
        const QPointF At(L.Bottom.Map.ToPixel(X) + 0.5, L.Left.Map.ToPixel(Y) + 0.5);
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
    Paint(Painter, CurrentView());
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
        Invalidate();
    QFrame::changeEvent(Event);
}

#pragma once
// The main form of Zorvel.
//
// Start-up (main.cpp): the start-up steps fix the number format, then the
// application object is made, titled "Zorvel", and TZorvelDiagram is created.
// Creation loads the form description (TZorvelDiagram.ui), applies the
// chart's settings (SetupChart1) and runs FormCreate once, before the window
// is first shown: first the version caption, then the curve family (20 line
// series of 89 points, one friction-factor engine call per point, owned by the
// form, attached to Chart1). An error escaping FormCreate is shown by the
// application's error report and the window opens all the same; an error
// inside the family build only stops the build, silently.
// Then the message loop runs until the form closes; nothing is written at exit.
//
// Events and their handlers:
//   window activation           -> FormActivate
//   ToolButton1 (help) click    -> ToolButton1Click: opens Help/index.htm
//   ToolButton2 (fluid) click   -> ToolButton2Click
//   Chart1 mouse move           -> Chart1MouseMove (X, Y in Chart1's pixels)
//   mark text of every curve    -> SeriesGetMarkText: nine roughness marks
//   FmtEdit1..4 change          -> FmtEdit1Change
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class QObject;
class TChart;
class TLineSeries;

// The curve family of the friction-factor chart.
namespace TxZorvelDiagram {

inline constexpr int CurveCount = 20;
inline constexpr int PointCount = 89;
// Sample numbers i of the points: point index j is sample i = j + 2.
inline constexpr int FirstSample = 2;
inline constexpr int LastSample = 90;
// The point of every marked curve that carries its roughness mark.
inline constexpr int MarkPointIndex = 85;
// The start value of the friction-factor estimate carried along the family.
inline constexpr double InitialFrictionEstimate = 0.018;
// A curve that shows no roughness mark carries this tag; a marked one an empty tag.
inline constexpr char UnmarkedTag[] = "x";

// Relative roughness of curve k in millionths of the pipe diameter.
inline constexpr std::array<double, CurveCount> CurveRoughness{
    0,    1,    5,    10,   50,    200,   400,   600,   800,   1000,
    2000, 4000, 6000, 8000, 10000, 15000, 20000, 30000, 40000, 50000};
static_assert(CurveRoughness.size() == CurveCount);
static_assert(
    [] {
        for (std::size_t K = 1; K < CurveRoughness.size(); ++K)
            if (!(CurveRoughness[K] > CurveRoughness[K - 1]))
                return false;
        return CurveRoughness[0] == 0;
    }(),
    "from the smooth pipe upwards, strictly increasing");
static_assert(LastSample - FirstSample + 1 == PointCount && MarkPointIndex < PointCount);

// Whether curve k shows a roughness mark: k > 2 and k odd.
constexpr bool CurveIsMarked(int K) {
    return K > 2 && K % 2 == 1;
}

// The Reynolds number of point index j (shared by all curves):
// Re = 10^(10^t), t = i/200 + 0.43, i = j + 2.
double CurveReynolds(int PointIndex);

// The friction-factor engine as the family calls it (TxFlow::FrictionFactor
// unless a test puts another in).
using TFrictionFactorFunction = std::function<double(
    bool ColebrookOnly, double F0, double Roughness, double Diameter, double Re, int& Regime)>;
using TMarkTextHandler =
    std::function<void(TLineSeries* Sender, int ValueIndex, QString& MarkText)>;

// Builds the family onto Chart: curves k = 19 down to 0, each a line series
// owned by Owner in the palette colour of k, tagged, with marks decided by
// OnGetMarkText; 89 points each, the running friction-factor estimate carried
// from point to point and from curve to curve. Any error stops the build
// silently and leaves what was added, the partly filled curve included.
// Returns the number of points added.
int BuildCurveFamily(QObject* Owner, TChart* Chart, const TFrictionFactorFunction& FrictionFactor,
                     const TMarkTextHandler& OnGetMarkText);

} // namespace TxZorvelDiagram

namespace Ui {
class TZorvelDiagram;
}

class TZorvelDiagram : public QWidget {
    Q_OBJECT
public:
    // ExeFileName names the executable whose version data makes the caption;
    // empty means the running program.
    explicit TZorvelDiagram(QWidget* Parent = nullptr, const QString& ExeFileName = QString());
    ~TZorvelDiagram() override;

    // Opens a file with the desktop's handler; replaceable so that tests can
    // see the path without starting a browser.
    std::function<void(const QString& Path)> OpenDocument;

    // The folder of the running executable, ending in "/".
    static QString AppFolder();
    // The fluid library: the running executable's path with its extension
    // replaced by ".ini" (appended when it has none).
    static QString FluidLibraryPath();
    // Where the fluid button reads its library; empty (the default) means the
    // file of that name in the per-user data folder when there is one, else
    // FluidLibraryPath(), worked out at every click. Tests point it elsewhere.
    QString FluidLibraryFile;

    void FormCreate();
    void FormActivate();
    void ToolButton1Click();
    void ToolButton2Click();
    // The Reynolds number of the panel: Re = rho V D / mu into Label6.
    void FmtEdit1Change();
    // The cursor readout: Re, f and k(turb) under the pointer into StatusBar1.
    void Chart1MouseMove(double X, double Y);
    // Clears the mark text of every point but index 85 of a curve with an
    // empty tag, so that nine roughness marks are drawn.
    void SeriesGetMarkText(TLineSeries* Sender, int ValueIndex, QString& MarkText);

protected:
    bool event(QEvent* Event) override;

private:
    // The panel's label sizes and the result label's font and colour.
    void SetupPanel1();
    // The chart's stored settings: axes, walls, panel.
    void SetupChart1();

    std::unique_ptr<Ui::TZorvelDiagram> ui;
    QString FExeFileName;
};

// The single main form of the running program.
extern TZorvelDiagram* ZorvelDiagram;

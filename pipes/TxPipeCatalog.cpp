#include "pipes/TxPipeCatalog.h"

#include "base/CheckedMath.h"
#include "base/Errors.h"
#include "base/TextHelpers.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace TxPipeCatalog {

namespace {

constexpr std::size_t MaxSchedules = 13;
constexpr std::size_t MaxSizes = 30;
constexpr double NA = 0.0; // the standard defines no such wall

// One size of a standard's table as the standard prints it: the outside
// diameter and the wall of each of the standard's schedules, in the table's
// unit (mm, or inches for the standards written in inches).
struct TSizeLine {
    std::string_view Size;
    double Inches; // nominal size in inches; 0 where sizes are metric outside diameters
    double Od;
    std::array<double, MaxSchedules> Walls; // by the standard's schedule columns; NA = none
};

// How a standard writes its sizes and schedules, for reading typed text and
// for the designation.
enum class TSizeForm { Nps, Inch, Dn, MetricOd };
enum class TScheduleForm { Schedule, Series, Type, Sdr };

struct TTable {
    TStandard Info;
    TSizeForm SizeForm;
    TScheduleForm ScheduleForm;
    double MmPerUnit;        // 1 for tables in mm, 25.4 for tables in inches
    std::string_view Suffix; // closes the designation (" PVC")
    std::span<const std::string_view> Schedules;
    std::span<const TSizeLine> Lines;
};

// clang-format off

// ASME B36.10M-2018, Welded and Seamless Wrought Steel Pipe, Table 1: outside
// diameters and nominal walls in mm as the standard prints them (the SI
// columns; NPS 12 is 323.8 mm, NPS 18 and up whole millimetres). Only walls
// that carry a schedule number or STD/XS/XXS are taken; the table's
// unnumbered intermediate walls are not, nor is a schedule 5 (thin walls are
// 5S of B36.19M). STD is Sch 40 up to NPS 10, XS is Sch 80 up to
// NPS 8; NPS 12 has STD 9.53 against Sch 40 10.31, NPS 10 has XS 12.70
// (= Sch 60) against Sch 80 15.09. NPS 22 has no Sch 40, NPS 3-1/2 no Sch 160
// or XXS.
constexpr std::string_view AsmeB36_10MSchedules[] = {
    "10", "20", "30", "40", "60", "80", "100", "120", "140", "160", "STD", "XS", "XXS"};
constexpr TSizeLine AsmeB36_10MLines[] = {
    //                         10     20     30     40     60     80     100    120    140    160    STD    XS     XXS
    {"1/8",   0.125,  10.3, {1.24,  NA,    1.45,  1.73,  NA,    2.41,  NA,    NA,    NA,    NA,    1.73,  2.41,  NA}},
    {"1/4",   0.25,   13.7, {1.65,  NA,    1.85,  2.24,  NA,    3.02,  NA,    NA,    NA,    NA,    2.24,  3.02,  NA}},
    {"3/8",   0.375,  17.1, {1.65,  NA,    1.85,  2.31,  NA,    3.20,  NA,    NA,    NA,    NA,    2.31,  3.20,  NA}},
    {"1/2",   0.5,    21.3, {2.11,  NA,    2.41,  2.77,  NA,    3.73,  NA,    NA,    NA,    4.78,  2.77,  3.73,  7.47}},
    {"3/4",   0.75,   26.7, {2.11,  NA,    2.41,  2.87,  NA,    3.91,  NA,    NA,    NA,    5.56,  2.87,  3.91,  7.82}},
    {"1",     1.0,    33.4, {2.77,  NA,    2.90,  3.38,  NA,    4.55,  NA,    NA,    NA,    6.35,  3.38,  4.55,  9.09}},
    {"1-1/4", 1.25,   42.2, {2.77,  NA,    2.97,  3.56,  NA,    4.85,  NA,    NA,    NA,    6.35,  3.56,  4.85,  9.70}},
    {"1-1/2", 1.5,    48.3, {2.77,  NA,    3.18,  3.68,  NA,    5.08,  NA,    NA,    NA,    7.14,  3.68,  5.08,  10.15}},
    {"2",     2.0,    60.3, {2.77,  NA,    3.18,  3.91,  NA,    5.54,  NA,    NA,    NA,    8.74,  3.91,  5.54,  11.07}},
    {"2-1/2", 2.5,    73.0, {3.05,  NA,    4.78,  5.16,  NA,    7.01,  NA,    NA,    NA,    9.53,  5.16,  7.01,  14.02}},
    {"3",     3.0,    88.9, {3.05,  NA,    4.78,  5.49,  NA,    7.62,  NA,    NA,    NA,    11.13, 5.49,  7.62,  15.24}},
    {"3-1/2", 3.5,   101.6, {3.05,  NA,    4.78,  5.74,  NA,    8.08,  NA,    NA,    NA,    NA,    5.74,  8.08,  NA}},
    {"4",     4.0,   114.3, {3.05,  NA,    4.78,  6.02,  NA,    8.56,  NA,    11.13, NA,    13.49, 6.02,  8.56,  17.12}},
    {"5",     5.0,   141.3, {3.40,  NA,    NA,    6.55,  NA,    9.53,  NA,    12.70, NA,    15.88, 6.55,  9.53,  19.05}},
    {"6",     6.0,   168.3, {3.40,  NA,    NA,    7.11,  NA,    10.97, NA,    14.27, NA,    18.26, 7.11,  10.97, 21.95}},
    {"8",     8.0,   219.1, {3.76,  6.35,  7.04,  8.18,  10.31, 12.70, 15.09, 18.26, 20.62, 23.01, 8.18,  12.70, 22.23}},
    {"10",   10.0,   273.0, {4.19,  6.35,  7.80,  9.27,  12.70, 15.09, 18.26, 21.44, 25.40, 28.58, 9.27,  12.70, 25.40}},
    {"12",   12.0,   323.8, {4.57,  6.35,  8.38,  10.31, 14.27, 17.48, 21.44, 25.40, 28.58, 33.32, 9.53,  12.70, 25.40}},
    {"14",   14.0,   355.6, {6.35,  7.92,  9.53,  11.13, 15.09, 19.05, 23.83, 27.79, 31.75, 35.71, 9.53,  12.70, NA}},
    {"16",   16.0,   406.4, {6.35,  7.92,  9.53,  12.70, 16.66, 21.44, 26.19, 30.96, 36.53, 40.49, 9.53,  12.70, NA}},
    {"18",   18.0,   457.0, {6.35,  7.92,  11.13, 14.27, 19.05, 23.83, 29.36, 34.93, 39.67, 45.24, 9.53,  12.70, NA}},
    {"20",   20.0,   508.0, {6.35,  9.53,  12.70, 15.09, 20.62, 26.19, 32.54, 38.10, 44.45, 50.01, 9.53,  12.70, NA}},
    {"22",   22.0,   559.0, {6.35,  9.53,  12.70, NA,    22.23, 28.58, 34.93, 41.28, 47.63, 53.98, 9.53,  12.70, NA}},
    {"24",   24.0,   610.0, {6.35,  9.53,  14.27, 17.48, 24.61, 30.96, 38.89, 46.02, 52.37, 59.54, 9.53,  12.70, NA}},
    {"26",   26.0,   660.0, {7.92,  12.70, NA,    NA,    NA,    NA,    NA,    NA,    NA,    NA,    9.53,  12.70, NA}},
    {"28",   28.0,   711.0, {7.92,  12.70, 15.88, NA,    NA,    NA,    NA,    NA,    NA,    NA,    9.53,  12.70, NA}},
    {"30",   30.0,   762.0, {7.92,  12.70, 15.88, NA,    NA,    NA,    NA,    NA,    NA,    NA,    9.53,  12.70, NA}},
    {"32",   32.0,   813.0, {7.92,  12.70, 15.88, 17.48, NA,    NA,    NA,    NA,    NA,    NA,    9.53,  12.70, NA}},
    {"34",   34.0,   864.0, {7.92,  12.70, 15.88, 17.48, NA,    NA,    NA,    NA,    NA,    NA,    9.53,  12.70, NA}},
    {"36",   36.0,   914.0, {7.92,  12.70, 15.88, 19.05, NA,    NA,    NA,    NA,    NA,    NA,    9.53,  12.70, NA}},
};

// ASME B36.19M-2018, Stainless Steel Pipe, Table 1: outside diameters as in
// B36.10M, nominal walls in mm. 5S starts at NPS 1/2; 40S and 80S equal Sch 40
// and Sch 80 only up to NPS 10 and 8: 80S is 12.70 at NPS 10 and 12, 40S is
// 9.53 at NPS 12, and from NPS 14 to 24 40S and 80S are 9.53 and 12.70 (STD
// and XS walls, not Sch 40 and 80). NPS 30 has 5S and 10S only; B36.19M has
// no NPS 26 or 28.
constexpr std::string_view AsmeB36_19MSchedules[] = {"5S", "10S", "40S", "80S"};
constexpr TSizeLine AsmeB36_19MLines[] = {
    //                         5S     10S    40S    80S
    {"1/8",   0.125,  10.3, {NA,    1.24,  1.73,  2.41}},
    {"1/4",   0.25,   13.7, {NA,    1.65,  2.24,  3.02}},
    {"3/8",   0.375,  17.1, {NA,    1.65,  2.31,  3.20}},
    {"1/2",   0.5,    21.3, {1.65,  2.11,  2.77,  3.73}},
    {"3/4",   0.75,   26.7, {1.65,  2.11,  2.87,  3.91}},
    {"1",     1.0,    33.4, {1.65,  2.77,  3.38,  4.55}},
    {"1-1/4", 1.25,   42.2, {1.65,  2.77,  3.56,  4.85}},
    {"1-1/2", 1.5,    48.3, {1.65,  2.77,  3.68,  5.08}},
    {"2",     2.0,    60.3, {1.65,  2.77,  3.91,  5.54}},
    {"2-1/2", 2.5,    73.0, {2.11,  3.05,  5.16,  7.01}},
    {"3",     3.0,    88.9, {2.11,  3.05,  5.49,  7.62}},
    {"3-1/2", 3.5,   101.6, {2.11,  3.05,  5.74,  8.08}},
    {"4",     4.0,   114.3, {2.11,  3.05,  6.02,  8.56}},
    {"5",     5.0,   141.3, {2.77,  3.40,  6.55,  9.53}},
    {"6",     6.0,   168.3, {2.77,  3.40,  7.11,  10.97}},
    {"8",     8.0,   219.1, {2.77,  3.76,  8.18,  12.70}},
    {"10",   10.0,   273.0, {3.40,  4.19,  9.27,  12.70}},
    {"12",   12.0,   323.8, {3.96,  4.57,  9.53,  12.70}},
    {"14",   14.0,   355.6, {3.96,  4.78,  9.53,  12.70}},
    {"16",   16.0,   406.4, {4.19,  4.78,  9.53,  12.70}},
    {"18",   18.0,   457.0, {4.19,  4.78,  9.53,  12.70}},
    {"20",   20.0,   508.0, {4.78,  5.54,  9.53,  12.70}},
    {"22",   22.0,   559.0, {4.78,  5.54,  9.53,  12.70}},
    {"24",   24.0,   610.0, {5.54,  6.35,  9.53,  12.70}},
    {"30",   30.0,   762.0, {6.35,  7.92,  NA,    NA}},
};

// EN 10255:2004+A1:2007, Non-alloy steel tubes suitable for welding and
// threading: specified outside diameters and wall thicknesses in mm of the
// medium (M) and heavy (H) series, DN 6 to DN 150 (thread sizes 1/8 to 6).
// The light series L, L1 and L2 are not taken.
constexpr std::string_view En10255Schedules[] = {"M", "H"};
constexpr TSizeLine En10255Lines[] = {
    //                         M      H
    {"DN6",   0.125,  10.2, {2.0,   2.6}},
    {"DN8",   0.25,   13.5, {2.3,   2.9}},
    {"DN10",  0.375,  17.2, {2.3,   2.9}},
    {"DN15",  0.5,    21.3, {2.6,   3.2}},
    {"DN20",  0.75,   26.9, {2.6,   3.2}},
    {"DN25",  1.0,    33.7, {3.2,   4.0}},
    {"DN32",  1.25,   42.4, {3.2,   4.0}},
    {"DN40",  1.5,    48.3, {3.2,   4.0}},
    {"DN50",  2.0,    60.3, {3.6,   4.5}},
    {"DN65",  2.5,    76.1, {3.6,   4.5}},
    {"DN80",  3.0,    88.9, {4.0,   5.0}},
    {"DN100", 4.0,   114.3, {4.5,   5.4}},
    {"DN125", 5.0,   139.7, {5.0,   5.4}},
    {"DN150", 6.0,   165.1, {5.0,   5.4}},
};

// ASTM B88-20, Seamless Copper Water Tube, Table 1 (inch-pound): outside
// diameter (nominal size + 1/8 in) and nominal walls in inches of types K, L
// and M, converted at 1 in = 25.4 mm exactly. Type M has no 1/4 and 5/8 tube.
constexpr std::string_view AstmB88Schedules[] = {"K", "L", "M"};
constexpr TSizeLine AstmB88Lines[] = {
    //                          K      L      M
    {"1/4",   0.25,   0.375, {0.035, 0.030, NA}},
    {"3/8",   0.375,  0.500, {0.049, 0.035, 0.025}},
    {"1/2",   0.5,    0.625, {0.049, 0.040, 0.028}},
    {"5/8",   0.625,  0.750, {0.049, 0.042, NA}},
    {"3/4",   0.75,   0.875, {0.065, 0.045, 0.032}},
    {"1",     1.0,    1.125, {0.065, 0.050, 0.035}},
    {"1-1/4", 1.25,   1.375, {0.065, 0.055, 0.042}},
    {"1-1/2", 1.5,    1.625, {0.072, 0.060, 0.049}},
    {"2",     2.0,    2.125, {0.083, 0.070, 0.058}},
    {"2-1/2", 2.5,    2.625, {0.095, 0.080, 0.065}},
    {"3",     3.0,    3.125, {0.109, 0.090, 0.072}},
    {"3-1/2", 3.5,    3.625, {0.120, 0.100, 0.083}},
    {"4",     4.0,    4.125, {0.134, 0.110, 0.095}},
    {"5",     5.0,    5.125, {0.160, 0.125, 0.109}},
    {"6",     6.0,    6.125, {0.192, 0.140, 0.122}},
    {"8",     8.0,    8.125, {0.271, 0.200, 0.170}},
    {"10",   10.0,   10.125, {0.338, 0.250, 0.212}},
    {"12",   12.0,   12.125, {0.405, 0.280, 0.254}},
};

// ISO 4427-2:2019, Polyethylene (PE) pipes for water supply, Table 2: nominal
// outside diameter dn and minimum wall e_min in mm of the SDR series (walls of
// ISO 4065, dn/SDR rounded; where that falls below 2.0 mm the standard sets
// 2.0 mm at SDR 11 and lists no pipe at the thinner series). PE100: SDR 11 is
// PN 16, SDR 17 PN 10, SDR 21 PN 8, SDR 26 PN 6.3.
constexpr std::string_view Iso4427Schedules[] = {"SDR 11", "SDR 17", "SDR 21", "SDR 26"};
constexpr TSizeLine Iso4427Lines[] = {
    //                      SDR 11  SDR 17  SDR 21  SDR 26
    {"20",  0.0,  20.0, {2.0,   NA,    NA,    NA}},
    {"25",  0.0,  25.0, {2.3,   NA,    NA,    NA}},
    {"32",  0.0,  32.0, {3.0,   2.0,   NA,    NA}},
    {"40",  0.0,  40.0, {3.7,   2.4,   2.0,   NA}},
    {"50",  0.0,  50.0, {4.6,   3.0,   2.4,   2.0}},
    {"63",  0.0,  63.0, {5.8,   3.8,   3.0,   2.5}},
    {"75",  0.0,  75.0, {6.8,   4.5,   3.6,   2.9}},
    {"90",  0.0,  90.0, {8.2,   5.4,   4.3,   3.5}},
    {"110", 0.0, 110.0, {10.0,  6.6,   5.3,   4.2}},
    {"125", 0.0, 125.0, {11.4,  7.4,   6.0,   4.8}},
    {"140", 0.0, 140.0, {12.7,  8.3,   6.7,   5.4}},
    {"160", 0.0, 160.0, {14.6,  9.5,   7.7,   6.2}},
    {"180", 0.0, 180.0, {16.4,  10.7,  8.6,   6.9}},
    {"200", 0.0, 200.0, {18.2,  11.9,  9.6,   7.7}},
    {"225", 0.0, 225.0, {20.5,  13.4,  10.8,  8.6}},
    {"250", 0.0, 250.0, {22.7,  14.8,  11.9,  9.6}},
    {"280", 0.0, 280.0, {25.4,  16.6,  13.4,  10.7}},
    {"315", 0.0, 315.0, {28.6,  18.7,  15.0,  12.1}},
    {"355", 0.0, 355.0, {32.2,  21.1,  16.9,  13.6}},
    {"400", 0.0, 400.0, {36.3,  23.7,  19.1,  15.3}},
    {"450", 0.0, 450.0, {40.9,  26.7,  21.5,  17.2}},
    {"500", 0.0, 500.0, {45.4,  29.7,  23.9,  19.1}},
    {"560", 0.0, 560.0, {50.8,  33.2,  26.7,  21.4}},
    {"630", 0.0, 630.0, {57.2,  37.4,  30.0,  24.1}},
};

// ASTM D1785-15e1, PVC Plastic Pipe, Schedules 40, 80 and 120: average outside
// diameter (Table 1) and minimum walls in inches, converted at 1 in = 25.4 mm
// exactly. The outside diameters are those of steel pipe; the walls are the
// steel walls cut to the thousandth (NPS 14 Sch 40 is 0.437 in, B36.10M
// 0.438 in), so in mm they differ from B36.10M's rounded figures. Schedule 120
// only where we have confirmed its wall: NPS 1/2 to 4 and 6.
constexpr std::string_view AstmD1785Schedules[] = {"40", "80", "120"};
constexpr TSizeLine AstmD1785Lines[] = {
    //                          40     80     120
    {"1/8",   0.125,  0.405, {0.068, 0.095, NA}},
    {"1/4",   0.25,   0.540, {0.088, 0.119, NA}},
    {"3/8",   0.375,  0.675, {0.091, 0.126, NA}},
    {"1/2",   0.5,    0.840, {0.109, 0.147, 0.170}},
    {"3/4",   0.75,   1.050, {0.113, 0.154, 0.170}},
    {"1",     1.0,    1.315, {0.133, 0.179, 0.200}},
    {"1-1/4", 1.25,   1.660, {0.140, 0.191, 0.215}},
    {"1-1/2", 1.5,    1.900, {0.145, 0.200, 0.225}},
    {"2",     2.0,    2.375, {0.154, 0.218, 0.250}},
    {"2-1/2", 2.5,    2.875, {0.203, 0.276, 0.300}},
    {"3",     3.0,    3.500, {0.216, 0.300, 0.350}},
    {"3-1/2", 3.5,    4.000, {0.226, 0.318, NA}},
    {"4",     4.0,    4.500, {0.237, 0.337, 0.437}},
    {"5",     5.0,    5.563, {0.258, 0.375, NA}},
    {"6",     6.0,    6.625, {0.280, 0.432, 0.562}},
    {"8",     8.0,    8.625, {0.322, 0.500, NA}},
    {"10",   10.0,   10.750, {0.365, 0.593, NA}},
    {"12",   12.0,   12.750, {0.406, 0.687, NA}},
    {"14",   14.0,   14.000, {0.437, 0.750, NA}},
    {"16",   16.0,   16.000, {0.500, 0.843, NA}},
    {"18",   18.0,   18.000, {0.562, 0.937, NA}},
    {"20",   20.0,   20.000, {0.593, 1.031, NA}},
    {"24",   24.0,   24.000, {0.687, 1.218, NA}},
};

// clang-format on

constexpr std::array<TTable, StandardCount> Tables = {{
    {{TStandardId::AsmeB36_10M, "asme-b36.10m", "ASME B36.10M welded and seamless steel pipe",
      "Commercial steel, new", "ASME B36.10M-2018, Table 1"},
     TSizeForm::Nps,
     TScheduleForm::Schedule,
     1.0,
     "",
     AsmeB36_10MSchedules,
     AsmeB36_10MLines},
    {{TStandardId::AsmeB36_19M, "asme-b36.19m", "ASME B36.19M stainless steel pipe",
      "Stainless steel", "ASME B36.19M-2018, Table 1"},
     TSizeForm::Nps,
     TScheduleForm::Schedule,
     1.0,
     "",
     AsmeB36_19MSchedules,
     AsmeB36_19MLines},
    {{TStandardId::En10255, "en-10255", "EN 10255 steel tubes for welding and threading",
      "Commercial steel, new", "EN 10255:2004+A1:2007, series M and H"},
     TSizeForm::Dn,
     TScheduleForm::Series,
     1.0,
     "",
     En10255Schedules,
     En10255Lines},
    {{TStandardId::AstmB88, "astm-b88", "ASTM B88 seamless copper water tube",
      "Copper or brass, drawn", "ASTM B88-20, Table 1 (inch-pound)"},
     TSizeForm::Inch,
     TScheduleForm::Type,
     25.4,
     "",
     AstmB88Schedules,
     AstmB88Lines},
    {{TStandardId::Iso4427Pe100, "iso-4427-pe100", "ISO 4427 PE100 pressure pipe",
      "PE (polyethylene)", "ISO 4427-2:2019, Table 2 (walls of ISO 4065)"},
     TSizeForm::MetricOd,
     TScheduleForm::Sdr,
     1.0,
     "",
     Iso4427Schedules,
     Iso4427Lines},
    {{TStandardId::AstmD1785, "astm-d1785", "ASTM D1785 PVC pipe, schedules 40, 80, 120", "PVC",
      "ASTM D1785-15e1 (2015), Table 1 and the wall tables"},
     TSizeForm::Nps,
     TScheduleForm::Schedule,
     25.4,
     " PVC",
     AstmD1785Schedules,
     AstmD1785Lines},
}};

constexpr std::array<TStandard, StandardCount> StandardInfos = [] {
    std::array<TStandard, StandardCount> Infos{};
    for (std::size_t I = 0; I < StandardCount; ++I)
        Infos[I] = Tables[I].Info;
    return Infos;
}();

constexpr double Metres(double Value, double MmPerUnit) {
    return Value * MmPerUnit / 1000.0;
}

constexpr std::size_t CountRows() {
    std::size_t N = 0;
    for (const TTable& T : Tables)
        for (const TSizeLine& L : T.Lines)
            for (std::size_t S = 0; S < T.Schedules.size(); ++S)
                if (L.Walls[S] != NA)
                    ++N;
    return N;
}
constexpr std::size_t RowCount = CountRows();

// The rows by standard, size and schedule, each in its table's order.
constexpr std::array<TPipeRow, RowCount> BuildRows() {
    std::array<TPipeRow, RowCount> R{};
    std::size_t N = 0;
    for (const TTable& T : Tables)
        for (const TSizeLine& L : T.Lines)
            for (std::size_t S = 0; S < T.Schedules.size(); ++S)
                if (L.Walls[S] != NA) {
                    TPipeRow& P = R[N++];
                    P.Standard = T.Info.Id;
                    P.Size = L.Size;
                    P.Schedule = T.Schedules[S];
                    P.OutsideDiameter = Metres(L.Od, T.MmPerUnit);
                    P.Wall = Metres(L.Walls[S], T.MmPerUnit);
                    P.InsideDiameter = P.OutsideDiameter - 2.0 * P.Wall;
                    P.NominalInches = L.Inches;
                }
    return R;
}
constexpr std::array<TPipeRow, RowCount> AllRows = BuildRows();

// Where the rows stand: the first row of each standard, and the row of each
// (size, schedule) pair by their positions in the table (-1: not defined).
struct TIndex {
    std::array<std::size_t, StandardCount + 1> First{};
    std::array<std::array<std::array<std::int16_t, MaxSchedules>, MaxSizes>, StandardCount> Row{};
    std::array<std::array<std::string_view, MaxSizes>, StandardCount> SizeNames{};
};

constexpr TIndex BuildIndex() {
    TIndex X{};
    std::size_t N = 0;
    for (std::size_t I = 0; I < StandardCount; ++I) {
        const TTable& T = Tables[I];
        X.First[I] = N;
        for (std::size_t Z = 0; Z < T.Lines.size(); ++Z) {
            X.SizeNames[I][Z] = T.Lines[Z].Size;
            for (std::size_t S = 0; S < MaxSchedules; ++S) {
                const bool Defined = S < T.Schedules.size() && T.Lines[Z].Walls[S] != NA;
                X.Row[I][Z][S] = Defined ? static_cast<std::int16_t>(N++) : -1;
            }
        }
    }
    X.First[StandardCount] = N;
    return X;
}
constexpr TIndex Index = BuildIndex();

// The invariants of the tables, checked by the compiler.

constexpr bool TablesFitTheIndex() {
    if (RowCount > 32767)
        return false;
    for (std::size_t I = 0; I < StandardCount; ++I) {
        const TTable& T = Tables[I];
        if (static_cast<std::size_t>(T.Info.Id) != I || T.Lines.size() > MaxSizes ||
            T.Schedules.empty() || T.Schedules.size() > MaxSchedules)
            return false;
        for (const TSizeLine& L : T.Lines)
            for (std::size_t S = T.Schedules.size(); S < MaxSchedules; ++S)
                if (L.Walls[S] != NA)
                    return false; // a wall beyond the standard's schedules
    }
    return true;
}

constexpr bool WallsFitInside() {
    for (const TTable& T : Tables)
        for (const TSizeLine& L : T.Lines)
            for (std::size_t S = 0; S < T.Schedules.size(); ++S)
                if (L.Walls[S] != NA && !(L.Walls[S] > 0.0 && 2.0 * L.Walls[S] < L.Od))
                    return false;
    return true;
}

// Outside diameters and nominal inches strictly increase with size; ISO 4427
// alone has no nominal inches.
constexpr bool SizesIncrease() {
    for (const TTable& T : Tables)
        for (std::size_t Z = 0; Z < T.Lines.size(); ++Z) {
            const TSizeLine& L = T.Lines[Z];
            const bool Metric = T.Info.Id == TStandardId::Iso4427Pe100;
            if (!(L.Od > 0.0) || (Metric ? L.Inches != 0.0 : !(L.Inches > 0.0)))
                return false;
            if (Z > 0 &&
                !(L.Od > T.Lines[Z - 1].Od && (Metric || L.Inches > T.Lines[Z - 1].Inches)))
                return false;
        }
    return true;
}

constexpr bool NamesDistinct() {
    for (const TTable& T : Tables) {
        for (std::size_t A = 0; A < T.Lines.size(); ++A)
            for (std::size_t B = A + 1; B < T.Lines.size(); ++B)
                if (T.Lines[A].Size == T.Lines[B].Size)
                    return false;
        for (std::size_t A = 0; A < T.Schedules.size(); ++A)
            for (std::size_t B = A + 1; B < T.Schedules.size(); ++B)
                if (T.Schedules[A] == T.Schedules[B])
                    return false;
    }
    return true;
}

// Every size has a wall and every schedule a size: no empty line or column.
constexpr bool NoEmptyLineOrColumn() {
    for (const TTable& T : Tables) {
        for (const TSizeLine& L : T.Lines) {
            bool Any = false;
            for (std::size_t S = 0; S < T.Schedules.size(); ++S)
                Any = Any || L.Walls[S] != NA;
            if (!Any)
                return false;
        }
        for (std::size_t S = 0; S < T.Schedules.size(); ++S) {
            bool Any = false;
            for (const TSizeLine& L : T.Lines)
                Any = Any || L.Walls[S] != NA;
            if (!Any)
                return false;
        }
    }
    return true;
}

// Within a schedule the inside diameter grows with the size, so the rows of a
// schedule in size order are also in order of inside diameter.
constexpr bool InsideDiametersIncreaseBySize() {
    for (const TTable& T : Tables)
        for (std::size_t S = 0; S < T.Schedules.size(); ++S) {
            double Last = 0.0;
            for (const TSizeLine& L : T.Lines)
                if (L.Walls[S] != NA) {
                    const double Inside = L.Od - 2.0 * L.Walls[S];
                    if (!(Inside > Last))
                        return false;
                    Last = Inside;
                }
        }
    return true;
}

// The built rows and their index: each row once, in table order, with the
// names and outside diameter of its table line (so one outside diameter for
// every schedule of a size) and inside diameter = OD - 2 wall. Linear in the
// rows, so that every compiler's constexpr step limit allows it.
constexpr bool RowsConsistent() {
    std::size_t Expected = 0;
    for (std::size_t I = 0; I < StandardCount; ++I) {
        const TTable& T = Tables[I];
        if (Index.First[I] != Expected)
            return false;
        for (std::size_t Z = 0; Z < T.Lines.size(); ++Z)
            for (std::size_t S = 0; S < T.Schedules.size(); ++S) {
                const int R = Index.Row[I][Z][S];
                if ((T.Lines[Z].Walls[S] != NA) != (R >= 0))
                    return false;
                if (R < 0)
                    continue;
                if (static_cast<std::size_t>(R) != Expected++)
                    return false;
                const TPipeRow& P = AllRows[static_cast<std::size_t>(R)];
                if (P.Standard != T.Info.Id || P.Size != T.Lines[Z].Size ||
                    P.Schedule != T.Schedules[S] ||
                    P.OutsideDiameter != Metres(T.Lines[Z].Od, T.MmPerUnit) ||
                    P.InsideDiameter != P.OutsideDiameter - 2 * P.Wall || !(P.InsideDiameter > 0.0))
                    return false;
            }
    }
    return Expected == RowCount && Index.First[StandardCount] == RowCount;
}

static_assert(TablesFitTheIndex(), "a table is too large for the index or out of place");
static_assert(WallsFitInside(), "a wall is not within 0 < 2 wall < OD");
static_assert(SizesIncrease(), "sizes do not increase in OD and nominal inches");
static_assert(NamesDistinct(), "a size or schedule name is repeated");
static_assert(NoEmptyLineOrColumn(), "a size without walls or a schedule without sizes");
static_assert(InsideDiametersIncreaseBySize(), "an inside diameter does not grow with size");
static_assert(RowsConsistent(), "the built rows disagree with their tables");

// Reading typed text.

// Removes Prefix (in any case) and the blanks after it; false when S does not start with it.
bool StripPrefix(std::string_view& S, std::string_view Prefix) {
    if (S.size() < Prefix.size() || !TextHelpers::SameText(S.substr(0, Prefix.size()), Prefix))
        return false;
    S = TextHelpers::TrimSpaces(S.substr(Prefix.size()));
    return true;
}

bool StripSuffix(std::string_view& S, std::string_view Suffix) {
    if (S.size() < Suffix.size() ||
        !TextHelpers::SameText(S.substr(S.size() - Suffix.size()), Suffix))
        return false;
    S = TextHelpers::TrimSpaces(S.substr(0, S.size() - Suffix.size()));
    return true;
}

const TTable& TableOf(TStandardId Id) {
    const auto I = static_cast<std::size_t>(Id);
    if (I >= StandardCount)
        throw EConvertError("unknown pipe standard number " + std::to_string(I));
    return Tables[I];
}

// An inch size typed with a blank for the hyphen ("1 1/2") as the tables write it.
bool SameInchSize(std::string_view Typed, std::string_view Name) {
    std::size_t N = 0;
    for (std::size_t I = 0; I < Typed.size(); ++I) {
        char C = Typed[I];
        if (TextHelpers::IsSpace(C)) {
            while (I + 1 < Typed.size() && TextHelpers::IsSpace(Typed[I + 1]))
                ++I;
            C = '-';
        }
        if (N >= Name.size() || Name[N] != C)
            return false;
        ++N;
    }
    return N == Name.size();
}

// The position of a typed size in its table; -1 when there is none.
int SizeIndex(const TTable& T, std::string_view Text) {
    std::string_view S = TextHelpers::TrimSpaces(Text);
    switch (T.SizeForm) {
    case TSizeForm::Nps:
    case TSizeForm::Inch:
        if (T.SizeForm == TSizeForm::Nps)
            StripPrefix(S, "NPS");
        if (!StripSuffix(S, "\"") && !StripSuffix(S, "inch"))
            StripSuffix(S, "in");
        for (std::size_t Z = 0; Z < T.Lines.size(); ++Z)
            if (SameInchSize(S, T.Lines[Z].Size))
                return static_cast<int>(Z);
        return -1;
    case TSizeForm::Dn:
        StripPrefix(S, "DN");
        for (std::size_t Z = 0; Z < T.Lines.size(); ++Z)
            if (S == T.Lines[Z].Size.substr(2))
                return static_cast<int>(Z);
        return -1;
    case TSizeForm::MetricOd:
        StripSuffix(S, "mm");
        break;
    }
    for (std::size_t Z = 0; Z < T.Lines.size(); ++Z)
        if (S == T.Lines[Z].Size)
            return static_cast<int>(Z);
    return -1;
}

// The position of a typed schedule in its table; -1 when there is none.
int ScheduleIndex(const TTable& T, std::string_view Text) {
    std::string_view S = TextHelpers::TrimSpaces(Text);
    std::size_t Skip = 0; // characters of the table's name that the typed text leaves out
    switch (T.ScheduleForm) {
    case TScheduleForm::Schedule:
        if (!StripPrefix(S, "schedule") && !StripPrefix(S, "sch."))
            StripPrefix(S, "sch");
        break;
    case TScheduleForm::Series:
        StripPrefix(S, "series");
        if (TextHelpers::SameText(S, "medium"))
            S = "M";
        else if (TextHelpers::SameText(S, "heavy"))
            S = "H";
        break;
    case TScheduleForm::Type:
        StripPrefix(S, "type");
        break;
    case TScheduleForm::Sdr:
        StripPrefix(S, "SDR");
        Skip = 4; // "SDR "
        break;
    }
    if (S.empty())
        return -1;
    for (std::size_t C = 0; C < T.Schedules.size(); ++C)
        if (TextHelpers::SameText(S, T.Schedules[C].substr(Skip)))
            return static_cast<int>(C);
    return -1;
}

const TPipeRow* RowAt(TStandardId Id, int Size, int Schedule) {
    if (Size < 0 || Schedule < 0)
        return nullptr;
    const std::int16_t R = Index.Row[static_cast<std::size_t>(Id)][static_cast<std::size_t>(Size)]
                                    [static_cast<std::size_t>(Schedule)];
    return R < 0 ? nullptr : &AllRows[static_cast<std::size_t>(R)];
}

// A typed text inside an error message: printable ASCII only, and not too long.
std::string Quoted(std::string_view Text) {
    constexpr std::size_t Limit = 40;
    std::string Q = "'";
    for (std::size_t I = 0; I < Text.size() && I < Limit; ++I) {
        const auto C = static_cast<unsigned char>(Text[I]);
        Q += C >= 0x20 && C < 0x7F ? static_cast<char>(C) : '?';
    }
    if (Text.size() > Limit)
        Q += "...";
    return Q + "'";
}

template <typename TList> std::string Joined(const TList& Names) {
    std::string J;
    for (std::string_view Name : Names) {
        if (!J.empty())
            J += ", ";
        J += Name;
    }
    return J;
}

} // namespace

std::span<const TStandard> Standards() {
    return StandardInfos;
}

const TStandard& Standard(TStandardId Id) {
    TableOf(Id); // raises for a number that is no standard
    return StandardInfos[static_cast<std::size_t>(Id)];
}

std::optional<TStandardId> FindStandard(std::string_view Key) {
    const std::string_view K = TextHelpers::TrimSpaces(Key);
    for (const TStandard& S : StandardInfos)
        if (TextHelpers::SameText(K, S.Key))
            return S.Id;
    return std::nullopt;
}

std::span<const TPipeRow> Rows() {
    return AllRows;
}

std::span<const TPipeRow> Rows(TStandardId Id) {
    const auto I = static_cast<std::size_t>(TableOf(Id).Info.Id);
    return std::span<const TPipeRow>(AllRows).subspan(Index.First[I],
                                                      Index.First[I + 1] - Index.First[I]);
}

std::span<const std::string_view> Sizes(TStandardId Id) {
    const TTable& T = TableOf(Id);
    return std::span<const std::string_view>(Index.SizeNames[static_cast<std::size_t>(Id)].data(),
                                             T.Lines.size());
}

std::span<const std::string_view> Schedules(TStandardId Id) {
    return TableOf(Id).Schedules;
}

std::optional<std::string_view> SizeName(TStandardId Id, std::string_view Text) {
    const TTable& T = TableOf(Id);
    const int Z = SizeIndex(T, Text);
    if (Z < 0)
        return std::nullopt;
    return T.Lines[static_cast<std::size_t>(Z)].Size;
}

std::optional<std::string_view> ScheduleName(TStandardId Id, std::string_view Text) {
    const TTable& T = TableOf(Id);
    const int S = ScheduleIndex(T, Text);
    if (S < 0)
        return std::nullopt;
    return T.Schedules[static_cast<std::size_t>(S)];
}

std::vector<std::string_view> SchedulesOfSize(TStandardId Id, std::string_view Size) {
    const TTable& T = TableOf(Id);
    const int Z = SizeIndex(T, Size);
    std::vector<std::string_view> Names;
    for (std::size_t S = 0; Z >= 0 && S < T.Schedules.size(); ++S)
        if (RowAt(Id, Z, static_cast<int>(S)))
            Names.push_back(T.Schedules[S]);
    return Names;
}

std::vector<std::string_view> SizesOfSchedule(TStandardId Id, std::string_view Schedule) {
    const TTable& T = TableOf(Id);
    const int S = ScheduleIndex(T, Schedule);
    std::vector<std::string_view> Names;
    for (std::size_t Z = 0; S >= 0 && Z < T.Lines.size(); ++Z)
        if (RowAt(Id, static_cast<int>(Z), S))
            Names.push_back(T.Lines[Z].Size);
    return Names;
}

const TPipeRow* Lookup(TStandardId Id, std::string_view Size, std::string_view Schedule) {
    const TTable& T = TableOf(Id);
    return RowAt(Id, SizeIndex(T, Size), ScheduleIndex(T, Schedule));
}

std::vector<const TPipeRow*> RowsOfSchedule(TStandardId Id, std::string_view Schedule) {
    const TTable& T = TableOf(Id);
    const int S = ScheduleIndex(T, Schedule);
    std::vector<const TPipeRow*> Found;
    for (std::size_t Z = 0; S >= 0 && Z < T.Lines.size(); ++Z)
        if (const TPipeRow* R = RowAt(Id, static_cast<int>(Z), S))
            Found.push_back(R); // size order is inside-diameter order (static_assert above)
    return Found;
}

const TPipeRow* FirstWithInsideDiameterAtLeast(TStandardId Id, std::string_view Schedule,
                                               double Diameter) {
    if (std::isnan(Diameter))
        CheckedMath::RaiseInvalidOp();
    const TTable& T = TableOf(Id);
    const int S = ScheduleIndex(T, Schedule);
    for (std::size_t Z = 0; S >= 0 && Z < T.Lines.size(); ++Z)
        if (const TPipeRow* R = RowAt(Id, static_cast<int>(Z), S);
            R && R->InsideDiameter >= Diameter)
            return R;
    return nullptr;
}

std::string Designation(const TPipeRow& Row) {
    const TTable& T = TableOf(Row.Standard);
    std::string D;
    switch (T.SizeForm) {
    case TSizeForm::Nps:
        D = "NPS " + std::string(Row.Size);
        break;
    case TSizeForm::Inch:
        D = std::string(Row.Size) + " in";
        break;
    case TSizeForm::Dn:
        D = std::string(Row.Size);
        break;
    case TSizeForm::MetricOd:
        D = std::string(Row.Size) + " mm";
        break;
    }
    D += ' ';
    switch (T.ScheduleForm) {
    case TScheduleForm::Schedule:
        // Numbered schedules are written "Sch 40"; STD, XS and XXS stand alone.
        if (!Row.Schedule.empty() && Row.Schedule.front() >= '0' && Row.Schedule.front() <= '9')
            D += "Sch ";
        D += Row.Schedule;
        break;
    case TScheduleForm::Series:
        D += Row.Schedule == "M" ? "medium" : "heavy";
        break;
    case TScheduleForm::Type:
        D += "Type " + std::string(Row.Schedule);
        break;
    case TScheduleForm::Sdr:
        D += Row.Schedule;
        break;
    }
    return D + std::string(T.Suffix);
}

std::string UnknownStandardText(std::string_view Text) {
    std::vector<std::string_view> Keys;
    for (const TStandard& S : StandardInfos)
        Keys.push_back(S.Key);
    return "unknown pipe standard " + Quoted(Text) + "; standards: " + Joined(Keys);
}

std::string UnknownSizeText(TStandardId Id, std::string_view Text) {
    return "unknown size " + Quoted(Text) + " for " + std::string(TableOf(Id).Info.Key) +
           "; sizes: " + Joined(Sizes(Id));
}

std::string UnknownScheduleText(TStandardId Id, std::string_view Text) {
    return "unknown schedule " + Quoted(Text) + " for " + std::string(TableOf(Id).Info.Key) +
           "; schedules: " + Joined(Schedules(Id));
}

std::string UndefinedPairText(TStandardId Id, std::string_view Size, std::string_view Schedule) {
    const std::optional<std::string_view> SizeText = SizeName(Id, Size);
    if (!SizeText)
        return UnknownSizeText(Id, Size);
    const std::optional<std::string_view> ScheduleText = ScheduleName(Id, Schedule);
    if (!ScheduleText)
        return UnknownScheduleText(Id, Schedule);
    return std::string(TableOf(Id).Info.Key) + " defines no schedule " +
           std::string(*ScheduleText) + " for size " + std::string(*SizeText) + "; schedules for " +
           std::string(*SizeText) + ": " + Joined(SchedulesOfSize(Id, *SizeText));
}

std::string LookupErrorText(std::string_view Standard, std::string_view Size,
                            std::string_view Schedule) {
    const std::optional<TStandardId> Id = FindStandard(Standard);
    if (!Id)
        return UnknownStandardText(Standard);
    const TTable& T = TableOf(*Id);
    const int Z = SizeIndex(T, Size);
    if (Z < 0)
        return UnknownSizeText(*Id, Size);
    const int S = ScheduleIndex(T, Schedule);
    if (S < 0)
        return UnknownScheduleText(*Id, Schedule);
    if (!RowAt(*Id, Z, S))
        return UndefinedPairText(*Id, Size, Schedule);
    return std::string();
}

const TPipeRow& Resolve(std::string_view Standard, std::string_view Size,
                        std::string_view Schedule) {
    if (const std::optional<TStandardId> Id = FindStandard(Standard))
        if (const TPipeRow* Row = Lookup(*Id, Size, Schedule))
            return *Row;
    throw EConvertError(LookupErrorText(Standard, Size, Schedule));
}

} // namespace TxPipeCatalog

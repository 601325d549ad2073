#pragma once
// The units catalog: the unit kinds a numeric edit can show, each kind's list
// of units (name, plain name, factor from the list's base unit, display
// pattern, and for temperatures an offset), and the stateless operations
// that convert a held value into a shown one and back.
//
// Names, plain names and patterns are held as Windows-1252 bytes ("m\xB3/s");
// Cp1252ToUtf8 turns one into UTF-8 where it reaches the screen.
#include <cstdint>
#include <string>
#include <string_view>

namespace TxConv {

enum TUnitsType : std::uint8_t {
    utNone,
    utAirFlowPrim,
    utAirFlowSec,
    utAirFlowSmall,
    utAirFlowRate,
    utAirPressDrop,
    utAltitude,
    utAngularSpeed,
    utArea,
    utCondensateRate,
    utConductance,
    utConductivity,
    utDensity,
    utDiameter,
    utDutyPrim,
    utDutySec,
    utDutyRate,
    utEnergy,
    utEnthalpy,
    utFinDensity,
    utHeatOfRespir,
    utHeatTransCoeff,
    utHumidity,
    utLengthBig,
    utLengthMeasure,
    utLengthPrim,
    utLengthSec,
    utLengthSmall,
    utMass,
    utMassFlow,
    utMassFlowGas,
    utMassFlux,
    utMetRate,
    utPeopleDensity,
    utPower,
    utPressure,
    utPressureBar,
    utPressureSteam,
    utPressureRateGas,
    utPressureRateLiquid,
    utProportion,
    utSpecificHeat,
    utSpecificVol,
    utTemperature,
    utTemperatureChange,
    utThermalCapacity,
    utThermalResist,
    utTime,
    utVelocity,
    utViscosity,
    utVolume,
    utVolumeFluid,
    utWaterFlow,
    utWaterPressDrop,
};

inline constexpr int UnitsTypeCount = 54;
static_assert(utWaterPressDrop + 1 == UnitsTypeCount);

// The caption of each kind, indexed by its ordinal.
extern const char* const UnitsTypeNames[UnitsTypeCount];

// Held value (base unit) to shown value (display unit): Value * Factor + Offset.
long double ToDisplayUnits(long double Value, long double Factor, long double Offset);
// Shown value back to held value: (Value - Offset) / Factor.
long double FromDisplayUnits(long double Value, long double Factor, long double Offset);

// Name of unit Index of the kind (Windows-1252 bytes); empty for utNone.
void GetUnitsName(TUnitsType Kind, int Index, std::string& Name);
// Display pattern of unit Index of the kind; "%0.1f" for utNone.
void GetUnitsFormat(TUnitsType Kind, int Index, std::string& FormatStr);
// Name, pattern, factor and offset that show a value held in unit BaseIndex
// as unit ValueIndex. For utNone, Factor and Offset are left as they are.
void GetUnitsConversion(TUnitsType Kind, int ValueIndex, int BaseIndex, std::string& Name,
                        double& Factor, double& Offset, std::string& FormatStr);
// Index brought into 0 .. count - 1 of the kind's list; unchanged for utNone.
int ClampUnitsIndex(TUnitsType Kind, int Index);

// Number of units of the kind (0 for utNone).
int UnitsCount(TUnitsType Kind);
// Plain (ASCII) name of unit Index of the kind; empty for utNone.
void GetUnitsPlainName(TUnitsType Kind, int Index, std::string& PlainName);

// A Windows-1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view Text);

} // namespace TxConv

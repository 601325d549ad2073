#pragma once
// The user's whole-pipe example as a case, without a window: water at 20 °C
// (998.2 kg/m³, 1.002 mPa·s, the fluid library's values), 10 l/s through
// 100 m of NPS 3 Schedule 40 steel (ASME B36.10M, the catalogue's bore of
// 77.92 mm, k = 0.045 mm) rising 5 m, with a sharp entrance, four standard
// elbows, a gate valve and the exit. The flow rate leads; the velocity
// follows it as the panel shows it. The fluid and the material are left
// unnamed: a test that needs them names them.
#include "case/TxPipeCase.h"
#include "flow/TxFittings.h"
#include "pipes/TxPipeCatalog.h"

#include <utility>

namespace TestSupport {

inline TxPipeCase::TPipeCase LineExampleCase() {
    const TxFittings::TFittingLibrary Library = TxFittings::DefaultFittingLibrary();
    TxPipeCase::TPipeCase Case;
    Case.Density = 998.2;
    Case.Viscosity = 1.002e-3;
    Case.Pipe = {"asme-b36.10m", "3", "40"};
    Case.Diameter = TxPipeCatalog::Resolve("asme-b36.10m", "3", "40").InsideDiameter;
    Case.Roughness = 4.5e-5;
    Case.FlowRate = 0.010;
    Case.Lead = TxPipeCase::TFlowLead::FlowRate;
    Case.Velocity = TxPipeCase::FollowerValue(Case);
    Case.Length = 100;
    Case.Elevation = 5;
    for (const auto& [Id, Count] : {std::pair{"entrance-sharp", 1}, std::pair{"elbow90-std", 4},
                                    std::pair{"gate-valve", 1}, std::pair{"exit", 1}})
        Case.Fittings.push_back({*TxFittings::FindFitting(Library, Id), Count, 0.0});
    return Case;
}

} // namespace TestSupport

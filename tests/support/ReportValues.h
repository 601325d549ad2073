#pragma once
// Every value of a calculation report that a reader must find in the
// written report, each with its unit: the inputs, the operating point, the
// line's results, the fittings' K and, with a sizing, its basis, every
// size's row and the headline.
#include "report/TxReportModel.h"

#include <string>
#include <vector>

namespace TestSupport {

inline std::vector<std::string> ReportValues(const TxReportModel::TReport& R) {
    std::vector<std::string> Texts;
    const auto Add = [&](const std::string& Text) {
        if (!Text.empty())
            Texts.push_back(Text);
    };
    const auto AddRows = [&](const std::vector<TxReportModel::TRow>& Rows) {
        for (const TxReportModel::TRow& Row : Rows) {
            Add(Row.Value);
            Add(Row.Unit);
        }
    };
    AddRows(R.Inputs);
    AddRows(R.OperatingPoint);
    AddRows(R.LineResults);
    for (const TxReportModel::TFittingRow& F : R.Fittings) {
        Add(F.K);
        Add(F.CountK);
    }
    Add(R.SumK);
    if (R.Sizing) {
        AddRows(R.Sizing->Basis);
        for (const TxReportModel::TSizingRow& Row : R.Sizing->Rows)
            for (const std::string* T : {&Row.Size, &Row.InsideDiameter, &Row.Velocity, &Row.Re,
                                         &Row.FrictionFactor, &Row.Gradient, &Row.TotalDp})
                Add(*T);
        Add(R.Sizing->Headline);
    }
    return Texts;
}

} // namespace TestSupport

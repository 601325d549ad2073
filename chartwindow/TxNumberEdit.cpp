#include "chartwindow/TxNumberEdit.h"

#include "fmtedit/TxFmtEdit.h"
#include "fmtedit/Variant.h"

namespace TxNumberEdit {

TFmtEdit* MakeNumberEdit(QWidget* Parent, const char* Name, TxConv::TUnitsType Kind, int Unit,
                         const QString& UnitsLabelName, TUnitsLabel** UnitsLabel) {
    auto* Edit = new TFmtEdit(Parent);
    Edit->setObjectName(QString::fromLatin1(Name));
    Edit->setFormatStr(QStringLiteral("%0.5g"));
    Edit->setFormatType(TxFields::ft_Manual);
    Edit->setSigDigs(5);
    Edit->setUnitsType(Kind);
    Edit->setUnitsBase(0);
    Edit->setFixedWidth(70);
    if (Kind != TxConv::utNone) {
        auto* Units = new TUnitsLabel(Parent);
        Units->setObjectName(UnitsLabelName);
        Units->setCaptionPattern(QStringLiteral("[%1]"));
        Units->setToolTip(QStringLiteral("Click to choose the unit"));
        Edit->setUnitsLabel(Units);
        if (UnitsLabel)
            *UnitsLabel = Units;
    }
    Edit->setUnitsValue(Unit);
    return Edit;
}

TxPipeCase::TInput SiValueOf(const TFmtEdit* Edit, TEmptyEdit Empty) {
    if (Empty == TEmptyEdit::GivesNoValue && Edit->text().trimmed().isEmpty())
        return std::nullopt;
    const Variant Value = Edit->GetValue();
    if (Value.IsText())
        return std::nullopt;
    return TxConv::DisplayToSi(Edit->UnitsType(), Edit->UnitsBase(), Value.AsDouble());
}

} // namespace TxNumberEdit

#pragma once

// The number edits of the pipe panel and the sizing dialog: built alike and
// read alike, in SI units.

#include "case/TxPipeCase.h"
#include "units/TxConv.h"

#include <QString>

class QWidget;
class TFmtEdit;
class TUnitsLabel;

namespace TxNumberEdit {

// A number edit like the main panel's: five significant digits through
// "%0.5g", the pattern kept whatever the unit, 70 pixels wide, showing Unit
// of Kind. A kind with units gets a units label named UnitsLabelName ("[m]",
// click to choose the unit), returned through UnitsLabel when given; the
// caller places both.
TFmtEdit* MakeNumberEdit(QWidget* Parent, const char* Name, TxConv::TUnitsType Kind, int Unit,
                         const QString& UnitsLabelName, TUnitsLabel** UnitsLabel = nullptr);

// What an empty edit gives: 0, as the edit reads it (the calculation's
// rule), or no value (what a note of the inputs says: "(none)").
enum class TEmptyEdit { ReadsAsZero, GivesNoValue };

// The number an edit holds (in its base unit), in SI units; empty when its
// text is no number.
TxPipeCase::TInput SiValueOf(const TFmtEdit* Edit, TEmptyEdit Empty = TEmptyEdit::ReadsAsZero);

} // namespace TxNumberEdit

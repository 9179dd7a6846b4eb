#include "dialogs/io/LengthUnits.h"

#include "dialogs/TypedNumber.h"

float TypedInches(const wxString& text, int unit)
{
    const float value = static_cast<float>(TypedDouble(text));
    return unit == 1 ? static_cast<float>(value * kInchesPerCm) : value;
}

wxString Fixed2(double value)
{
    return wxString::Format("%.2f", value);
}

wxString InNewLengthUnit(const wxString& text, int newUnit)
{
    const double value = TypedDouble(text);
    return Fixed2(newUnit == 1 ? value / kInchesPerCm : value * kInchesPerCm);
}

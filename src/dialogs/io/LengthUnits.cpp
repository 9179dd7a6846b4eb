/*
 * Converts typed lengths between inches and centimetres, comparing and keeping them as text
 * rounded to two decimals.
 */
#include "dialogs/io/LengthUnits.h"

#include "dialogs/common/DecimalPoint.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

float TypedInches(const wxString& text, int unit)
{
    const float value = TypedFloatEitherPoint(text);
    return unit == 1 ? static_cast<float>(value * kInchesPerCm) : value;
}

wxString Fixed2(double value)
{
    return wxString::Format("%.2f", value);
}

wxString InNewLengthUnit(const wxString& text, int newUnit)
{
    const double value = TypedDoubleEitherPoint(text);
    // For newUnit 1, "1.00" inch gives "2.54".
    return Fixed2(newUnit == 1 ? value / kInchesPerCm : value * kInchesPerCm);
}

bool LengthTextChanged(const wxString& typed, const wxString& last, int unit)
{
    // Both are compared in inches: 10.00 and 10.01 cm each give "3.94", so count as unchanged.
    return Fixed2(TypedInches(typed, unit)) != Fixed2(TypedInches(last, unit));
}

void LengthUnitChosen(const wxChoice& choice, wxTextCtrl& text, int& unit, wxString& last)
{
    const int chosen = choice.GetSelection();
    // With nothing selected GetSelection gives -1, which must not become the unit.
    if (chosen == unit || chosen < 0)
        return;
    unit = chosen;
    // The accepted length, not the text: a text the field refused would become its size.
    last = InNewLengthUnit(last, unit);
    // ChangeValue, unlike SetValue, sends no text event, so no handler takes this for typing.
    text.ChangeValue(last);
}

void EnableTileFields(bool manual, std::initializer_list<wxWindow*> fields)
{
    for (wxWindow* w : fields)
        w->Enable(manual);
}

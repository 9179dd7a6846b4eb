/*
 * Turns the text of number fields into numbers and numbers into such text, asking the C library
 * for the locale's decimal point at each conversion, so a change of locale needs no reset here.
 */
#include "dialogs/common/DecimalPoint.h"

#include <clocale>
#include <cmath>
#include <limits>

#include "dialogs/common/TypedNumber.h"

wxChar LocaleDecimalPoint()
{
    const std::lconv* numeric = std::localeconv();
    if (numeric == nullptr || numeric->decimal_point == nullptr || numeric->decimal_point[0] == '\0')
        return '.';
    // Only the first byte counts; the cast keeps one above 127 from turning negative.
    return static_cast<unsigned char>(numeric->decimal_point[0]);
}

wxString WithLocalePoint(const wxString& text)
{
    const wxChar point = LocaleDecimalPoint();
    if (point == '.' || !text.Contains("."))
        return text;
    wxString local = text;
    local.Replace(".", wxString(point));
    return local;
}

double TypedDoubleEitherPoint(const wxString& text)
{
    return TypedDouble(WithLocalePoint(text));
}

float TypedFloatEitherPoint(const wxString& text)
{
    const double value = TypedDoubleEitherPoint(text);
    // Tested while still a double: 1e39 gives 0.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(value);
}

wxString TrimmedFixed(double value, int decimals)
{
    wxString text = wxString::Format("%0.*f", decimals, value);
    // Without a point the zeros belong to the number: 100 with no decimals stays 100.
    if (text.Contains(wxString(LocaleDecimalPoint()))) {
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith(wxString(LocaleDecimalPoint())))
            text.RemoveLast();
    }
    return text;
}

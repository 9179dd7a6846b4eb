#pragma once
// Decimal numbers shown in and typed into fields under the interface language: fields show them
// with the numeric locale's decimal point (a comma under some languages) and take them back typed
// with that point or with '.'.
#include <wx/string.h>

// The decimal point of the numeric locale in force.
wxChar LocaleDecimalPoint();

// The text with each '.' put as the locale's decimal point, for the locale's own conversion.
wxString WithLocalePoint(const wxString& text);

// TypedDouble of the text, a '.' in it read as the locale's decimal point.
double TypedDoubleEitherPoint(const wxString& text);

// TypedDoubleEitherPoint in single precision: a number beyond the float range reads as no number
// (0), as a non-finite one does, never as an infinity.
float TypedFloatEitherPoint(const wxString& text);

// The value as "%0.<decimals>f" in the locale's form, without the trailing zeros after the
// decimal point, nor the point when nothing is left after it (12.50 gives 12.5, 12.00 gives 12).
wxString TrimmedFixed(double value, int decimals);

#pragma once
// Numbers typed into dialog fields. Every field reads its text through these, so that "nan",
// "inf", overflowing exponents and huge digit strings never reach a range test or an integer
// conversion.
#include <wx/string.h>

// The leading decimal number of the text (leading blanks skipped, the rest ignored). 0 when the
// text does not start with a number or the number is not finite ("nan", "inf", "1e400").
double TypedDouble(const wxString& text);

// The leading integer of the text: optional blanks, an optional sign and digits; the rest is
// ignored. 0 when there are no digits; values beyond the int range give its nearest end.
int TypedInt(const wxString& text);

// The value truncated toward zero, saturated to the int range; not-a-number gives 0.
int TruncToInt(double value);

#pragma once
// Lengths the export and print dialogs show in inches (unit 0) or centimetres (unit 1), with two
// decimals.
#include <wx/string.h>

constexpr double kInchesPerCm = 0.3937007874015748;

// A length typed in the unit, in inches, in single precision; non-finite text reads as 0.
float TypedInches(const wxString& text, int unit);

// The value with two decimals.
wxString Fixed2(double value);

// The length typed in the other unit, shown in the newly chosen one (unit 1: from inches to
// centimetres, else from centimetres to inches).
wxString InNewLengthUnit(const wxString& text, int newUnit);

#pragma once
// Lengths the export and print dialogs show in inches (unit 0) or centimetres (unit 1), with two
// decimals.
#include <initializer_list>

#include <wx/string.h>

class wxChoice;
class wxTextCtrl;
class wxWindow;

constexpr double kInchesPerCm = 0.3937007874015748;

// A length typed in the unit, in inches, in single precision; non-finite text, or a number beyond
// the float range, reads as 0.
float TypedInches(const wxString& text, int unit);

// The value with two decimals.
wxString Fixed2(double value);

// The length typed in the other unit, shown in the newly chosen one (unit 1: from inches to
// centimetres, else from centimetres to inches).
wxString InNewLengthUnit(const wxString& text, int newUnit);

// Whether a typed length differs, in two decimals, from the last one the field accepted.
bool LengthTextChanged(const wxString& typed, const wxString& last, int unit);

// A length field's unit choice changed: the field shows its last accepted length in the new unit
// (a refused text in it goes), written quietly, and that text becomes the last accepted one. A
// re-chosen unit changes nothing.
void LengthUnitChosen(const wxChoice& choice, wxTextCtrl& text, int& unit, wxString& last);

// The manual tile-size fields are enabled exactly when automatic layout is off.
void EnableTileFields(bool manual, std::initializer_list<wxWindow*> fields);

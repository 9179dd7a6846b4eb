#pragma once
// The item kinds the import dialogs offer, with their display names (translated where shown), and
// the numbers and texts both dialogs show and read without regard to the user's locale.
#include <wx/string.h>
#include "archive/files/ItemType.h"

struct ImportItemKind
{
    const char* name;   // untranslated display name
    ItemType type;
    bool openPath;   // its items are open paths, which a closed path may not become
};

extern const ImportItemKind gOverlandItemTypes[8];
extern const ImportItemKind gDungeonItemTypes[10];

// The kind whose translated display name is text (the first in the dialogs' matching order), or 0.
ItemType ImportKindFromName(const wxString& text);
bool IsOpenPathKind(ItemType type);

// value with the given number of decimals and a point.
wxString ImportFixed(double value, int decimals);
// The decimal number at the start of text (after blanks), 0 when none.
double ImportLeadingNumber(const wxString& text);
// The whole number (optional sign and digits) at the start of text (after blanks), 0 when none.
int ImportLeadingInteger(const wxString& text);
// The whole part of value, as "%d" writes an int, for any double: no conversion to int, so sizes
// past the int range, infinities and NaN are shown as they are ("inf", "nan").
wxString ImportWholePart(double value);

// The largest side, in pixels, of a map (the new-map dialog's limit); an import scaled past it
// could not be held by any map.
constexpr double kImportLargestMapSide = 20000.0;
// The largest percentage the import takes for a drawing of that size: its longer side then just
// fills the largest map. A drawing without extent takes up to kImportLargestPercent.
constexpr double kImportLargestPercent = 2000000.0;
double ImportMaxPercent(double width, double height);
// A percentage for the message: two decimals, or enough significant digits when that shows 0.
wxString ImportPercentText(double percent);
// The refusal of a percentage outside (0, largest], with the range.
wxString ImportScaleRangeMessage(double largest);

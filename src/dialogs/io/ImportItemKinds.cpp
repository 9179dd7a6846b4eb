/*
 * Turns the texts of the import dialogs into item kinds and numbers, and numbers back into texts.
 * A display name is looked up in its own match list, while the two kind tables tell which kinds
 * are open paths. Numbers are written with std::to_chars, which ignores the locale, so the decimal
 * sign stays a point. The percentage functions work as a chain: the limit computed from a
 * drawing's size is what the refusal message takes and prints.
 */
#include "dialogs/io/ImportItemKinds.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <wx/intl.h>
#include "io/SVGPathTokenizer.h"

// The header's extern declaration repeats the array size, so adding a kind changes both places.
const ImportItemKind gOverlandItemTypes[8] = {
    {"Landmass", ItemType(2), false}, {"Region", ItemType(3), false},      {"Water", ItemType(5), false},
    {"River", ItemType(6), true},     {"Road", ItemType(7), true},          {"Travel Route", ItemType(8), true},
    {"Railroad", ItemType(21), true}, {"Boundary", ItemType(4), false},
};

const ImportItemKind gDungeonItemTypes[10] = {
    {"Cave", ItemType(11), false},     {"Corridor", ItemType(9), true},   {"Closed Area", ItemType(10), false},
    {"Pool", ItemType(12), false},     {"Structure", ItemType(14), false}, {"Zone", ItemType(19), false},
    {"Path", ItemType(17), true},      {"Stream", ItemType(18), true},     {"Stair", ItemType(15), true},
    {"Wall", ItemType(13), true},
};

namespace {
// The order in which a display name is matched to its kind.
const struct
{
    // Has to be spelled as in the two tables, since its translation is what gets compared; a kind
    // without an entry here is not found by name.
    const char* name;
    ItemType type;
} kMatchOrder[] = {
    {"Landmass", ItemType(2)},  {"Region", ItemType(3)},     {"Boundary", ItemType(4)},  {"Water", ItemType(5)},
    {"River", ItemType(6)},     {"Road", ItemType(7)},       {"Travel Route", ItemType(8)},
    {"Railroad", ItemType(21)}, {"Corridor", ItemType(9)},   {"Closed Area", ItemType(10)},
    {"Cave", ItemType(11)},     {"Structure", ItemType(14)}, {"Zone", ItemType(19)},     {"Path", ItemType(17)},
    {"Stream", ItemType(18)},   {"Stair", ItemType(15)},     {"Wall", ItemType(13)},     {"Pool", ItemType(12)},
};

std::string LeadingText(const wxString& text)
{
    std::string narrow(text.utf8_str());
    size_t at = 0;
    while (at < narrow.size() && (narrow[at] == ' ' || narrow[at] == '\t'))
        ++at;
    return narrow.substr(at);
}
} // namespace

ItemType ImportKindFromName(const wxString& text)
{
    for (const auto& kind : kMatchOrder)
        if (text == wxGetTranslation(kind.name))
            return kind.type;
    return ItemType(0);
}

bool IsOpenPathKind(ItemType type)
{
    // No type stands in both tables, so the order of the two searches does not matter.
    for (const ImportItemKind& kind : gOverlandItemTypes)
        if (kind.type == type)
            return kind.openPath;
    for (const ImportItemKind& kind : gDungeonItemTypes)
        if (kind.type == type)
            return kind.openPath;
    return false;
}

wxString ImportFixed(double value, int decimals)
{
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 89 decimals. Beyond that to_chars fails and "0" is returned.
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? wxString(buffer, result.ptr - buffer) : wxString("0");
}

double ImportLeadingNumber(const wxString& text)
{
    double value = 0.0;
    agg::svg::path_tokenizer::read_number(LeadingText(text).c_str(), value);
    return value;
}

int ImportLeadingInteger(const wxString& text)
{
    const std::string narrow = LeadingText(text);
    const char* first = narrow.c_str();
    const char* last = first + narrow.size();
    // std::from_chars takes a minus but no plus, so a plus is skipped here. "+-5" keeps its plus
    // and so gives 0 instead of -5.
    if (first != last && *first == '+' && first + 1 != last && *(first + 1) != '-')
        ++first;
    long long value = 0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

wxString ImportWholePart(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? wxString("nan") : value > 0 ? wxString("inf") : wxString("-inf");
    const double whole = std::trunc(value);
    // Truncating -0.4 gives negative zero, which would print as "-0"; comparing equal to 0.0, it
    // is replaced by plain zero.
    return ImportFixed(whole == 0.0 ? 0.0 : whole, 0);
}

double ImportMaxPercent(double width, double height)
{
    const double side = std::max(std::fabs(width), std::fabs(height));
    if (!std::isfinite(side))
        return 0.0;
    if (side <= 0.0)
        return kImportLargestPercent;
    // A longer side of 4000 pixels allows 500 %. The cap takes effect for sides below one pixel.
    return std::min(kImportLargestPercent, 100.0 * kImportLargestMapSide / side);
}

wxString ImportPercentText(double percent)
{
    if (percent >= 0.01 || percent <= 0.0)
        return ImportFixed(percent, 2);
    // Two decimals would show 0.00123456 as "0.00"; three significant digits give "0.00123".
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::general, 3);
    return result.ec == std::errc() ? wxString(buffer, result.ptr - buffer) : wxString("0");
}

wxString ImportScaleRangeMessage(double largest)
{
    // Reached for the 0 that ImportMaxPercent returns for an infinite side; written negated so
    // that NaN lands here too.
    if (!(largest > 0.0))
        return wxString::Format(_("The drawing is too large for any map of at most %s x %s pixels, at any scale."),
                                ImportFixed(kImportLargestMapSide, 0), ImportFixed(kImportLargestMapSide, 0));
    return wxString::Format(_("The import scale must be above 0%% and at most %s%%: at more the drawing would not "
                              "fit into the largest map of %s x %s pixels."),
                            ImportPercentText(largest), ImportFixed(kImportLargestMapSide, 0),
                            ImportFixed(kImportLargestMapSide, 0));
}

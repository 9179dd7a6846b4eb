/*
 * Turns typed text and doubles into plain numbers without failing: text with no leading number
 * gives 0, and integer results are held to the int range before the cast.
 */
#include "dialogs/common/TypedNumber.h"

#include <climits>
#include <cmath>
#include <cwchar>

double TypedDouble(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    const double value = std::wcstod(wide.c_str(), &end);
    if (end == wide.c_str() || !std::isfinite(value))
        return 0.0;
    return value;
}

int TypedInt(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    std::size_t i = 0;
    while (i < wide.size() && std::iswspace(wide[i]))
        ++i;
    bool negative = false;
    if (i < wide.size() && (wide[i] == L'+' || wide[i] == L'-')) {
        negative = wide[i] == L'-';
        ++i;
    }
    // Capped one above INT_MAX, so "-2147483648" still comes out exact while a long run of digits
    // cannot overflow the multiplication.
    long long magnitude = 0;
    for (; i < wide.size() && wide[i] >= L'0' && wide[i] <= L'9'; ++i) {
        magnitude = magnitude * 10 + (wide[i] - L'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;  // saturated; keeps reading digits
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int TruncToInt(double value)
{
    // Not-a-number compares false with both limits below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

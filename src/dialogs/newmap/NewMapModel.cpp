/*
 * Does the size and resolution arithmetic for new maps in free functions that share no state
 * beyond one constant preset table. Sizes are kept in pixels and resolutions in pixels per inch;
 * the unit functions convert only when a value is shown or a typed one is taken back.
 * RecognisePreset turns pixels into physical sides to search the table, and MapSideMessage uses
 * the same conversion so the limits read in the chosen unit.
 */
#include "dialogs/newmap/NewMapModel.h"

#include <cmath>
#include <wx/intl.h>

const std::array<MapSizePreset, 10>& MapPresets()
{
    // Built once, on the first call, so the translated names keep the language active at that
    // moment. Each value equals its index, and RecognisePreset casts it to SizePreset, so the
    // numbering must stay in step with that enum.
    static const std::array<MapSizePreset, 10> presets = {{
        {0, _("Custom"), -1, -1, SIZE_UNIT_INCHES},
        {1, _("Letter"), 8.5, 11, SIZE_UNIT_INCHES},
        {2, _("Legal"), 11, 14, SIZE_UNIT_INCHES},
        {3, "A4", 210, 297, SIZE_UNIT_MILLIMETERS},
        {4, "A3", 297, 420, SIZE_UNIT_MILLIMETERS},
        {5, "B5", 176, 250, SIZE_UNIT_MILLIMETERS},
        {6, "B4", 250, 353, SIZE_UNIT_MILLIMETERS},
        {7, "B3", 353, 500, SIZE_UNIT_MILLIMETERS},
        {8, "12 in x 6 in (2:1)", 12, 6, SIZE_UNIT_INCHES},
        {9, "300 mm x 150 mm (2:1)", 300, 150, SIZE_UNIT_MILLIMETERS},
    }};
    return presets;
}

// Goes through inches: 600 px at 300 px/in is 2 in, 5.08 cm or 50.8 mm. The resolution must not be
// zero for the physical units; pixels ignore it.
double PixelsToUnit(double pixels, SizeUnit unit, double resolution)
{
    switch (unit) {
    case SIZE_UNIT_INCHES:
        return pixels / resolution;
    case SIZE_UNIT_CENTIMETERS:
        return pixels / resolution / kInchesPerCm;
    case SIZE_UNIT_MILLIMETERS:
        return pixels / resolution / kInchesPerCm * 10.0;
    default:
        return pixels;
    }
}

// Undoes PixelsToUnit without rounding: 210 mm at 300 px/in gives about 2480.3, so a caller that
// needs whole pixels has to round.
double UnitToPixels(double value, SizeUnit unit, double resolution)
{
    switch (unit) {
    case SIZE_UNIT_INCHES:
        return value * resolution;
    case SIZE_UNIT_CENTIMETERS:
        return value * kInchesPerCm * resolution;
    case SIZE_UNIT_MILLIMETERS:
        return value / 10.0 * kInchesPerCm * resolution;
    default:
        return value;
    }
}

// Fewer pixels fit in a shorter length: 300 px/in is about 118.11 px/cm or 11.81 px/mm.
double ResolutionToUnit(double pixelsPerInch, ResUnit unit)
{
    switch (unit) {
    case RES_UNIT_PX_PER_CM:
        return pixelsPerInch * kInchesPerCm;
    case RES_UNIT_PX_PER_MM:
        return pixelsPerInch * kInchesPerCm / 10.0;
    default:
        return pixelsPerInch;
    }
}

double ResolutionFromUnit(double value, ResUnit unit)
{
    switch (unit) {
    case RES_UNIT_PX_PER_CM:
        return value / kInchesPerCm;
    case RES_UNIT_PX_PER_MM:
        return value * 10.0 / kInchesPerCm;
    default:
        return value;
    }
}

wxString SizeUnitSuffix(SizeUnit unit)
{
    switch (unit) {
    case SIZE_UNIT_INCHES:
        return "in";
    case SIZE_UNIT_CENTIMETERS:
        return "cm";
    case SIZE_UNIT_MILLIMETERS:
        return "mm";
    default:
        return "px";
    }
}

wxString ResUnitSuffix(ResUnit unit)
{
    switch (unit) {
    case RES_UNIT_PX_PER_CM:
        return "px/cm";
    case RES_UNIT_PX_PER_MM:
        return "px/mm";
    default:
        return "px/in";
    }
}

MapOrientation OrientationOfSize(const wxSize& size)
{
    return size.y < size.x ? MAP_ORIENTATION_LANDSCAPE : MAP_ORIENTATION_PORTRAIT;
}

SizePreset RecognisePreset(const wxSize& size, double resolution)
{
    // At 300 px/in, 2480 x 3508 px comes to about 209.97 x 296.99 mm, within 0.1 of both A4 sides.
    const double inchW = size.x / resolution;
    const double inchH = size.y / resolution;
    const double mmW = inchW / kInchesPerCm * 10.0;
    const double mmH = inchH / kInchesPerCm * 10.0;
    const auto near = [](double v, double target) { return v > target - 0.1 && v < target + 0.1; };
    for (const MapSizePreset& p : MapPresets()) {
        // Custom has sides of -1 and stands for "no match", so it takes no part in the search.
        if (p.value == 0)
            continue;
        const double a = p.unit == SIZE_UNIT_INCHES ? inchW : mmW;
        const double b = p.unit == SIZE_UNIT_INCHES ? inchH : mmH;
        if ((near(a, p.width) && near(b, p.height)) || (near(b, p.width) && near(a, p.height)))
            return static_cast<SizePreset>(p.value);
    }
    return SIZE_PRESET_CUSTOM;
}

wxString RangeMessage(double lower, double upper, const wxString& suffix)
{
    return _("A value between ") + wxString::Format("%0.2f %s", lower, suffix) + _(" and ") +
           wxString::Format("%0.2f %s", upper, suffix) + _(" is required. Replaced with closest value.");
}

wxString MapSideMessage(bool width, SizeUnit unit, double resolution)
{
    const wxString suffix = SizeUnitSuffix(unit);
    const wxString text = (width ? _("Map width must be an integer value between ")
                                 : _("Map height must be an integer value between ")) +
                          wxString::Format("%0.2f ", PixelsToUnit(kMinMapSize, unit, resolution)) + suffix +
                          _(" and ") + wxString::Format("%0.2f ", PixelsToUnit(kMaxMapSize, unit, resolution)) +
                          suffix + ".";
    return wxGetTranslation(text);
}

wxString ResizeArrowImage(int anchor, int button, bool widthGrows, bool heightGrows)
{
    if (anchor < 0 || anchor > 8 || button < 0 || button > 8)
        return wxString();
    // Buttons form a 3 x 3 grid, so % 3 is the column and / 3 the row. With anchor 4, button 0
    // gives dx = -1 and dy = -1; the anchor itself and buttons not adjacent to it get the
    // placeholder.
    const int dx = button % 3 - anchor % 3;
    const int dy = button / 3 - anchor / 3;
    if ((dx == 0 && dy == 0) || std::abs(dx) > 1 || std::abs(dy) > 1)
        return "arrow-placeholder-2x";
    // The direction the arrow points: away from the anchor when growing, toward it otherwise.
    int sx = dx;
    int sy = dy;
    if (dy == 0) {
        // On a straight neighbour only its own axis counts: left of the anchor, growing width
        // points left and shrinking width points right.
        sx = widthGrows ? dx : -dx;
    } else if (dx == 0) {
        sy = heightGrows ? dy : -dy;
    } else if (!(widthGrows && heightGrows)) {
        // A diagonal arrow points outward only when both sides grow; if either does not, both
        // directions flip, so top-left becomes bottom-right.
        sx = -dx;
        sy = -dy;
    }
    wxString name = "arrow-";
    if (sy < 0)
        name += "top";
    else if (sy > 0)
        name += "bottom";
    if (sx != 0 && sy != 0)
        name += "-";
    if (sx < 0)
        name += "left";
    else if (sx > 0)
        name += "right";
    return name + "-2x";
}

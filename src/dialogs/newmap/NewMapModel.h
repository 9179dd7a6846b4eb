#pragma once
// The rules of the new map dialog that need no window: size presets, unit conversions, preset
// recognition, the limits and their messages, and the arrows around the resize anchor.
#include <array>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "properties/PropertyEnums.h"
#include "properties/map/MapProperties.h"

constexpr int kMinMapSize = 500;       // pixels, each side
constexpr int kMaxMapSize = kMapSideLimit;
constexpr int kLargeMapSize = 9000;    // above this OK asks for confirmation
constexpr double kMinResolution = 10.0;   // pixels per inch
constexpr double kMaxResolution = 5000.0;
constexpr double kInchesPerCm = 0.3937007874015748;

struct MapSizePreset
{
    int value;
    wxString name;
    double width;    // in the preset's unit
    double height;
    SizeUnit unit;
};

// The ten presets in choice order; entry 0 "Custom" only names the state without a preset.
const std::array<MapSizePreset, 10>& MapPresets();

// A size held in pixels shown in a unit, and a typed value in a unit taken as pixels, at the
// resolution in pixels per inch.
double PixelsToUnit(double pixels, SizeUnit unit, double resolution);
double UnitToPixels(double value, SizeUnit unit, double resolution);
// The resolution in pixels per inch shown in a resolution unit, and a typed one taken back.
double ResolutionToUnit(double pixelsPerInch, ResUnit unit);
double ResolutionFromUnit(double value, ResUnit unit);

// "px", "in", "cm", "mm"; "px/in", "px/cm", "px/mm".
wxString SizeUnitSuffix(SizeUnit unit);
wxString ResUnitSuffix(ResUnit unit);

// Landscape when the height is smaller than the width; a square map is portrait.
MapOrientation OrientationOfSize(const wxSize& size);

// The first preset (1 to 9) the size matches at the resolution, either way round, within a
// tenth of the preset's unit; SIZE_PRESET_CUSTOM when none does.
SizePreset RecognisePreset(const wxSize& size, double resolution);

// "A value between <lo> <suffix> and <hi> <suffix> is required. Replaced with closest value."
wxString RangeMessage(double lower, double upper, const wxString& suffix);
// The OK step's message for a width (or height) outside 500 to 20000 pixels, in the unit.
wxString MapSideMessage(bool width, SizeUnit unit, double resolution);

// The image shown on the anchor button `button` (0 to 8, row by row) around the anchor, as the
// name under the colour set's folder ("arrow-left-2x" ...). Empty when the anchor is outside 0
// to 8 (the images stay as they are).
wxString ResizeArrowImage(int anchor, int button, bool widthGrows, bool heightGrows);

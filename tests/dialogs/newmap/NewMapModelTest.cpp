/*
 * Checks the arithmetic and texts behind the new-map and resize dialogs without opening a window.
 * Sizes are kept in pixels and resolutions in pixels per inch; other units are converted on the
 * way in and out, and typed values are truncated to whole pixels. On that rest the recognition of
 * presets, the range messages and the safeguards for typed numbers. The arrow images of the resize
 * anchor are checked separately, as a 3 x 3 grid.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include "dialogs/newmap/NewMapModel.h"
#include "dialogs/common/TypedNumber.h"

namespace {

TEST(MapSizeUnits, ConversionsBothWaysAtTheResolution)
{
    // One row serves both directions: pixels converted to the unit must give shown, and shown
    // converted back must give pixels.
    struct Case
    {
        double pixels;
        SizeUnit unit;
        double resolution;
        double shown;
    };
    // Pixels divided by the resolution are inches: 3000 / 300 = 10 in, which is 25.4 cm or 254 mm.
    // The last row changes the resolution to show that it takes part.
    const Case cases[] = {
        {3750, SIZE_UNIT_PIXELS, 300, 3750},
        {3000, SIZE_UNIT_INCHES, 300, 10},
        {3000, SIZE_UNIT_CENTIMETERS, 300, 25.4},
        {3000, SIZE_UNIT_MILLIMETERS, 300, 254},
        {1200, SIZE_UNIT_INCHES, 600, 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PixelsToUnit(c.pixels, c.unit, c.resolution), c.shown, 1e-9) << c.unit;
        EXPECT_NEAR(UnitToPixels(c.shown, c.unit, c.resolution), c.pixels, 1e-9) << c.unit;
    }
    // A4 typed in millimetres, truncated to pixels, reads back just under the preset
    const int w = TruncToInt(UnitToPixels(210, SIZE_UNIT_MILLIMETERS, 300));
    const int h = TruncToInt(UnitToPixels(297, SIZE_UNIT_MILLIMETERS, 300));
    // 210 / 25.4 x 300 is 2480.3 and 297 / 25.4 x 300 is 3507.9; truncating drops the fractions,
    // so the height loses nearly a whole pixel.
    EXPECT_EQ(w, 2480);
    EXPECT_EQ(h, 3507);
    EXPECT_EQ(wxString::Format("%0.2f", PixelsToUnit(w, SIZE_UNIT_MILLIMETERS, 300)), "209.97");
    EXPECT_EQ(wxString::Format("%0.2f", PixelsToUnit(h, SIZE_UNIT_MILLIMETERS, 300)), "296.93");
    // 500 px at 300 px/in is displayed as 42.33 mm, but that rounded text converts back to 499.96
    // and truncates to 499, one below the minimum. Code that reads the displayed text back has to
    // expect this.
    EXPECT_EQ(TruncToInt(UnitToPixels(42.33, SIZE_UNIT_MILLIMETERS, 300)), 499);
}

TEST(MapSizeUnits, ResolutionUnits)
{
    EXPECT_EQ(wxString::Format("%0.2f", ResolutionToUnit(300, RES_UNIT_PX_PER_CM)), "118.11");
    // 118.11 is the rounded text for 300 px/in, so converting it back misses 300 slightly; the
    // wider tolerance allows for that. Unrounded values, as in the px/mm check, return to 300.
    EXPECT_NEAR(ResolutionFromUnit(118.11, RES_UNIT_PX_PER_CM), 299.9994, 1e-4);
    EXPECT_NEAR(ResolutionFromUnit(4000, RES_UNIT_PX_PER_CM), 10160, 1e-6);
    EXPECT_NEAR(ResolutionFromUnit(ResolutionToUnit(300, RES_UNIT_PX_PER_MM), RES_UNIT_PX_PER_MM), 300, 1e-9);
    EXPECT_DOUBLE_EQ(ResolutionFromUnit(72, RES_UNIT_PX_PER_IN), 72);
}

TEST(MapSizePresets, RecognisedEitherWayRoundAtTheResolution)
{
    struct Case
    {
        wxSize size;
        double resolution;
        SizePreset preset;
        MapOrientation orientation;
    };
    // Letter is 8.5 x 11 in, so 2550 x 3300 at 300 and 1275 x 1650 at 150 are the same preset. The
    // truncated A4 size still matches because the comparison has a tolerance. A square counts as
    // portrait.
    const Case cases[] = {
        {{2550, 3300}, 300, SIZE_PRESET_LETTER, MAP_ORIENTATION_PORTRAIT},
        {{3300, 2550}, 300, SIZE_PRESET_LETTER, MAP_ORIENTATION_LANDSCAPE},
        {{2480, 3507}, 300, SIZE_PRESET_A4, MAP_ORIENTATION_PORTRAIT},
        {{3750, 2500}, 300, SIZE_PRESET_CUSTOM, MAP_ORIENTATION_LANDSCAPE},
        {{3600, 1800}, 300, SIZE_PRESET_12IN_X_6IN, MAP_ORIENTATION_LANDSCAPE},
        {{1800, 3600}, 300, SIZE_PRESET_12IN_X_6IN, MAP_ORIENTATION_PORTRAIT},
        {{1275, 1650}, 150, SIZE_PRESET_LETTER, MAP_ORIENTATION_PORTRAIT},
        {{2000, 2000}, 300, SIZE_PRESET_CUSTOM, MAP_ORIENTATION_PORTRAIT},
        // 0.1 in away is outside the strict tolerance
        {{2580, 3300}, 300, SIZE_PRESET_CUSTOM, MAP_ORIENTATION_PORTRAIT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecognisePreset(c.size, c.resolution), c.preset) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(OrientationOfSize(c.size), c.orientation) << c.size.x << " x " << c.size.y;
    }
    ASSERT_EQ(MapPresets().size(), 10u);
    // A preset's value equals its position in the list, so an index can stand for the value.
    // Inserting or reordering entries must keep the two in step.
    for (size_t i = 0; i < MapPresets().size(); ++i)
        EXPECT_EQ(MapPresets()[i].value, static_cast<int>(i));
}

TEST(MapSizeLimits, MessagesGiveTheBoundsInTheFieldsUnit)
{
    EXPECT_EQ(RangeMessage(500, 20000, "px"),
              "A value between 500.00 px and 20000.00 px is required. Replaced with closest value.");
    // The bounds are held in px/in and converted before the message is built: 10 / 2.54 = 3.94 and
    // 5000 / 2.54 = 1968.50.
    EXPECT_EQ(RangeMessage(ResolutionToUnit(10, RES_UNIT_PX_PER_CM), ResolutionToUnit(5000, RES_UNIT_PX_PER_CM),
                           ResUnitSuffix(RES_UNIT_PX_PER_CM)),
              "A value between 3.94 px/cm and 1968.50 px/cm is required. Replaced with closest value.");
    EXPECT_EQ(RangeMessage(ResolutionToUnit(10, RES_UNIT_PX_PER_MM), ResolutionToUnit(5000, RES_UNIT_PX_PER_MM),
                           ResUnitSuffix(RES_UNIT_PX_PER_MM)),
              "A value between 0.39 px/mm and 196.85 px/mm is required. Replaced with closest value.");
    // The first argument picks width or height. The limits are 500 and 20000 px, here 500 / 300 x
    // 25.4 = 42.33 mm and 20000 / 300 x 25.4 = 1693.33 mm, so they shift with the resolution.
    EXPECT_EQ(MapSideMessage(true, SIZE_UNIT_MILLIMETERS, 300),
              "Map width must be an integer value between 42.33 mm and 1693.33 mm.");
    EXPECT_EQ(MapSideMessage(false, SIZE_UNIT_INCHES, 300),
              "Map height must be an integer value between 1.67 in and 66.67 in.");
    EXPECT_EQ(MapSideMessage(true, SIZE_UNIT_CENTIMETERS, 300),
              "Map width must be an integer value between 4.23 cm and 169.33 cm.");
}

// The nine button images, row by row, for an anchor and the growth of each side.
std::vector<wxString> Arrows(int anchor, bool widthGrows, bool heightGrows)
{
    std::vector<wxString> names;
    for (int b = 0; b < 9; ++b) {
        wxString name = ResizeArrowImage(anchor, b, widthGrows, heightGrows);
        // Strips the common parts of the image names to keep the expected lists short; Replace
        // leaves a name without them as it is.
        name.Replace("arrow-", "");
        name.Replace("-2x", "");
        names.push_back(name);
    }
    return names;
}

TEST(ResizeAnchor, ArrowsPointAwayWhenGrowingAndTowardWhenShrinking)
{
    using V = std::vector<wxString>;
    EXPECT_EQ(Arrows(4, true, true), (V{"top-left", "top", "top-right", "left", "placeholder", "right",
                                        "bottom-left", "bottom", "bottom-right"}));
    EXPECT_EQ(Arrows(4, false, false), (V{"bottom-right", "bottom", "bottom-left", "right", "placeholder", "left",
                                          "top-right", "top", "top-left"}));
    // Cells are numbered row by row from 0, and those not touching the anchor get the placeholder.
    // Straight neighbours follow their own side: cell 1 the width, cell 3 the height. With one
    // side growing and the other shrinking, the diagonal cell 4 points back to the anchor.
    EXPECT_EQ(Arrows(0, true, false), (V{"placeholder", "right", "placeholder", "top", "top-left", "placeholder",
                                         "placeholder", "placeholder", "placeholder"}));
    // With the anchor in the middle of the bottom row, the whole top row is out of reach and the
    // anchor's own cell 7 is a placeholder.
    EXPECT_EQ(Arrows(7, true, true), (V{"placeholder", "placeholder", "placeholder", "top-left", "top", "top-right",
                                        "left", "placeholder", "right"}));
    // the map set-up example: top-left anchor, width shrinks, height stays
    EXPECT_EQ(Arrows(0, false, true), (V{"placeholder", "left", "placeholder", "bottom", "top-left", "placeholder",
                                         "placeholder", "placeholder", "placeholder"}));
    // Anchors just outside 0 to 8 give an empty name rather than an image.
    for (int anchor : {-1, 9})
        EXPECT_TRUE(ResizeArrowImage(anchor, 0, true, true).empty());
}

TEST(TypedNumbers, NonFiniteAndOverflowingInputNeverPassesAsANumber)
{
    struct DoubleCase
    {
        const char* text;
        double value;
    };
    // Leading blanks and trailing text are ignored, and text without a number gives 0. NaN,
    // infinities and values too large for a double also become 0, so a caller's range check sees
    // an ordinary number.
    const DoubleCase doubles[] = {
        {"12.5", 12.5}, {"  3.5mm", 3.5}, {"-2", -2}, {"abc", 0}, {"", 0},
        {"nan", 0}, {"NaN(1)", 0}, {"inf", 0}, {"-infinity", 0}, {"1e400", 0}, {"-1e400", 0}, {"1e-400", 0},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(TypedDouble(c.text), c.value) << c.text;

    struct IntCase
    {
        const char* text;
        int value;
    };
    // Integers differ from doubles on overflow: they stop at INT_MAX or INT_MIN instead of
    // becoming 0. A result of INT_MAX may therefore be a real 2147483647 or a larger number.
    const IntCase ints[] = {
        {"250", 250}, {"+12px", 12}, {" -7", -7}, {"x12", 0}, {"", 0}, {"-", 0}, {"12.9", 12},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}, {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN}, {"2147483647", INT_MAX},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(TypedInt(c.text), c.value) << c.text;

    // Converting NaN or an out-of-range double to int is undefined in C++, so these cases must be
    // caught before the cast.
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToInt(1e300), INT_MAX);
    EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
    EXPECT_EQ(TruncToInt(499.96), 499);
    // Truncation goes toward zero; rounding down would give -3.
    EXPECT_EQ(TruncToInt(-2.7), -2);
}

} // namespace

// Lengths typed into the export and print dialogs' fields, read in inches in single precision.
#include <gtest/gtest.h>
#include "dialogs/io/LengthUnits.h"

// A number finite as typed but beyond the float range is no length, as "inf" is: never an
// infinity, nor the largest float.
TEST(LengthUnits, ANumberBeyondSinglePrecisionReadsAsNoLength)
{
    const struct {
        const char* text;
        int unit;  // 0 inches, 1 centimetres
        float inches;
    } cases[] = {
        {"1e39", 0, 0.0f},  {"-1e39", 0, 0.0f},  {"3.5e38", 1, 0.0f}, {"1e300", 1, 0.0f},
        {"inf", 0, 0.0f},   {"3e38", 0, 3e38f},  {"2.54", 1, 1.0f},   {"-4.5", 0, -4.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TypedInches(c.text, c.unit), c.inches) << c.text << " in unit " << c.unit;
}

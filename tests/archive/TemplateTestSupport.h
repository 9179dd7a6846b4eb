#pragma once
// Templates with a distinct value in the fields the template tests look at.
#include "archive/settings/Template.h"

// A grid whose every stored field differs from the defaults; `seed` varies it.
CGridOptions TemplateSampleGrid(int seed);
// A shoreline ring whose edge differs from the defaults; `seed` varies it.
CShorelineOptions TemplateSampleRing(int seed);
// A template with the given numbers of sample grids and rings and changed projection, border,
// automatic labels, theme and map properties.
CTemplate TemplateSample(int grids, int rings);
// Every stored part equal (grids with their shown flag, rings by their edge, theme with its name).
void TemplateExpectSame(const CTemplate& expected, const CTemplate& actual);

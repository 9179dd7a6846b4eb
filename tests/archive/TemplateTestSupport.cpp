/*
 * Builds grids, rings and whole templates filled with known values, and compares two templates
 * part by part after a save and load. A seed shifts many of the numbers, so the entries of one
 * list differ and a swapped or repeated entry can be told. TemplateSample fills both lists through
 * the two smaller builders, and its result serves as the expected side of TemplateExpectSame. The
 * test of the older file also compares stored data with the seed 0 values, so changing those
 * constants makes it fail.
 */
#include "TemplateTestSupport.h"
#include <gtest/gtest.h>

CGridOptions TemplateSampleGrid(int seed)
{
    CGridOptions g;
    // Even seeds are shown and odd ones hidden, so a list of two or more grids holds both states.
    g.show = seed % 2 == 0;
    // The seed is added to the blue byte: seed 1 gives 0x80102031.
    g.color = Gdiplus::Color(0x80102030U + static_cast<unsigned>(seed));
    g.lineSize = 7 + seed;
    g.opacity = 55 + seed;
    g.outlineStyle = OUTLINE_STYLE_DASH_DOT;
    // Cycles through the values 1 to 4: seed 0 gives 1, seed 3 gives 4, seed 4 gives 1 again.
    g.gridType = static_cast<GridType>(1 + seed % 4);
    g.horSpace = 120 + seed;
    g.vertSpace = 130 + seed;
    g.width = 900 + seed;
    g.height = 600 + seed;
    g.unitHeight = 64 + seed;
    g.dotSize = 6 + seed;
    g.isoVert = true;
    g.hexType = HEX_TYPE_HORIZONTAL;
    g.labelAlign = ALIGN_V_BELOW;
    g.labelShow = true;
    // Falls while opacity rises, and the two never meet for a whole seed (55 + 7 = 62 against 70 -
    // 7 = 63).
    g.labelOpacity = 70 - seed;
    g.sizeUnit = SIZE_UNIT_CENTIMETERS;
    g.labelSeparator = GRID_LABEL_SEP_COMMA;
    g.antiAliasing = false;
    g.cellClip = false;
    g.xLabelStart = 3 + seed;
    g.yLabelStart = 4 + seed;
    g.font.SetFace("Courier New");
    g.font.SetSize(11.5 + seed);
    g.font.SetBold(true);
    return g;
}

CShorelineOptions TemplateSampleRing(int seed)
{
    CShorelineOptions ring;
    ring.m_edge.SetShow(true);
    ring.m_edge.SetType(EDGE_TYPE_STROKE);
    ring.m_edge.SetLevel(5 + seed);
    ring.m_edge.SetReach(30 + seed);
    // Must differ between seeds: one test removes the second ring's offset from the file and
    // expects the first ring's 2 instead of 3.
    ring.m_edge.SetOffset(2 + seed);
    ring.m_edge.SetScale(80 + seed);
    ring.m_edge.SetColor(Gdiplus::Color(0xFF445566U + static_cast<unsigned>(seed)));
    ring.m_edge.SetLineFade(true);
    ring.m_edge.SetImageName(wxString::Format("Ripple %d.png", seed));
    return ring;
}

CTemplate TemplateSample(int grids, int rings)
{
    CTemplate t;
    // The index is the seed, so entry i equals TemplateSampleGrid(i); a count of 0 leaves the list
    // empty.
    for (int i = 0; i < grids; ++i)
        t.m_gridOptions.push_back(TemplateSampleGrid(i));
    for (int i = 0; i < rings; ++i)
        t.m_shorelineOptions.push_back(TemplateSampleRing(i));
    t.m_mapProperties.m_size = wxSize(2400, 1600);
    t.m_mapProperties.m_worldUnit = "leagues";
    t.m_projectionShown = true;
    t.m_projectionOptions.projectionType = PROJECTION_TYPE_ROBINSON;
    t.m_projectionOptions.latInterval = 10;
    t.m_projectionOptions.projWidth = 1200;
    t.m_projectionOptions.showLabels = false;
    t.m_projectionOptions.labelOpacity = 65;
    t.m_projectionOptions.labelFont.SetFace("Times New Roman");
    t.m_borderShown = true;
    t.m_borderOptions.m_borderStyle = BORDER_LINE_STYLE_DOUBLE_THIN;
    t.m_borderOptions.m_showMargin = true;
    t.m_borderOptions.m_xMargin = 15;
    t.m_borderOptions.m_yMargin = 25;
    t.m_borderOptions.m_showBorderOutline = true;
    t.m_borderOptions.m_borderOutlineColor = Gdiplus::Color(0xFF800000U);
    t.m_borderOptions.m_frameImageName = "Celtic Frame.png";
    t.m_borderOptions.m_cornerImageName = "Knot.png";
    t.m_borderOptions.m_borderLineTexture.SetShow(true);
    t.m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_RIVER].show = true;
    t.m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_RIVER].opacity = 42;
    t.m_theme.SetName("Parchment");
    // Differs from the template's own "leagues", so mixing up the two sets of map properties
    // shows.
    t.m_theme.m_mapProperties.m_worldUnit = "km";
    t.m_theme.m_shorelineOptions.m_edge.SetReach(77);
    t.m_theme.m_landmass.m_name.SetName("Theme landmass");
    return t;
}

void TemplateExpectSame(const CTemplate& expected, const CTemplate& actual)
{
    EXPECT_TRUE(expected.m_mapProperties == actual.m_mapProperties);
    // A size mismatch returns from this function before the loop can index past the shorter list;
    // the calling test still runs on.
    ASSERT_EQ(expected.m_gridOptions.size(), actual.m_gridOptions.size());
    for (size_t i = 0; i < expected.m_gridOptions.size(); ++i) {
        EXPECT_TRUE(expected.m_gridOptions[i] == actual.m_gridOptions[i]) << "grid " << i;
        EXPECT_EQ(expected.m_gridOptions[i].show, actual.m_gridOptions[i].show) << "grid " << i;
    }
    EXPECT_TRUE(expected.m_projectionOptions == actual.m_projectionOptions);
    EXPECT_TRUE(expected.m_borderOptions == actual.m_borderOptions);
    ASSERT_EQ(expected.m_shorelineOptions.size(), actual.m_shorelineOptions.size());
    for (size_t i = 0; i < expected.m_shorelineOptions.size(); ++i)
        EXPECT_TRUE(expected.m_shorelineOptions[i].m_edge == actual.m_shorelineOptions[i].m_edge) << "ring " << i;
    EXPECT_TRUE(expected.m_autoLabelOptions == actual.m_autoLabelOptions);
    EXPECT_TRUE(expected.m_theme == actual.m_theme);
    EXPECT_EQ(expected.m_theme.GetName(), actual.m_theme.GetName());
    EXPECT_TRUE(expected.m_theme.m_mapProperties == actual.m_theme.m_mapProperties);
    EXPECT_EQ(expected.m_projectionShown, actual.m_projectionShown);
    EXPECT_EQ(expected.m_borderShown, actual.m_borderShown);
}

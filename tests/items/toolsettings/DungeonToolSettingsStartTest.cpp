// The dungeon tools' settings records, field by field: each new record is the base record with
// only its tool's own starting values changed.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "items/toolsettings/DungeonToolSettings.h"
#include "items/toolsettings/PathStreamToolSettings.h"
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/toolsettings/StairsToolSettings.h"
#include "items/toolsettings/WallToolSettings.h"

namespace {

// Every base field by name, so a difference names its field.
std::vector<std::pair<std::string, double>> Fields(const CToolSettings& s)
{
    // Booleans, integers and pen types all convert to double without loss, so one list holds them
    // together. The order is the same for every record, which lets the test compare two lists
    // index by index. A base field left out here could change in a tool's record without the test
    // noticing.
    return {{"FocusMap", s.FocusMap},
            {"DrawMode", s.DrawMode},
            {"PenType", s.PenType},
            {"FractalAmplitude", s.FractalAmplitude},
            {"FractalFactor", s.FractalFactor},
            {"AutoAmplitude", s.AutoAmplitude},
            {"AutoSegment", s.AutoSegment},
            {"FractalTension", s.FractalTension},
            {"ShapeKind", s.ShapeKind},
            {"PolygonSides", s.PolygonSides},
            {"KeepProportions", s.KeepProportions},
            {"ProportionWidth", s.ProportionWidth},
            {"ProportionHeight", s.ProportionHeight},
            {"FixedSize", s.FixedSize},
            {"FixedWidth", s.FixedWidth},
            {"FixedWidthUnit", s.FixedWidthUnit},
            {"FixedHeight", s.FixedHeight},
            {"FixedHeightUnit", s.FixedHeightUnit},
            {"FromCenter", s.FromCenter},
            {"Merge", s.Merge},
            {"SpareFlag", s.SpareFlag},
            {"Following", s.Following},
            {"SnapToEdge", s.SnapToEdge},
            {"FillMinSize", s.FillMinSize},
            {"FillDensity", s.FillDensity}};
}

// One tool's case. The maker returns the base type by value, which keeps the base part of the
// tool's record and drops any fields the tool adds.
struct StartRow {
    const char* record;
    std::function<CToolSettings()> make;
    // The tool's own values written over a base record.
    std::function<void(CToolSettings&)> own;
};

// The float nearest to 0.1, widened to double. The double 0.1 is a different number, so an exact
// comparison against it would fail.
const double kSingleTenth = double(0.1f);

}  // namespace

// For each row a fresh base record receives the tool's own values, and all 25 listed fields must
// then equal those of the real record. A tool that changes one field too many fails just like one
// that misses a value.
TEST(DungeonToolSettingsStart, EachRecordIsTheBaseWithOnlyItsToolsValues)
{
    // An empty function, as for the stairs and the door or window, demands that the record equals
    // the base in every listed field.
    const StartRow rows[] = {
        {"corridor", [] { return CToolSettings(CCorridorToolSettings()); }, [](CToolSettings& s) { s.Merge = true; }},
        {"room", [] { return CToolSettings(CRoomToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_SHAPE; s.ShapeKind = 0; }},
        {"cave", [] { return CToolSettings(CCaveToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_FRACTAL; s.FractalTension = kSingleTenth; }},
        {"pool", [] { return CToolSettings(CPoolToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_SHAPE; s.ShapeKind = 0; }},
        {"structure", [] { return CToolSettings(CStructureToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_SHAPE; s.ShapeKind = 0; }},
        {"wall", [] { return CToolSettings(CWallToolSettings()); }, [](CToolSettings& s) { s.Merge = true; }},
        {"stairs", [] { return CToolSettings(CStairsToolSettings()); }, [](CToolSettings&) {}},
        {"door-window", [] { return CToolSettings(CDoorWinToolSettings()); }, [](CToolSettings&) {}},
        {"path", [] { return CToolSettings(CPathToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_BEZIER; s.Merge = true; }},
        {"stream", [] { return CToolSettings(CStreamToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_BEZIER; s.Merge = true; }},
        {"zone", [] { return CToolSettings(CZoneToolSettings()); },
         [](CToolSettings& s) { s.PenType = PEN_BEZIER; s.FractalTension = kSingleTenth; s.Following = true; }},
    };
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.record);
        // Made anew for each row, so that values written for one tool do not carry over to the
        // next.
        CToolSettings expected;
        row.own(expected);
        const auto want = Fields(expected);
        // The temporary record lives until the call returns, and the list holds copies of its
        // values.
        const auto got = Fields(row.make());
        for (std::size_t f = 0; f < want.size(); ++f)
            EXPECT_EQ(got[f].second, want[f].second) << want[f].first;
    }
    EXPECT_EQ(kSingleTenth, 0.10000000149011612);
}

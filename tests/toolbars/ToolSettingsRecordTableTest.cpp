// The records of the shape, select/transform, line, partition, feature, zoom, label and points
// edit tools: their start values as one table, and each one travelling to the main frame as a
// heap copy that is freed as its own type (a partition copy owns its defaults record, so it
// outlives the record it was copied from; run under ASan to see no stale read or mismatched free).
#include <functional>
#include <memory>
#include "ToolbarTestSupport.h"
#include "archive/settings/Defaults.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "items/toolsettings/LabelToolSettings.h"
#include "items/toolsettings/LegendToolSettings.h"

namespace {

// One expected start value. The read function builds a new record when it is called, so the
// constructor runs inside the test and no row sees a value left behind by another; the two names
// serve the failure trace.
struct DefaultRow {
    const char* record;
    const char* field;
    std::function<double()> read;
    double expected;
};

// Makes the trace text and the member access from the same two names, so they cannot drift apart.
// The casts bring bool, integer and enum fields to one type: a Merge of true is compared as 1.0.
#define ROW(Record, Field, expected) \
    DefaultRow {#Record, #Field, [] { return static_cast<double>(Record().Field); }, static_cast<double>(expected)}

// A field fits in this table if a double can hold its value. SelectionItemTypes does not: 2^64 - 1
// would round to 2^64, so the test below compares it as an integer. The long tension values are
// 0.1f and 0.8f written to 15 significant digits.
const DefaultRow kDefaults[] = {
    ROW(CShapeToolSettings, PenType, PEN_SHAPE),
    ROW(CShapeToolSettings, DrawMode, 0),
    ROW(CShapeToolSettings, ShapeKind, 0),
    ROW(CShapeToolSettings, PolygonSides, 5),
    ROW(CShapeToolSettings, KeepProportions, false),
    ROW(CShapeToolSettings, ProportionWidth, 1),
    ROW(CShapeToolSettings, ProportionHeight, 1),
    ROW(CShapeToolSettings, FromCenter, false),
    ROW(CShapeToolSettings, FractalTension, 0.5),
    ROW(CLegendToolSettings, PenType, PEN_SHAPE),
    ROW(CLegendToolSettings, ShapeKind, 0),
    ROW(CScaleToolSettings, ShapeKind, 3),
    ROW(CScaleToolSettings, PenType, PEN_LINE),
    ROW(CScaleToolSettings, ItemSelection, false),
    ROW(CScaleToolSettings, LockProportions, false),
    ROW(CScaleToolSettings, ApplyToChildren, true),
    ROW(CScaleToolSettings, ApplyToFeatures, false),
    ROW(CScaleToolSettings, ScaleWidths, false),
    ROW(CScaleToolSettings, ClearAngle, false),
    ROW(CScaleToolSettings, RotationAngle, 0.0),
    ROW(CScaleToolSettings, SelectionWidth, 0.0),
    ROW(CScaleToolSettings, SelectionHeight, 0.0),
    ROW(CScaleToolSettings, WidthUnit, 5),
    ROW(CScaleToolSettings, HeightUnit, 5),
    ROW(CLineToolSettings, PenType, PEN_BEZIER),
    ROW(CLineToolSettings, Merge, true),
    ROW(CLineToolSettings, Following, false),
    ROW(CLineToolSettings, ShapeKind, 3),
    ROW(CPartitionToolSettings, FractalAmplitude, 10),
    ROW(CPartitionToolSettings, FractalFactor, 5),
    ROW(CPartitionToolSettings, AutoAmplitude, true),
    ROW(CPartitionToolSettings, AutoSegment, false),
    ROW(CPartitionToolSettings, PenType, PEN_FRACTAL),
    ROW(CPartitionToolSettings, FractalTension, 0.100000001490116),
    ROW(CFeatureToolSettings, PenType, PEN_LINE),
    ROW(CFeatureToolSettings, HorzSpacing, 100),
    ROW(CFeatureToolSettings, VertSpacing, 100),
    ROW(CFeatureToolSettings, Count, 2),
    ROW(CFeatureToolSettings, JitterSize, 0),
    ROW(CFeatureToolSettings, JitterRotation, 0),
    ROW(CFeatureToolSettings, JitterFlipX, false),
    ROW(CFeatureToolSettings, JitterFlipY, false),
    ROW(CFeatureToolSettings, Placement, 0),
    ROW(CFeatureToolSettings, ToolMode, 0),
    ROW(CFeatureToolSettings, ListMode, 0),
    ROW(CZoomToolSettings, ZoomFactor, 1.0),
    ROW(CZoomToolSettings, ZoomDragging, false),
    ROW(CLabelToolSettings, LabelKind, 0),
    ROW(CLabelToolSettings, FractalAmplitude, 5),
    ROW(CLabelToolSettings, FractalFactor, 2),
    ROW(CLabelToolSettings, PenType, PEN_BEZIER),
    ROW(CLabelToolSettings, AutoAmplitude, true),
    ROW(CLabelToolSettings, AutoSegment, false),
    ROW(CLabelToolSettings, FractalTension, 0.800000011920929),
    ROW(CLabelToolSettings, Following, false),
    ROW(CPointEditToolSettings, NodeAction, 0),
    ROW(CPointEditToolSettings, PointDisplay, 0),
    ROW(CPointEditToolSettings, LinkControls, true),
    ROW(CPointEditToolSettings, ShowAllPoints, false),
    ROW(CPointEditToolSettings, FractalAmplitude, 10),
    ROW(CPointEditToolSettings, FractalFactor, 5),
    ROW(CPointEditToolSettings, AutoAmplitude, true),
    ROW(CPointEditToolSettings, AutoSegment, false),
    ROW(CPointEditToolSettings, FractalTension, 0.100000001490116),
};
#undef ROW

}  // namespace

// The rows are checked with EXPECT, so one run reports all wrong start values. The tolerance
// covers the digits cut off in the table: 0.1f is about 0.10000000149011612, some 1.2e-16 from its
// row. For a value such as 100 the next double is further away than 1e-15, so there the check
// amounts to equality.
TEST(ToolSettingsRecordTable, StartValues)
{
    for (const DefaultRow& row : kDefaults) {
        SCOPED_TRACE(std::string(row.record) + "::" + row.field);
        // single-precision constants: 15 significant digits, as the records state them
        EXPECT_NEAR(row.read(), row.expected, 1e-15);
    }
    // The two single-precision constants are not their decimal values.
    EXPECT_NE(CLabelToolSettings().FractalTension, 0.8);
    // 0.1f lies about 1.5e-9 above 0.1, so a record that took the double constant instead would
    // fail here.
    EXPECT_NE(CPartitionToolSettings().FractalTension, 0.1);
    EXPECT_EQ(CScaleToolSettings().SelectionItemTypes, ~std::uint64_t {0});
}

using RecordTravel = ToolbarFixture;

// The order carries the test: send, copy, destroy the source, and then let the queue run. The
// event is handled after the source is gone, so a posted record that still pointed at the source's
// defaults would read freed memory.
TEST_F(RecordTravel, APartitionCopyOutlivesItsSource)
{
    auto source = std::make_unique<CPartitionToolSettings>();
    // Both values differ from the start values (FractalFactor begins at 5), one in the record
    // itself and one in the defaults record behind it, so the copying of either part can be told
    // from a fresh record.
    source->FractalFactor = 9;
    source->PartitionDefaults->partitionToolFactor = 7;
    SendToolSettings(*source, kPartitionSettingsCode);
    const CPartitionToolSettings copied(*source);
    source.reset();  // the bar's record goes; the posted and the copied records keep their own defaults
    Pump(5);
    EXPECT_EQ(copied.GetPartitionDefaults().partitionToolFactor, 7);
    // Has to be an ASSERT, because LastRecord reads the last element of the received list without
    // checking for an empty one.
    ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
    const auto& arrived = m_mainFrame->LastRecord<CPartitionToolSettings>();
    EXPECT_EQ(arrived.FractalFactor, 9);
    EXPECT_EQ(arrived.GetPartitionDefaults().partitionToolFactor, 7);
    // A field that was not touched still has its start value, so the defaults arrived as a whole
    // and not just the factor set above.
    EXPECT_EQ(arrived.GetPartitionDefaults().labelToolFactor, CDefaults().labelToolFactor);
}

// One field per record is moved off its start value, so a record rebuilt from defaults on the way
// would show up. The order of the sends fixes the indexes used in the checks below.
TEST_F(RecordTravel, EachRecordArrivesAsItselfAndIsFreedByTheReceiver)
{
    CShapeToolSettings shape;
    shape.PolygonSides = 7;
    CLineToolSettings line;
    line.Merge = false;
    CPartitionToolSettings partition;
    partition.AutoSegment = true;
    CFeatureToolSettings feature;
    feature.Count = 9;
    CLabelToolSettings label;
    label.LabelKind = LABEL_TYPE_PATH;
    CScaleToolSettings scale;
    scale.RotationAngle = 45.0;
    CZoomToolSettings zoom;
    zoom.ZoomFactor = 2.5;
    CPointEditToolSettings points;
    points.ShowAllPoints = true;
    SendToolSettings(shape, 20);
    SendToolSettings(line, 22);
    SendToolSettings(partition, kPartitionSettingsCode);
    SendToolSettings(feature, 34);
    SendToolSettings(label, 33);
    SendToolSettings(scale, kScaleSettingsCode);
    SendToolSettings(zoom, kZoomSettingsCode);
    SendToolSettings(points, kPointEditSettingsCode);
    Pump(5);

    // These pointers refer to elements of the received list, so nothing may be pumped or cleared
    // while they are in use.
    const auto settings = m_mainFrame->Settings();
    ASSERT_EQ(settings.size(), 8u);
    // Plain numbers on purpose of comparison: they pin the named codes used above, with partition
    // at 37, scale at 41, zoom at 39 and points at 40.
    const int codes[8] = {20, 22, 37, 34, 33, 41, 39, 40};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(settings[i]->integer, codes[i]);
    // The second argument is a typed null pointer that is not dereferenced; it just lets the
    // lambda deduce which record type to look for in the holder.
    auto record = [&](int i, auto* type) {
        using R = std::remove_pointer_t<decltype(type)>;
        auto* holder = dynamic_cast<TToolSettingsHolder<R>*>(settings[i]->holder.get());
        EXPECT_NE(holder, nullptr) << "event " << i << " carries another record type";
        return holder;
    };
    EXPECT_EQ(record(0, (CShapeToolSettings*)nullptr)->GetRecord().PolygonSides, 7);
    EXPECT_FALSE(record(1, (CLineToolSettings*)nullptr)->GetRecord().Merge);
    EXPECT_TRUE(record(2, (CPartitionToolSettings*)nullptr)->GetRecord().AutoSegment);
    EXPECT_EQ(record(3, (CFeatureToolSettings*)nullptr)->GetRecord().Count, 9);
    EXPECT_EQ(record(4, (CLabelToolSettings*)nullptr)->GetRecord().LabelKind, LABEL_TYPE_PATH);
    EXPECT_EQ(record(5, (CScaleToolSettings*)nullptr)->GetRecord().RotationAngle, 45.0);
    EXPECT_EQ(record(6, (CZoomToolSettings*)nullptr)->GetRecord().ZoomFactor, 2.5);
    EXPECT_TRUE(record(7, (CPointEditToolSettings*)nullptr)->GetRecord().ShowAllPoints);
    // Ends the life of the records, and leaves the pointers in settings dangling, so it has to
    // come after the last check.
    m_mainFrame->received.clear();  // each holder frees its record as the type it was made with
}

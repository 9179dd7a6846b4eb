// The shape row of the creation bars: its unit, visibility and building rules by table, and the
// panel itself driven with real typing and clicks, its every accepted edit posted at once to the
// parent as a copy of the whole record under the panel's id.
#include <climits>
#include <cmath>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include "BarTestHelpers.h"
#include "DecimalCommaLocale.h"
#include "controls/ComboSlider.h"
#include "toolbars/MapShapePanel.h"

using namespace MapShape;
using P = CMapShapePanel;

// ---------------------------------------------------------------- rules

TEST(MapShapeRules, UnitsConvertBothWaysAndAUnitWithoutSizeReadsNothing)
{
    // At 300 pixels per inch a centimetre is about 118.11 pixels. A world unit is 500 / 10 = 50
    // pixels, so 2 units make 100 pixels and 125 pixels show as 2.50.
    const MapScale scale {300.0, 10.0, 500.0};
    struct Case {
        int unit;
        double typed;
        double pixels;    // the typed number in pixels
        int stored;       // a stored size ...
        const char* shown;  // ... as its field shows it
    };
    // The typed and stored columns are independent checks. Size text has two decimals except in
    // pixels: 102 pixels are 102 / 118.11 = 0.8636 cm, shown as 0.86, and 118 pixels fall just
    // short of 10 mm, shown as 9.99.
    const Case cases[] = {
        {UNIT_PX, 37.0, 37.0, 102, "102"},
        {UNIT_IN, 0.5, 150.0, 150, "0.50"},
        {UNIT_CM, 1.0, 300.0 * 0.3937007874015748, 102, "0.86"},
        {UNIT_MM, 10.0, 300.0 * 0.3937007874015748, 118, "9.99"},
        {UNIT_WORLD, 2.0, 100.0, 125, "2.50"},
        {9, 12.0, 12.0, 40, "40"},   // an unknown unit counts as pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::optional<double> p = UnitToPixels(c.typed, c.unit, scale);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(*p, c.pixels, 1e-9);
        EXPECT_EQ(SizeText(c.stored, c.unit, scale), c.shown);
    }
    // a map without world units, or without a resolution, gives those units no size
    for (const MapScale& none : {MapScale {300.0, 0.0, 500.0}, MapScale {300.0, 10.0, 0.0}}) {
        // Either zero is enough to leave the world unit without a size. The result is then an
        // empty optional or an empty text, never a division by zero or a made-up number.
        EXPECT_FALSE(PixelsPerUnit(UNIT_WORLD, none).has_value());
        EXPECT_FALSE(UnitToPixels(2.0, UNIT_WORLD, none).has_value());
        EXPECT_EQ(SizeText(100, UNIT_WORLD, none), "");
    }
    // Inches and millimetres depend on the resolution and lose their size with it. Pixels need no
    // scale, so 100 still reads 100.
    const MapScale noResolution {0.0, 10.0, 500.0};
    EXPECT_FALSE(UnitToPixels(1.0, UNIT_IN, noResolution).has_value());
    EXPECT_EQ(SizeText(100, UNIT_MM, noResolution), "");
    EXPECT_EQ(SizeText(100, UNIT_PX, noResolution), "100");
    // a product beyond the double range is no size either
    EXPECT_FALSE(UnitToPixels(1e308, UNIT_IN, scale).has_value());
}

TEST(MapShapeRules, VisibilityByShapeKindAndByBuildingTemplate)
{
    // Keep differs from Hide: it leaves a control as the previous update left it, so what is on
    // screen can depend on the order of updates.
    constexpr Shown K = Shown::Keep, S = Shown::Show, H = Shown::Hide;
    // The comparison goes field by field, so a new field of Visibility has to be added here or the
    // table will not notice it.
    auto same = [](const Visibility& a, const Visibility& b) {
        return a.sides == b.sides && a.ratio == b.ratio && a.fixedSize == b.fixedSize && a.sizeWidth == b.sizeWidth &&
               a.sizeHeight == b.sizeHeight && a.separator2 == b.separator2 && a.fromCenter == b.fromCenter;
    };
    struct Case {
        bool building;
        int typeOrKind;
        Visibility expected;  // sides, ratio, fixed size, width, height, separator 2, from centre
    };
    // Outside building mode separator 2 and the centre check are only ever kept. In building mode
    // the joined templates 3, 5, 6 and 7 hide them and the others, apart from the triangle (4),
    // show them.
    const Case cases[] = {
        {false, 0, {H, S, S, S, S, K, K}},  {false, 1, {H, S, S, S, S, K, K}}, {false, 2, {S, H, S, H, S, K, K}},
        {false, 3, {K, K, K, K, K, K, K}},  {false, 7, {K, K, K, K, K, K, K}},
        {true, 0, {H, S, S, S, S, S, S}},   {true, 2, {H, S, S, S, S, S, S}},  {true, 8, {H, S, S, S, S, S, S}},
        {true, 1, {S, H, S, H, S, S, S}},   {true, 3, {H, S, S, S, S, H, H}},  {true, 5, {H, S, S, S, S, H, H}},
        {true, 6, {H, S, S, S, S, H, H}},   {true, 7, {H, S, S, S, S, H, H}},  {true, 4, {K, K, K, K, K, K, K}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.building ? "building " : "shape ") << c.typeOrKind);
        // in building mode the shape kind plays no part; outside it the template plays none
        const Visibility v = c.building ? VisibilityFor(true, BuildingType(c.typeOrKind), 2)
                                        : VisibilityFor(false, BUILDING_TYPE_INTERSECT, c.typeOrKind);
        EXPECT_TRUE(same(v, c.expected));
    }
}

TEST(MapShapeRules, ProportionAndSizeRulesOfTheJoinedTemplates)
{
    struct Case {
        int type;
        bool rotated;
        int w, h, wantW, wantH;               // the proportion rule
        double sw, sh, wantSW, wantSH;        // the size rule
    };
    // Turning the building swaps the two sides in the rule. For type 6 the width is raised to the
    // height, 2:5 becoming 5:5, and once turned the height is raised to the width. Type 3 raises
    // the width to half the height in whole numbers, so 2:9 becomes 4:9, while the sizes 100 and
    // 300 become 150 and 300.
    const Case cases[] = {
        // mitred joins: one side the longer
        {6, false, 2, 5, 5, 5, 100, 300, 300, 300},
        {7, false, 5, 2, 5, 2, 300, 100, 300, 100},
        {6, true, 5, 2, 5, 5, 300, 100, 300, 300},
        {7, true, 2, 5, 2, 5, 100, 300, 100, 300},
        // plain joins: one side at least half the other
        {3, false, 2, 9, 4, 9, 100, 300, 150, 300},
        {5, false, 2, 4, 2, 4, 100, 150, 100, 150},
        {3, true, 9, 2, 9, 4, 300, 100, 300, 150},
        {5, true, 9, 7, 9, 7, 300, 200, 300, 200},
        // the others, and outside the building tool: 1..10 and 10..1000
        {0, false, 0, 15, 1, 10, 5, 5000, 10, 1000},
        {1, true, -3, 4, 1, 4, 2000, 400, 1000, 400},
        {8, false, 3, 7, 3, 7, 120, 80, 120, 80},
        // the joins too keep both proportion parts at least 1 (sizes are bound on leaving a field)
        {6, true, -4, -2, 1, 1, 50, 20, 50, 50},
        {3, false, 0, 0, 1, 1, 40, 200, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.rotated ? " turned" : ""));
        int w = c.w, h = c.h;
        // The rule changes both numbers in place, so it gets copies and the row keeps its input
        // for the failure message and the size rule.
        ApplyProportionRule(BuildingType(c.type), c.rotated, w, h);
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
        double sw = c.sw, sh = c.sh;
        ApplySizeRule(BuildingType(c.type), c.rotated, sw, sh);
        EXPECT_EQ(sw, c.wantSW);
        EXPECT_EQ(sh, c.wantSH);
    }
    // the doubled part cannot overflow
    int w = 1, h = INT_MAX;
    // The width is raised to half the height, rounded down to 1073741823. The ceiling of 10 that
    // the unjoined templates have does not apply to a joined one.
    ApplyProportionRule(BUILDING_TYPE_INTERSECT, false, w, h);
    EXPECT_EQ(w, INT_MAX / 2);
}

// Here only the field being left may change. The other side is a fixed bound, whereas the rules
// above may raise either side.
TEST(MapShapeRules, APartLeftInItsFieldIsHeldAgainstTheOther)
{
    struct Case {
        int type;
        bool rotated;
        bool widthField;
        int v, other, want;       // a proportion part
        double p;                 // a size, held against `other`
        double wantSize;
    };
    // The bound against the other side comes first and the floor last, 1 for a part and 10 for a
    // size. For type 6 turned, a width of 500 against 3 is cut to 3 and then raised to 10. For
    // type 5 a height of 30 against 7 is cut to twice 7, and as a size 14 is above the floor and
    // stays. An unjoined size has no upper bound here, so 5000 passes.
    const Case cases[] = {
        {6, false, true, 0, 3, 3, 50, 50},       {6, false, true, 15, 3, 15, 500, 500},
        {6, true, true, 15, 3, 3, 500, 10},      {7, true, false, 1, 3, 3, 50, 50},
        {7, false, false, 9, 3, 3, 500, 10},     {3, true, true, 9, 3, 6, 500, 10},
        {5, false, true, 0, 7, 3, 2, 10},        {3, true, false, 1, 7, 3, 2, 10},
        {5, false, false, 30, 7, 14, 500, 14},   {0, false, true, 15, 3, 10, 5000, 5000},
        {2, true, false, -2, 3, 1, -7, 10},      {6, true, true, -5, -2, 1, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.rotated ? " turned " : " ")
                                        << (c.widthField ? "width " : "height ") << c.v);
        EXPECT_EQ(ConstrainRatioPart(BuildingType(c.type), c.rotated, c.widthField, c.v, c.other), c.want);
        EXPECT_EQ(ConstrainSize(BuildingType(c.type), c.rotated, c.widthField, c.p, c.other), c.wantSize);
    }
}

// ---------------------------------------------------------------- the panel

class MapShapePanelTest : public BarFixture
{
protected:
    void SetUp() override
    {
        BarFixture::SetUp();
        // the parent's events pass the recorder first, which keeps the panel's posts
        m_host = new wxPanel(m_panel, wxID_ANY);
        // The pushed handler still belongs to the fixture's m_mainFrame; the window only borrows
        // it.
        m_host->PushEventHandler(m_mainFrame.get());
        m_shape = new CMapShapePanel(m_host, kPanelId);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(m_shape, 0, wxALL, 2);
        m_host->SetSizer(sizer);
        PlaceWithElsewhere(m_host);
    }
    void TearDown() override
    {
        // Posts still in the queue are delivered while the recorder is in place. It has to be
        // popped before the host window is destroyed, and false keeps the window from deleting a
        // handler that it does not own.
        Pump(5);
        m_host->PopEventHandler(false);
        BarFixture::TearDown();
    }

    // The defaults give 300 pixels per inch and no world scale, so a test that uses world units
    // must pass all three numbers.
    void Load(const CToolSettings& record, double resolution = 300.0, double worldUnitValue = 0.0,
              double mapUnit = 0.0)
    {
        m_shape->SetToolBar(record, resolution, worldUnitValue, mapUnit);
        m_host->Layout();
        Relayout();
        // The recorder is emptied last, so that Posts() counts only what a test does after
        // loading.
        m_mainFrame->received.clear();
    }
    // Shape kind 0 offers both sizes, and FixedSize enables their fields so that they can be typed
    // into.
    static CToolSettings Sized(int width = 100, int height = 100)
    {
        CToolSettings record;
        record.ShapeKind = 0;
        record.FixedSize = true;
        record.FixedWidth = width;
        record.FixedHeight = height;
        return record;
    }

    wxWindow* C(P::Control c) const { return m_shape->GetControl(c); }
    wxString Text(P::Control c) const { return static_cast<wxComboSlider*>(C(c))->GetValue(); }
    bool Checked(P::Control c) const { return static_cast<wxCheckBox*>(C(c))->GetValue(); }
    const CToolSettings& Record() const { return m_shape->GetToolSettings(); }
    // This counts settings posts only, while the tests for silence look at the whole received
    // list.
    std::size_t Posts() const { return m_mainFrame->Settings().size(); }
    const CToolSettings& Posted() const { return m_mainFrame->LastRecord<CToolSettings>(); }
    void ChooseUnit(P::Control choice, int unit) { Choose(static_cast<wxChoice*>(C(choice)), unit); }
    void TypeAndLeave(P::Control field, const wxString& text)
    {
        TypeInto(C(field), text);
        Leave();
    }
    // Whether each control is shown, as letters: the controls in order, "-" where hidden.
    std::string ShownControls() const
    {
        std::string s;
        // The literal has one letter for each of the 17 controls. Another control needs another
        // letter here and a new place in the expected strings below.
        for (int c = 0; c < P::CONTROL_COUNT; ++c)
            s += C(P::Control(c))->IsShown() ? "abcdefghijklmnopq"[c] : '-';
        return s;
    }

    static constexpr int kPanelId = 14777;
    wxPanel* m_host = nullptr;
    CMapShapePanel* m_shape = nullptr;
};

// In the strings a and b are the sides, c to g the proportion, j to l the width, m to o the
// height, and p and q the second separator with "From Center".
TEST_F(MapShapePanelTest, ShowsWhatTheShapeKindOrTheBuildingTemplateOffers)
{
    EXPECT_EQ(m_shape->GetName(), "Map Shape Panel");
    EXPECT_EQ(ShownControls(), "abcdefghijklmnopq") << "the free shape of the defaults shows everything";

    CToolSettings record;
    record.ShapeKind = 0;
    Load(record);
    // Kind 0 hides the sides. The last two controls still show only because its rule keeps them
    // and nothing has hidden them yet.
    EXPECT_EQ(ShownControls(), "--cdefghijklmnopq");
    record.ShapeKind = 2;
    Load(record);
    EXPECT_EQ(ShownControls(), "ab-----hi---mnopq") << "a polygon: sides, Fixed Size and the height";
    record.ShapeKind = 3;
    Load(record);
    EXPECT_EQ(ShownControls(), "ab-----hi---mnopq") << "the free shape leaves everything as it was";

    // building mode: the template decides; the triangle leaves everything; a template set alone
    // shows nothing until the next update
    m_shape->SetBuildingMode(true);
    // Setting the template only stores it. UpdateToolBar applies it, which is why the shown
    // controls are checked on both sides of that call.
    m_shape->SetBuildingType(BUILDING_TYPE_MITER_INTERSECT);
    EXPECT_EQ(ShownControls(), "ab-----hi---mnopq");
    m_shape->UpdateToolBar();
    EXPECT_EQ(ShownControls(), "--cdefghijklmno--");
    m_shape->SetBuildingType(BUILDING_TYPE_TRIANGLE);
    m_shape->UpdateToolBar();
    // The triangle's rule keeps everything, so the result is that of the mitred template before
    // it.
    EXPECT_EQ(ShownControls(), "--cdefghijklmno--");
    m_shape->SetBuildingType(BUILDING_TYPE_POLYGON);
    m_shape->UpdateToolBar();
    EXPECT_EQ(ShownControls(), "ab-----hi---mnopq");
    // The first pass starts from the polygon's controls, so it has to change them. The next two
    // must come to the same result.
    for (BuildingType joined : {BUILDING_TYPE_INTERSECT, BUILDING_TYPE_DOUBLE_INTERSECT, BUILDING_TYPE_DOUBLE_MITER}) {
        m_shape->SetBuildingType(joined);
        m_shape->UpdateToolBar();
        EXPECT_EQ(ShownControls(), "--cdefghijklmno--") << joined;
    }
    m_shape->SetBuildingType(BUILDING_TYPE_COURTYARD);
    m_shape->UpdateToolBar();
    // The courtyard shows the last two controls again after the joined templates hid them. With
    // Keep instead of Show they would stay hidden.
    EXPECT_EQ(ShownControls(), "--cdefghijklmnopq");
    EXPECT_TRUE(m_mainFrame->received.empty()) << "showing posts nothing";
}

// A side count from 3 to 10 is taken while typing, and any other text is bound when the field is
// left. Either way one post results.
TEST_F(MapShapePanelTest, SidesAreBoundOnLeavingWithOnePostEach)
{
    CToolSettings polygon;
    polygon.ShapeKind = 2;
    Load(polygon);
    EXPECT_EQ(Text(P::SIDES), "5");

    struct Case {
        const char* typed;
        int sides;
        const char* shown;
        std::size_t posts;   // while typing and on leaving
    };
    // The cases run on without a reload, so their order counts. "nan" leaves 3 in the record, and
    // that is why typing "3" next changes nothing and posts nothing.
    const Case cases[] = {{"2", 3, "3", 1}, {"11", 10, "10", 1}, {"7", 7, "7", 1}, {"nan", 3, "3", 1}, {"3", 3, "3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_mainFrame->received.clear();
        TypeAndLeave(P::SIDES, c.typed);
        EXPECT_EQ(Record().PolygonSides, c.sides);
        EXPECT_EQ(Text(P::SIDES), c.shown);
        ASSERT_EQ(Posts(), c.posts);
        if (c.posts > 0) {
            EXPECT_EQ(Posted().PolygonSides, c.sides);
            EXPECT_EQ(m_mainFrame->Settings().back()->id, kPanelId);
            EXPECT_EQ(m_mainFrame->Settings().back()->integer, 0);
        }
    }
}

TEST_F(MapShapePanelTest, FixedRatioAndFixedSizeExcludeEachOther)
{
    CToolSettings record;
    record.ShapeKind = 0;
    record.KeepProportions = true;
    record.ProportionWidth = 3;
    record.ProportionHeight = 2;
    Load(record);
    // Only the fields of the rule that is switched on can be edited, so loading a record has to
    // set the enabled state as well as the values.
    EXPECT_TRUE(C(P::RATIO_WIDTH)->IsEnabled());
    EXPECT_FALSE(C(P::FIXED_WIDTH)->IsEnabled());

    ClickCheck(C(P::SIZE_CHECK));
    EXPECT_TRUE(Record().FixedSize);
    EXPECT_FALSE(Record().KeepProportions);
    EXPECT_FALSE(Checked(P::RATIO_CHECK));
    for (P::Control c : {P::FIXED_WIDTH, P::WIDTH_UNIT, P::FIXED_HEIGHT, P::HEIGHT_UNIT})
        EXPECT_TRUE(C(c)->IsEnabled()) << c;
    for (P::Control c : {P::RATIO_WIDTH, P::RATIO_HEIGHT})
        EXPECT_FALSE(C(c)->IsEnabled()) << c;
    // One click changes two flags, and both travel in a single post, so the parent never receives
    // a record with the two switched on together.
    ASSERT_EQ(Posts(), 1u);
    EXPECT_TRUE(Posted().FixedSize);
    EXPECT_FALSE(Posted().KeepProportions);
    EXPECT_EQ(Posted().ProportionWidth, 3) << "the proportion is read back unchanged";

    // The way back is tested too, since each check has to clear the other and swap the enabled
    // fields.
    ClickCheck(C(P::RATIO_CHECK));
    EXPECT_TRUE(Record().KeepProportions);
    EXPECT_FALSE(Record().FixedSize);
    EXPECT_FALSE(Checked(P::SIZE_CHECK));
    EXPECT_TRUE(C(P::RATIO_HEIGHT)->IsEnabled());
    EXPECT_FALSE(C(P::HEIGHT_UNIT)->IsEnabled());
    ASSERT_EQ(Posts(), 2u);
    EXPECT_TRUE(Posted().KeepProportions);

    // "From Center" posts its state
    ClickCheck(C(P::CENTER_CHECK));
    ASSERT_EQ(Posts(), 3u);
    EXPECT_TRUE(Posted().FromCenter);
}

TEST_F(MapShapePanelTest, SizesAreBoundOnLeavingAndFixedSizeBoundsThemOutsideBuildings)
{
    struct Case {
        const char* typed;
        int width;
        const char* shown;
    };
    // The lower bound of 10 also stands in for text that is no finite number. A fraction of a
    // pixel is dropped, not rounded, so 250.7 gives 250.
    const Case cases[] = {
        {"5", 10, "10"},
        {"5000", 5000, "5000"},   // no upper bound on leaving
        {"1e400", 10, "10"},      // no number: the lower bound
        {"nan", 10, "10"},
        {"inf", 10, "10"},
        {"250.7", 250, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Load(Sized());
        TypeAndLeave(P::FIXED_WIDTH, c.typed);
        EXPECT_EQ(Record().FixedWidth, c.width);
        EXPECT_EQ(Text(P::FIXED_WIDTH), c.shown);
        // The number of posts depends on how many prefixes are taken on the way, as 50 and 500 can
        // be before 5000. Only the last record is compared.
        ASSERT_GE(Posts(), 1u);
        EXPECT_EQ(Posted().FixedWidth, c.width);
        EXPECT_EQ(Record().FixedHeight, 100);
    }

    // 5000 stays until "Fixed Size" is switched outside the building tool
    Load(Sized());
    TypeAndLeave(P::FIXED_WIDTH, "5000");
    // The first click switches the fixed size off and the second switches it on again, ending with
    // the width held to 1000.
    ClickCheck(C(P::SIZE_CHECK));
    ClickCheck(C(P::SIZE_CHECK));
    EXPECT_TRUE(Record().FixedSize);
    EXPECT_EQ(Record().FixedWidth, 1000);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "1000");
    EXPECT_EQ(Posted().FixedWidth, 1000);

    // an inch size beyond the int range saturates
    CToolSettings inches = Sized();
    // 1e30 inches times 300 is far beyond an int, and converting such a double directly would be
    // undefined behaviour, so the result has to stop at INT_MAX.
    inches.FixedWidthUnit = UNIT_IN;
    Load(inches);
    TypeAndLeave(P::FIXED_WIDTH, "1e30");
    EXPECT_EQ(Record().FixedWidth, INT_MAX);
}

TEST_F(MapShapePanelTest, AUnitChoiceKeepsTheSizeAndTypedUnitsConvert)
{
    Load(Sized(102, 200));
    // Choosing a unit changes only how the size is written. 102 pixels are shown as 0.86 cm, and
    // the record and the post still hold 102.
    ChooseUnit(P::WIDTH_UNIT, UNIT_CM);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "0.86");
    EXPECT_EQ(Record().FixedWidth, 102);
    EXPECT_EQ(Record().FixedWidthUnit, UNIT_CM);
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Posted().FixedWidth, 102);
    EXPECT_EQ(Posted().FixedWidthUnit, UNIT_CM);
    ChooseUnit(P::HEIGHT_UNIT, UNIT_CM);
    EXPECT_EQ(Text(P::FIXED_HEIGHT), "1.69");
    EXPECT_EQ(Posted().FixedHeight, 200);

    // visiting the field and "Fixed Size" read the shown text as the stored size
    Click(C(P::FIXED_WIDTH), wxPoint(12, C(P::FIXED_WIDTH)->GetClientSize().y / 2));
    Leave();
    ClickCheck(C(P::SIZE_CHECK));
    ClickCheck(C(P::SIZE_CHECK));
    // The two-decimal text is not exact: 0.86 cm is 101.57 pixels and 1.69 cm is 199.61, which
    // would cut down to 101 and 199. Reading back a text that was only shown must therefore give
    // the stored 102 and 200, or sizes would shrink with each visit.
    EXPECT_EQ(Record().FixedWidth, 102);
    EXPECT_EQ(Record().FixedHeight, 200);
    ChooseUnit(P::WIDTH_UNIT, UNIT_PX);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "102");

    // half an inch at 300 pixels per inch
    ChooseUnit(P::WIDTH_UNIT, UNIT_IN);
    m_mainFrame->received.clear();
    // The prefixes "0" and "0." are worth 0 pixels, below the minimum of 10, so only the full text
    // is taken and there is exactly one post.
    TypeInto(C(P::FIXED_WIDTH), "0.5");
    EXPECT_EQ(Record().FixedWidth, 150);
    ASSERT_EQ(Posts(), 1u) << "stored as typed, once";
    EXPECT_EQ(Posted().FixedWidth, 150);
    Leave();
    // The text already matches the record when the field is left, so a second post would only
    // repeat the first.
    EXPECT_EQ(Posts(), 1u) << "leaving the accepted text posts nothing more";
    ChooseUnit(P::WIDTH_UNIT, UNIT_PX);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "150");
}

// Under a decimal comma sizes show the comma: one typed with '.' is read whole, as one typed with
// the comma is.
TEST_F(MapShapePanelTest, UnderADecimalCommaASizeTypedWithEitherPointIsTaken)
{
    // The locale has to be in force before the record is loaded, because loading writes the size
    // texts with its decimal sign.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    const struct {
        const char* typed;
        int width;
        const char* shown;  // after leaving
    } cases[] = {{"0.5", 150, "0.5"}, {"0,5", 150, "0,5"}, {"1.25", 375, "1.25"}, {"0.01", 10, "0,03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CToolSettings inches = Sized();
        inches.FixedWidthUnit = UNIT_IN;
        Load(inches);
        // The 100 pixels of the record are a third of an inch, and the comma proves that the field
        // follows the locale before anything is typed.
        EXPECT_EQ(Text(P::FIXED_WIDTH).ToStdString(), "0,33");
        TypeAndLeave(P::FIXED_WIDTH, c.typed);
        EXPECT_EQ(Record().FixedWidth, c.width);
        EXPECT_EQ(Text(P::FIXED_WIDTH).ToStdString(), c.shown);
        ASSERT_GE(Posts(), 1u);
        EXPECT_EQ(Posted().FixedWidth, c.width);
    }
}

TEST_F(MapShapePanelTest, WorldUnitsNeedTheMapsScale)
{
    CToolSettings world = Sized(200);
    world.FixedWidthUnit = UNIT_WORLD;
    // One world unit is 500 / 10 = 50 pixels here, so 200 pixels show as 4.00 and typing 2 stores
    // 100.
    Load(world, 300.0, 10.0, 500.0);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "4.00");
    TypeInto(C(P::FIXED_WIDTH), "2");
    EXPECT_EQ(Record().FixedWidth, 100);
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Posted().FixedWidth, 100);

    // without world units the size shows empty, typing is ignored, leaving gives 10 pixels
    Load(world, 300.0, 0.0, 500.0);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "");
    Click(C(P::FIXED_WIDTH), wxPoint(12, C(P::FIXED_WIDTH)->GetClientSize().y / 2));
    Leave();
    // An empty field cannot be read as a size, so leaving it has to tell untouched text from
    // edited text, or merely visiting the field would replace 200 with 10.
    EXPECT_EQ(Record().FixedWidth, 200) << "an untouched empty field keeps its size";
    EXPECT_EQ(Posts(), 0u);
    TypeInto(C(P::FIXED_WIDTH), "3");
    EXPECT_EQ(Record().FixedWidth, 200);
    EXPECT_EQ(Posts(), 0u);
    Leave();
    // Once edited, text that gives no size falls back to the lower bound, as "nan" does in a pixel
    // field.
    EXPECT_EQ(Record().FixedWidth, 10);
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Posted().FixedWidth, 10);
}

TEST_F(MapShapePanelTest, TheBuildingRulesTieProportionAndSize)
{
    m_shape->SetBuildingMode(true);
    // Not turned, this template needs a width of at least the height, 3 in this record, and the
    // cases below are held against that.
    m_shape->SetBuildingType(BUILDING_TYPE_MITER_INTERSECT);
    CToolSettings record;
    record.KeepProportions = true;
    record.ProportionWidth = 5;
    record.ProportionHeight = 3;
    Load(record);

    TypeAndLeave(P::RATIO_WIDTH, "0");
    EXPECT_EQ(Record().ProportionWidth, 3);
    EXPECT_EQ(Text(P::RATIO_WIDTH), "3");
    // 15 is above the usual 10 but stays, because against a height of 3 this template has only a
    // lower bound.
    TypeAndLeave(P::RATIO_WIDTH, "15");
    EXPECT_EQ(Record().ProportionWidth, 15);
    EXPECT_EQ(Text(P::RATIO_WIDTH), "15");
    m_mainFrame->received.clear();
    // 1 is taken as it is typed, so nothing is left to bind on leaving and it stays below the
    // height of 3. The 0 above was not taken while typing and became 3 on leaving.
    TypeInto(C(P::RATIO_WIDTH), "1");
    EXPECT_EQ(Record().ProportionWidth, 1) << "stored while typing";
    EXPECT_EQ(Posts(), 1u);
    Leave();
    EXPECT_EQ(Record().ProportionWidth, 1) << "and left as it is";
    EXPECT_EQ(Posts(), 1u);

    // Once turned, the same template limits the width to the height, so the 15 that stayed before
    // is now cut to 3. The record is not reloaded, so the setter alone has to change the rule.
    m_shape->SetBuildingRotate(true);
    TypeAndLeave(P::RATIO_WIDTH, "15");
    EXPECT_EQ(Record().ProportionWidth, 3);
    EXPECT_EQ(Posted().ProportionWidth, 3);

    // the plain join, not turned: "Fixed Size" widens to half the height
    m_shape->SetBuildingType(BUILDING_TYPE_INTERSECT);
    m_shape->SetBuildingRotate(false);
    CToolSettings sized;
    // The width is below half the height, so switching the fixed size on has to raise it to 300 /
    // 2 = 150. The height is left alone.
    sized.FixedWidth = 100;
    sized.FixedHeight = 300;
    Load(sized);
    ClickCheck(C(P::SIZE_CHECK));
    EXPECT_TRUE(Record().FixedSize);
    EXPECT_EQ(Record().FixedWidth, 150);
    EXPECT_EQ(Text(P::FIXED_WIDTH), "150");
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(Posted().FixedWidth, 150);
    EXPECT_EQ(Posted().FixedHeight, 300);
}

TEST_F(MapShapePanelTest, EachPostIsItsOwnCopyOfTheWholeRecord)
{
    CToolSettings record = Sized();
    record.ShapeKind = 2;
    // The shape row has no controls for these two fields. They are set to show that a post carries
    // the record as loaded.
    record.FractalFactor = 7;
    record.Merge = true;
    Load(record);
    // Each field gives one post: 8 is taken at once, the 4 of "40" is below the minimum and is
    // not, and leaving a text already taken adds nothing.
    TypeInto(C(P::SIDES), "8");
    TypeAndLeave(P::FIXED_HEIGHT, "40");
    const auto posts = m_mainFrame->Settings();
    ASSERT_EQ(posts.size(), 2u);
    // Separate holders keep a post that is still queued from changing when a later edit changes
    // the panel's record.
    EXPECT_NE(posts[0]->holder.get(), posts[1]->holder.get());
    EXPECT_NE(posts[0]->holder->GetSettings(), &m_shape->GetToolSettings());
    EXPECT_EQ(posts[0]->holder->GetSettings()->PolygonSides, 8);
    EXPECT_EQ(posts[0]->holder->GetSettings()->FixedHeight, 100) << "the first copy keeps its moment";
    EXPECT_EQ(posts[1]->holder->GetSettings()->FixedHeight, 40);
    for (const auto* post : posts) {
        EXPECT_EQ(post->id, kPanelId);
        EXPECT_EQ(post->holder->GetSettings()->FractalFactor, 7) << "fields not the panel's ride along";
        EXPECT_TRUE(post->holder->GetSettings()->Merge);
    }

    // a panel without a parent posts nothing
    CMapShapePanel orphan;
    // The panel is only constructed and has no parent window to post to, so the call has to do
    // nothing. The count stays at the two posts from above.
    orphan.SendSettingsUpdate();
    Pump(3);
    EXPECT_EQ(m_mainFrame->Settings().size(), 2u);
}

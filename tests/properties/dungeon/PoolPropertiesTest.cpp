// The pool record: sub-records and walls only; copy and merge leave the main flag word, which
// the comparison and IsOnlyNameDif do not take either; the reset leaves the flag words nested in
// the shore edge; the soft edge is read from 0.19.
#include <memory>

#include <gtest/gtest.h>

#include "HeldWallsTestSupport.h"
#include "properties/KindRecordTestSupport.h"
#include "properties/RecordPartTable.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/PoolProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// One row for each part of the pool that carries a flag word of its own. A row holds a change, a
// reader and a writer for that flag word, and a comparison, so the generic checks in
// SubRecordsAndWalls can run over the table without knowing the pool. Each change must move its
// part away from the default, such as reach 35 against the default 20, or a missed copy would go
// unnoticed.
PartTable<CPoolProperties> PoolParts()
{
    using R = CPoolProperties;
    PartTable<R> parts = {
        VLT_PART(R, "fill", m_fill, SetColor(Color(0xFF0060D0U))),
        VLT_PART(R, "texture", m_texture, SetOpacity(45)),
        VLT_PART(R, "soft edge", m_softEdge, SetShow(true)),
        VLT_PART(R, "shore edge", m_shoreEdge, SetReach(35)),
        Part<R>{"shore edge outline",
            [](R& r) {
                // The outline is edited in a local copy, so the new size reaches the shore edge
                // only through SetOutline.
                CPropertyOutline o = r.m_shoreEdge.GetOutline();
                o.SetSize(5);
                r.m_shoreEdge.SetOutline(o);
            },
            [](const R& r) -> unsigned long long { return r.m_shoreEdge.GetOutline().m_flags; },
            [](R& r, unsigned long long f) {
                // Writing the nested flag word takes the same detour through a copy. The table
                // passes flag words as 64-bit values because main flag words can be that wide; the
                // cast keeps the low 32 bits for the outline.
                CPropertyOutline o = r.m_shoreEdge.GetOutline();
                o.m_flags = static_cast<unsigned int>(f);
                r.m_shoreEdge.SetOutline(o);
            },
            [](const R& a, const R& b) { return a.m_shoreEdge.GetOutline() == b.m_shoreEdge.GetOutline(); },
            false},
        Part<R>{"shore edge outline texture",
            [](R& r) {
                CPropertyOutline o = r.m_shoreEdge.GetOutline();
                // The texture sits two levels down, so there are two copies to put back: first the
                // texture into the outline, then the outline into the edge. Leaving out either
                // step loses the change.
                CPropertyTexture t = o.GetTexture();
                t.SetTextureName("Foam.png");
                o.SetTexture(t);
                r.m_shoreEdge.SetOutline(o);
            },
            [](const R& r) -> unsigned long long { return r.m_shoreEdge.GetOutline().GetTexture().m_flags; },
            [](R& r, unsigned long long f) {
                CPropertyOutline o = r.m_shoreEdge.GetOutline();
                CPropertyTexture t = o.GetTexture();
                t.m_flags = static_cast<unsigned int>(f);
                o.SetTexture(t);
                r.m_shoreEdge.SetOutline(o);
            },
            [](const R& a, const R& b) {
                return a.m_shoreEdge.GetOutline().GetTexture() == b.m_shoreEdge.GetOutline().GetTexture();
            },
            false},
    };
    // The walls bring several parts of their own; appending their rows here puts them through the
    // same four checks as the pool's sub-records.
    for (auto& p : HeldWallParts<R>())
        parts.push_back(p);
    return parts;
}

// Builds the same record on each call, so one result can be compared with another, as the
// foreign-record check does. The values are chosen away from the defaults: soft edge spread 25
// against 10, for example, or fill opacity 70 against 100.
CPoolProperties ChangedPool()
{
    CPoolProperties p;
    p.m_name.SetName("Still water");
    ChangeWalls(p.m_walls);
    p.m_fill.Set(false, 70, Color(0xFF0050A0U), OUTLINE_STYLE_DOT);
    p.m_texture.Set(true, 90, 40, "Waves.png", "Water", Color(0xFF003366U), 15.0, true, BLEND_MODE_ALPHA);
    p.m_softEdge.Set(true, 25);
    // Of the bare numbers, 30 is the reach and 2 the offset; the loading tests below look for
    // exactly these, so they have to change together.
    p.m_shoreEdge.Set(true, EDGE_TYPE_SHADELINE, 5, 30, 2, 120, Color(0xFF204060U), true, true, "Ripple.png", "Water",
        3, OUTLINE_STYLE_DASH, 85);
    return p;
}

// Most values are checked twice, once against CDefaults and once against a literal. The first
// shows that the constructor takes them from there, the second notices when CDefaults itself
// changes, which the first alone would let through.
TEST(PoolProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CPoolProperties p;
    EXPECT_EQ(p.GetItemType(), ITEM_POOL);
    EXPECT_EQ(p.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(p.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(p.m_name.GetName(), d.poolName);
    EXPECT_TRUE(p.m_name.GetName().empty());
    EXPECT_FALSE(p.IsLightBlocking());
    EXPECT_EQ(p.m_walls.m_size, d.poolWallSize);
    ExpectHeldWallDefaults(p.m_walls, 10, "walls");
    ExpectFill(p.m_fill, d.poolFillShow, d.poolFillStyle, d.poolFillOpacity, d.poolFillColor.GetValue(), "water");
    ExpectFill(p.m_fill, true, OUTLINE_STYLE_SOLID, 100, 0xFF004BC0U, "water");
    ExpectTexture(p.m_texture, d.poolTextureShow, d.poolTextureScale, d.poolTextureOpacity, d.poolTextureName,
        d.poolTextureCategory, d.poolTextureColor.GetValue(), "texture");
    ExpectTexture(p.m_texture, false, 100, 100, "Dots.png", "Cartography", 0xFF000000U, "texture");
    ExpectSoftEdge(p.m_softEdge, d.poolSoftEdgeShow, d.poolSoftEdgeSpread, "soft edge");
    ExpectSoftEdge(p.m_softEdge, false, 10, "soft edge");

    const CPropertyEdge& e = p.m_shoreEdge;
    EXPECT_EQ(e.GetShow(), d.poolEdgeShow);
    EXPECT_FALSE(e.GetShow());
    EXPECT_EQ(e.GetReach(), d.poolEdgeReach);
    EXPECT_EQ(e.GetReach(), 20);
    EXPECT_EQ(e.GetType(), EDGE_TYPE_OUTLINE);
    EXPECT_EQ(e.GetLevel(), 3);
    EXPECT_EQ(e.GetOffset(), 0);
    EXPECT_EQ(e.GetScale(), 100);
    EXPECT_EQ(e.GetColor().GetValue(), 0xFF000000U);
    EXPECT_FALSE(e.GetLineFade());
    EXPECT_FALSE(e.GetProgDash());
    EXPECT_TRUE(e.GetImageName().empty());
    EXPECT_TRUE(e.GetImageCat().empty());
    EXPECT_EQ(e.m_flags, 0xFFFFU);
    ExpectOutline(e.GetOutline(), true, 2, OUTLINE_STYLE_SOLID, 0xFF000000U, 100, "", "", "shore edge outline");

    CPoolProperties changed = ChangedPool();
    // 0x9 is neither zero nor the fresh value 0xFFFFFFFF, so a reset that wrote either of them
    // into the main flag word would show. The values do go back: the wall size from 18 to 10 and
    // the reach from 30 to 20.
    changed.m_flags = 0x9;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x9ULL);
    EXPECT_EQ(changed.m_walls.m_size, 10);
    EXPECT_EQ(changed.m_shoreEdge.GetReach(), 20);
}

TEST(PoolProperties, SubRecordsAndWalls)
{
    // One table serves all four checks, so a part added to the record needs only a new row in
    // PoolParts to be covered for copy, merge, comparison and reset.
    const auto parts = PoolParts();
    ExpectPartsCopiedUnderTheirOwnFlags(parts);
    ExpectPartsMergedIntoTheirOwnFlags(parts);
    ExpectPartsCompared(parts);
    ExpectPartsReset(parts);
}

TEST(PoolProperties, CopyAndMergeLeaveTheMainFlagWordAndLightBlocking)
{
    CPoolProperties source = ChangedPool();
    // With no bit set in the source's main word, everything must still arrive: the parts are
    // copied under their own flag words, and the main word guards none of them.
    source.m_flags = 0;
    source.SetLightBlocking(true);
    CPoolProperties target;
    target.m_flags = 0x42;
    target = source;
    EXPECT_EQ(target.m_flags, 0x42ULL) << "the target keeps its own main flag word";
    EXPECT_FALSE(target.IsLightBlocking());
    EXPECT_TRUE(target.m_walls == source.m_walls);
    EXPECT_TRUE(target.m_shoreEdge == source.m_shoreEdge);
    EXPECT_EQ(target.m_name.GetName(), "Still water");

    // Clone hands over ownership, hence the unique_ptr. The clone has the fresh main word
    // 0xFFFFFFFF although the source's is 0, and still equals the source, because neither that
    // word nor light blocking is compared.
    std::unique_ptr<CItemProperties> clone(source.Clone());
    ASSERT_EQ(clone->GetItemType(), ITEM_POOL);
    EXPECT_EQ(clone->m_flags, 0xFFFFFFFFULL);
    EXPECT_FALSE(clone->IsLightBlocking());
    EXPECT_TRUE(dynamic_cast<const CPoolProperties&>(*clone) == source);

    CPoolProperties mine;
    mine.m_flags = 0x42;
    // The merge works on its left operand, so the result can be dropped. The main word stays 0x42,
    // while bit 0 goes out of both name flag words: 0xFFFF becomes 0xFFFE.
    mine + ChangedPool();
    EXPECT_EQ(mine.m_flags, 0x42ULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
    EXPECT_EQ(mine.m_walls.m_name.m_flags, 0xFFFEU);
    mine.ClearSizeFlags();
    EXPECT_EQ(mine.m_flags, 0x42ULL) << "no size flags";
}

TEST(PoolProperties, ComparisonAndIsOnlyNameDif)
{
    const CPoolProperties base = ChangedPool();
    struct Case {
        const char* what;
        void (*change)(CPoolProperties&);
        bool equal;
        bool onlyName;
    };
    // A name-only difference needs three things at once: the names differ, the other record's name
    // is not empty, and all that is compared besides the name is equal. That is why "nothing" and
    // "other name empty" both expect false in the last column.
    const Case cases[] = {
        {"nothing", [](CPoolProperties&) {}, true, false},
        {"main flag word", [](CPoolProperties& p) { p.m_flags = 0; }, true, false},
        {"light blocking", [](CPoolProperties& p) { p.SetLightBlocking(true); }, true, false},
        {"name", [](CPoolProperties& p) { p.m_name.SetName("Dark water"); }, false, true},
        {"name, main flag word and light blocking",
            [](CPoolProperties& p) {
                p.m_name.SetName("Dark water");
                p.m_flags = 0;
                p.SetLightBlocking(true);
            },
            false, true},
        {"name and walls' show",
            [](CPoolProperties& p) {
                p.m_name.SetName("Dark water");
                // The changed walls are hidden, so showing them is a real difference.
                p.m_walls.SetShow(true);
            },
            false, false},
        {"name and shore edge outline",
            [](CPoolProperties& p) {
                p.m_name.SetName("Dark water");
                CPropertyOutline o = p.m_shoreEdge.GetOutline();
                o.SetOpacity(1);
                p.m_shoreEdge.SetOutline(o);
            },
            false, false},
        {"other name empty", [](CPoolProperties& p) { p.m_name.SetName(""); }, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of base, so no change leaks into the next one.
        CPoolProperties changed = base;
        c.change(changed);
        EXPECT_EQ(base == changed, c.equal) << c.what;
        EXPECT_EQ(base != changed, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&changed), c.onlyName) << c.what;
    }

    CPoolProperties target = ChangedPool();
    CForeignRecord water(ITEM_WATER);
    // Zero flags make an accidental copy visible: had anything been taken from the water record's
    // main word, the target would no longer hold 0xFFFFFFFF. A null pointer has to be ignored in
    // the same way.
    water.m_flags = 0;
    target.SetProperties(&water);
    target.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(target == ChangedPool());
    EXPECT_EQ(target.m_flags, 0xFFFFFFFFULL);
    EXPECT_FALSE(target.IsOnlyNameDif(&water));
}

TEST(PoolProperties, StoresAndLoadsInEveryForm)
{
    CPoolProperties stored = ChangedPool();
    ExpectRoundTrips<CPoolProperties>(stored, [&](const CPoolProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.m_shoreEdge.GetOffset(), 2) << form;
    });
}

TEST(PoolProperties, GoldenXml)
{
    CPoolProperties record = ChangedPool();
    ExpectGoldenXml<CPoolProperties>(
        record, "PoolProperties.xml", [&](const CPoolProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

// Writes the binary layout by hand, independently of the pool's own storing code. The order of the
// Put calls is the order in which the record reads, so moving one shifts everything after it. The
// version goes to the pieces whose layout depends on it.
BinaryFileBuilder PoolFile(const FileVersion& v, const CPoolProperties& p)
{
    BinaryFileBuilder file(v.major, v.minor);
    PutName(file, p.m_name);
    PutLightBlocking(file, v.major, v.minor, false);
    PutEdge(file, p.m_shoreEdge, v.major, v.minor);
    PutSolidFill(file, p.m_fill);
    PutTexture(file, p.m_texture, v.major, v.minor);
    PutWalls(file, p.m_walls, v.major, v.minor);
    if (IsFileVersionAtLeast(v.major, v.minor, 19))
        PutSoftEdge(file, p.m_softEdge);
    return file;
}

TEST(PoolProperties, OlderFilesReadTheSoftEdgeFrom19)
{
    const CPoolProperties stored = ChangedPool();
    // The list has versions on both sides of the gates at 19, 20 and 27. Version 1.0 is there
    // because its minor number is 0, so a gate that looked at the minor number alone would treat
    // it as the oldest.
    const FileVersion versions[] = {{0, 16}, {0, 18}, {0, 19}, {0, 20}, {0, 21}, {0, 26}, {0, 27}, {1, 0}};
    for (const FileVersion& v : versions) {
        CPoolProperties loaded;
        LoadOlderFile(loaded, PoolFile(v, stored), v);
        const bool softEdge = IsFileVersionAtLeast(v.major, v.minor, 19);
        // Before 0.19 the default soft edge must remain, not the stored one: a 0.18 file gives
        // hidden with spread 10, a 0.19 file shown with spread 25.
        EXPECT_TRUE(loaded.m_softEdge == (softEdge ? stored : CPoolProperties()).m_softEdge) << VersionName(v);
        // The offset follows a later gate: 0.26 loads 0, while 0.27 and 1.0 load the stored 2.
        EXPECT_EQ(loaded.m_shoreEdge.GetOffset(), IsFileVersionAtLeast(v.major, v.minor, 27) ? 2 : 0)
            << VersionName(v);
        EXPECT_EQ(loaded.m_shoreEdge.GetReach(), 30) << VersionName(v);
        EXPECT_EQ(loaded.m_walls.m_size, 18) << VersionName(v);
        // The stored walls are hidden, but files before 0.20 do not say so and the default, shown,
        // stays in place.
        EXPECT_EQ(loaded.m_walls.GetShow(), !IsFileVersionAtLeast(v.major, v.minor, 20)) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
    }
}

// Turns the current golden file into an older one by text edits, so the replaced strings must
// match its indentation and line ends exactly.
TEST(PoolProperties, XmlFileOfVersion18WithoutSoftEdge)
{
    std::string text = ReadDataFile("PoolProperties.xml");
    ReplaceOnce(text, "version=\"0.27\"", "version=\"0.18\"");
    // A file of that version has no light blocking, and its walls neither "Show" nor a stroke.
    ReplaceOnce(text, "        <LightBlocking>0</LightBlocking>\n", "");
    ReplaceOnce(text, "            <LightBlocking>1</LightBlocking>\n            <Show>0</Show>\n", "");
    const size_t stroke = text.find("            <ShadowProp>");
    // Without this stop, a missing element would leave npos as the start, and erase would throw.
    ASSERT_NE(stroke, std::string::npos);
    const std::string strokeEnd = "            </ShadowProp>\n";
    // The length runs from the start of the opening tag to the end of the closing line. With the
    // opening at 100 and the closing line at 300, 26 characters long, 300 + 26 - 100 = 226
    // characters go.
    text.erase(stroke, text.find(strokeEnd) + strokeEnd.size() - stroke);
    const size_t softEdge = text.find("        <SoftEdgeProp>");
    ASSERT_NE(softEdge, std::string::npos);
    const std::string end = "        </SoftEdgeProp>\n";
    text.erase(softEdge, text.find(end) + end.size() - softEdge);
    CPoolProperties loaded;
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.m_softEdge == CPoolProperties().m_softEdge);
    EXPECT_EQ(loaded.m_walls.m_size, 18);
    EXPECT_TRUE(loaded.m_walls.GetShow());
    EXPECT_FALSE(loaded.m_walls.m_stroke.GetShow());
    EXPECT_EQ(loaded.m_walls.m_notchPosition, NOTCH_POSITION_INSIDE);
    // The texture was left alone by the edits, so its name shows that the rest of the file is
    // still read.
    EXPECT_EQ(loaded.m_texture.GetTextureName(), "Waves.png");
}

}  // namespace

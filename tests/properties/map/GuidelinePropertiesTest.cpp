// The guideline record: a line only; no "==" and no merge; the name takes no part in copy,
// comparison or IsOnlyNameDif; storage group "Prop".
#include <memory>

#include <gtest/gtest.h>

#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/map/GuidelineProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Set fills in the line and the name and category of its texture, but not the texture scale. That
// is changed in a copy of the texture, which has to be put back for the line to see it.
CPropertyOutline ChangedLine()
{
    CPropertyOutline line;
    line.Set(false, 5, OUTLINE_STYLE_DASH_DOT, Color(0xFF3366CCU), 70, "Lines.png", "Cartography");
    CPropertyTexture texture = line.GetTexture();
    texture.SetScale(40);
    line.SetTexture(texture);
    return line;
}

// The line is reached only through its getter and setter in these tests, so each change follows
// the same path: take the line, alter it, set it again.
CGuidelineProperties ChangedGuideline()
{
    CGuidelineProperties g;
    g.m_name.SetName("Grid A");
    CPropertyOutline line = ChangedLine();
    g.SetLineProperties(line);
    return g;
}

// Sizes, opacity and colour are checked against CDefaults and against literals, so that neither
// the record nor the factory value can drift unnoticed. The line texture has no factory entry here
// and is checked against literals alone.
TEST(GuidelineProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CGuidelineProperties g;
    EXPECT_EQ(g.GetItemType(), ITEM_GUIDELINE);
    EXPECT_EQ(g.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(g.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(g.m_name.GetName().empty());
    EXPECT_FALSE(g.IsLightBlocking());
    const CPropertyOutline line = g.GetLineProperties();
    EXPECT_TRUE(line.GetShow());
    EXPECT_EQ(line.GetSize(), d.guidelineOutlineSize);
    EXPECT_EQ(line.GetSize(), 2);
    EXPECT_EQ(line.GetStyle(), d.guidelineOutlineStyle);
    EXPECT_EQ(line.GetColor(), d.guidelineOutlineColor);
    EXPECT_EQ(line.GetColor().GetValue(), 0xFF000000U);
    EXPECT_EQ(line.GetOpacity(), d.guidelineOutlineOpacity);
    EXPECT_EQ(line.GetOpacity(), 100);
    EXPECT_EQ(line.m_flags, 0xFFFFU);
    const CPropertyTexture texture = line.GetTexture();
    EXPECT_TRUE(texture.GetTextureName().empty());
    EXPECT_TRUE(texture.GetCategoryName().empty());
    EXPECT_EQ(texture.GetColor().GetValue(), 0U);
    EXPECT_EQ(texture.GetScale(), 100);
    EXPECT_EQ(texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    CGuidelineProperties changed = ChangedGuideline();
    changed.m_flags = 0x3;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x3ULL) << "defaults leave the flags";
    // The record offers only "!=", so equality is written as its negation throughout these tests.
    EXPECT_FALSE(changed != CGuidelineProperties());
}

TEST(GuidelineProperties, CopyTakesTheMainFlagsAndTheGuardedLineButNotTheName)
{
    CGuidelineProperties source = ChangedGuideline();
    source.m_flags = 0x12;
    // Setting light blocking also sets its bit 0x80000000 in the main word, which turns 0x12 into
    // 0x80000012. The copy is therefore compared with the source's word and not with the number
    // assigned above.
    source.SetLightBlocking(true);
    CPropertyOutline line = source.GetLineProperties();
    // With only the size bit set in the line, size 5 is copied while the opacity stays at 100
    // instead of 70. The texture inside the line follows its own flags and still brings scale 40.
    line.m_flags = CPropertyOutline::FLAG_SIZE;
    source.SetLineProperties(line);

    CGuidelineProperties target;
    target = source;
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_EQ(target.GetLineProperties().GetSize(), 5);
    EXPECT_EQ(target.GetLineProperties().GetOpacity(), 100) << "line values under clear bits stay";
    EXPECT_EQ(target.GetLineProperties().m_flags, CPropertyOutline::FLAG_SIZE);
    EXPECT_EQ(target.GetLineProperties().GetTexture().GetScale(), 40) << "the line texture has its own flags";
    EXPECT_TRUE(target.m_name.GetName().empty()) << "the name is not copied";
    EXPECT_EQ(target.m_name.m_flags, 0xFFFFU);
    // The main word arrives with the light blocking bit set, but the value itself does not: this
    // record copies the bit and not the state.
    EXPECT_FALSE(target.IsLightBlocking());

    CGuidelineProperties viaBase;
    static_cast<CItemProperties&>(viaBase).SetProperties(&source);
    EXPECT_FALSE(viaBase != target);

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CGuidelineProperties&>(*clone);
    EXPECT_FALSE(cloned != target) << "a clone is a default record followed by the guarded copy";
    EXPECT_TRUE(cloned.m_name.GetName().empty());
    EXPECT_EQ(cloned.m_flags, 0x80000012ULL);
}

TEST(GuidelineProperties, InequalityLooksAtTheLineOnly)
{
    const CGuidelineProperties base = ChangedGuideline();
    struct Case {
        const char* what;
        void (*change)(CGuidelineProperties&);
        bool differ;
    };
    // Only the line rows are expected to differ, and among these the alpha byte of the colour is
    // ignored. The flags of the line and the texture inside it do count.
    const Case cases[] = {
        {"nothing", [](CGuidelineProperties&) {}, false},
        {"name", [](CGuidelineProperties& g) { g.m_name.SetName("Grid B"); }, false},
        {"name flags", [](CGuidelineProperties& g) { g.m_name.m_flags = 0; }, false},
        {"main flag word", [](CGuidelineProperties& g) { g.m_flags = 0; }, false},
        {"light blocking", [](CGuidelineProperties& g) { g.SetLightBlocking(true); }, false},
        {"line colour alpha",
            [](CGuidelineProperties& g) {
                CPropertyOutline l = g.GetLineProperties();
                l.SetColor(Color(0x103366CCU));
                g.SetLineProperties(l);
            },
            false},
        {"line size",
            [](CGuidelineProperties& g) {
                CPropertyOutline l = g.GetLineProperties();
                l.SetSize(6);
                g.SetLineProperties(l);
            },
            true},
        {"line flags",
            [](CGuidelineProperties& g) {
                CPropertyOutline l = g.GetLineProperties();
                l.m_flags = 0;
                g.SetLineProperties(l);
            },
            true},
        {"line texture",
            [](CGuidelineProperties& g) {
                CPropertyOutline l = g.GetLineProperties();
                CPropertyTexture t = l.GetTexture();
                t.SetWrap(true);
                l.SetTexture(t);
                g.SetLineProperties(l);
            },
            true},
    };
    for (const Case& c : cases) {
        CGuidelineProperties other = base;
        c.change(other);
        EXPECT_EQ(base != other, c.differ) << c.what;
        // The answer is simply "the lines are equal", so even the unchanged record gives true. The
        // wall record gives false in that case because it asks for a changed name.
        EXPECT_EQ(base.IsOnlyNameDif(&other), !c.differ) << c.what << ": names play no part";
    }
    // A null pointer and a record of another kind both give false, whatever the line holds.
    EXPECT_FALSE(base.IsOnlyNameDif(nullptr));
    CForeignRecord foreign(ITEM_LINE);
    EXPECT_FALSE(base.IsOnlyNameDif(&foreign));
}

TEST(GuidelineProperties, RefusesRecordsOfAnotherKind)
{
    CGuidelineProperties g = ChangedGuideline();
    CForeignRecord foreign;
    // The copy takes the main flag word, so a foreign word of 0 would show at once if the record
    // were accepted.
    foreign.m_flags = 0;
    g.SetProperties(&foreign);
    g.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_EQ(g.m_flags, 0xFFFFFFFFULL);
    EXPECT_FALSE(g != ChangedGuideline());
}

TEST(GuidelineProperties, ResetFlagsReachesTheLineTextureAndClearSizeFlagsDoesNothing)
{
    CGuidelineProperties g;
    g.m_flags = 0;
    g.m_name.m_flags = 0;
    // The flags are cleared from the inside out on copies: the texture goes back into the line,
    // then the line into the record. Leaving out either step would lose the change.
    CPropertyOutline line = g.GetLineProperties();
    line.m_flags = 0;
    CPropertyTexture texture = line.GetTexture();
    texture.m_flags = 0;
    line.SetTexture(texture);
    g.SetLineProperties(line);
    // Makes sure the zero really reached the innermost texture. Otherwise the check after the
    // reset would pass without the reset having done anything.
    ASSERT_EQ(g.GetLineProperties().GetTexture().m_flags, 0U);

    g.ResetFlags();
    EXPECT_EQ(g.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(g.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(g.GetLineProperties().m_flags, 0xFFFFU);
    EXPECT_EQ(g.GetLineProperties().GetTexture().m_flags, 0xFFFFU);

    // A guideline gives up no bit here, not even 0x1, which a wall clears.
    g.ClearSizeFlags();
    EXPECT_EQ(g.m_flags, 0xFFFFFFFFULL);
}

// The inequality covers the line alone, so name, name visibility and light blocking are checked
// one by one; a storage form that dropped any of them would go unnoticed otherwise.
void ExpectSameGuideline(const CGuidelineProperties& a, const CGuidelineProperties& b, const char* what)
{
    EXPECT_FALSE(a != b) << what;
    EXPECT_EQ(a.m_name.GetName(), b.m_name.GetName()) << what;
    EXPECT_EQ(a.m_name.m_show, b.m_name.m_show) << what;
    EXPECT_EQ(a.IsLightBlocking(), b.IsLightBlocking()) << what;
}

TEST(GuidelineProperties, StoresAndLoadsInEveryForm)
{
    CGuidelineProperties stored = ChangedGuideline();
    // Hidden name and light blocking are both away from the state of a new record, so losing
    // either one in storage is visible.
    stored.m_name.m_show = false;
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CGuidelineProperties>(
        stored, [&](const CGuidelineProperties& loaded, const char* form) { ExpectSameGuideline(loaded, stored, form); });
}

TEST(GuidelineProperties, GoldenXml)
{
    CGuidelineProperties record = ChangedGuideline();
    // The callback checks the record loaded from the golden file with the full helper, as "!="
    // would not notice a wrong name.
    ExpectGoldenXml<CGuidelineProperties>(record, "GuidelineProperties.xml",
        [&](const CGuidelineProperties& loaded) { ExpectSameGuideline(loaded, record, "golden"); });
}

// The record is just name, light blocking and line, written in reading order. Line and name must
// come back the same from every listed version.
TEST(GuidelineProperties, OlderFiles)
{
    const CGuidelineProperties stored = ChangedGuideline();
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, stored.m_name);
        // Light blocking is offered as true for each version, although the stored guideline has it
        // off, so the result shows where reading starts: a 0.21 file gives false and a 0.22 file
        // gives true.
        PutLightBlocking(file, v.major, v.minor, true);
        PutOutline(file, stored.GetLineProperties(), v.major, v.minor);
        CGuidelineProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_FALSE(loaded != stored) << VersionName(v);
        EXPECT_EQ(loaded.m_name.GetName(), "Grid A") << VersionName(v);
        EXPECT_EQ(loaded.IsLightBlocking(), v.major == 0 && v.minor >= 22) << VersionName(v);
    }
}

}  // namespace

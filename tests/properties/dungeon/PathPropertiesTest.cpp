// The path record, worked member of the record pattern: defaults, guarded copy, clone, merge,
// comparison, IsOnlyNameDif, reset, kind checks and storage with the light-blocking gate.
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "properties/RecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/PathProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Clones are held and deleted through CItemProperties pointers. Without a virtual destructor that
// deletion would be undefined behaviour.
static_assert(std::has_virtual_destructor_v<CItemProperties>);

// A record of another kind, keeping every base operation.
class CBaseOnlyRecord : public CItemProperties {
public:
    // Serves twice: as a record of a foreign kind that a path must refuse, and as a way to call
    // the base operations that CPathProperties overrides.
    CBaseOnlyRecord() : CItemProperties(ITEM_ROAD) {}
    // Lets BaseOperations read the version number that a new record starts with.
    int FileVersionMajor() const { return m_fileVersionMajor; }
    int FileVersionMinor() const { return m_fileVersionMinor; }
};

// Every value of a path record changed from the defaults, every flag set.
CPathProperties ChangedPath()
{
    // Light blocking stays false here, since a path neither copies nor compares it. The uniform
    // size is true, which is off the default but is not stored, so the storage tests turn it off
    // before they compare.
    CPathProperties p;
    p.m_name.SetName("Old Road");
    p.m_size = 14;
    p.m_uniformSize = true;
    p.m_fill.Set(false, 55, Color(0xFF224466U), OUTLINE_STYLE_DASH);
    p.m_outline.Set(true, 3, OUTLINE_STYLE_DOT, Color(0xFF880000U), 90, "Stone.png", "Dungeon");
    // Wrap and blend mode are off their defaults, so the version tests can tell a value that was
    // read from one that was skipped.
    p.m_texture.Set(true, 75, 65, "Sand.png", "Terrain", Color(0xFF00FF00U), 30.0, true, BLEND_MODE_ALPHA);
    p.m_softEdge.Set(false, 7);
    return p;
}

// Compares member by member, so a failure names the member. It differs from operator== in two
// ways: light blocking is included, and of the name only the text counts. The flags of the
// sub-records still count, through their own comparisons.
void ExpectSameValues(const CPathProperties& a, const CPathProperties& b, const char* what)
{
    EXPECT_EQ(a.m_name.GetName(), b.m_name.GetName()) << what;
    EXPECT_EQ(a.m_size, b.m_size) << what;
    EXPECT_EQ(a.m_uniformSize, b.m_uniformSize) << what;
    EXPECT_TRUE(a.m_fill == b.m_fill) << what;
    EXPECT_TRUE(a.m_outline == b.m_outline) << what;
    EXPECT_TRUE(a.m_texture == b.m_texture) << what;
    EXPECT_TRUE(a.m_softEdge == b.m_softEdge) << what;
    EXPECT_EQ(a.IsLightBlocking(), b.IsLightBlocking()) << what;
}

// Values are checked against CDefaults, and some against a literal too, so that a change of the
// defaults themselves is noticed.
TEST(PathProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CPathProperties p;
    EXPECT_EQ(p.GetItemType(), ITEM_PATH);
    EXPECT_EQ(p.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(p.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(p.m_name.GetName().empty());
    EXPECT_TRUE(p.m_name.m_show);
    EXPECT_FALSE(p.IsLightBlocking());
    EXPECT_FALSE(p.m_uniformSize);
    // The pair shows the pattern: the first line ties the record to the defaults, the second pins
    // the number.
    EXPECT_EQ(p.m_size, d.pathSize);
    EXPECT_EQ(p.m_size, 60);

    EXPECT_EQ(p.m_fill.GetShow(), d.pathFillShow);
    EXPECT_EQ(p.m_fill.GetStyle(), d.pathFillStyle);
    EXPECT_EQ(p.m_fill.GetOpacity(), d.pathFillOpacity);
    EXPECT_EQ(p.m_fill.GetColor(), d.pathFillColor);
    EXPECT_EQ(p.m_fill.GetColor().GetValue(), 0xFF502800U);
    EXPECT_EQ(p.m_fill.m_flags, 0xFFFFU);

    EXPECT_EQ(p.m_outline.GetShow(), d.pathOutlineShow);
    EXPECT_EQ(p.m_outline.GetSize(), d.pathOutlineSize);
    EXPECT_EQ(p.m_outline.GetStyle(), d.pathOutlineStyle);
    EXPECT_EQ(p.m_outline.GetOpacity(), d.pathOutlineOpacity);
    EXPECT_EQ(p.m_outline.GetColor(), d.pathOutlineColor);
    // The outline owns a texture of its own. It starts hidden, with a fully transparent colour and
    // scale and opacity at 100, unlike the record's main texture below, which takes these values
    // from the path defaults.
    const CPropertyTexture outlineTexture = p.m_outline.GetTexture();
    EXPECT_FALSE(outlineTexture.GetShow());
    EXPECT_EQ(outlineTexture.GetScale(), 100);
    EXPECT_EQ(outlineTexture.GetOpacity(), 100);
    EXPECT_EQ(outlineTexture.GetTextureName(), d.pathOutlineTextureName);
    EXPECT_EQ(outlineTexture.GetCategoryName(), d.pathOutlineTextureCategory);
    EXPECT_EQ(outlineTexture.GetColor().GetValue(), 0x00000000U);
    EXPECT_EQ(outlineTexture.GetAngle(), 0.0);
    EXPECT_FALSE(outlineTexture.GetWrap());
    EXPECT_EQ(outlineTexture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    EXPECT_EQ(p.m_texture.GetShow(), d.pathTextureShow);
    EXPECT_EQ(p.m_texture.GetScale(), d.pathTextureScale);
    EXPECT_EQ(p.m_texture.GetOpacity(), d.pathTextureOpacity);
    EXPECT_EQ(p.m_texture.GetTextureName(), d.pathTextureName);
    EXPECT_EQ(p.m_texture.GetCategoryName(), d.pathTextureCategory);
    EXPECT_EQ(p.m_texture.GetColor(), d.pathTextureColor);
    // The angle comes from textureAngle, which is not a default of paths alone.
    EXPECT_EQ(p.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(p.m_texture.GetWrap());
    EXPECT_EQ(p.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    EXPECT_EQ(p.m_softEdge.GetShow(), d.pathSoftEdgeShow);
    EXPECT_EQ(p.m_softEdge.GetSpread(), d.pathSoftEdgeSpread);
}

// The main word 0x2 has the size bit clear, and still the size goes from 14 to 60. Defaults are
// applied without looking at the flags and without changing them, unlike a copy from another
// record.
TEST(PathProperties, SetPropertiesFromDefaultsLeavesFlags)
{
    CPathProperties p = ChangedPath();
    p.m_flags = 0x2;
    p.m_fill.m_flags = 0x4;
    p.SetProperties(CDefaults());
    EXPECT_EQ(p.m_flags, 0x2ULL);
    EXPECT_EQ(p.m_fill.m_flags, 0x4U);
    EXPECT_TRUE(p.m_name.GetName().empty());
    EXPECT_FALSE(p.m_uniformSize);
    EXPECT_EQ(p.m_size, 60);
    EXPECT_EQ(p.m_texture.GetTextureName(), "Dots.png");
    // The outline's nested texture is reset together with the outline.
    EXPECT_EQ(p.m_outline.GetTexture().GetColor().GetValue(), 0U);
}

TEST(PathProperties, GuardedCopyOfSizeFollowsBit0x1)
{
    // The four words switch bit 0x1 on and off with different neighbours. 0xFFFFFFFE has every
    // other bit of the low half set and still gives 60, while 0x80000001 gives 14.
    for (const unsigned long long flags : {0x0ULL, 0x1ULL, 0xFFFFFFFEULL, 0x80000001ULL}) {
        CPathProperties source = ChangedPath();
        source.m_flags = flags;
        CPathProperties target;
        // The target is built first and assigned afterwards on purpose. Written as one
        // initialisation, this would be copy construction, which copies all members and ignores
        // the flags.
        target = source;
        EXPECT_EQ(target.m_flags, flags) << "the main flag word is copied whole";
        EXPECT_EQ(target.m_size, (flags & 0x1) ? 14 : 60) << flags;
        EXPECT_TRUE(target.m_uniformSize) << "unflagged extras always copied";
        EXPECT_EQ(target.GetItemType(), ITEM_PATH);
    }
}

TEST(PathProperties, GuardedCopyDelegatesToSubRecordsAndName)
{
    CPathProperties source = ChangedPath();
    // One bit per sub-record is enough to see the guard at work: the opacity of 55 passes and the
    // colour keeps its default.
    source.m_fill.m_flags = CPropertySolidFill::FLAG_OPACITY;
    // Clears the outline's own word but not that of its nested texture, so the size stays at its
    // default while "Stone.png" still arrives.
    source.m_outline.m_flags = 0;
    // Category and name of the texture have separate bits. The result is a mix, "Terrain" from the
    // source with "Dots.png" from the defaults.
    source.m_texture.m_flags = CPropertyTexture::FLAG_CATEGORY;
    source.m_softEdge.m_flags = CPropertySoftEdge::FLAG_SPREAD;
    source.m_name.m_flags = 0;
    CPathProperties target;
    target = source;
    const CPathProperties defaults;
    EXPECT_EQ(target.m_fill.GetOpacity(), 55);
    EXPECT_EQ(target.m_fill.GetColor(), defaults.m_fill.GetColor());
    EXPECT_EQ(target.m_fill.m_flags, CPropertySolidFill::FLAG_OPACITY);
    EXPECT_EQ(target.m_outline.GetSize(), defaults.m_outline.GetSize());
    EXPECT_EQ(target.m_outline.GetTexture().GetTextureName(), "Stone.png") << "the outline's texture has its own flags";
    EXPECT_EQ(target.m_texture.GetCategoryName(), "Terrain");
    EXPECT_EQ(target.m_texture.GetTextureName(), "Dots.png");
    EXPECT_EQ(target.m_softEdge.GetSpread(), 7);
    EXPECT_EQ(target.m_softEdge.GetShow(), defaults.m_softEdge.GetShow());
    EXPECT_TRUE(target.m_name.GetName().empty());
    EXPECT_EQ(target.m_name.m_flags, 0U);
}

// The setter also sets the flag bit, so a missing bit is not the reason the value stays behind:
// neither assignment nor Clone carries it for paths.
TEST(PathProperties, LightBlockingIsNeverCopiedInThisKind)
{
    CPathProperties source;
    source.SetLightBlocking(true);
    CPathProperties target;
    target = source;
    EXPECT_FALSE(target.IsLightBlocking());
    std::unique_ptr<CItemProperties> clone(source.Clone());
    EXPECT_FALSE(clone->IsLightBlocking());
}

// Starting from an empty word shows that the setter adds exactly 0x80000000, and that
// IsEditingAllowed then answers true for that bit.
TEST(PathProperties, SetLightBlockingSetsItsBit)
{
    CPathProperties p;
    p.m_flags = 0;
    p.SetLightBlocking(true);
    EXPECT_TRUE(p.IsLightBlocking());
    EXPECT_EQ(p.m_flags, 0x80000000ULL);
    EXPECT_TRUE(p.IsEditingAllowed(0x80000000U));
}

TEST(PathProperties, CloneIsADefaultRecordFollowedByTheGuardedCopy)
{
    CPathProperties source = ChangedPath();
    std::unique_ptr<CItemProperties> full(source.Clone());
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->GetItemType(), ITEM_PATH);
    // The pointer form of the cast gives null on a wrong type, and the assertion then stops the
    // test before the pointer is used.
    const auto* fullPath = dynamic_cast<const CPathProperties*>(full.get());
    ASSERT_NE(fullPath, nullptr);
    ExpectSameValues(*fullPath, source, "clone with every bit");

    // Clears the size bit and the fill's flags and leaves the rest, so one clone shows both cases:
    // size and fill at their defaults, the outline size of 3 taken from the source.
    source.m_flags &= ~0x1ULL;
    source.m_fill.m_flags = 0;
    std::unique_ptr<CItemProperties> partial(source.Clone());
    const auto& partialPath = dynamic_cast<const CPathProperties&>(*partial);
    EXPECT_EQ(partialPath.m_size, 60) << "a clear size bit gives the default size";
    EXPECT_TRUE(partialPath.m_fill.GetShow()) << "clear fill bits give the default fill";
    EXPECT_EQ(partialPath.m_fill.GetColor().GetValue(), 0xFF502800U);
    EXPECT_EQ(partialPath.m_flags, source.m_flags);
    EXPECT_EQ(partialPath.m_outline.GetSize(), 3);

    // The size bit of the source is clear at this point, yet 14 comes along. The loops below rely
    // on this when they build a record from the base.
    const CPathProperties plainCopy(source);  // the memberwise copy keeps everything
    EXPECT_EQ(plainCopy.m_size, 14);
}

// Each row gives the flag words expected after the merge: main, fill and texture. A difference
// inside a sub-record clears a bit of that sub-record's word and leaves the main word full.
TEST(PathProperties, MergeKeepsBitsOnlyWhereValuesAgree)
{
    struct Case {
        const char* what;
        void (*change)(CPathProperties&);
        unsigned long long main;
        unsigned int fill;
        unsigned int texture;
    };
    // The fill colour rows start from the default 0xFF502800. Changing its alpha to 0x10 clears
    // nothing, while one step in blue, 0xFF502801, clears the colour bit.
    const Case cases[] = {
        {"equal", [](CPathProperties&) {}, 0xFFFFFFFF, 0xFFFF, 0xFFFF},
        {"sizes 10 and 12", [](CPathProperties& p) { p.m_size = 12; }, 0xFFFFFFFE, 0xFFFF, 0xFFFF},
        {"fill colours differing in alpha", [](CPathProperties& p) { p.m_fill.SetColor(Color(0x10502800U)); },
            0xFFFFFFFF, 0xFFFF, 0xFFFF},
        {"fill colours", [](CPathProperties& p) { p.m_fill.SetColor(Color(0xFF502801U)); }, 0xFFFFFFFF,
            0xFFFF & ~CPropertySolidFill::FLAG_COLOR, 0xFFFF},
        {"texture angles", [](CPathProperties& p) { p.m_texture.SetAngle(1.0); }, 0xFFFFFFFF, 0xFFFF,
            0xFFFF & ~CPropertyTexture::FLAG_ANGLE},
        {"light blocking (not merged in this kind)", [](CPathProperties& p) { p.SetLightBlocking(true); },
            0xFFFFFFFF, 0xFFFF, 0xFFFF},
        {"uniform size (not merged)", [](CPathProperties& p) { p.m_uniformSize = true; }, 0xFFFFFFFF, 0xFFFF,
            0xFFFF},
    };
    for (const Case& c : cases) {
        CPathProperties mine;
        // Both records get the same size and name before the row's change, so that change is the
        // one difference between them. With 10 against 12, bit 0x1 goes and the word becomes
        // 0xFFFFFFFE.
        mine.m_size = 10;
        mine.m_name.SetName("Same");
        CPathProperties other;
        other.m_size = 10;
        other.m_name.SetName("Same");
        c.change(other);
        // The operator works on its left operand and returns a reference to it, not a new record.
        // The address check below holds on to that.
        CPathProperties& result = mine + other;
        EXPECT_EQ(&result, &mine);
        EXPECT_EQ(mine.m_flags, c.main) << c.what;
        EXPECT_EQ(mine.m_fill.m_flags, c.fill) << c.what;
        EXPECT_EQ(mine.m_texture.m_flags, c.texture) << c.what;
        EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU) << c.what << ": the name bit is always cleared";
        EXPECT_EQ(mine.m_size, 10) << c.what << ": values never change";
        EXPECT_FALSE(mine.m_uniformSize) << c.what;
    }
}

// The rows fall into two groups: what the comparison ignores, and what makes records unequal.
// Flags of the name and the sub-records belong to the second group, the main flag word to the
// first.
TEST(PathProperties, ComparisonIgnoresMainFlagsNameShowKindAndLightBlocking)
{
    const CPathProperties base = ChangedPath();
    struct Case {
        const char* what;
        void (*change)(CPathProperties&);
        bool equal;
    };
    const Case cases[] = {
        {"main flag word", [](CPathProperties& p) { p.m_flags = 0x3; }, true},
        {"name Show", [](CPathProperties& p) { p.m_name.m_show = false; }, true},
        {"light blocking", [](CPathProperties& p) { p.SetLightBlocking(true); }, true},
        {"fill colour alpha", [](CPathProperties& p) { p.m_fill.SetColor(Color(0x00224466U)); }, true},
        {"size", [](CPathProperties& p) { p.m_size = 15; }, false},
        {"uniform size", [](CPathProperties& p) { p.m_uniformSize = false; }, false},
        {"name text", [](CPathProperties& p) { p.m_name.Set("New Road"); }, false},
        {"name flags", [](CPathProperties& p) { p.m_name.m_flags = 0; }, false},
        {"fill", [](CPathProperties& p) { p.m_fill.SetOpacity(1); }, false},
        {"fill flags", [](CPathProperties& p) { p.m_fill.m_flags = 0; }, false},
        {"outline", [](CPathProperties& p) { p.m_outline.SetSize(1); }, false},
        {"outline texture", [](CPathProperties& p) {
             // The nested texture is taken out as a copy, so editing it does nothing to the
             // outline until SetTexture writes it back.
             CPropertyTexture t = p.m_outline.GetTexture();
             t.SetScale(1);
             p.m_outline.SetTexture(t);
         }, false},
        {"texture", [](CPathProperties& p) { p.m_texture.SetWrap(false); }, false},
        {"soft edge", [](CPathProperties& p) { p.m_softEdge.SetSpread(1); }, false},
    };
    for (const Case& c : cases) {
        // Copy construction keeps all members, flags included, so the row's change is the one
        // difference from the base.
        CPathProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
    }
}

// Names or name flags must differ, the other name must not be empty, and the main word, the size
// and the sub-records with their flags must agree.
TEST(PathProperties, IsOnlyNameDif)
{
    CPathProperties mine = ChangedPath();
    struct Case {
        const char* what;
        void (*change)(CPathProperties&);
        bool onlyName;
    };
    const Case cases[] = {
        {"other name empty", [](CPathProperties& p) { p.m_name.Set(""); }, false},
        {"names and name flags equal", [](CPathProperties&) {}, false},
        {"names differ", [](CPathProperties& p) { p.m_name.Set("New Road"); }, true},
        {"name flags differ only", [](CPathProperties& p) { p.m_name.m_flags = 0x1; }, true},
        {"names and main flags differ",
            [](CPathProperties& p) {
                p.m_name.Set("New Road");
                // The main word counts here although operator== ignores it, so a renamed record
                // with another word is not a mere rename.
                p.m_flags = 0x1;
            },
            false},
        {"names and size differ",
            [](CPathProperties& p) {
                p.m_name.Set("New Road");
                p.m_size = 99;
            },
            false},
        {"names and a sub-record's flags differ",
            [](CPathProperties& p) {
                p.m_name.Set("New Road");
                // The sub-record's values still agree. Its flag word alone makes the answer false.
                p.m_softEdge.m_flags = 0;
            },
            false},
        {"names and uniform size differ",
            [](CPathProperties& p) {
                p.m_name.Set("New Road");
                // The uniform size is ignored here, while operator== counts it. Records can thus
                // differ in it and still be reported as differing by name only.
                p.m_uniformSize = false;
            },
            true},
    };
    for (const Case& c : cases) {
        CPathProperties other = mine;
        c.change(other);
        EXPECT_EQ(mine.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(PathProperties, RecordsOfAnotherKindAreRefused)
{
    CPathProperties path = ChangedPath();
    const CPathProperties before = path;
    CBaseOnlyRecord road;
    // With a zero word, a copy that was wrongly accepted would clear the path's main flags, which
    // are checked below on their own because ExpectSameValues does not look at them.
    road.m_flags = 0;
    path.SetProperties(&road);
    path.SetProperties(nullptr);
    ExpectSameValues(path, before, "after refused copies");
    EXPECT_EQ(path.m_flags, before.m_flags);
    EXPECT_FALSE(path.IsOnlyNameDif(&road));
    EXPECT_FALSE(path.IsOnlyNameDif(nullptr));

    // Calls through the base pointer must reach the path's own versions, as callers that hold
    // records of mixed kinds would use them.
    CItemProperties* asBase = &path;
    CPathProperties source = ChangedPath();
    source.m_size = 33;
    source.m_name.Set("Renamed");
    asBase->SetProperties(&source);
    EXPECT_EQ(path.m_size, 33) << "a record of the same kind is applied through the base";
    // Built by copy construction, so size and flag words match and the name is the one difference.
    CPathProperties renamed = path;
    renamed.m_name.Set("Other");
    EXPECT_TRUE(asBase->IsOnlyNameDif(&renamed));
}

// These are the answers of a kind that overrides nothing: Clone gives null, so a caller must check
// for it, IsOnlyNameDif gives false even for the record itself, and copying and clearing size
// flags change nothing.
TEST(PathProperties, BaseOperations)
{
    CBaseOnlyRecord base;
    EXPECT_EQ(base.Clone(), nullptr);
    EXPECT_FALSE(base.IsOnlyNameDif(&base));
    EXPECT_EQ(base.FileVersionMajor(), 0) << "the file version starts initialised";
    EXPECT_EQ(base.FileVersionMinor(), 27);
    base.m_flags = 0x5;
    base.m_name.m_flags = 0;
    base.ClearSizeFlags();
    EXPECT_EQ(base.m_flags, 0x5ULL);
    base.SetProperties(&base);
    EXPECT_EQ(base.m_flags, 0x5ULL);
    // ResetFlags does work in the base. It fills the main word to 0xFFFFFFFF and the name's word
    // to 0xFFFF.
    base.ResetFlags();
    EXPECT_EQ(base.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(base.m_name.m_flags, 0xFFFFU);

    // The temporary source is destroyed at the end of this statement, so the clone must own all it
    // needs.
    std::unique_ptr<CItemProperties> owned(CPathProperties().Clone());
    EXPECT_EQ(owned->GetItemType(), ITEM_PATH);  // released through the base pointer
}

TEST(PathProperties, ResetAndClearSizeFlags)
{
    CPathProperties p;
    p.m_flags = 0;
    p.m_name.m_flags = 0;
    p.m_fill.m_flags = 0;
    p.m_outline.m_flags = 0;
    // The nested flags can't be cleared in place. The texture is fetched, changed and set again,
    // so that ResetFlags has something to restore at this depth too.
    CPropertyTexture nested = p.m_outline.GetTexture();
    nested.m_flags = 0;
    p.m_outline.SetTexture(nested);
    p.m_texture.m_flags = 0;
    p.m_softEdge.m_flags = 0;
    p.ResetFlags();
    EXPECT_EQ(p.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(p.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(p.m_fill.m_flags, 0xFFFFU);
    EXPECT_EQ(p.m_outline.m_flags, 0xFFFFU);
    EXPECT_EQ(p.m_outline.GetTexture().m_flags, 0xFFFFU);
    EXPECT_EQ(p.m_texture.m_flags, 0xFFFFU);
    EXPECT_EQ(p.m_softEdge.m_flags, 0xFFFFU);

    // The size is the one bit that a path gives up: 0xFFFFFFFF becomes 0xFFFFFFFE, after which
    // editing under 0x1 is refused.
    p.ClearSizeFlags();
    EXPECT_EQ(p.m_flags, 0xFFFFFFFEULL);
    EXPECT_FALSE(p.IsEditingAllowed(0x1));
}

// Arrays are equal when they have the same length and agree pair by pair on RGB, with alpha
// ignored. One black against two blacks is unequal, so a common beginning is not enough, and two
// empty arrays are equal.
TEST(PathProperties, IsColorArrayEqual)
{
    using Colors = std::vector<Color>;
    struct Case {
        Colors a;
        Colors b;
        bool equal;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{Color(0x00FF0000U)}, {Color(0xFFFF0000U)}, true},
        {{Color(0xFFFF0000U)}, {Color(0xFFFF0001U)}, false},
        {{Color(0xFF000000U)}, {Color(0xFF000000U), Color(0xFF000000U)}, false},
        {{Color(0xFF010203U), Color(0x11040506U)}, {Color(0x22010203U), Color(0x33040506U)}, true},
    };
    for (const Case& c : cases) {
        Colors a = c.a;
        Colors b = c.b;
        // The function is called with a pointer to a plain and to a const vector, and both calls
        // must give the same answer.
        const Colors& constB = b;
        EXPECT_EQ(CItemProperties::IsColorArrayEqual(&a, &b), c.equal);
        EXPECT_EQ(CItemProperties::IsColorArrayEqual(&a, &constB), c.equal);
    }
}

TEST(PathProperties, StoresAndLoadsInEveryForm)
{
    CPathProperties stored = ChangedPath();
    // The comparison counts the uniform size, so it must hold the value that a new record starts
    // with, or the loaded record could not be equal.
    stored.m_uniformSize = false;  // not stored
    for (Form form : kAllForms) {
        CPathProperties loaded;
        int after = 0;
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                stored.Serialize(ar);
                // A marker written right after the record. If loading read too much or too little,
                // the marker would not come back as 808 in a form that is read by position.
                ar.AddAttribute(XMLAttributeVLT::Size, 808);
            },
            [&](CXMLArchive& ar) {
                loaded.Serialize(ar);
                ar.LoadAttribute(XMLAttributeVLT::Size, after);
            });
        EXPECT_TRUE(loaded == stored) << FormName(form);
        EXPECT_EQ(after, 808) << FormName(form);
    }
}

// Light blocking is skipped by operator==, so the round trips above would not notice its loss. A
// new path holds false, which means that true must have come from the archive.
TEST(PathProperties, LightBlockingRoundTripsThroughTheMemoryForm)
{
    CPathProperties stored;
    stored.SetLightBlocking(true);
    CPathProperties loaded;
    RoundTrip(Form::Memory, [&](CXMLArchive& ar) { stored.Serialize(ar); },
        [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsLightBlocking());
}

TEST(PathProperties, GoldenXml)
{
    CPathProperties record = ChangedPath();
    record.m_uniformSize = false;  // not stored
    const std::string text = StoreXmlText([&](CXMLArchive& ar) { record.Serialize(ar); });
    // The whole text is compared, so element order and indentation count as well. On a mismatch
    // the stored text is printed in full.
    EXPECT_EQ(text, ReadDataFile("PathProperties.xml")) << text;

    CPathProperties loaded;
    // Loads from the file on disk and not from the text just written, so files already stored in
    // this form must stay readable.
    LoadXmlText(ReadDataFile("PathProperties.xml"), [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded == record);
}

// A path record as a binary file of the given version writes it: light blocking from 0.22 on
// (major 0 only), texture wrap from 0.20 and blend modes from 0.22.
BinaryFileBuilder OldPath(int major, int minor)
{
    // Any major version above 0 counts as newer, whatever its minor number, so 1.0 has both wrap
    // and blend mode.
    const bool wrap = major > 0 || minor >= 20;
    const bool blend = major > 0 || minor >= 22;
    BinaryFileBuilder file(major, minor);
    file.Bool(true).String("Old Road");  // name
    // This gate differs from the two above: it asks for major 0, so a 1.0 file has no value here
    // and the size follows the name directly.
    if (major == 0 && minor >= 22)
        file.Bool(true);  // light blocking
    file.Int(14);  // size
    // The file order is show, opacity, style, colour, while Set on the fill takes the colour
    // before the style.
    file.Bool(false).Int(55).Int(OUTLINE_STYLE_DASH).UInt(0xFF224466U);  // fill
    file.Bool(true).Int(3).Int(90).UInt(0xFF880000U).Int(OUTLINE_STYLE_DOT);  // outline
    // The outline's nested texture. The category comes before the texture name, the reverse of the
    // argument order of Set.
    file.Bool(false).Int(100).Int(100).String("Dungeon").String("Stone.png").UInt(0).Double(0.0);
    if (wrap)
        file.Bool(false);
    if (blend)
        file.Int(BLEND_MODE_ADDITIVE);
    file.Bool(true).Int(75).Int(65).String("Terrain").String("Sand.png").UInt(0xFF00FF00U).Double(30.0);  // texture
    if (wrap)
        file.Bool(true);
    if (blend)
        file.Int(BLEND_MODE_ALPHA);
    file.Bool(false).Int(7);  // soft edge
    // Read back by the test below. A gate that opens for the wrong version would shift the reads,
    // and this number would not come back.
    file.Int(2024);  // a value after the record
    return file;
}

TEST(PathProperties, LightBlockingAndTextureGatesOfOlderFiles)
{
    struct Case {
        int major;
        int minor;
        bool lightBlocking;
        bool wrap;
        BlendMode blend;
    };
    // The rows stand on both sides of each gate. At 0.21 wrap is read but blend mode is not, so
    // ADDITIVE remains; at 0.22 both are read, and light blocking too.
    const Case cases[] = {
        {0, 19, false, false, BLEND_MODE_ADDITIVE},
        {0, 21, false, true, BLEND_MODE_ADDITIVE},
        {0, 22, true, true, BLEND_MODE_ALPHA},
        {0, 27, true, true, BLEND_MODE_ALPHA},
        {1, 0, false, true, BLEND_MODE_ALPHA},  // major 1: the light-blocking gate stays shut
    };
    for (const Case& c : cases) {
        CPathProperties loaded;
        int after = 0;
        EXPECT_TRUE(LoadBinaryFile(OldPath(c.major, c.minor), [&](CXMLArchive& ar) {
            loaded.Serialize(ar);
            ar.LoadAttribute(XMLAttributeVLT::Size, after);
        })) << c.major << "." << c.minor;
        // The file stores true where it has the value at all, and a new path holds false, so the
        // result tells whether the value was read.
        EXPECT_EQ(loaded.IsLightBlocking(), c.lightBlocking) << c.major << "." << c.minor;
        EXPECT_EQ(loaded.m_texture.GetWrap(), c.wrap) << c.major << "." << c.minor;
        EXPECT_EQ(loaded.m_texture.GetBlendMode(), c.blend) << c.major << "." << c.minor;
        EXPECT_EQ(loaded.m_name.GetName(), "Old Road");
        EXPECT_EQ(loaded.m_size, 14);
        EXPECT_EQ(loaded.m_outline.GetTexture().GetTextureName(), "Stone.png");
        EXPECT_EQ(loaded.m_softEdge.GetSpread(), 7);
        EXPECT_EQ(after, 2024) << c.major << "." << c.minor;
    }
}

TEST(PathProperties, XmlFileOfVersion21WithoutLightBlocking)
{
    // The golden file as a 0.21 file writes it: no light blocking, no blend modes.
    std::string text = ReadDataFile("PathProperties.xml");
    // ASSERT_NE returns from this lambda only, which must therefore return void. After a failed
    // search the text is left as it was and the test goes on.
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    // The version and the removed elements belong together: the text must hold what a 0.21 file
    // holds, or the loader would meet elements it does not expect at that version.
    replace("version=\"0.27\"", "version=\"0.21\"");
    replace("        <LightBlocking>0</LightBlocking>\n", "");
    replace("                <ColorBlendMode>1</ColorBlendMode>\n", "");
    // This is the blend mode of the record's own texture, stored as 2 for ALPHA. The line removed
    // before it belongs to the outline's nested texture.
    replace("            <ColorBlendMode>2</ColorBlendMode>\n", "");

    CPathProperties loaded;
    loaded.SetLightBlocking(true);  // kept, not read
    LoadXmlText(text, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsLightBlocking());
    EXPECT_EQ(loaded.m_size, 14);
    EXPECT_TRUE(loaded.m_texture.GetWrap());
    // ALPHA went with the removed element, so the default remains, while wrap is still read
    // because its gate opens at 0.20.
    EXPECT_EQ(loaded.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);
    EXPECT_EQ(loaded.m_softEdge.GetSpread(), 7);
}

TEST(PathProperties, LoadedEnumerationsOutOfRangeBecomeDefaults)
{
    CPathProperties stored;
    // 12 and 77 lie outside their enumerations. The loaded record must hold SOLID and ADDITIVE in
    // each storage form, so later code does not meet a value without a name.
    stored.m_fill.SetStyle(static_cast<OutlineStyle>(12));
    stored.m_texture.SetBlendMode(static_cast<BlendMode>(77));
    for (Form form : kAllForms) {
        CPathProperties loaded;
        RoundTrip(form, [&](CXMLArchive& ar) { stored.Serialize(ar); }, [&](CXMLArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.m_fill.GetStyle(), OUTLINE_STYLE_SOLID) << FormName(form);
        EXPECT_EQ(loaded.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE) << FormName(form);
    }
}

}  // namespace

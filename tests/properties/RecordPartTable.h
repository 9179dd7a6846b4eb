#pragma once
// Table-driven checks of a record's sub-records (its "parts"): each part is copied under its own
// flag word, merged into its own flag word, compared with its flag word and reset by the record.
// And compact checks of sub-record defaults, one line per sub-record of a kind's defaults table.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "FieldTable.h"

#include "properties/PropertyFont.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

namespace records_test {

template <class R>
struct Part {
    const char* name;
    // Moves a value of the part away from its default (its bit is set, as in a default record).
    std::function<void(R&)> change;
    // The part's own flag word (a nested record's main flag word fits as well).
    std::function<unsigned long long(const R&)> getFlags;
    std::function<void(R&, unsigned long long)> setFlags;
    // The parts are equal by their own comparison (flag words included).
    std::function<bool(const R&, const R&)> same;
    // Whether the record's ResetFlags sets this part's flag word.
    bool resetByRecord = true;
};

template <class R>
using PartTable = std::vector<Part<R>>;

// A part that is a direct member with a public flag word `m_flags`.
#define VLT_PART(R, label, member, changeExpr)                                                                        \
    records_test::Part<R>                                                                                             \
    {                                                                                                                 \
        label, [](R& r) { r.member.changeExpr; }, [](const R& r) -> unsigned long long { return r.member.m_flags; }, \
            [](R& r, unsigned long long f) { r.member.m_flags = static_cast<decltype(r.member.m_flags)>(f); },       \
            [](const R& a, const R& b) { return a.member == b.member; }                                               \
    }

// The texture inside an outline member, reached through the outline's getter and setter.
#define VLT_OUTLINE_TEXTURE_PART(R, label, outline)                                                                   \
    records_test::Part<R>                                                                                             \
    {                                                                                                                 \
        label,                                                                                                        \
            [](R& r) {                                                                                                \
                CPropertyTexture t = r.outline.GetTexture();                                                          \
                t.SetScale(t.GetScale() + 7);                                                                         \
                r.outline.SetTexture(t);                                                                              \
            },                                                                                                        \
            [](const R& r) -> unsigned long long { return r.outline.GetTexture().m_flags; },                          \
            [](R& r, unsigned long long f) {                                                                          \
                CPropertyTexture t = r.outline.GetTexture();                                                          \
                t.m_flags = static_cast<unsigned int>(f);                                                             \
                r.outline.SetTexture(t);                                                                              \
            },                                                                                                        \
            [](const R& a, const R& b) { return a.outline.GetTexture() == b.outline.GetTexture(); }                   \
    }

// The guarded copy assigns each part by its own guarded copy: with every part's flag word clear
// the target's parts keep their values and take the clear flag words; with every flag set the
// target's parts become the source's.
template <class R>
void ExpectPartsCopiedUnderTheirOwnFlags(const PartTable<R>& parts)
{
    R source;
    for (const auto& p : parts)
        p.change(source);
    R expected;
    R cleared = source;
    for (const auto& p : parts) {
        p.setFlags(cleared, 0);
        p.setFlags(expected, 0);
    }
    R target;
    target = cleared;
    for (const auto& p : parts)
        EXPECT_TRUE(p.same(target, expected)) << "copy with the part's flag word clear: " << p.name;
    R full;
    full = source;
    for (const auto& p : parts)
        EXPECT_TRUE(p.same(full, source)) << "copy with the part's flag word set: " << p.name;
}

// Merging with a record that differs in one part clears bits of that part's flag word only and
// changes no value.
template <class R>
void ExpectPartsMergedIntoTheirOwnFlags(const PartTable<R>& parts)
{
    for (const auto& p : parts) {
        R mine;
        R other;
        p.change(other);
        mine + other;
        EXPECT_LT(p.getFlags(mine), p.getFlags(R())) << "merge: " << p.name;
        R expected;
        for (const auto& q : parts)
            q.setFlags(expected, q.getFlags(mine));
        for (const auto& q : parts) {
            EXPECT_TRUE(q.same(mine, expected))
                << "merge with " << p.name << " different keeps the values of " << q.name;
            if (&q != &p) {
                EXPECT_EQ(q.getFlags(mine), q.getFlags(R())) << "merge with " << p.name << " different: " << q.name;
            }
        }
    }
}

// A part that differs in a value, or in its flag word only, makes the records unequal.
template <class R>
void ExpectPartsCompared(const PartTable<R>& parts)
{
    for (const auto& p : parts) {
        const R a;
        R b;
        p.change(b);
        EXPECT_FALSE(a == b) << "value of " << p.name;
        EXPECT_TRUE(a != b) << "value of " << p.name;
        R c;
        p.setFlags(c, 0);
        EXPECT_FALSE(a == c) << "flag word of " << p.name;
    }
}

// A record differing in one own field is unequal; one differing in its main flag word only is
// unequal exactly when the kind compares that word.
template <class R>
void ExpectFieldsCompared(const FieldTable<R>& fields, bool mainFlagWordCompared)
{
    EXPECT_TRUE(R() == R());
    for (const auto& f : fields) {
        const R a;
        R b;
        f.change(b);
        b.m_flags = a.m_flags;
        EXPECT_FALSE(a == b) << f.name;
        EXPECT_TRUE(a != b) << f.name;
    }
    const R a;
    R b;
    b.m_flags = 0x1;
    EXPECT_EQ(a == b, !mainFlagWordCompared) << "main flag words";
    EXPECT_EQ(a != b, mainFlagWordCompared) << "main flag words";
}

// ResetFlags sets the flag words of the parts it covers and leaves the others as they were.
template <class R>
void ExpectPartsReset(const PartTable<R>& parts)
{
    R r;
    for (const auto& p : parts)
        p.setFlags(r, 0x5);
    r.ResetFlags();
    for (const auto& p : parts) {
        if (p.resetByRecord) {
            EXPECT_EQ(p.getFlags(r), p.getFlags(R())) << "reset: " << p.name;
        } else {
            EXPECT_EQ(p.getFlags(r), 0x5ULL) << "kept by reset: " << p.name;
        }
    }
}

// ------------------------------------------------ sub-record defaults, one call per table line

inline void ExpectFill(const CPropertySolidFill& f, bool show, OutlineStyle style, int opacity, unsigned int color,
    const char* what)
{
    EXPECT_EQ(f.GetShow(), show) << what;
    EXPECT_EQ(f.GetStyle(), style) << what;
    EXPECT_EQ(f.GetOpacity(), opacity) << what;
    EXPECT_EQ(f.GetColor().GetValue(), color) << what;
    EXPECT_EQ(f.m_flags, 0xFFFFU) << what;
}

// A texture as the records' defaults give it: angle 0.0 (the shared default angle), wrap false,
// blend mode 1.
inline void ExpectTexture(const CPropertyTexture& t, bool show, int scale, int opacity, const wxString& name,
    const wxString& category, unsigned int color, const char* what)
{
    EXPECT_EQ(t.GetShow(), show) << what;
    EXPECT_EQ(t.GetScale(), scale) << what;
    EXPECT_EQ(t.GetOpacity(), opacity) << what;
    EXPECT_EQ(t.GetTextureName(), name) << what;
    EXPECT_EQ(t.GetCategoryName(), category) << what;
    EXPECT_EQ(t.GetColor().GetValue(), color) << what;
    EXPECT_EQ(t.GetAngle(), 0.0) << what;
    EXPECT_FALSE(t.GetWrap()) << what;
    EXPECT_EQ(t.GetBlendMode(), BLEND_MODE_ADDITIVE) << what;
    EXPECT_EQ(t.m_flags, 0xFFFFU) << what;
}

// An outline as CPropertyOutline::Set leaves it: its texture hidden, scale and opacity 100,
// colour 0x00000000, angle 0, the given texture name and category.
inline void ExpectOutline(const CPropertyOutline& o, bool show, int size, OutlineStyle style, unsigned int color,
    int opacity, const wxString& textureName, const wxString& textureCategory, const char* what)
{
    EXPECT_EQ(o.GetShow(), show) << what;
    EXPECT_EQ(o.GetSize(), size) << what;
    EXPECT_EQ(o.GetStyle(), style) << what;
    EXPECT_EQ(o.GetColor().GetValue(), color) << what;
    EXPECT_EQ(o.GetOpacity(), opacity) << what;
    EXPECT_EQ(o.m_flags, 0xFFFFU) << what;
    ExpectTexture(o.GetTexture(), false, 100, 100, textureName, textureCategory, 0x00000000U, what);
}

inline void ExpectShadow(const CPropertyShadow& s, bool show, int size, int opacity, unsigned int color,
    const char* what)
{
    EXPECT_EQ(s.GetShow(), show) << what;
    EXPECT_EQ(s.GetSize(), size) << what;
    EXPECT_EQ(s.GetOpacity(), opacity) << what;
    EXPECT_EQ(s.GetColor().GetValue(), color) << what;
    EXPECT_EQ(s.m_flags, 0xFFFFU) << what;
}

inline void ExpectSoftEdge(const CPropertySoftEdge& s, bool show, int spread, const char* what)
{
    EXPECT_EQ(s.GetShow(), show) << what;
    EXPECT_EQ(s.GetSpread(), spread) << what;
    EXPECT_EQ(s.m_flags, 0xFFFFU) << what;
}

inline void ExpectFont(const CPropertyFont& f, const wxString& face, double size, bool bold, bool italic,
    bool underlined, unsigned int color, const char* what)
{
    EXPECT_EQ(f.GetFace(), face) << what;
    EXPECT_EQ(f.GetSize(), size) << what;
    EXPECT_EQ(f.GetBold(), bold) << what;
    EXPECT_EQ(f.GetItalic(), italic) << what;
    EXPECT_EQ(f.GetUnderlined(), underlined) << what;
    EXPECT_EQ(f.GetColor().GetValue(), color) << what;
    EXPECT_EQ(f.m_flags, 0xFFFFU) << what;
}

}  // namespace records_test

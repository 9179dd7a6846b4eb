// The light source record: six values under their own bits, the name copied first, two values
// stored under the same element name "Size".
#include <memory>

#include <gtest/gtest.h>

#include "properties/FieldTable.h"
#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/dungeon/LightSourceProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// The getter's name is pasted after both operands. The parameters are auto, and the type of the
// table's row settles which record they stand for.
#define LIGHT_SAME(getter) [](const auto& a, const auto& b) { return a.getter() == b.getter(); }

// Again each value differs from its default, such as 55 against 90 for intensity or 12 against 50
// for beam width. The fractions 120.5 and 45.25 are exact in binary, so they can be compared with
// == after being stored and loaded.
FieldTable<CLightSourceProperties> LightFields()
{
    return {
        {"colour", 0x4, [](auto& r) { r.SetColor(Color(0xFF2040FFU)); }, LIGHT_SAME(GetColor)},
        {"intensity", 0x8, [](auto& r) { r.SetIntensity(55); }, LIGHT_SAME(GetIntensity)},
        {"spread", 0x10, [](auto& r) { r.SetSpread(120.5); }, LIGHT_SAME(GetSpread)},
        {"rotation", 0x20, [](auto& r) { r.SetRotation(45.25); }, LIGHT_SAME(GetRotation)},
        {"angle", 0x40, [](auto& r) { r.SetAngle(90.0); }, LIGHT_SAME(GetAngle)},
        {"beam width", 0x80, [](auto& r) { r.SetBeamWidth(12); }, LIGHT_SAME(GetBeamWidth)},
    };
}

#undef LIGHT_SAME

// Light blocking is left alone here, because neither the copy nor the comparison of this kind
// takes it into account. Tests that need it set it themselves.
CLightSourceProperties ChangedLight()
{
    CLightSourceProperties light = ChangedRecord(LightFields());
    light.m_name.SetName("Torch");
    return light;
}

TEST(LightSourceProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CLightSourceProperties light;
    EXPECT_EQ(light.GetItemType(), ITEM_LIGHT_SOURCE);
    EXPECT_EQ(light.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(light.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(light.m_name.GetName(), d.lightName);
    EXPECT_TRUE(light.m_name.GetName().empty());
    EXPECT_FALSE(light.IsLightBlocking());
    EXPECT_EQ(light.GetColor(), d.lightColor);
    EXPECT_EQ(light.GetColor().GetValue(), 0xFFFF9329U);
    EXPECT_EQ(light.GetIntensity(), d.lightOpacity);
    EXPECT_EQ(light.GetIntensity(), 90);
    // The default names do not match the getters: spread comes from lightSize, which is converted
    // to double, beam width from lightSize2 and intensity from lightOpacity.
    EXPECT_EQ(light.GetSpread(), static_cast<double>(d.lightSize));
    EXPECT_EQ(light.GetSpread(), 250.0);
    EXPECT_EQ(light.GetBeamWidth(), d.lightSize2);
    EXPECT_EQ(light.GetBeamWidth(), 50);
    EXPECT_EQ(light.GetRotation(), d.lightRotation);
    EXPECT_EQ(light.GetRotation(), 0.0);
    EXPECT_EQ(light.GetAngle(), d.lightAngle);
    EXPECT_EQ(light.GetAngle(), 360.0);

    // Both flag words are given odd values first, to show that applying the defaults changes
    // values and leaves the flags.
    CLightSourceProperties changed = ChangedLight();
    changed.m_flags = 0x9;
    changed.m_name.m_flags = 0x2;
    changed.SetProperties(CDefaults());
    EXPECT_EQ(changed.m_flags, 0x9ULL);
    EXPECT_EQ(changed.m_name.m_flags, 0x2U);
    // The comparison reads the name's flag word, so it must be full again before the next check.
    // The main word may stay at 0x9, since it is not compared.
    changed.m_name.m_flags = 0xFFFF;
    EXPECT_TRUE(changed == CLightSourceProperties());
}

TEST(LightSourceProperties, FieldTableOfCopyMergeAndComparison)
{
    const auto fields = LightFields();
    ExpectGuardedCopyPerBit(fields, MainFlags<CLightSourceProperties>());
    ExpectMergePerField(fields, MainFlags<CLightSourceProperties>(), 0xFFFFFFFFULL);
    // One change at a time on an otherwise default record, so a field left out of the comparison
    // is reported by its name.
    for (const auto& f : fields) {
        CLightSourceProperties a;
        CLightSourceProperties b;
        f.change(b);
        EXPECT_FALSE(a == b) << f.name;
    }
}

TEST(LightSourceProperties, CopyTakesTheNameAndTheMainFlags)
{
    CLightSourceProperties source = ChangedLight();
    source.SetLightBlocking(true);
    // The flag is widened before it is inverted, so the mask has ones in all upper bits and
    // removes 0x10 alone: 0xFFFFFFFF becomes 0xFFFFFFEF.
    source.m_flags &= ~static_cast<unsigned long long>(CLightSourceProperties::FLAG_SPREAD);
    CLightSourceProperties target;
    // Assignment is the guarded copy. The spread bit is clear, so the target keeps 250.0 and does
    // not take 120.5, while the flag word itself is copied whole.
    target = source;
    EXPECT_EQ(target.m_flags, source.m_flags);
    EXPECT_EQ(target.m_name.GetName(), "Torch");
    EXPECT_EQ(target.GetSpread(), 250.0);
    EXPECT_EQ(target.GetBeamWidth(), 12);
    // Setting light blocking on the source also sets its bit, yet the value does not pass to the
    // target in this kind.
    EXPECT_FALSE(target.IsLightBlocking());

    source.m_name.m_flags = 0;
    CLightSourceProperties unnamed;
    // SetProperties on a record follows the same guarded rules as the assignment above. The name's
    // flags are copied even when they are zero and the text is held back.
    unnamed.SetProperties(&source);
    EXPECT_TRUE(unnamed.m_name.GetName().empty()) << "the name text only under its bit";
    EXPECT_EQ(unnamed.m_name.m_flags, 0U);

    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CLightSourceProperties&>(*clone);
    EXPECT_TRUE(cloned == unnamed);
    EXPECT_EQ(cloned.GetSpread(), 250.0) << "a clear bit gives the default in a clone";
}

// The colours 0xFFFF9329 and 0x10FF9329 share their RGB part, and light blocking takes no part in
// the merge, so the main word stays full. The name bit goes although the names are equal.
TEST(LightSourceProperties, MergeClearsTheNameBitAndComparesColoursOnRgb)
{
    CLightSourceProperties mine;
    mine.m_name.SetName("Same");
    CLightSourceProperties other;
    other.m_name.SetName("Same");
    other.SetColor(Color(0x10FF9329U));
    other.SetLightBlocking(true);
    mine + other;
    EXPECT_EQ(mine.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(mine.m_name.m_flags, 0xFFFEU);
}

// Unlike doors and paths, this kind leaves the main flag word out of IsOnlyNameDif as well. A
// difference in the name's flags alone counts as a difference of the name.
TEST(LightSourceProperties, ComparisonAndIsOnlyNameDif)
{
    const CLightSourceProperties base = ChangedLight();
    struct Case {
        const char* what;
        void (*change)(CLightSourceProperties&);
        bool equal;
        bool onlyName;
    };
    const Case cases[] = {
        {"nothing", [](CLightSourceProperties&) {}, true, false},
        {"main flag word", [](CLightSourceProperties& l) { l.m_flags = 0; }, true, false},
        {"light blocking", [](CLightSourceProperties& l) { l.SetLightBlocking(true); }, true, false},
        {"colour alpha", [](CLightSourceProperties& l) { l.SetColor(Color(0x002040FFU)); }, true, false},
        {"name", [](CLightSourceProperties& l) { l.m_name.SetName("Lamp"); }, false, true},
        {"empty name", [](CLightSourceProperties& l) { l.m_name.SetName(""); }, false, false},
        {"name flags", [](CLightSourceProperties& l) { l.m_name.m_flags = 0x1; }, false, true},
        {"name and main flag word",
            [](CLightSourceProperties& l) {
                l.m_name.SetName("Lamp");
                l.m_flags = 0;
            },
            false, true},
        {"name and intensity",
            [](CLightSourceProperties& l) {
                l.m_name.SetName("Lamp");
                l.SetIntensity(1);
            },
            false, false},
        {"name and rotation",
            [](CLightSourceProperties& l) {
                l.m_name.SetName("Lamp");
                // Compared with 45.25 in the base, so the small step shows that angles are
                // compared without rounding or tolerance.
                l.SetRotation(45.3);
            },
            false, false},
    };
    for (const Case& c : cases) {
        CLightSourceProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
        EXPECT_EQ(base.IsOnlyNameDif(&other), c.onlyName) << c.what;
    }
}

TEST(LightSourceProperties, RefusedKindsResetAndClearSizeFlags)
{
    CLightSourceProperties light = ChangedLight();
    CForeignRecord foreign(ITEM_WALL);
    foreign.m_flags = 0;
    light.SetProperties(&foreign);
    light.SetProperties(static_cast<const CItemProperties*>(nullptr));
    EXPECT_TRUE(light == ChangedLight());
    // Checked apart from the equality above, which would not notice a main word overwritten with
    // the foreign record's 0.
    EXPECT_EQ(light.m_flags, 0xFFFFFFFFULL);
    EXPECT_FALSE(light.IsOnlyNameDif(&foreign));

    // The word holds the spread bit alone, and it survives because this kind clears nothing in
    // ClearSizeFlags.
    light.m_flags = 0x10;
    light.ClearSizeFlags();
    EXPECT_EQ(light.m_flags, 0x10ULL);
    light.m_name.m_flags = 0;
    light.ResetFlags();
    EXPECT_EQ(light.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(light.m_name.m_flags, 0xFFFFU);
}

// The comparison skips the alpha of the colour and light blocking. Both are therefore given values
// off the default, alpha 0x80 and true, and checked on their own.
TEST(LightSourceProperties, StoresAndLoadsInEveryForm)
{
    CLightSourceProperties stored = ChangedLight();
    stored.SetColor(Color(0x802040FFU));
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CLightSourceProperties>(stored, [&](const CLightSourceProperties& loaded, const char* form) {
        EXPECT_TRUE(loaded == stored) << form;
        EXPECT_EQ(loaded.GetColor(), stored.GetColor()) << form;
        EXPECT_TRUE(loaded.IsLightBlocking()) << form;
    });
}

// The file holds the values of ChangedLight, so the two must be changed together.
TEST(LightSourceProperties, GoldenXml)
{
    CLightSourceProperties record = ChangedLight();
    ExpectGoldenXml<CLightSourceProperties>(record, "LightSourceProperties.xml",
        [&](const CLightSourceProperties& loaded) { EXPECT_TRUE(loaded == record); });
}

TEST(LightSourceProperties, OlderFiles)
{
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        // The name is written as its show flag and then its text.
        file.Bool(true).String("Torch");
        PutLightBlocking(file, v.major, v.minor, false);
        // Beam width stands between spread and rotation in the file, although its bit 0x80 is the
        // last of the table. Swapping it with a double would shift the reads that follow.
        file.UInt(0xFF2040FFU).Int(55).Double(120.5).Int(12).Double(45.25).Double(90.0);
        CLightSourceProperties loaded;
        LoadOlderFile(loaded, file, v);
        // The stored light-blocking value is not compared here. A loader that disagreed about
        // whether it is present would still fail, because the colour and the numbers after it
        // would be read from the wrong place.
        EXPECT_TRUE(loaded == ChangedLight()) << VersionName(v);
    }
}

}  // namespace

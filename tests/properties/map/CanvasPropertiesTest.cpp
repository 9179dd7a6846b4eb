// The canvas record: fill, texture and image; its copy takes neither the main flag word nor the
// name, its reset leaves the sub-records' flags, and it has no merge.
#include <memory>

#include <gtest/gtest.h>

#include "properties/KindRecordTestSupport.h"
#include "archive/settings/Defaults.h"
#include "properties/map/CanvasProperties.h"

using namespace records_test;
using Gdiplus::Color;

namespace {

// Fill, texture and image are all moved away from their defaults. The main flag word and light
// blocking are left alone, so tests that care about them set them on their own.
CCanvasProperties ChangedCanvas()
{
    CCanvasProperties c;
    c.m_name.SetName("Parchment");
    c.m_fill.Set(false, 64, Color(0xFF102030U), OUTLINE_STYLE_DOT);
    c.m_texture.Set(true, 80, 45, "Paper.png", "Backgrounds", Color(0xFF404040U), 15.0, true, BLEND_MODE_MULTIPLY);
    c.m_image.Set(true, true, "/maps/art/old map.png", "png", 120, 90, -4, 6);
    return c;
}

// Values are compared with CDefaults and, for some, with a literal as well, so a changed factory
// value is noticed even when the record follows it. The texture angle and the image file name and
// extension come from entries that are not specific to the canvas.
TEST(CanvasProperties, DefaultsAreThoseOfTheFactoryDefaults)
{
    const CDefaults d;
    const CCanvasProperties c;
    EXPECT_EQ(c.GetItemType(), ITEM_CANVAS);
    EXPECT_EQ(c.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(c.m_name.m_flags, 0xFFFFU);
    EXPECT_TRUE(c.m_name.GetName().empty());
    EXPECT_FALSE(c.IsLightBlocking());

    EXPECT_EQ(c.m_fill.GetShow(), d.canvasFillShow);
    EXPECT_TRUE(c.m_fill.GetShow());
    EXPECT_EQ(c.m_fill.GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(c.m_fill.GetOpacity(), d.canvasFillOpacity);
    EXPECT_EQ(c.m_fill.GetColor(), d.canvasFillColor);
    EXPECT_EQ(c.m_fill.GetColor().GetValue(), 0xFF54707BU);

    EXPECT_EQ(c.m_texture.GetShow(), d.canvasTextureShow);
    EXPECT_EQ(c.m_texture.GetScale(), d.canvasTextureScale);
    EXPECT_EQ(c.m_texture.GetOpacity(), d.canvasTextureOpacity);
    EXPECT_EQ(c.m_texture.GetTextureName(), d.canvasTextureName);
    EXPECT_EQ(c.m_texture.GetTextureName(), "Dots.png");
    EXPECT_EQ(c.m_texture.GetCategoryName(), d.canvasTextureCategory);
    EXPECT_EQ(c.m_texture.GetColor(), d.canvasTextureColor);
    EXPECT_EQ(c.m_texture.GetAngle(), d.textureAngle);
    EXPECT_FALSE(c.m_texture.GetWrap());
    EXPECT_EQ(c.m_texture.GetBlendMode(), BLEND_MODE_ADDITIVE);

    EXPECT_EQ(c.m_image.GetShow(), d.canvasImageShow);
    EXPECT_EQ(c.m_image.GetAutoFit(), d.canvasImageAutoFit);
    EXPECT_EQ(c.m_image.GetFileName(), d.imageName);
    EXPECT_EQ(c.m_image.GetFileExt(), d.imageExt);
    EXPECT_TRUE(c.m_image.GetFileName().empty());
    EXPECT_EQ(c.m_image.GetScale(), d.canvasImageScale);
    EXPECT_EQ(c.m_image.GetOpacity(), d.canvasImageOpacity);
    EXPECT_EQ(c.m_image.GetXOffset(), d.canvasImageXOffset);
    EXPECT_EQ(c.m_image.GetYOffset(), d.canvasImageYOffset);
}

TEST(CanvasProperties, CopyLeavesTheTargetsMainFlagsAndName)
{
    CCanvasProperties source = ChangedCanvas();
    source.m_flags = 0x5;
    source.SetLightBlocking(true);
    // Each sub-record offers a single field, which separates what its flags let through from what
    // has to stay. The fill passes its colour while the opacity stays 100, not 64; the texture
    // passes its name while the scale stays 100, not 80; the image passes its file name and
    // extension under one bit but remains hidden.
    source.m_fill.m_flags = CPropertySolidFill::FLAG_COLOR;
    source.m_texture.m_flags = CPropertyTexture::FLAG_TEXTURE_NAME;
    source.m_image.m_flags = CPropertyImage::FLAG_FILE;

    CCanvasProperties target;
    target.m_name.SetName("Mine");
    // This value shares no bit with the source's 0x5, so a copied or combined flag word would be
    // noticed.
    target.m_flags = 0x30;
    target = source;
    EXPECT_EQ(target.m_flags, 0x30ULL);
    EXPECT_EQ(target.m_name.GetName(), "Mine");
    EXPECT_FALSE(target.IsLightBlocking());
    EXPECT_EQ(target.m_fill.GetColor().GetValue(), 0xFF102030U);
    EXPECT_EQ(target.m_fill.GetOpacity(), 100);
    EXPECT_EQ(target.m_fill.m_flags, CPropertySolidFill::FLAG_COLOR);
    EXPECT_EQ(target.m_texture.GetTextureName(), "Paper.png");
    EXPECT_EQ(target.m_texture.GetScale(), 100);
    EXPECT_EQ(target.m_image.GetFileName(), "/maps/art/old map.png");
    EXPECT_EQ(target.m_image.GetFileExt(), "png");
    EXPECT_FALSE(target.m_image.GetShow());

    CCanvasProperties viaBase;
    viaBase.m_flags = 0x30;
    viaBase.SetProperties(&source);
    EXPECT_TRUE(viaBase == target);
    // Needs its own check, because the comparison above does not look at the main flag word.
    EXPECT_EQ(viaBase.m_flags, 0x30ULL);

    // The clone equals the guarded copy, not the source: fields under clear bits hold defaults. As
    // the copy skips the main flags and the name, the clone has the full word and an empty name
    // instead of 0x5 with the light blocking bit and "Parchment".
    std::unique_ptr<CItemProperties> clone(source.Clone());
    const auto& cloned = dynamic_cast<const CCanvasProperties&>(*clone);
    EXPECT_TRUE(cloned == target);
    EXPECT_EQ(cloned.m_flags, 0xFFFFFFFFULL) << "the clone keeps its default main flags";
    EXPECT_TRUE(cloned.m_name.GetName().empty());
}

TEST(CanvasProperties, ComparisonCoversTheSubRecordsOnly)
{
    const CCanvasProperties base = ChangedCanvas();
    struct Case {
        const char* what;
        void (*change)(CCanvasProperties&);
        bool equal;
    };
    // The rows expected to be equal are what the comparison passes over: name, main flag word,
    // light blocking and the alpha byte of the fill colour. A single step in blue, 0x30 to 0x31,
    // is already a difference, and so are the flag words of the sub-records.
    const Case cases[] = {
        {"name", [](CCanvasProperties& c) { c.m_name.SetName("Other"); }, true},
        {"name flags", [](CCanvasProperties& c) { c.m_name.m_flags = 0; }, true},
        {"main flag word", [](CCanvasProperties& c) { c.m_flags = 0; }, true},
        {"light blocking", [](CCanvasProperties& c) { c.SetLightBlocking(true); }, true},
        {"fill colour alpha", [](CCanvasProperties& c) { c.m_fill.SetColor(Color(0x00102030U)); }, true},
        {"fill colour", [](CCanvasProperties& c) { c.m_fill.SetColor(Color(0xFF102031U)); }, false},
        {"fill flags", [](CCanvasProperties& c) { c.m_fill.m_flags = 0; }, false},
        {"texture scale", [](CCanvasProperties& c) { c.m_texture.SetScale(81); }, false},
        {"image offset", [](CCanvasProperties& c) { c.m_image.SetXOffset(0); }, false},
        {"image flags", [](CCanvasProperties& c) { c.m_image.m_flags = 0; }, false},
    };
    for (const Case& c : cases) {
        CCanvasProperties other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.what;
        EXPECT_EQ(base != other, !c.equal) << c.what;
    }
}

TEST(CanvasProperties, BaseOperationsAndRefusedKinds)
{
    CCanvasProperties c = ChangedCanvas();
    c.m_flags = 0;
    c.m_name.m_flags = 0;
    // The three sub-records get different words, so the checks show that each one keeps its own
    // and that none is reset.
    c.m_fill.m_flags = 0;
    c.m_texture.m_flags = 0x2;
    c.m_image.m_flags = 0x4;
    c.ResetFlags();
    EXPECT_EQ(c.m_flags, 0xFFFFFFFFULL);
    EXPECT_EQ(c.m_name.m_flags, 0xFFFFU);
    EXPECT_EQ(c.m_fill.m_flags, 0U) << "the sub-records keep their flag words";
    EXPECT_EQ(c.m_texture.m_flags, 0x2U);
    EXPECT_EQ(c.m_image.m_flags, 0x4U);

    // The canvas has no size of its own to lock, and the word stays complete; a wall loses bit 0x1
    // here.
    c.ClearSizeFlags();
    EXPECT_EQ(c.m_flags, 0xFFFFFFFFULL);

    CCanvasProperties renamed = c;
    renamed.m_name.SetName("Renamed");
    // Here the name is the only difference and the answer is still false, while a wall would say
    // true.
    EXPECT_FALSE(c.IsOnlyNameDif(&renamed)) << "the canvas keeps the base answer";

    const CCanvasProperties before = c;
    CForeignRecord foreign(ITEM_LANDMASS);
    c.SetProperties(&foreign);
    // Neither a record of another kind nor a null pointer may change the fill, texture or image.
    c.SetProperties(nullptr);
    EXPECT_TRUE(c == before);
}

// The canvas comparison alone would let a lost name or light blocking value pass, so the storage
// tests check these through this helper. The label says which form of storage failed.
void ExpectSameCanvas(const CCanvasProperties& a, const CCanvasProperties& b, const char* what)
{
    EXPECT_TRUE(a == b) << what;
    EXPECT_EQ(a.m_name.GetName(), b.m_name.GetName()) << what;
    EXPECT_EQ(a.m_name.m_show, b.m_name.m_show) << what;
    EXPECT_EQ(a.IsLightBlocking(), b.IsLightBlocking()) << what;
}

TEST(CanvasProperties, StoresAndLoadsInEveryForm)
{
    CCanvasProperties stored = ChangedCanvas();
    // Both values are moved off the state that ChangedCanvas leaves them in, since a value equal
    // to the default would seem to survive even if it were never stored.
    stored.m_name.m_show = false;
    stored.SetLightBlocking(true);
    ExpectRoundTrips<CCanvasProperties>(
        stored, [&](const CCanvasProperties& loaded, const char* form) { ExpectSameCanvas(loaded, stored, form); });
}

TEST(CanvasProperties, GoldenXml)
{
    CCanvasProperties record = ChangedCanvas();
    ExpectGoldenXml<CCanvasProperties>(record, "CanvasProperties.xml",
        [&](const CCanvasProperties& loaded) { ExpectSameCanvas(loaded, record, "golden"); });
}

// The file is built by hand in reading order: name, light blocking, image, texture, fill. The
// order has to match the record, as a wrong one would shift the later values.
TEST(CanvasProperties, OlderFiles)
{
    const CCanvasProperties stored = ChangedCanvas();
    for (const FileVersion& v : kOlderVersions) {
        BinaryFileBuilder file(v.major, v.minor);
        PutName(file, stored.m_name);
        PutLightBlocking(file, v.major, v.minor, false);
        PutImage(file, stored.m_image);
        PutTexture(file, stored.m_texture, v.major, v.minor);
        PutSolidFill(file, stored.m_fill);
        CCanvasProperties loaded;
        LoadOlderFile(loaded, file, v);
        EXPECT_EQ(loaded.m_name.GetName(), "Parchment") << VersionName(v);
        EXPECT_TRUE(loaded.m_image == stored.m_image) << VersionName(v);
        EXPECT_TRUE(loaded.m_fill == stored.m_fill) << VersionName(v);
        // The texture itself grew with the versions: wrap is read from 0.20 and the blend mode
        // from 0.22. A 0.21 file therefore gives wrap true with the additive default, although the
        // stored record multiplies.
        EXPECT_EQ(loaded.m_texture.GetWrap(), IsFileVersionAtLeast(v.major, v.minor, 20)) << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetBlendMode(),
            IsFileVersionAtLeast(v.major, v.minor, 22) ? BLEND_MODE_MULTIPLY : BLEND_MODE_ADDITIVE)
            << VersionName(v);
        EXPECT_EQ(loaded.m_texture.GetTextureName(), "Paper.png") << VersionName(v);
    }
}

}  // namespace

// The shoreline ring record: its defaults, whole copy against guarded assignment, comparison and
// storage of the edge only.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "ArchiveTestSupport.h"
#include "archive/settings/Defaults.h"
#include "items/landmass/ShorelineOptions.h"

namespace {

// Turns the address of the caller's integer into a pointer that is unique while that integer
// lives, so two anchors stand for two different libraries.
CTileImageList* FakeLibrary(int& anchor)
{
    // only ever stored and compared, never used
    return reinterpret_cast<CTileImageList*>(&anchor);
}

}  // namespace

TEST(ShorelineOptions, Defaults)
{
    const CShorelineOptions o;
    const CPropertyEdge& e = o.m_edge;
    EXPECT_FALSE(e.GetShow());
    EXPECT_EQ(e.GetType(), EDGE_TYPE_OUTLINE);
    EXPECT_EQ(e.GetLevel(), 3);
    EXPECT_EQ(e.GetReach(), 45);
    EXPECT_EQ(e.GetOffset(), 0);
    EXPECT_EQ(e.GetScale(), 100);
    // The value is ordered alpha, red, green, blue, so the leading FF means opaque. The outline
    // below starts with the same colour.
    EXPECT_EQ(e.GetColor().GetValue(), 0xFFA9BCC4U);
    EXPECT_FALSE(e.GetLineFade());
    EXPECT_FALSE(e.GetProgDash());
    EXPECT_EQ(e.GetImageName(), "Waves.png");
    EXPECT_EQ(e.GetImageCat(), "Cartography");
    EXPECT_TRUE(e.GetOutline().GetShow());
    EXPECT_EQ(e.GetOutline().GetSize(), 2);
    EXPECT_EQ(e.GetOutline().GetStyle(), OUTLINE_STYLE_SOLID);
    EXPECT_EQ(e.GetOutline().GetOpacity(), 100);
    EXPECT_EQ(e.GetOutline().GetColor().GetValue(), 0xFFA9BCC4U);
    EXPECT_EQ(e.m_flags, PROPERTY_FLAGS_RESET);
    EXPECT_EQ(o.GetImageList(), nullptr);
    EXPECT_TRUE(o.HasOutline());
}

TEST(ShorelineOptions, ScaleFollowsTheCanvasTextureScale)
{
    CDefaults d;
    // The ring has no scale default of its own: SetOptions takes the 250 from the canvas texture,
    // while reach and type come from shoreline defaults.
    d.canvasTextureScale = 250;
    d.shorelineEdgeReach = 12;
    d.shorelineEdgeType = EDGE_TYPE_SKETCH;
    CShorelineOptions o;
    o.SetOptions(d);
    EXPECT_EQ(o.m_edge.GetScale(), 250);
    EXPECT_EQ(o.m_edge.GetReach(), 12);
    EXPECT_FALSE(o.HasOutline());
}

TEST(ShorelineOptions, HasOutlineForRingLineKinds)
{
    // Only the plain outline and the shade with a line count as having an outline; shade, sketch
    // and stroke do not.
    const struct { EdgeType type; bool outline; } cases[] = {
        {EDGE_TYPE_OUTLINE, true}, {EDGE_TYPE_SHADE, false}, {EDGE_TYPE_SHADELINE, true},
        {EDGE_TYPE_SKETCH, false}, {EDGE_TYPE_STROKE, false},
    };
    for (const auto& c : cases) {
        CShorelineOptions o;
        o.m_edge.SetType(c.type);
        EXPECT_EQ(o.HasOutline(), c.outline) << c.type;
    }
}

TEST(ShorelineOptions, CopyTakesThePointerAssignmentOnlyTheFlaggedValues)
{
    int anchorA = 0;
    int anchorB = 0;
    CShorelineOptions source;
    source.SetImageList(FakeLibrary(anchorA));
    source.m_edge.SetReach(80);
    source.m_edge.SetLevel(5);

    // The copy constructor takes the library pointer along with the edge, in contrast to the
    // assignment tested below.
    const CShorelineOptions copy(source);
    EXPECT_EQ(copy.GetImageList(), FakeLibrary(anchorA));
    EXPECT_EQ(copy.m_edge.GetReach(), 80);

    CShorelineOptions target;
    target.SetImageList(FakeLibrary(anchorB));
    // Set after the setters and just before the assignment, so the word holds this one bit alone.
    // Reach 80 then passes over, while the target keeps its level of 3 although the source has 5.
    source.m_edge.m_flags = CPropertyEdge::FLAG_REACH;   // only the reach is to be copied
    target = source;
    EXPECT_EQ(target.m_edge.GetReach(), 80);
    EXPECT_EQ(target.m_edge.GetLevel(), 3) << "level bit not set in the source";
    EXPECT_EQ(target.m_edge.m_flags, CPropertyEdge::FLAG_REACH) << "the source's flag word is taken over";
    EXPECT_EQ(target.GetImageList(), FakeLibrary(anchorB)) << "assignment keeps the library";

    // the library plays no part in the comparison
    CShorelineOptions a;
    // Two default records stay equal when only one has a library, but an offset of 7 against 0
    // makes them differ.
    CShorelineOptions b;
    b.SetImageList(FakeLibrary(anchorA));
    EXPECT_TRUE(a == b);
    b.m_edge.SetOffset(7);
    EXPECT_TRUE(a != b);
}

TEST(ShorelineOptions, StoresTheEdgeOnly)
{
    ArchiveTempDir dir;
    int anchor = 0;
    CShorelineOptions stored;
    stored.SetImageList(FakeLibrary(anchor));
    stored.m_edge.SetShow(true);
    stored.m_edge.SetType(EDGE_TYPE_SHADELINE);
    stored.m_edge.SetOffset(9);
    stored.m_edge.SetImageName("Foam.png");
    // Both files are written as XML, but the type for reading is derived from the path, so each
    // extension has to lead to a reader that copes with the content.
    for (const char* name : {"edge.vltx", "edge.vlt"}) {
        SCOPED_TRACE(name);
        const wxString path = dir.File(name);
        {
            // The block ends the writing archive before the file is opened again, and the checked
            // Close stops the test if the file could not be completed.
            CXMLArchive ar(path, VLT_FILE_XML, true);
            stored.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close());
        }
        CShorelineOptions loaded;
        {
            CXMLArchive ar(path, GetVLTFileType(path), false);
            // The version is taken from the file and handed to Serialize; starting at -1 keeps a
            // version that was not read from passing for a real one.
            int major = -1, minor = -1;
            ar.GetFileSpecVersion(&major, &minor);
            loaded.Serialize(ar, major, minor);
        }
        // Holds although the stored record has a library and the loaded one has none, because the
        // comparison leaves the pointer out.
        EXPECT_TRUE(loaded == stored);
        EXPECT_EQ(loaded.m_edge.GetOffset(), 9);
        EXPECT_EQ(loaded.GetImageList(), nullptr) << "the library is never stored";
    }
    // Parses the file with tinyxml2 and not through the archive, so extra elements that a matching
    // reader would silently accept are seen: the root must hold one ShoreEdgeProp and nothing
    // after it.
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(dir.Path("edge.vltx").c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* first = doc.RootElement()->FirstChildElement();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Name(), "ShoreEdgeProp");
    EXPECT_EQ(first->NextSiblingElement(), nullptr);
}

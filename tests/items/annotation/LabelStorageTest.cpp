// Storing and loading labels: both kinds in the binary, XML and memory forms, and the XML form
// in which a label's values follow its list's count with no element of their own around them.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive/files/XMLArchive.h"
#include "items/ItemStoreTestSupport.h"
#include "items/annotation/LabelTestSupport.h"

using namespace Gdiplus;
using namespace labeltest;

namespace {

// Reads the file whole through its stream buffer, so blanks and line ends stay in the string and
// the tag searches see the text as stored. A file that does not open gives an empty string, not an
// error; the caller's first search then fails.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds a path label the way a user does: the tool settings make it a path label with the line
// pen, three clicks form the guide, finishing closes the input, and the text comes last. The
// caller owns the returned label; the tests hold it in a unique_ptr.
CLabelItem* PathLabel()
{
    auto* label = new CLabelItem();
    CLabelToolSettings settings;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.PenType = PEN_LINE;
    label->SetToolSettings(&settings);
    label->properties.m_font.SetFace(wxS("DejaVu Sans"));
    label->properties.m_font.SetSize(16.0);
    label->AddPoint(PointF(10, 100));
    label->AddPoint(PointF(150, 60));
    label->AddPoint(PointF(300, 100));
    label->SetLabelPathFinished();
    label->SetText(wxS("Along the coast"));
    return label;
}

// Stores the two labels after a count, as a list does, and loads them into fresh labels.
void RoundTrip(const std::string& path, bool memory, CLabelItem& a, CLabelItem& b, CLabelItem& la, CLabelItem& lb)
{
    // Used by the memory form only: the first archive fills it and the second reads it back, so it
    // is declared outside the block that ends the first.
    std::vector<std::uint8_t> buffer;
    {
        std::unique_ptr<CXMLArchive> ar = memory ? std::make_unique<CXMLArchive>(buffer, true)
                                                 : std::make_unique<CXMLArchive>(wxString(path), VLT_FILE_XML, true);
        // The count has to be stored before the labels because it is the first thing the loading
        // side asks for.
        ar->AddChildrenCount(2);
        a.Serialize(*ar, 0, 27, memory);
        b.Serialize(*ar, 0, 27, memory);
        // Closing is checked inside the block, so the data is complete before the same file or
        // buffer is opened for loading. A failed ASSERT leaves only this function; the calling
        // test goes on with labels that were not loaded.
        ASSERT_TRUE(ar->Close());
    }
    // "map.vltx" does not end with ".vlt", so it is read as XML and only "map.vlt" as binary. For
    // the memory form the value is worked out but not used.
    const VLTFileType type = path.ends_with(".vlt") ? VLT_FILE_BINARY : VLT_FILE_XML;
    std::unique_ptr<CXMLArchive> ar = memory ? std::make_unique<CXMLArchive>(buffer, false)
                                             : std::make_unique<CXMLArchive>(wxString(path), type, false);
    int count = 0;
    ar->LoadChildrenCount(count);
    EXPECT_EQ(2, count);
    int id = 0;
    // In the memory form PeakID is called ahead of each label, here and again before the second
    // one. The id itself is not compared with anything.
    if (memory)
        ar->PeakID(id);
    la.Serialize(*ar, 0, 27, memory);
    if (memory)
        ar->PeakID(id);
    lb.Serialize(*ar, 0, 27, memory);
    EXPECT_TRUE(ar->IsOk());
}

} // namespace

// Each form gets new labels, so nothing loaded in one pass can make a later one succeed. The point
// label is compared with the values set here, the path label mostly with its source.
TEST(LabelStorage, BothKindsRoundTripInEveryForm)
{
    itemstore::TempDir dir;
    for (const char* form : {"map.vlt", "map.vltx", "memory"}) {
        CLabelItem point;
        SetUpLabel(point, wxS("Old\nHarbour"), wxS("DejaVu Sans"), 24.0, ALIGN_H_CENTER);
        point.rotationAngle = 30.0;
        std::unique_ptr<CLabelItem> path(PathLabel());
        // Taken before storing, so the comparison at the end would also notice if storing had
        // altered the label.
        const RectF pathBounds = path->GetBounds(false);

        CLabelItem loadedPoint, loadedPath;
        const std::string file = dir.File(form).ToStdString();
        RoundTrip(file, std::string(form) == "memory", point, *path, loadedPoint, loadedPath);

        EXPECT_EQ(wxS("Old\nHarbour"), loadedPoint.GetText()) << form;
        EXPECT_EQ(LABEL_TYPE_POINT, loadedPoint.GetLabelType());
        EXPECT_TRUE(loadedPoint.position.Equals(point.position));
        EXPECT_EQ(30.0, loadedPoint.rotationAngle);
        EXPECT_EQ(24.0, loadedPoint.properties.m_font.GetSize());
        EXPECT_EQ(ALIGN_H_CENTER, loadedPoint.properties.GetAlignment());
        EXPECT_TRUE(loadedPoint.IsLabelPathFinished()) << "set for both kinds";
        EXPECT_FALSE(loadedPoint.CanUndoRedo());
        EXPECT_TRUE(loadedPoint.GetBounds(false).Equals(point.GetBounds(false)));

        EXPECT_EQ(LABEL_TYPE_PATH, loadedPath.GetLabelType()) << form;
        EXPECT_EQ(PATH_KIND_OPEN, loadedPath.GetPathType());
        EXPECT_EQ(path->GetItemPath()->GetPointCount(), loadedPath.GetItemPath()->GetPointCount());
        EXPECT_TRUE(loadedPath.IsLabelPathFinished());
        EXPECT_EQ(path->textOnPath.GetGlyphPaths().size(), loadedPath.textOnPath.GetGlyphPaths().size());
        // Equal glyph counts would also hold if both labels had none, so this line rules out an
        // empty layout on both sides.
        EXPECT_FALSE(loadedPath.textOnPath.GetGlyphPaths().empty()) << "the layout is rebuilt";
        // Equals compares the rectangles without a tolerance, so the rebuilt layout has to give
        // the very same bounds.
        const RectF b = loadedPath.GetBounds(false);
        EXPECT_TRUE(b.Equals(pathBounds)) << form << " " << b.X << "," << b.Width;
    }
}

// Checks the order of the written elements by stepping from tag to tag in the raw text. A round
// trip alone would not show it, since storing and loading could change together.
TEST(LabelStorage, XmlValuesFollowTheCountWithoutAWrappingElement)
{
    itemstore::TempDir dir;
    const std::string file = dir.File("labels.vltx").ToStdString();
    CLabelItem point;
    SetUpLabel(point, wxS("Gate"));
    std::unique_ptr<CLabelItem> path(PathLabel());
    CLabelItem la, lb;
    RoundTrip(file, false, point, *path, la, lb);
    const std::string xml = ReadFile(file);
    const size_t children = xml.find("<Children Ct=\"2\"/>");
    // Stops the test here, because the positions below are counted from this one.
    ASSERT_NE(std::string::npos, children) << xml;
    // The base item's values come first, straight after the count, then the two paths.
    const size_t show = xml.find('<', children + 1);
    EXPECT_EQ(0u, xml.compare(show, 6, "<Show>")) << xml.substr(children, 200);
    // The list's own count is 2, so a search for a count of 0 from the same place cannot match it
    // and finds the first label's notes count.
    const size_t notes = xml.find("<Children Ct=\"0\"/>", children);
    // Starting one past a '<' skips that tag's own bracket, so each step lands on the very next
    // tag, whatever its name.
    const size_t guide = xml.find('<', notes + 1);
    const size_t click = xml.find('<', guide + 1);
    EXPECT_EQ(0u, xml.compare(guide, 6, "<Path ")) << "the guide path after the notes count";
    EXPECT_EQ(0u, xml.compare(click, 6, "<Path ")) << "then the click path";
    EXPECT_EQ(std::string::npos, xml.find("<Label>")) << "no element named after the kind";
    EXPECT_NE(std::string::npos, xml.find("<Text0>Gate</Text0>"));
    EXPECT_NE(std::string::npos, xml.find("<Position X=\"100\" Y=\"50\""));
}

// An outline record as labels write it: the outline, then its texture (off).
std::string OutlineXml(int show, const char* color)
{
    // The indentation is that of a record inside LabelProp.
    return "        <OutlineProp>\n"
           "            <Show>" + std::to_string(show) + "</Show>\n"
           "            <Size>1</Size>\n"
           "            <Opacity>100</Opacity>\n"
           "            <Color>" + color + "</Color>\n"
           "            <OutlineStyle>0</OutlineStyle>\n"
           "            <TextureProp>\n"
           "                <Show>0</Show>\n"
           "                <Scale>100</Scale>\n"
           "                <Opacity>100</Opacity>\n"
           "                <Text0></Text0>\n"
           "                <Text1></Text1>\n"
           "                <Color>0</Color>\n"
           "                <Angle>0</Angle>\n"
           "                <TextureWrap>0</TextureWrap>\n"
           "                <ColorBlendMode>1</ColorBlendMode>\n"
           "            </TextureProp>\n"
           "        </OutlineProp>\n";
}

// A point label's values as the program writes them into a list, with no element around them.
std::string PointLabelXml(const char* text, int kind, const char* x, const char* y, int angle, int textFill)
{
    // The same names occur several times (Show, Opacity, Color), so a value is known by its place
    // and the order here must stay as loading reads it. textFill goes into the Show right after
    // BackgroundShape; kind goes into Type. The text is inserted unescaped, so it must not contain
    // '<' or '&'.
    return "    <Show>1</Show>\n"
           "    <ShowAutoLabel>1</ShowAutoLabel>\n"
           "    <Locked>0</Locked>\n"
           "    <LockedProperties>0</LockedProperties>\n"
           "    <GroupId>-1</GroupId>\n"
           "    <Angle>" + std::to_string(angle) + "</Angle>\n"
           "    <Children Ct=\"0\"/>\n"
           "    <Path c=\"0\" p=\"\"/>\n"
           "    <Path c=\"0\" p=\"\"/>\n"
           "    <Text0>" + text + "</Text0>\n"
           "    <Type>" + std::to_string(kind) + "</Type>\n"
           "    <Position X=\"" + x + "\" Y=\"" + y + "\"/>\n"
           "    <LabelProp>\n"
           "        <NameProp>\n"
           "            <Show>1</Show>\n"
           "            <Text0></Text0>\n"
           "        </NameProp>\n"
           "        <LightBlocking>0</LightBlocking>\n"
           "        <Opacity>100</Opacity>\n"
           "        <AlignH>0</AlignH>\n"
           "        <AlignV>1</AlignV>\n"
           "        <BackgroundShape>2</BackgroundShape>\n"
           "        <Show>" + std::to_string(textFill) + "</Show>\n"
           "        <FontProp>\n"
           "            <Face0>DejaVu Sans</Face0>\n"
           "            <Size>20</Size>\n"
           "            <Bold>0</Bold>\n"
           "            <Italic>0</Italic>\n"
           "            <Underlined>0</Underlined>\n"
           "            <Color>4278190080</Color>\n"
           "        </FontProp>\n" +
           OutlineXml(0, "4294967295") +
           "        <ShadowProp>\n"
           "            <Show>0</Show>\n"
           "            <Size>2</Size>\n"
           "            <Opacity>100</Opacity>\n"
           "            <Color>4294967295</Color>\n"
           "        </ShadowProp>\n"
           "        <SolidFillProp>\n"
           "            <Show>0</Show>\n"
           "            <Opacity>100</Opacity>\n"
           "            <OutlineStyle>0</OutlineStyle>\n"
           "            <Color>4294967295</Color>\n"
           "        </SolidFillProp>\n" +
           OutlineXml(1, "4278190080") +
           "    </LabelProp>\n";
}

// Two point labels in a list: the count, then each label's values. The first has an unknown kind
// (7), its text fill off and an angle.
const std::string kTwoLabels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<VLT version=\"0.27\" vltversion=\"0.0.0\">\n"
                               "    <Children Ct=\"2\"/>\n" +
                               PointLabelXml("Gate", 7, "100", "50", 30, 0) +
                               PointLabelXml("Ford", 0, "300", "80", 0, 1) + "</VLT>\n";

// Loads text written by hand instead of by Serialize, so a change made alike to storing and
// loading still shows up here.
TEST(LabelStorage, AFixedXmlFileLoadsPositionally)
{
    itemstore::TempDir dir;
    const std::string file = dir.File("fixed.vltx").ToStdString();
    {
        // The block closes the stream, which writes out its buffer before the archive opens the
        // file.
        std::ofstream out(file, std::ios::trunc);
        out << kTwoLabels;
    }
    CXMLArchive ar(wxString(file), VLT_FILE_XML, false);
    int count = 0;
    ar.LoadChildrenCount(count);
    EXPECT_EQ(2, count);
    CLabelItem first, second;
    // Both labels read from one archive in list order. If the first took one value too many or too
    // few, the second would start at the wrong place, which the checks on "Ford" would show.
    first.Serialize(ar, 0, 27, false);
    second.Serialize(ar, 0, 27, false);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(LABEL_TYPE_POINT, first.GetLabelType()) << "an unknown kind loads as a point label";
    EXPECT_EQ(PATH_KIND_POINT, first.GetPathType());
    EXPECT_EQ(wxS("Gate"), first.GetText());
    EXPECT_EQ(30.0, first.rotationAngle);
    EXPECT_FALSE(first.properties.GetFontColorShow());
    EXPECT_TRUE(first.IsLabelPathFinished());
    EXPECT_EQ(wxS("Ford"), second.GetText());
    EXPECT_TRUE(second.position.Equals(PointF(300, 80)));
    EXPECT_TRUE(second.properties.GetFontColorShow());
    EXPECT_EQ(20.0, second.properties.m_font.GetSize());

    // A loaded path label without text fill lays its glyphs out with alpha 0, as SetProperties does.
    std::unique_ptr<CLabelItem> path(PathLabel());
    path->properties.SetFontColorShow(false);
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive out(buffer, true);
        // The last argument is false for storing and loading alike, unlike in the memory form of
        // RoundTrip, and no PeakID call comes before the load.
        path->Serialize(out, 0, 27, false);
    }
    CXMLArchive in(buffer, false);
    CLabelItem again;
    again.Serialize(in, 0, 27, false);
    Bitmap canvas(400, 200, PixelFormat32bppPARGB);
    Graphics g(&canvas);
    again.textOnPath.DrawTextOnPath(&g, nullptr, 1.0);
    // Every second pixel in both directions is looked at, 200 by 100 or 20,000 samples, and each
    // with any alpha adds one. The canvas is large enough for the guide, which runs from x 10 to
    // 300.
    int inked = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 400; x += 2)
            inked += itemstore::Pixel(&canvas, x, y).GetA() > 0;
    EXPECT_EQ(0, inked);
}

TEST(LabelModel, ValidityPlacingAndGuidePoints)
{
    CLabelItem label;
    EXPECT_FALSE(label.IsValid());
    SetUpLabel(label, wxString());
    label.SetPosition(PointF(200, 100), false);
    EXPECT_TRUE(label.IsValid()) << "a placed label with empty text";
    // The empty text is centred vertically on the height of an "a".
    const RectF r = label.GetTextRectangle();
    // The Y is compared with a tolerance because it comes from halving a measured height; the left
    // edge is the given X itself, so it must match exactly.
    EXPECT_NEAR(100.0f, r.Y + r.Height / 2, 0.01f);
    EXPECT_EQ(200.0f, r.X);
    label.SetPosition(PointF(200, 100), true);
    // With true the label is also centred across the point. The width measured before still
    // applies, as the text and font are the same.
    EXPECT_NEAR(200.0f, label.GetTextRectangle().X + r.Width / 2, 0.01f);

    // A path label is valid once its guide is finished.
    CLabelItem path;
    CLabelToolSettings settings;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.PenType = PEN_LINE;
    path.SetToolSettings(&settings);
    path.AddPoint(PointF(10, 10));
    path.AddPoint(PointF(10.3f, 10.4f));  // within half a unit: ignored
    // The first point only starts the guide, so the path has no points until a second one is
    // accepted.
    EXPECT_EQ(0, path.GetItemPath()->GetPointCount());
    path.AddPoint(PointF(60, 10));
    EXPECT_FALSE(path.IsValid());
    path.SetLabelPathFinished();
    EXPECT_TRUE(path.IsValid());

    // Freehand: four points after the start make one curve, every three more one more.
    CLabelItem free;
    // Only the pen changes; the kind in the settings is still a path label.
    settings.PenType = PEN_FREEHAND;
    free.SetToolSettings(&settings);
    free.AddPoint(PointF(0, 0));
    for (int i = 1; i <= 4; ++i)
        free.AddPoint(PointF(10.0f * i, float(i % 2)));
    // One cubic curve takes a start, two control points and an end: 4 points. The next curve
    // begins at that end and adds three, so the count goes from 4 to 7.
    EXPECT_EQ(4, free.GetItemPath()->GetPointCount());
    for (int i = 5; i <= 7; ++i)
        free.AddPoint(PointF(10.0f * i, float(i % 2)));
    EXPECT_EQ(7, free.GetItemPath()->GetPointCount());

    // Reset empties the temporary label and keeps its record.
    free.properties.m_font.SetSize(33.0);
    free.Reset();
    EXPECT_EQ(LABEL_TYPE_POINT, free.GetLabelType());
    EXPECT_EQ(0, free.GetItemPath()->GetPointCount());
    EXPECT_FALSE(free.IsValid());
    EXPECT_EQ(33.0, free.properties.m_font.GetSize());
}

TEST(LabelModel, PropertiesAreTakenOnceAndNotWhenLocked)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Gate"));
    CLabelProperties record = label.properties;
    record.SetOpacity(40);
    EXPECT_TRUE(label.SetProperties(&record));
    EXPECT_EQ(40, label.properties.GetOpacity());
    EXPECT_FALSE(label.SetProperties(&record)) << "an equal record";
    // The record has to differ again before the lock is tested; otherwise the refusal could come
    // from its being equal.
    record.SetOpacity(60);
    label.propertiesLocked = true;
    EXPECT_FALSE(label.SetProperties(&record));
    EXPECT_EQ(40, label.properties.GetOpacity());
}

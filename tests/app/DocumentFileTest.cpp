// Opening and saving maps in both forms: round trips through the document manager, the version
// rules, truncated files refused, and failed writes reported with the map kept modified.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <fstream>
#include <functional>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>
#include <random>
#include <string>
#include <unordered_map>
#include <tinyxml2.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "archive/files/XMLArchive.h"
#include "gdiplus/BitmapSlots.h"
#include "geometry/BoundingMagic.h"
#include "items/core/CentroidMemo.h"
#include "items/annotation/LabelItem.h"
#include "items/core/ReadBoxes.h"
#include "items/annotation/LabelText.h"
#include "items/annotation/WindroseItem.h"
#include "../../bench/MixedMap.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "FileBytes.h"

namespace {
const char* const kNewerVersion = "The file you selected was created by a newer version and cannot be opened.";

class DocumentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestHome() + "/maps";
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { CloseAllDocuments(); }

    // A map with recognisable content in every part the document stores.
    CVizOdirazaDoc* MakeMap()
    {
        CVizOdirazaDoc* doc = MakeNewMap();
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_worldUnit = "leagues";
        vars->m_metadata = CMetadataInfo();
        CGridOptions second;
        second.lineSize = 7;
        doc->m_gridOverlay.SetGridOverlayOptions(CGridOptions(), 0);
        doc->m_gridOverlay.SetGridOverlayOptions(second, 1);
        doc->m_projectionOverlay.SetVisible(true);
        CProjectionOptions projection = doc->m_projectionOverlay.GetProjectionOverlayOptions();
        projection.lineWidth = 5;
        doc->m_projectionOverlay.SetProjectionOverlayOptions(projection);
        doc->m_bordersOverlay.SetVisible(true);
        CBorderOptions border = doc->m_bordersOverlay.GetBorderOverlayOptions();
        border.SetXMargin(41);
        doc->m_bordersOverlay.SetBorderOverlayOptions(border);
        CPropertyOutline line = doc->m_guidelineOptions.GetLineProperties();
        line.SetSize(6);
        doc->m_guidelineOptions.SetLineProperties(line);
        doc->m_guidelines.resize(2);
        doc->m_guidelines[0].SetPositioningData(false, 120.5);
        doc->m_guidelines[1].SetPositioningData(true, 33.0);
        vars->m_landmasses.front()->GetItemArrayForItem(ITEM_WINDROSE)->push_back(new CWindroseItem());
        return doc;
    }
    wxDocument* Open(const wxString& path)
    {
        return wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    }
    size_t OpenCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }

    wxString folder;
};
}

TEST_F(DocumentFiles, BothFormsRoundTrip)
{
    for (const char* name : {"/coast.vlt", "/coast.vltx"}) {
        const wxString path = folder + name;
        CVizOdirazaDoc* doc = MakeMap();
        ASSERT_TRUE(doc->OnSaveDocument(path));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(GetVLTFileType(path), wxString(name).EndsWith(".vlt") ? VLT_FILE_BINARY : VLT_FILE_XML);
        CloseAllDocuments();

        auto* loaded = dynamic_cast<CVizOdirazaDoc*>(Open(path));
        ASSERT_NE(loaded, nullptr) << name;
        CDocVars* vars = loaded->DocVarsGetPointer();
        EXPECT_EQ(vars->m_mapProperties.m_worldUnit, "leagues");
        ASSERT_EQ(loaded->m_gridOverlay.GetNumberofGrids(), 2);
        EXPECT_EQ(loaded->m_gridOverlay.GetGridOverlayOptions(1).lineSize, 7);
        EXPECT_TRUE(loaded->m_projectionOverlay.GetVisible());
        EXPECT_TRUE(loaded->m_bordersOverlay.GetVisible());
        EXPECT_EQ(loaded->m_projectionOverlay.GetProjectionOverlayOptions().lineWidth, 5);
        EXPECT_EQ(loaded->m_bordersOverlay.GetBorderOverlayOptions().GetXMargin(), 41);
        EXPECT_EQ(loaded->m_guidelineOptions.GetLineProperties().GetSize(), 6);
        ASSERT_EQ(loaded->m_guidelines.size(), 2u);
        EXPECT_FALSE(loaded->m_guidelines[0].IsLineVertical());
        EXPECT_EQ(loaded->m_guidelines[0].GetPosition(), 120.5);
        EXPECT_TRUE(loaded->m_guidelines[1].IsLineVertical());
        EXPECT_EQ(loaded->m_guidelines[1].GetPosition(), 33.0);
        // the base landmass's wind roses reach to the loaded border and map
        auto* roses = vars->m_landmasses.front()->GetItemArrayForItem(ITEM_WINDROSE);
        ASSERT_EQ(roses->size(), 1u);
        auto* rose = dynamic_cast<CWindroseItem*>(roses->front());
        ASSERT_NE(rose, nullptr);
        EXPECT_TRUE(rose->borderShown);
        EXPECT_EQ(rose->borderOptions.GetXMargin(), 41);
        EXPECT_EQ(rose->mapProperties.m_worldUnit, "leagues");
        // the document variables' copies equal the overlays'
        EXPECT_TRUE(vars->m_gridOptions == loaded->m_gridOverlay.GetAllGridOverlayOptions());
        EXPECT_TRUE(vars->m_borderOptions == loaded->m_bordersOverlay.GetBorderOverlayOptions());
        EXPECT_TRUE(vars->m_projectionOptions == loaded->m_projectionOverlay.GetProjectionOverlayOptions());
        ASSERT_EQ(vars->m_landmasses.size(), 1u);
        EXPECT_TRUE(vars->m_landmasses.front()->IsBaseLandmass());
        EXPECT_TRUE(loaded->IsFinishedSetup());
        EXPECT_EQ(loaded->WeHaveUndosLeft(), 0);
        EXPECT_EQ(loaded->WeHaveRedosLeft(), 0);
        EXPECT_EQ(loaded->GetFilename(), path);
        CloseAllDocuments();
    }
}

// Item names and label texts come back exactly from both forms: every kind of line end, tabs,
// and texts of white space alone.
TEST_F(DocumentFiles, NamesAndLabelTextsComeBackExactly)
{
    const wxString texts[] = {wxS("a\rb"), wxS("a\r\nb"), wxS("a\nb"), wxS("\ta\tb\t"), wxS("  "),
                              wxS("\n"),   wxS("\t"),     wxS("\r"),   wxS("Old\r\nHarbour\r\n")};
    for (const char* name : {"/texts.vlt", "/texts.vltx"}) {
        SCOPED_TRACE(name);
        const wxString path = folder + name;
        CVizOdirazaDoc* doc = MakeNewMap();
        CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
        for (const wxString& text : texts) {
            CItem* region = CreateChildOfKind(ITEM_REGION);
            region->GetProperties()->m_name.Set(text);
            base->GetItemArrayForItem(ITEM_REGION)->push_back(region);
            auto* label = dynamic_cast<CLabelItem*>(CreateChildOfKind(ITEM_LABEL));
            ASSERT_NE(label, nullptr);
            label->position = Gdiplus::PointF(100.0f, 50.0f);
            label->SetText(text);
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        }
        ASSERT_TRUE(doc->OnSaveDocument(path));
        CloseAllDocuments();

        auto* loaded = dynamic_cast<CVizOdirazaDoc*>(Open(path));
        ASSERT_NE(loaded, nullptr);
        CLandmassItem* landmass = loaded->DocVarsGetPointer()->m_landmasses.front();
        const std::vector<CItem*>& regions = *landmass->GetItemArrayForItem(ITEM_REGION);
        const std::vector<CItem*>& labels = *landmass->GetItemArrayForItem(ITEM_LABEL);
        ASSERT_EQ(regions.size(), std::size(texts));
        ASSERT_EQ(labels.size(), std::size(texts));
        for (size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_EQ(regions[i]->GetProperties()->m_name.GetName(), texts[i]) << i;
            EXPECT_EQ(dynamic_cast<CLabelItem*>(labels[i])->GetText(), texts[i]) << i;
        }
        CloseAllDocuments();
    }
}

// The XML form shows the document's order: the grid, projection and border overlays, the
// guideline options, count and guidelines, then the map itself.
TEST_F(DocumentFiles, OverlaysAreStoredFirstInTheirOrder)
{
    const wxString path = folder + "/order.vltx";
    CVizOdirazaDoc* doc = MakeMap();
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CloseAllDocuments();
    tinyxml2::XMLDocument xml;
    ASSERT_EQ(xml.LoadFile(path.fn_str()), tinyxml2::XML_SUCCESS);
    std::vector<const tinyxml2::XMLElement*> top;
    for (auto* e = xml.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        top.push_back(e);
    std::string names;
    for (auto* e : top)
        names += std::string(e->Name()) + " ";
    ASSERT_GE(top.size(), 8u) << names;
    EXPECT_STREQ(top[0]->Name(), "Grid") << names;
    EXPECT_STREQ(top[1]->Name(), "Projection") << names;
    EXPECT_STREQ(top[2]->Name(), "Border") << names;
    EXPECT_STREQ(top[4]->Name(), "Children") << names;
    EXPECT_STREQ(top[4]->Attribute("Ct"), "2");
    // the two guidelines follow their count, then the map
    EXPECT_STREQ(top[5]->Name(), top[6]->Name());
    EXPECT_STRNE(top[5]->Name(), top[7]->Name());
    // the grid list starts with its count
    const tinyxml2::XMLElement* count = top[0]->FirstChildElement();
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(count->Name(), "Children");
    EXPECT_STREQ(count->Attribute("Ct"), "2");
    // the projection shows before its options, the border after them
    EXPECT_STREQ(top[1]->FirstChildElement()->Name(), "Show");
    EXPECT_STREQ(top[1]->FirstChildElement()->GetText(), "1");
    EXPECT_STREQ(top[2]->LastChildElement()->Name(), "Show");
    EXPECT_STREQ(top[2]->LastChildElement()->GetText(), "1");
}

TEST_F(DocumentFiles, VersionsOutsideTheRangeAreRefused)
{
    const wxString binary = folder + "/versions.vlt", xml = folder + "/versions.vltx";
    CVizOdirazaDoc* doc = MakeMap();
    ASSERT_TRUE(doc->OnSaveDocument(binary));
    ASSERT_TRUE(doc->OnSaveDocument(xml));
    CloseAllDocuments();
    const std::string binaryBytes = ReadBytes(binary), xmlBytes = ReadBytes(xml);
    ASSERT_EQ(binaryBytes.substr(0, 6), "VLTBIN");
    ASSERT_NE(xmlBytes.find("version=\"0.27\""), std::string::npos);

    struct Case { int major, minor; };
    for (const Case c : {Case{0, 28}, Case{1, 0}, Case{0, 2}}) {
        std::string bytes = binaryBytes;
        const std::int32_t v[2] = {c.major, c.minor};
        std::memcpy(&bytes[6], v, sizeof v);
        const wxString changed = folder + "/changed.vlt";
        WriteBytes(changed, bytes);
        std::string text = xmlBytes;
        text.replace(text.find("version=\"0.27\""), 14, wxString::Format("version=\"%d.%d\"", c.major, c.minor).ToStdString());
        const wxString changedXml = folder + "/changed.vltx";
        WriteBytes(changedXml, text);
        for (const wxString& path : {changed, changedXml}) {
            CDialogAnswerer answers;
            EXPECT_EQ(Open(path), nullptr) << path << " " << c.major << "." << c.minor;
            EXPECT_EQ(OpenCount(), 0u);
            ASSERT_EQ(answers.messages.size(), 1u) << path;
            // named as every other file that cannot be opened is, with the words kept
            EXPECT_EQ(answers.messages[0].utf8_string(),
                      (wxString::Format("The file \"%s\" could not be read.", path) + "\n\n" + kNewerVersion)
                          .utf8_string());
        }
    }
}

TEST_F(DocumentFiles, TruncatedFilesAreRefusedAndLeftAlone)
{
    for (const char* name : {"/cut.vlt", "/cut.vltx"}) {
        const wxString path = folder + name;
        CVizOdirazaDoc* doc = MakeMap();
        ASSERT_TRUE(doc->OnSaveDocument(path));
        CloseAllDocuments();
        const std::string whole = ReadBytes(path);
        const std::string cut = whole.substr(0, whole.size() * 2 / 3);
        WriteBytes(path, cut);
        CDialogAnswerer answers;
        EXPECT_EQ(Open(path), nullptr) << name;
        EXPECT_EQ(OpenCount(), 0u);
        EXPECT_EQ(answers.messages.size(), 1u) << "the damage is reported once";
        EXPECT_EQ(ReadBytes(path), cut) << "the file is not touched";
    }
}

// A binary map cut off inside its long lists, read while the boxes of the items read so far are
// being set apart (handed on from the first item, and at the usual length): the map is refused,
// whichever item the cut falls in, and the items read are let go only once their boxes are set.
TEST_F(DocumentFiles, MapsCutOffWhileTheirBoxesAreSetApartAreRefused)
{
    const wxString path = folder + "/long-lists.vlt";
    {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(2000, 2000));
        std::srand(52u);
        mixedmap::AddMixedItems(doc, base, 2000, 6000);
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    const std::string whole = ReadBytes(path);
    struct Restore {
        ~Restore() { readboxes::SetOn(true); }
    } restore;
    const wxString cutPath = folder + "/long-lists-cut.vlt";
    for (const std::size_t apartFrom : {std::size_t(1), readboxes::kApartFrom}) {
        readboxes::SetOn(true, apartFrom);
        SCOPED_TRACE(apartFrom);
        for (const int percent : {12, 30, 47, 63, 80, 97}) {
            SCOPED_TRACE(percent);
            WriteBytes(cutPath, whole.substr(0, whole.size() * std::size_t(percent) / 100 + std::size_t(percent)));
            CDialogAnswerer answers;
            CVizOdirazaDoc doc;
            EXPECT_FALSE(doc.DoOpenDocument(cutPath));
            EXPECT_EQ(answers.messages.size(), 1u) << "the damage is reported once";
        }
        CVizOdirazaDoc doc;
        EXPECT_TRUE(doc.DoOpenDocument(path)) << "the whole map reads";
    }
}

// Files a user may pick that are no map: each is refused with one message that names the file
// and says in plain words what is wrong with it, and the map already open stays as it was.
namespace {

// Text of ASCII and UTF-8 bytes as a text editor saves it in UTF-16 little-endian (every byte a
// 16-bit unit: enough for the map's own markup), with its byte order mark or without.
std::string Utf16(const std::string& text, bool mark)
{
    std::string wide = mark ? std::string("\xFF\xFE") : std::string();
    for (char c : text) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return wide;
}

} // namespace

TEST_F(DocumentFiles, FilesThatAreNoMapAreRefusedInPlainWords)
{
    const wxString open = folder + "/open.vltx";
    CVizOdirazaDoc* kept = MakeMap();
    ASSERT_TRUE(kept->OnSaveDocument(open));
    const std::string keptBytes = ReadBytes(open);
    const wxString drawing = folder + "/drawing.vltx";
    WriteBytes(drawing, ReadBytes(wxString(VLT_TEST_DATA_DIR) + "/archive/drawing-named-as-map.vltx"));
    // a map written without any landmass, not even the base landmass every map has
    const wxString landless = folder + "/landless.vlt";
    {
        CVizOdirazaDoc* doc = MakeMap();
        std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
        for (CLandmassItem* landmass : landmasses)
            delete landmass;
        landmasses.clear();
        ASSERT_TRUE(doc->OnSaveDocument(landless));
        doc->Modify(false);
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(doc, true));
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;   // part of the message
    } cases[] = {
        {"/drawing.vltx", ReadBytes(drawing), "not a map"},
        {"/empty.vltx", "", "empty"},
        {"/empty.vlt", "", "empty"},
        {"/notes.vlt", "shopping list: bread, milk\n", "line 1"},
        {"/cut.vltx", keptBytes.substr(0, keptBytes.size() / 2), "cut off"},
        {"/root.vltx", "<VLT/>", "no map"},
        {"/landless.vlt", ReadBytes(landless), "no map"},
        // re-saved from a text editor: the map's own text in UTF-16, with and without a byte order mark
        {"/wide.vltx", Utf16(keptBytes, true), "UTF-16"},
        {"/wide-no-mark.vltx", Utf16(keptBytes, false), "UTF-16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder + c.name;
        WriteBytes(path, c.bytes);
        CDialogAnswerer answers;
        EXPECT_EQ(Open(path), nullptr);
        EXPECT_EQ(OpenCount(), 1u);
        ASSERT_EQ(answers.messages.size(), 1u);
        const wxString& message = answers.messages[0];
        EXPECT_TRUE(message.Contains(path)) << message;
        EXPECT_TRUE(message.Contains(c.reason)) << message;
        EXPECT_FALSE(message.Contains("XML_ERROR")) << "the library's own error code is no reason: " << message;
        EXPECT_EQ(ReadBytes(path), c.bytes) << "the file is not touched";
    }
    EXPECT_FALSE(kept->IsModified());
    EXPECT_EQ(kept->GetFilename(), open);
}

TEST_F(DocumentFiles, FailedSaveIsReportedAndKeepsTheMapModified)
{
    CVizOdirazaDoc* doc = MakeMap();
    doc->Modify(true);
    const wxString locked = folder + "/locked";
    wxFileName::Mkdir(locked, 0700);
    const wxString target = locked + "/map.vlt";
    WriteBytes(target, "previous");
    chmod(locked.fn_str(), 0500);
    CDialogAnswerer answers;
    const bool saved = doc->OnSaveDocument(target);
    chmod(locked.fn_str(), 0700);
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(ReadBytes(target), "previous");
}

TEST_F(DocumentFiles, FailedSaveIntoAMissingFolder)
{
    CVizOdirazaDoc* doc = MakeMap();
    doc->Modify(true);
    CDialogAnswerer answers;
    EXPECT_FALSE(doc->OnSaveDocument(folder + "/no/such/folder/map.vlt"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(answers.messages.size(), 1u);
}

// The message of a failed save speaks of an earlier file only where there is one: a map saved
// under a new name onto a full disc or into a missing folder left nothing behind to keep.
TEST_F(DocumentFiles, FailedSaveMentionsAnEarlierFileOnlyWhereThereIsOne)
{
    struct Case {
        const char* what;
        const char* name;
        bool earlier;   // a file of that name was there before
        bool full;      // the disc takes only a few bytes (a file size limit stands in)
    };
    const Case cases[] = {
        {"a new file in a missing folder", "/missing/map.vltx", false, false},
        {"a new binary file on a full disc", "/new.vlt", false, true},
        {"a new XML file on a full disc", "/new.vltx", false, true},
        {"an earlier file on a full disc", "/earlier.vltx", true, true},
    };
    const wxString kept = "was there before is left unchanged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVizOdirazaDoc* doc = MakeMap();
        // a map far larger than the limit below
        doc->DocVarsGetPointer()->m_metadata.SetDescription(wxString('x', 200000));
        doc->Modify(true);
        const wxString path = folder + c.name;
        if (c.earlier)
            WriteBytes(path, "previous");
        CDialogAnswerer answers;
        struct rlimit old;
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (c.full) {
            struct rlimit limit = old;
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const bool saved = doc->OnSaveDocument(path);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(doc->IsModified());
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_NE(answers.messages[0].find(path), wxString::npos) << answers.messages[0];
        EXPECT_EQ(answers.messages[0].find(kept) != wxString::npos, c.earlier) << answers.messages[0];
        EXPECT_EQ(wxFileExists(path), c.earlier);
        if (c.earlier) {
            EXPECT_EQ(ReadBytes(path), "previous");
        }
        CloseAllDocuments();
    }
}

namespace {

// Every item's bounds as reading left them (plain, turned back, tight), bit for bit, in the
// landmasses' and lists' order.
std::vector<uint32_t> LoadedBounds(CVizOdirazaDoc& doc)
{
    std::vector<uint32_t> out;
    const auto put = [&out](const Gdiplus::RectF& r) {
        uint32_t bits[4];
        std::memcpy(bits, &r, sizeof bits);
        out.insert(out.end(), bits, bits + 4);
    };
    for (CLandmassItem* land : doc.DocVarsGetPointer()->m_landmasses) {
        std::vector<CItem*> all;
        land->GetAllChildrenVector(&all);
        out.push_back(uint32_t(all.size()));
        for (CItem* item : all) {
            put(item->GetBounds(false));
            put(item->GetBounds(true));
            put(item->GetTightBounds(true));
        }
    }
    return out;
}

// A map of labels of many looks among regions and roads, from a seed.
void WriteLabelMap(const wxString& path, unsigned seed)
{
    CVizOdirazaDoc doc;
    CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(900, 700));
    std::mt19937 random(seed);
    const auto any = [&](int range) { return int(random() % unsigned(range)); };
    static const wchar_t* texts[] = {L"Portsalt", L"Kettle Cross", L"Grey\nSound", L"", L"W", L"The Long\nBarrows"};
    static const wchar_t* faces[] = {L"DejaVu Sans", L"Liberation Serif", L"DejaVu Sans Mono", L"Arial"};
    for (int i = 0; i < 120; ++i) {
        if (i % 4 == 3) {
            CItem* region = CreateChildOfKind(ITEM_REGION);
            const float x = float(any(800)), y = float(any(600));
            const Gdiplus::PointF corners[] = {{x, y}, {x + 40, y + 5}, {x + 30, y + 35}};
            Gdiplus::GraphicsPath outline;
            outline.AddLines(corners, 3);
            outline.CloseFigure();
            region->SetBothItemPaths(&outline, &outline);
            region->SetStartingPoint(corners[0]);
            region->SetItemID(CItem::GetNewUniqueID());
            base->GetItemArrayForItem(ITEM_REGION)->push_back(region);
            continue;
        }
        auto* label = new CLabelItem();
        CLabelProperties& p = label->properties;
        p.m_font.SetFace(faces[any(4)]);
        p.m_font.SetSize(8 + any(30) + (i % 3 == 0 ? 0.5 : 0.0));
        p.m_font.SetBold(any(3) == 0);
        p.m_font.SetItalic(any(4) == 0);
        p.SetAlignment(AlignH(any(3)));
        p.m_stroke.SetShow(any(3) == 0);
        label->SetText(texts[any(6)]);
        label->SetPosition(Gdiplus::PointF(float(any(800)) + 0.25f * float(any(4)), float(any(600))), i % 2 == 0);
        if (i % 5 == 4)
            label->Rotate(double(any(360)), label->FindCentroid(nullptr), false, false);
        label->SetItemID(CItem::GetNewUniqueID());
        base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
    }
    ASSERT_TRUE(doc.DoSaveDocument(path));
}

} // namespace

// A map read with the labels' kept measuring tools leaves every item as a read with tools made
// afresh for each label does (its bounds bit for bit) and saves again to the same bytes: over
// generated maps of labels of many looks and over the stored map of every kind.
TEST_F(DocumentFiles, MapsReadWithKeptMeasuringToolsAsWithFreshOnes)
{
    struct Restore {
        ~Restore() { labeltext::KeepMeasuringTools(true); }
    } restore;
    std::vector<wxString> maps;
    for (unsigned seed : {3u, 4u, 5u}) {
        maps.push_back(wxString::Format("%s/labels-%u.vlt", folder, seed));
        WriteLabelMap(maps.back(), seed);
    }
    maps.push_back(wxString(VLT_TEST_DATA_DIR) + "/archive/all-kinds-far-wall.vlt");
    int labels = 0;
    for (const wxString& map : maps) {
        SCOPED_TRACE(map.ToStdString());
        std::vector<uint32_t> bounds[2];
        std::string saved[2];
        for (int kept = 0; kept < 2; ++kept) {
            labeltext::KeepMeasuringTools(kept == 1);
            CVizOdirazaDoc doc;
            ASSERT_TRUE(doc.DoOpenDocument(map));
            bounds[kept] = LoadedBounds(doc);
            const wxString again = folder + (kept == 1 ? "/again-kept.vlt" : "/again-fresh.vlt");
            ASSERT_TRUE(doc.DoSaveDocument(again));
            saved[kept] = ReadBytes(again);
            if (kept == 1)
                labels += int(doc.DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_LABEL)->size());
        }
        ASSERT_EQ(bounds[0].size(), bounds[1].size());
        size_t differ = 0;
        for (size_t i = 0; i < bounds[0].size(); ++i)
            differ += bounds[0][i] != bounds[1][i] ? 1 : 0;
        EXPECT_EQ(0u, differ) << "bounds differ";
        EXPECT_FALSE(saved[0].empty());
        EXPECT_TRUE(saved[0] == saved[1]) << "the saved bytes differ";
    }
    EXPECT_GT(labels, 200);
}

namespace {

// Every item's centroid as reading left it, bit for bit, and the items whose kept centroid differs
// from one measured afresh.
std::vector<uint32_t> LoadedCentroids(CVizOdirazaDoc& doc, size_t& untrue)
{
    std::vector<uint32_t> out;
    for (CLandmassItem* land : doc.DocVarsGetPointer()->m_landmasses) {
        std::vector<CItem*> all;
        land->GetAllChildrenVector(&all);
        for (CItem* item : all) {
            const Gdiplus::PointF kept = item->CItem::FindCentroid(nullptr), measured = item->MeasureCentroid(nullptr);
            uint32_t bits[2];
            std::memcpy(bits, &kept, sizeof bits);
            out.insert(out.end(), bits, bits + 2);
            untrue += std::memcmp(&kept, &measured, sizeof kept) != 0 ? 1 : 0;
        }
    }
    return out;
}

} // namespace

// A map read with its paths of lines measured from their points, and its centroids found among
// those already measured, leaves every item as a read with flattened copies and centroids all
// measured anew does (bounds and centroids bit for bit) and saves again to the same bytes: over
// seeded mixed maps with turned items, the stored map of every kind and the shipped samples.
TEST_F(DocumentFiles, MapsReadWithLinePathsAsTheyStandAsWithFlattenedCopies)
{
    struct Restore {
        ~Restore() { CItem::MeasureLinePathsAsTheyStand(true); }
    } restore;
    std::vector<wxString> maps;
    for (unsigned seed : {21u, 22u}) {
        maps.push_back(wxString::Format("%s/mixed-%u.vlt", folder, seed));
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1400, 1400));
        std::srand(seed);
        mixedmap::AddMixedItems(doc, base, 1400, 300);
        std::vector<CItem*> all;
        base->GetAllChildrenVector(&all);
        for (size_t i = 0; i < all.size(); i += 7)
            all[i]->Rotate(double(15 + i % 300), all[i]->FindCentroid(nullptr), false, false);
        ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
    }
    maps.push_back(wxString(VLT_TEST_DATA_DIR) + "/archive/all-kinds-far-wall.vlt");
    for (const char* sample : {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                               "Overland - The Saltmere Isle.vltx"})
        maps.push_back(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample);
    size_t items = 0;
    for (const wxString& map : maps) {
        SCOPED_TRACE(map.ToStdString());
        std::vector<uint32_t> bounds[2], centroids[2];
        std::string saved[2];
        size_t untrue[2] = {0, 0};
        for (int direct = 0; direct < 2; ++direct) {
            CItem::MeasureLinePathsAsTheyStand(direct == 1);
            if (direct == 0)
                centroidmemo::Clear();
            CVizOdirazaDoc doc;
            ASSERT_TRUE(doc.DoOpenDocument(map));
            bounds[direct] = LoadedBounds(doc);
            centroids[direct] = LoadedCentroids(doc, untrue[direct]);
            const wxString again = folder + (direct == 1 ? "/again-direct.vltx" : "/again-flattened.vltx");
            ASSERT_TRUE(doc.DoSaveDocument(again));
            saved[direct] = ReadBytes(again);
            // a map this program wrote reads back to the same bytes
            if (map.EndsWith(".vlt") && map.StartsWith(folder)) {
                const wxString same = folder + "/again.vlt";
                ASSERT_TRUE(doc.DoSaveDocument(same));
                EXPECT_TRUE(ReadBytes(same) == ReadBytes(map)) << "the map does not read back to its bytes";
            }
        }
        ASSERT_EQ(bounds[0].size(), bounds[1].size());
        ASSERT_EQ(centroids[0].size(), centroids[1].size());
        items += centroids[1].size() / 2;
        size_t differ = 0;
        for (size_t i = 0; i < bounds[0].size(); ++i)
            differ += bounds[0][i] != bounds[1][i] ? 1 : 0;
        EXPECT_EQ(0u, differ) << "bounds differ";
        differ = 0;
        for (size_t i = 0; i < centroids[0].size(); ++i)
            differ += centroids[0][i] != centroids[1][i] ? 1 : 0;
        EXPECT_EQ(0u, differ) << "centroids differ";
        EXPECT_EQ(0u, untrue[0] + untrue[1]) << "kept centroids differ from measured ones";
        EXPECT_FALSE(saved[0].empty());
        EXPECT_TRUE(saved[0] == saved[1]) << "the saved bytes differ";
    }
    EXPECT_GT(items, 700u);
}

namespace {

// A path's points and types, bit for bit, behind its point count (a null path writes a mark).
void PutPath(std::vector<uint32_t>& out, const Gdiplus::GraphicsPath* path)
{
    if (path == nullptr) {
        out.push_back(0xFFFFFFFFu);
        return;
    }
    const int n = path->GetPointCount();
    out.push_back(uint32_t(n));
    if (n <= 0)
        return;
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(n));
    std::vector<Gdiplus::BYTE> types(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    for (int i = 0; i < n; ++i) {
        uint32_t bits[2];
        std::memcpy(bits, &points[size_t(i)], sizeof bits);
        out.insert(out.end(), {bits[0], bits[1], uint32_t(types[size_t(i)])});
    }
}

// What a read leaves in every item, bit for bit: its selection box (each handle and offset, pen
// width, flags), its click path, its own path and its preview segment, then its bounds.
std::vector<uint32_t> LoadedFields(CVizOdirazaDoc& doc)
{
    std::vector<uint32_t> out;
    const auto put = [&out](const void* value, size_t size) {
        std::vector<uint32_t> words((size + 3) / 4, 0);
        std::memcpy(words.data(), value, size);
        out.insert(out.end(), words.begin(), words.end());
    };
    for (CLandmassItem* land : doc.DocVarsGetPointer()->m_landmasses) {
        std::vector<CItem*> all;
        land->GetAllChildrenVector(&all);
        out.push_back(uint32_t(all.size()));
        for (CItem* item : all) {
            out.push_back(uint32_t(item->GetItemType()));
            const CBoundingMagic& box = item->boundingBox;
            out.insert(out.end(), {uint32_t(box.IsValid()), uint32_t(box.IsCornerHandlesOnly())});
            const double pen = box.GetPenWidth();
            put(&pen, sizeof pen);
            for (int i = 0; i < CBoundingMagic::HANDLE_COUNT; ++i) {
                const Gdiplus::PointF point = box.GetHandlePoint(i), offset = box.GetHandleOffset(i);
                put(&point, sizeof point);
                put(&offset, sizeof offset);
            }
            PutPath(out, item->clickPath);
            PutPath(out, item->GetItemPath());
            PutPath(out, item->GetPreviewSegment());
        }
    }
    const std::vector<uint32_t> bounds = LoadedBounds(doc);
    out.insert(out.end(), bounds.begin(), bounds.end());
    return out;
}

// The shortcuts a read takes, each with its switch: on, the read takes it.
struct ReadShortcut {
    const char* name;
    void (*set)(bool on);
};
const ReadShortcut kReadShortcuts[] = {
    {"the items read leave their paths to the read", CItem::LeavePathsToTheRead},
    {"the defaults' translation looked up once per read", CDefaults::HonourTranslationPins},
    {"one selection-box matrix per thread", CBoundingMagic::ShareMatrix},
    {"the boxes of regions, roads and point labels set at the end of their list", [](bool on) { readboxes::SetOn(on); }},
    {"the boxes of regions, roads and point labels set on a thread while the read goes on",
     [](bool on) { readboxes::SetOn(on, 1); }},
};

} // namespace

// A map read with each of the read's shortcuts, and with all of them, leaves every item as the
// read without any does (selection boxes, paths and bounds bit for bit, centroids as measured),
// holds as its undo baseline what a store of it writes, and saves again to the same bytes: over
// seeded mixed maps with turned items, the stored map of every kind and the shipped samples.
TEST_F(DocumentFiles, MapsReadWithTheReadsShortcutsAsWithout)
{
    const auto all = [](bool on) {
        for (const ReadShortcut& shortcut : kReadShortcuts)
            shortcut.set(on);
    };
    struct Restore {
        std::function<void(bool)> set;
        ~Restore()
        {
            set(true);
            readboxes::SetOn(true);
        }
    } restore{all};
    std::vector<wxString> maps;
    // the last with lists long enough to be handed on in several parts while they are read
    for (const auto& [seed, count] : {std::pair{31u, 300}, {32u, 300}, {33u, 2400}}) {
        maps.push_back(wxString::Format("%s/mixed-%u.vlt", folder, seed));
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1400, 1400));
        std::srand(seed);
        mixedmap::AddMixedItems(doc, base, 1400, count);
        std::vector<CItem*> items;
        base->GetAllChildrenVector(&items);
        for (size_t i = 0; i < items.size(); i += 5)
            items[i]->Rotate(double(10 + i % 340), items[i]->FindCentroid(nullptr), false, false);
        ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
    }
    maps.push_back(wxString(VLT_TEST_DATA_DIR) + "/archive/all-kinds-far-wall.vlt");
    for (const char* sample : {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                               "Overland - The Saltmere Isle.vltx"})
        maps.push_back(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample);

    struct Read {
        std::vector<uint32_t> fields, centroids;
        std::string saved;
        size_t untrue = 0, otherContext = 0;
        bool baseline = false;
    };
    const auto read = [this](const wxString& map, Read& into) {
        centroidmemo::Clear();
        CVizOdirazaDoc doc;
        ASSERT_TRUE(doc.DoOpenDocument(map));
        into.fields = LoadedFields(doc);
        // every item read starts with the view context of an item made afresh
        for (CLandmassItem* land : doc.DocVarsGetPointer()->m_landmasses) {
            std::vector<CItem*> items;
            land->GetAllChildrenVector(&items);
            for (CItem* item : items)
                into.otherContext += CItem::SameAppData(item->appData, CAppData()) ? 0 : 1;
        }
        into.centroids = LoadedCentroids(doc, into.untrue);
        into.baseline = doc.GetUpdateMgr()->HoldsCurrent(doc.DocVarsGetPointer());
        const wxString again = folder + "/again-shortcuts.vltx";
        ASSERT_TRUE(doc.DoSaveDocument(again));
        into.saved = ReadBytes(again);
    };
    size_t items = 0;
    for (const wxString& map : maps) {
        SCOPED_TRACE(map.ToStdString());
        Read plain;
        all(false);
        read(map, plain);
        EXPECT_TRUE(plain.baseline);
        EXPECT_EQ(0u, plain.otherContext) << "items read with a view context unlike a new item's";
        items += plain.centroids.size() / 2;
        for (int which = 0; which <= int(std::size(kReadShortcuts)); ++which) {
            const bool every = which == int(std::size(kReadShortcuts));
            SCOPED_TRACE(every ? "all shortcuts" : kReadShortcuts[which].name);
            all(false);
            if (every)
                all(true);
            else
                kReadShortcuts[which].set(true);
            Read quick;
            read(map, quick);
            ASSERT_EQ(plain.fields.size(), quick.fields.size());
            size_t differ = 0;
            for (size_t i = 0; i < plain.fields.size(); ++i)
                differ += plain.fields[i] != quick.fields[i] ? 1 : 0;
            EXPECT_EQ(0u, differ) << "the items' fields differ";
            EXPECT_TRUE(plain.centroids == quick.centroids) << "the centroids differ";
            EXPECT_EQ(0u, quick.untrue) << "kept centroids differ from measured ones";
            EXPECT_EQ(0u, quick.otherContext) << "items read with a view context unlike a new item's";
            EXPECT_TRUE(quick.baseline) << "the undo baseline is not what a store of the map writes";
            EXPECT_FALSE(quick.saved.empty());
            EXPECT_TRUE(plain.saved == quick.saved) << "the saved bytes differ";
        }
    }
    EXPECT_GT(items, 700u);
}

namespace {

// A view context of a new item's values made in memory that held the given byte everywhere: its
// fields are set, the bytes between them keep what the memory held (as the frame's copy, made on
// the heap, or a copy made on the stack may).
struct ContextOver {
    explicit ContextOver(unsigned char fill)
    {
        volatile unsigned char* bytes = storage;
        for (size_t i = 0; i < sizeof storage; ++i)
            bytes[i] = fill;
        context = new (storage) CAppData();
    }
    alignas(CAppData) unsigned char storage[sizeof(CAppData)];
    CAppData* context;
};

} // namespace

// Items read hold a view context equal to any new one whatever lies between its fields (the bytes
// a copy carries along but no field holds), and a context unlike in any one field differs.
TEST_F(DocumentFiles, ItemsReadHoldTheNewContextWhateverLiesBetweenItsFields)
{
    const wxString path = folder + "/context.vlt";
    {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1000, 1000));
        std::srand(41u);
        mixedmap::AddMixedItems(doc, base, 1000, 120);
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    const CAppData fresh;
    for (unsigned char fill : {0x00, 0xFF, 0x5A}) {
        SCOPED_TRACE(int(fill));
        ContextOver other(fill);
        const CAppData& handed = *other.context;
        CVizOdirazaDoc doc;
        ASSERT_TRUE(doc.DoOpenDocument(path));
        size_t items = 0, unlike = 0;
        for (CLandmassItem* land : doc.DocVarsGetPointer()->m_landmasses) {
            std::vector<CItem*> all;
            land->GetAllChildrenVector(&all);
            items += all.size();
            for (CItem* item : all)
                unlike += CItem::SameAppData(item->appData, handed) && CItem::SameAppData(handed, item->appData) ? 0 : 1;
        }
        EXPECT_GT(items, 100u);
        EXPECT_EQ(0u, unlike) << "items read with a view context unlike a new one";
        EXPECT_TRUE(CItem::SameAppData(handed, fresh)) << "a new context made elsewhere is unlike this one";
        // a context that differs in any one field is still told apart, from either side
        const std::function<void(CAppData&)> changes[] = {
            [](CAppData& c) { c.m_bMiddlePan = true; },
            [](CAppData& c) { c.m_ptMouse.Y = 3.0f; },
            [](CAppData& c) { c.m_nCursorType = static_cast<CursorType>(2); },
            [](CAppData& c) { c.m_zoomToolSettings.ZoomFactor = 2.0; },
            [](CAppData& c) { c.m_zoomToolSettings.FillDensity = 1; },
            [](CAppData& c) { c.m_scaleToolSettings.ApplyToFeatures = true; },
            [](CAppData& c) { c.m_scaleToolSettings.HeightUnit = 0; },
            [](CAppData& c) { c.m_pointEditSettings.ShowAllPoints = true; },
            [](CAppData& c) { c.m_previewQuality = PREVIEW_QUALITY_0; },
        };
        for (size_t i = 0; i < std::size(changes); ++i) {
            CAppData changed = handed;
            changes[i](changed);
            EXPECT_FALSE(CItem::SameAppData(changed, handed)) << "change " << i;
            EXPECT_FALSE(CItem::SameAppData(handed, changed)) << "change " << i;
        }
    }
}

namespace {

// Each item's kind, id (counted from the first), group and the places among the document's holders of its slots (-1: none,
// -2: a slot the document does not hold), the landmasses first; and how many holders are not live.
std::vector<std::int64_t> HandedSlots(CVizOdirazaDoc& doc, size_t& dead)
{
    std::unordered_map<Gdiplus::Bitmap**, std::int64_t> places;
    for (size_t i = 0; i < doc.GetBitmapHolderCount(); ++i) {
        places.emplace(doc.GetBitmapHolder(i), std::int64_t(i));
        dead += Gdiplus::IsLiveBitmapSlot(doc.GetBitmapHolder(i)) ? 0 : 1;
    }
    const auto place = [&places](Gdiplus::Bitmap** slot) -> std::int64_t {
        if (slot == nullptr)
            return -1;
        const auto found = places.find(slot);
        return found == places.end() ? -2 : found->second;
    };
    std::vector<std::int64_t> out{std::int64_t(doc.GetBitmapHolderCount())};
    // ids are handed out by a counter of the program's: counted from the first one handed here
    std::int64_t first = 0;
    const auto put = [&](CItem* item) {
        const std::int64_t id = item->GetItemID();
        if (first == 0 && id > 0)
            first = id;
        out.insert(out.end(), {std::int64_t(item->GetItemType()), id > 0 ? id - first : id,
                               std::int64_t(item->GetGroupNumber()), place(item->GetRenderBitmapSlot()),
                               place(item->GetCombinedBitmapSlot())});
    };
    for (CLandmassItem* land : doc.DocVarsGetPointer()->m_landmasses) {
        put(land);
        std::vector<CItem*> all;
        land->GetAllChildrenVector(&all);
        for (CItem* item : all)
            put(item);
    }
    return out;
}

} // namespace

// A map read with the holders of its items' bitmaps registered together hands every item the same
// holders in the same order (and so the same ids) as a read registering each as it is made, every
// holder is live while the map is open and none once it is closed, and the undo baseline holds
// the map: over seeded mixed maps, the stored map of every kind and the shipped samples.
TEST_F(DocumentFiles, MapsReadHandTheSameHoldersRegisteredTogetherOrOneByOne)
{
    struct Restore {
        ~Restore() { CVizOdirazaDoc::RegisterReadHoldersTogether(true); }
    } restore;
    std::vector<wxString> maps;
    for (unsigned seed : {51u, 52u}) {
        maps.push_back(wxString::Format("%s/mixed-%u.vlt", folder, seed));
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1400, 1400));
        std::srand(seed);
        mixedmap::AddMixedItems(doc, base, 1400, 300);
        ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
    }
    maps.push_back(wxString(VLT_TEST_DATA_DIR) + "/archive/all-kinds-far-wall.vlt");
    for (const char* sample : {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                               "Overland - The Saltmere Isle.vltx"})
        maps.push_back(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample);
    size_t holders = 0;
    for (const wxString& map : maps) {
        SCOPED_TRACE(map.ToStdString());
        std::vector<std::int64_t> handed[2];
        for (int together = 0; together < 2; ++together) {
            CVizOdirazaDoc::RegisterReadHoldersTogether(together == 1);
            std::vector<Gdiplus::Bitmap**> slots;
            {
                CVizOdirazaDoc doc;
                ASSERT_TRUE(doc.DoOpenDocument(map));
                size_t dead = 0;
                handed[together] = HandedSlots(doc, dead);
                EXPECT_EQ(0u, dead) << "holders handed out and not registered";
                EXPECT_TRUE(doc.GetUpdateMgr()->HoldsCurrent(doc.DocVarsGetPointer()));
                for (size_t i = 0; i < doc.GetBitmapHolderCount(); ++i)
                    slots.push_back(doc.GetBitmapHolder(i));
            }
            size_t live = 0;
            for (Gdiplus::Bitmap** slot : slots)
                live += Gdiplus::IsLiveBitmapSlot(slot) ? 1 : 0;
            EXPECT_EQ(0u, live) << "holders still registered after the map closed";
        }
        ASSERT_EQ(handed[0].size(), handed[1].size());
        size_t differ = 0;
        for (size_t i = 0; i < handed[0].size(); ++i)
            differ += handed[0][i] != handed[1][i] ? 1 : 0;
        EXPECT_EQ(0u, differ) << "the items' ids or holders differ";
        const size_t count = size_t(handed[1].front());
        EXPECT_GT(count, 0u);
        holders += count;
    }
    EXPECT_GT(holders, 700u);
}

// Every map read saves again to the bytes it was read from, in both forms, and holds as its undo
// baseline what a store of it writes: a map saved from a generated document reads and saves to
// its very file; a stored map of every kind and the shipped samples, once saved in each form,
// read and save again to those bytes, and the binary form read saves to the text form's bytes
// (not the other way: the text form keeps a double to ten digits).
TEST_F(DocumentFiles, MapsReadSaveAgainToTheBytesTheyWereReadFrom)
{
    const auto openAndSave = [this](const wxString& from, const char* name, std::string& saved) {
        CVizOdirazaDoc doc;
        ASSERT_TRUE(doc.DoOpenDocument(from));
        EXPECT_TRUE(doc.GetUpdateMgr()->HoldsCurrent(doc.DocVarsGetPointer()))
            << "the undo baseline is not what a store of the map writes";
        const wxString to = folder + "/" + name;
        ASSERT_TRUE(doc.DoSaveDocument(to));
        saved = ReadBytes(to);
        ASSERT_FALSE(saved.empty());
    };
    const auto same = [](const std::string& a, const std::string& b, const char* what) {
        EXPECT_TRUE(a == b) << what << " (" << a.size() << " and " << b.size() << " bytes)";
    };
    for (unsigned seed : {61u, 62u, 63u}) {
        SCOPED_TRACE(seed);
        const wxString path = wxString::Format("%s/mixed-%u.vlt", folder, seed);
        {
            CVizOdirazaDoc doc;
            CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1400, 1400));
            std::srand(seed);
            mixedmap::AddMixedItems(doc, base, 1400, 200 + 150 * int(seed % 3));
            std::vector<CItem*> items;
            base->GetAllChildrenVector(&items);
            for (size_t i = seed % 4; i < items.size(); i += 7)
                items[i]->Rotate(double(5 + i % 350), items[i]->FindCentroid(nullptr), false, false);
            ASSERT_TRUE(doc.DoSaveDocument(path));
        }
        std::string again;
        openAndSave(path, "again.vlt", again);
        same(ReadBytes(path), again, "a generated map saves again to other bytes");
    }
    std::vector<wxString> maps{wxString(VLT_TEST_DATA_DIR) + "/archive/all-kinds-far-wall.vlt"};
    for (const char* sample : {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                               "Overland - The Saltmere Isle.vltx"})
        maps.push_back(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample);
    for (const wxString& map : maps) {
        SCOPED_TRACE(map.ToStdString());
        std::string binary, text;
        openAndSave(map, "first.vlt", binary);
        openAndSave(map, "first.vltx", text);
        std::string binaryAgain, textAgain, textFromBinary;
        openAndSave(folder + "/first.vlt", "again.vlt", binaryAgain);
        openAndSave(folder + "/first.vltx", "again.vltx", textAgain);
        openAndSave(folder + "/first.vlt", "other.vltx", textFromBinary);
        same(binary, binaryAgain, "the binary form read saves to other bytes");
        same(text, textAgain, "the text form read saves to other bytes");
        same(text, textFromBinary, "the binary form read saves to other text bytes");
    }
}


// A wind rose opened and saved unchanged writes its circle as its file held it, in both forms:
// the overland sample's rose, stored with a circle of its outer radius on a map whose diagonal is
// longer, kept that circle only until the first save wrote one as wide as the map's diagonal. A
// rose moved after opening saves the circle it now has, of the map's diagonal about its new place.
TEST_F(DocumentFiles, AnUnchangedWindRoseSavesTheCircleItsFileHeld)
{
    const auto roses = [](const std::string& text) {
        std::vector<std::string> found;
        for (std::size_t at = text.find("<Windrose>"); at != std::string::npos; at = text.find("<Windrose>", at + 1))
            found.push_back(text.substr(at, text.find("</Windrose>", at) - at));
        return found;
    };
    const wxString shipped = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx";
    const std::vector<std::string> stored = roses(ReadBytes(shipped));
    ASSERT_EQ(stored.size(), 1u);
    for (const char* form : {"saved.vltx", "saved.vlt"}) {
        SCOPED_TRACE(form);
        {
            CVizOdirazaDoc doc;
            ASSERT_TRUE(doc.DoOpenDocument(shipped));
            ASSERT_TRUE(doc.DoSaveDocument(folder + "/" + form));
        }
        // the binary form is read back and written as text to be compared
        CVizOdirazaDoc doc;
        ASSERT_TRUE(doc.DoOpenDocument(folder + "/" + form));
        ASSERT_TRUE(doc.DoSaveDocument(folder + "/as-text.vltx"));
        EXPECT_EQ(roses(ReadBytes(folder + "/as-text.vltx")), stored);
    }

    CVizOdirazaDoc doc;
    ASSERT_TRUE(doc.DoOpenDocument(shipped));
    auto* rose = static_cast<CWindroseItem*>(doc.DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_WINDROSE)->front());
    rose->SetPosition(Gdiplus::PointF(700, 475), false);
    ASSERT_TRUE(doc.DoSaveDocument(folder + "/moved.vltx"));
    CVizOdirazaDoc moved;
    ASSERT_TRUE(moved.DoOpenDocument(folder + "/moved.vltx"));
    Gdiplus::GraphicsPath* circle =
        moved.DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_WINDROSE)->front()->GetItemPath();
    Gdiplus::RectF box;
    circle->GetBounds(&box);
    const double diagonal = std::hypot(1400.0, 950.0);
    EXPECT_NEAR(box.X + box.Width / 2, 700, 0.01);
    EXPECT_NEAR(box.Y + box.Height / 2, 475, 0.01);
    EXPECT_NEAR(box.Width, 2 * diagonal, 0.01);
}

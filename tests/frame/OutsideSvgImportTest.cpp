// SVG drawings as they come from other programs, imported through the frame's import command with
// its dialogs answered as a user: a huge self-crossing path and a file in a legacy encoding.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include "FrameDriving.h"
#include "ImportDriving.h"
#include "app/VizOdirazaDocManager.h"
#include "dialogs/io/SVGImportDlg.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

// Ends the test program with a failure when the test has not finished within the time given: a
// freeze shows as a failure, not as a run that never ends.
class Watchdog
{
public:
    Watchdog(const char* what, std::chrono::seconds limit)
        : m_thread([this, what, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                  std::fprintf(stderr, "FAILED: %s did not finish within %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

std::string TempFile(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vlt-outside-svg";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// One path of random points in a square of the side, closed or open: its edges cross all over.
std::string ScribbleSvg(int points, double side, unsigned seed, const char* name = "Scribble", bool closed = true)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, side);
    std::string d = "M";
    char number[64];
    for (int i = 0; i < points; ++i) {
        std::snprintf(number, sizeof number, " %.2f %.2f", u(rng), u(rng));
        d += number;
        if (i == 0)
            d += " L";
    }
    if (closed)
        d += " Z";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(int(side)) + "\" height=\"" + std::to_string(int(side)) + "\">\n<path id=\"" + std::string(name) + "\" d=\"" +
           d + "\"/>\n</svg>\n";
}

struct OutsideSvgImport : MapFrameFixture {
    void PostImport()
    {
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(4);
        frame->GetEventHandler()->AddPendingEvent(event);
        PumpFor(300);
    }
    size_t DocumentCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }
    CVizOdirazaDoc* Newest()
    {
        auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        return docs.empty() ? nullptr : dynamic_cast<CVizOdirazaDoc*>(docs.back());
    }

    CMainFrameWx* frame = nullptr;
};

// What the user answers: the file, every path as the kind given (a landmass unless told), a new
// map of the size given.
DialogScript ImportAnswers(const std::string& file, size_t* offered, int side, ItemType kind = ITEM_LANDMASS)
{
    return DialogScript([file, offered, side, kind](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, wxString::FromUTF8(file));
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
            *offered = import->PathList()->GetCount();
            if (kind != ITEM_LANDMASS)
                for (size_t row = 0; row < *offered; ++row)
                    ChooseSvgKind(import, int(row), kind);
            return int(wxID_OK);
        }
        if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
            FillNewMapDialog(dialog, side, side);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
}

} // namespace

// Ten thousand random points in a square, filled by the even-odd rule as SVG paths are: the
// import ends with the landmass, its centre inside its bounds.
TEST_F(OutsideSvgImport, AnEvenOddScribbleOfTenThousandPointsBecomesALandmass)
{
    const std::string file = TempFile("Scribble10k.svg");
    WriteFile(file, ScribbleSvg(10000, 300.0, 20261231));
    frame = MakeMapFrame();
    Watchdog watchdog("importing a 10,000-point scribble", std::chrono::seconds(45));
    size_t offered = 0;
    DialogScript script = ImportAnswers(file, &offered, 600);
    PostImport();
    PumpUntil([&] { return DocumentCount() == 1 || !script.messages.empty(); }, 60000);
    Settle();
    EXPECT_EQ(offered, 1u);
    EXPECT_TRUE(script.messages.empty()) << script.messages.front();
    ASSERT_EQ(DocumentCount(), 1u);
    CDocVars* vars = Newest()->DocVarsGetPointer();
    ASSERT_EQ(vars->m_landmasses.size(), 2u);
    CLandmassItem* landmass = vars->m_landmasses[1];
    EXPECT_EQ(landmass->GetItemPath()->GetFillMode(), FillModeAlternate);
    const PointF centre = landmass->FindCentroid(nullptr);
    EXPECT_NEAR(centre.X, 150.0, 30.0);
    EXPECT_NEAR(centre.Y, 150.0, 30.0);
}

// 300,000 random points over a drawing of 2,000 pixels: no drawing of it, filled as a landmass
// or stroked as a river, ends in reasonable time, so the import is refused with a plain message
// naming the path, before any map is made.
TEST_F(OutsideSvgImport, AHugeSelfCrossingPathIsRefusedWithAPlainMessage)
{
    struct Case {
        const char* name;
        bool closed;
        ItemType kind;
    };
    for (const Case& c : {Case{"Hatching", true, ITEM_LANDMASS}, Case{"Tangle", false, ITEM_RIVER}}) {
        SCOPED_TRACE(c.name);
        const std::string file = TempFile(std::string(c.name) + ".svg");
        WriteFile(file, ScribbleSvg(300000, 2000.0, 20261231, c.name, c.closed));
        if (frame == nullptr)
            frame = MakeMapFrame();
        Watchdog watchdog("importing a 300,000-point scribble", std::chrono::seconds(120));
        size_t offered = 0;
        DialogScript script = ImportAnswers(file, &offered, 2000, c.kind);
        PostImport();
        PumpUntil([&] { return DocumentCount() == 1 || !script.messages.empty(); }, 150000);
        Settle();
        EXPECT_EQ(offered, 1u);
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_TRUE(script.messages[0].Contains("\"" + wxString(c.name) + "\" is too complex")) << script.messages[0];
        EXPECT_TRUE(script.messages[0].Contains("more than the 4,000,000")) << script.messages[0];
        EXPECT_TRUE(script.messages[0].Contains("Nothing was imported")) << script.messages[0];
        EXPECT_EQ(DocumentCount(), 0u);
        for (const wxString& seen : script.seen)
            EXPECT_NE(seen, "CNewMapDlg") << "no new map is offered";
    }
}

// A drawing saved by a program that writes a legacy single-byte encoding is read with its names;
// one in an encoding that cannot be read is refused with a message saying so, not shown as an
// empty drawing.
TEST_F(OutsideSvgImport, FilesInOtherEncodingsAreReadOrRefusedWithAMessage)
{
    struct Case {
        const char* encoding;
        std::string id;          // the bytes of the path's id as the file holds them
        wxString name;           // the name read, empty when the file is refused
    };
    const std::vector<Case> cases{
        {"windows-1252", "\xCEle\x96Nord \x80", wxString::FromUTF8("\xC3\x8Ele\xE2\x80\x93Nord \xE2\x82\xAC")},
        {"ISO-8859-15", "\xA4le", wxString::FromUTF8("\xE2\x82\xACle")},
        {"Shift_JIS", "Island", wxString()},
        {"x-no-such-encoding", "Island", wxString()},
    };
    frame = MakeMapFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string file = TempFile(std::string("Legacy-") + c.encoding + ".svg");
        WriteFile(file, std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                            "\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">\n"
                            "<title>Caf\xE9 map</title>\n<path id=\"" + c.id + "\" d=\"M 0 0 L 200 0 L 200 100 Z\"/>\n"
                            "<circle cx=\"50\" cy=\"50\" r=\"10\"/>\n</svg>\n");
        size_t offered = 0;
        DialogScript script = ImportAnswers(file, &offered, 500);
        const size_t before = DocumentCount();
        PostImport();
        PumpUntil([&] { return DocumentCount() > before || !script.messages.empty(); });
        Settle();
        if (c.name.empty()) {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_TRUE(script.messages[0].Contains(wxString("encoding \"") + c.encoding + "\"")) << script.messages[0];
            EXPECT_TRUE(script.messages[0].Contains("cannot be imported")) << script.messages[0];
            EXPECT_EQ(DocumentCount(), before);
            for (const wxString& seen : script.seen)
                EXPECT_NE(seen, "CSVGImportDlg") << "nothing is offered";
            continue;
        }
        // what the reader leaves out is told as in any other file
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_TRUE(script.messages[0].Contains("Not imported: 1 circle")) << script.messages[0];
        EXPECT_EQ(offered, 1u);
        ASSERT_EQ(DocumentCount(), before + 1);
        CDocVars* vars = Newest()->DocVarsGetPointer();
        ASSERT_EQ(vars->m_landmasses.size(), 2u);
        EXPECT_EQ(vars->m_landmasses[1]->GetProperties()->m_name.GetName(), c.name);
        RectF bounds;
        vars->m_landmasses[1]->GetItemPath()->GetBounds(&bounds);
        EXPECT_NEAR(bounds.Width, 200.0f, 0.5f);
        EXPECT_NEAR(bounds.Height, 100.0f, 0.5f);
    }
}

// Programs write the SVG namespace under prefixes of their own (Python's ElementTree writes ns0:)
// or bind it again further down: elements are SVG by the namespace their prefix is bound to, so
// their paths are imported and what is not imported is told; a prefix or a default namespace
// bound to another namespace is not SVG, and "svg:" and unprefixed elements of a file that binds
// no namespace are read as SVG as before.
TEST_F(OutsideSvgImport, ElementsAreReadByTheirNamespaceWhateverTheirPrefix)
{
    struct Case {
        const char* name;
        std::string body;   // the document after the XML declaration
    };
    const std::string ns = "\"http://www.w3.org/2000/svg\"";
    const std::vector<Case> cases{
        {"ElementTree", "<ns0:svg xmlns:ns0=" + ns + " width=\"200\" height=\"100\"><ns0:g><ns0:path id=\"Isle\" "
                        "d=\"M 0 0 L 200 0 L 200 100 Z\" /></ns0:g><ns0:circle cx=\"5\" cy=\"5\" r=\"3\" /></ns0:svg>"},
        {"BoundBelow", "<doc><s:svg xmlns:s=" + ns + "><s:path id=\"Isle\" d=\"M 0 0 L 200 0 L 200 100 Z\"/>"
                       "<o:path xmlns:o=\"urn:x-other\" d=\"M 0 0 L 900 900 Z\"/><s:circle r=\"3\"/></s:svg>"
                       "<s:path xmlns:s=\"urn:x-other\" d=\"M 0 0 L 900 900 Z\"/></doc>"},
        {"Rebound", "<svg xmlns=" + ns + " xmlns:a=\"urn:x-other\"><path id=\"Isle\" d=\"M 0 0 L 200 0 L 200 100 Z\"/>"
                    "<a:path d=\"M 0 0 L 900 900 Z\"/><g xmlns:a=" + ns + "><a:circle r=\"3\"/></g></svg>"},
        // unprefixed elements of another default namespace, as a page holding other markup has
        {"OtherDefault", "<svg xmlns=" + ns + "><path id=\"Isle\" d=\"M 0 0 L 200 0 L 200 100 Z\"/><circle r=\"3\"/>"
                         "<metadata><x xmlns=\"urn:x-other\"><path d=\"M 0 0 L 900 900 Z\"/><circle r=\"3\"/></x>"
                         "</metadata></svg>"},
    };
    frame = MakeMapFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = TempFile(std::string("Prefixed-") + c.name + ".svg");
        WriteFile(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + c.body + "\n");
        size_t offered = 0;
        DialogScript script = ImportAnswers(file, &offered, 500);
        const size_t before = DocumentCount();
        PostImport();
        PumpUntil([&] { return DocumentCount() > before || !script.messages.empty(); });
        Settle();
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_TRUE(script.messages[0].Contains("Not imported: 1 circle.")) << script.messages[0];
        EXPECT_EQ(offered, 1u);
        ASSERT_EQ(DocumentCount(), before + 1);
        CDocVars* vars = Newest()->DocVarsGetPointer();
        ASSERT_EQ(vars->m_landmasses.size(), 2u);
        EXPECT_EQ(vars->m_landmasses[1]->GetProperties()->m_name.GetName(), "Isle");
        RectF bounds;
        vars->m_landmasses[1]->GetItemPath()->GetBounds(&bounds);
        EXPECT_NEAR(bounds.Width, 200.0f, 0.5f);
        EXPECT_NEAR(bounds.Height, 100.0f, 0.5f);
    }
}

// A document type of its own, as drawings saved with the SVG 1.1 DOCTYPE and editors' entities
// carry: its internal entities are expanded and the public one is not fetched. Entities that
// nest to a billion copies ("billion laughs") refuse the file with a message saying why, before
// any dialog, and nothing is imported.
TEST_F(OutsideSvgImport, EntitiesAreExpandedAndOnesThatExplodeRefuseTheFile)
{
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            laughs += "&lol" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><path id=\"Box\" d=\"M 0 0 L 100 0 L 100 100 Z\"/>"
              "<path id=\"&lol9;\" d=\"M 0 0 L 10 0 L 10 10 Z\"/></svg>\n";
    const std::string declared =
        "<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n"
        "<!ENTITY sides \"L 100 0 L 100 100\">\n]>\n<svg xmlns=\"&ns_svg;\"><path id=\"Box\" d=\"M 0 0 &sides; Z\"/></svg>\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    };
    frame = MakeMapFrame();
    for (const Case& c : {Case{"Laughs", laughs, true}, Case{"Declared", declared, false}}) {
        SCOPED_TRACE(c.name);
        const std::string file = TempFile(std::string("Entities-") + c.name + ".svg");
        WriteFile(file, c.bytes);
        size_t offered = 0;
        DialogScript script = ImportAnswers(file, &offered, 500);
        const size_t before = DocumentCount();
        PostImport();
        PumpUntil([&] { return DocumentCount() > before || !script.messages.empty(); });
        Settle();
        if (c.refused) {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_TRUE(script.messages[0].Contains("cannot be imported")) << script.messages[0];
            EXPECT_TRUE(script.messages[0].Contains("entities")) << script.messages[0];
            EXPECT_TRUE(script.messages[0].Contains("Nothing was imported")) << script.messages[0];
            EXPECT_FALSE(script.messages[0].Contains("well-formed")) << script.messages[0];
            EXPECT_EQ(DocumentCount(), before);
            for (const wxString& seen : script.seen)
                EXPECT_NE(seen, "CSVGImportDlg") << "nothing is offered";
            continue;
        }
        EXPECT_TRUE(script.messages.empty()) << script.messages.front();
        EXPECT_EQ(offered, 1u);
        ASSERT_EQ(DocumentCount(), before + 1);
        CDocVars* vars = Newest()->DocVarsGetPointer();
        ASSERT_EQ(vars->m_landmasses.size(), 2u);
        EXPECT_EQ(vars->m_landmasses[1]->GetProperties()->m_name.GetName(), "Box");
        RectF bounds;
        vars->m_landmasses[1]->GetItemPath()->GetBounds(&bounds);
        EXPECT_NEAR(bounds.Width, 100.0f, 0.5f);
        EXPECT_NEAR(bounds.Height, 100.0f, 0.5f);
    }
}

// Editors draw rounded shapes with elliptical arcs, which the import skips: a path whose arcs
// leave it a mere line where an area is needed (a half disc closed by its arc, written absolute
// or relative, or an open line given an area's kind), or a point where a line is needed, is
// listed but makes no item and is told; a path whose arc stands between lines keeps the figure
// its lines make. A file of nothing but such a path imports nothing, said so, and makes no map.
TEST_F(OutsideSvgImport, PathsLeftWithoutAShapeByTheirArcsMakeNoItem)
{
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" "
                            "height=\"300\">\n";
    const std::string pond = "<path id=\"Pond\" d=\"M 200 200 L 300 200 L 300 300 Z\"/>\n";
    const std::string brook = "<path id=\"Brook\" d=\"M 200 250 L 300 300\"/>\n";
    struct Case {
        const char* name;
        std::string paths;   // the drawing's paths
        ItemType kind;       // every path becomes one
        size_t listed;       // the paths the dialog lists (0: refused before it)
        size_t items;        // the items of the kind made
        std::vector<const char*> told;   // in the one message
        std::vector<const char*> untold = {};
    };
    const std::vector<Case> cases{
        {"HalfDisc", pond + "<path id=\"Arc\" d=\"M 0 0 L 100 0 A 50 50 0 0 1 0 0 Z\"/>\n", ITEM_WATER, 2, 1,
         {"1 elliptical arc", "1 path without an outline"}},
        {"RelativeHalfDisc", pond + "<path id=\"Arc\" d=\"m 10 10 l 100 0 a 50 50 0 0 1 -100 0 z\"/>\n", ITEM_WATER, 2,
         1, {"1 elliptical arc", "1 path without an outline"}},
        {"ArcBackToTheLine", pond + "<path id=\"Arc\" d=\"M 0 0 A 50 50 0 0 1 100 0 L 0 100 Z\"/>\n", ITEM_LANDMASS,
         2, 1, {"1 elliptical arc", "1 path without an outline"}},
        {"ArcsOnly", pond + "<path id=\"Arc\" d=\"M 0 0 A 50 50 0 0 1 100 0 A 50 50 0 0 1 0 0 Z\"/>\n", ITEM_WATER, 2,
         1, {"2 elliptical arcs", "1 path without an outline"}},
        {"ArcBetweenLines", pond + "<path id=\"Arc\" d=\"M 0 0 L 100 0 A 50 50 0 0 1 100 100 L 0 100 Z\"/>\n",
         ITEM_WATER, 2, 2, {"1 elliptical arc"}, {"without an outline"}},
        {"OpenArcBackToItsStart", brook + "<path id=\"Arc\" d=\"M 0 0 a 50 50 0 0 1 100 0 L 0 0\"/>\n", ITEM_RIVER, 2,
         1, {"1 elliptical arc", "1 path without an outline"}},
        {"LoneHalfDisc", "<path id=\"Arc\" d=\"M 0 0 L 100 0 A 50 50 0 0 1 0 0 Z\"/>\n", ITEM_WATER, 0, 0,
         {"holds no paths that can be imported", "1 elliptical arc", "Nothing was imported"}},
        {"LoneLineAsLandmass", "<path id=\"Arc\" d=\"M 0 0 A 50 50 0 0 1 100 0 L 0 100\"/>\n", ITEM_LANDMASS, 1, 0,
         {"holds no paths that can be imported as the kinds chosen", "1 elliptical arc", "1 path without an outline",
          "Nothing was imported"}},
    };
    frame = MakeMapFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = TempFile(std::string("Arcs-") + c.name + ".svg");
        WriteFile(file, svg + c.paths + "</svg>\n");
        size_t offered = 0;
        DialogScript script = ImportAnswers(file, &offered, 500, c.kind);
        const size_t before = DocumentCount();
        PostImport();
        PumpUntil([&] { return !script.messages.empty(); });
        Settle();
        EXPECT_EQ(offered, c.listed);
        ASSERT_EQ(script.messages.size(), 1u);
        for (const char* text : c.told)
            EXPECT_TRUE(script.messages[0].Contains(text)) << text << " in " << script.messages[0];
        for (const char* text : c.untold)
            EXPECT_FALSE(script.messages[0].Contains(text)) << text << " in " << script.messages[0];
        if (c.items == 0) {
            EXPECT_EQ(DocumentCount(), before);
            for (const wxString& seen : script.seen)
                EXPECT_NE(seen, "CNewMapDlg") << "no new map is offered";
            continue;
        }
        ASSERT_EQ(DocumentCount(), before + 1);
        CDocVars* vars = Newest()->DocVarsGetPointer();
        std::vector<CItem*> made;
        if (c.kind == ITEM_LANDMASS)
            made.assign(vars->m_landmasses.begin() + 1, vars->m_landmasses.end());
        else
            made = vars->m_landmasses.front()->lists[c.kind];
        EXPECT_EQ(made.size(), c.items);
        // every item made has a shape: its outline spans both ways (a line for a river)
        for (CItem* item : made) {
            RectF bounds;
            item->GetItemPath()->GetBounds(&bounds);
            EXPECT_GT(bounds.Width, 1.0f) << item->GetProperties()->m_name.GetName();
            if (c.kind != ITEM_RIVER) {
                EXPECT_GT(bounds.Height, 1.0f) << item->GetProperties()->m_name.GetName();
            }
        }
    }
}

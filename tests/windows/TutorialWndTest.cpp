// The tutorial pane as the main frame drives it: the shipped texts, what the read-only control
// shows for each tool, when it converts again, a missing text, and bytes beyond ASCII under
// different C locales.
#include "VltPaths.h"
#include <clocale>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

#include "WindowsTestSupport.h"
#include "windows/TutorialWnd.h"
#include "FileBytes.h"

namespace {

// The tutorial file of every tool, by tool value; the last one is for no tool.
const char* const kExpectedFiles[] = {
    "BoxSelectTutorial.rtf",   "SelectTutorial.rtf",     "TransformTutorial.rtf",  "EditPointsTutorial.rtf",
    "ZoomTutorial.rtf",        "PanTutorial.rtf",        "MeasureTutorial.rtf",    "PartitionTutorial.rtf",
    "LandmassTutorial.rtf",    "RegionTutorial.rtf",     "BoundaryTutorial.rtf",   "WaterTutorial.rtf",
    "RiverTutorial.rtf",       "RoadTutorial.rtf",       "TravelRouteTutorial.rtf", "LineTutorial.rtf",
    "LabelTutorial.rtf",       "LinkTutorial.rtf",       "FeatureTutorial.rtf",    "CorridorTutorial.rtf",
    "ClosedAreaTutorial.rtf",  "CaveTutorial.rtf",       "StructureTutorial.rtf",  "WallTutorial.rtf",
    "StairsTutorial.rtf",      "PoolTutorial.rtf",       "DoorWindowTutorial.rtf", "PathTutorial.rtf",
    "StreamTutorial.rtf",      "ZoneTutorial.rtf",       "ShapeTutorial.rtf",      "RailroadTutorial.rtf",
    "PlotTutorial.rtf",        "BuildingTutorial.rtf",   "CityWallTutorial.rtf",   "WallTowerTutorial.rtf",
    "BridgeTutorial.rtf",      "LightSourceTutorial.rtf", "ContourRegionTutorial.rtf", "WindroseTutorial.rtf",
    "LegendTutorial.rtf",      "NoTool.rtf"};
// The table has 42 entries, 41 tools (0 to 40) and the text for no tool. A text added on one side
// only stops the build.
static_assert(std::size(kExpectedFiles) == CTutorialWnd::kTextCount);

// Counts every modal dialog and message box, answering it at once.
class DialogCounter : public wxModalDialogHook
{
public:
    // Registration lasts as long as the object, so only dialogs opened in its scope are counted.
    // It has to be created before the code it watches.
    DialogCounter() { Register(); }
    ~DialogCounter() override { Unregister(); }
    int count = 0;

protected:
    // Any result but wxID_NONE makes wxWidgets skip the dialog and hand this value to the caller.
    // A message box therefore can't block the test run while it waits for a user.
    int Enter(wxDialog*) override
    {
        ++count;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Tests that bring their own texts call UseTexts before MakeWindow, because a new window already
// shows the text for no tool when it is created. The others read the shipped texts.
class TutorialWndTest : public WindowsFixture
{
protected:
    void TearDown() override
    {
        // The folder name is set only by UseTexts. Tests that never called it must not pass an
        // empty path to a recursive removal.
        if (!m_folder.empty())
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        WindowsFixture::TearDown();
    }

    // Puts the window into the centre pane and lets events run, so that the control has its real
    // size before a test scrolls, clicks or reads a pixel. m_top owns the window.
    CTutorialWnd* MakeWindow()
    {
        auto* window = new CTutorialWnd(m_top, 7999, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        m_top->m_aui.AddPane(window, wxAuiPaneInfo().Name("Tutorial Window").Caption("Tutorial").Center());
        m_top->m_aui.Update();
        Pump(20);
        return window;
    }

    // A resources folder of our own, with the given texts in its "Text Files" folder, made the
    // application path.
    void UseTexts(const std::vector<std::pair<std::string, std::string>>& files)
    {
        // CreateTempFileName also creates a file, to reserve the unique name. That file has to go
        // before a folder can take the same name.
        m_folder = wxFileName::CreateTempFileName("vlt-tutorial");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder + "/Text Files", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const auto& [name, bytes] : files) {
            // Binary mode keeps the bytes as given, including line ends and bytes beyond ASCII.
            // The stream closes at the end of each round, so the files are complete when a window
            // reads them.
            std::ofstream out((m_folder + "/Text Files/" + name).fn_str(), std::ios::binary);
            out << bytes;
        }
        SetApplicationPath(m_folder);
    }

    // The plain text of the control, with paragraphs separated by '\n'; the tests for titles and
    // first lines depend on that.
    static wxString Shown(CTutorialWnd* window) { return window->GetRichTextCtrl()->GetValue(); }

    // Empty unless UseTexts made a folder; TearDown removes it.
    wxString m_folder;
};

} // namespace

TEST_F(TutorialWndTest, EveryToolHasItsShippedTextUnderTheTableName)
{
    CTutorialWnd* window = MakeWindow();
    for (int i = 0; i < CTutorialWnd::kTextCount; ++i) {
        SCOPED_TRACE(kExpectedFiles[i]);
        EXPECT_EQ(wxString(CTutorialWnd::kTextFiles[i]), wxString("/Text Files/") + kExpectedFiles[i]);
        const std::string bytes = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Text Files/" + kExpectedFiles[i]);
        ASSERT_FALSE(bytes.empty()) << "missing or empty in the resources";
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u);
        EXPECT_EQ(window->GetTutorialText(i), bytes);
    }
    // each tool shows its own plain text, with no RTF left in it; no tool shows the welcome
    wxString previous = Shown(window);
    // The first tool is compared with the welcome text and each later one with the tool before it,
    // so a window that keeps its old text fails. The text for no tool lies past TOOL_LEGEND and is
    // not part of the loop.
    for (int tool = 0; tool <= TOOL_LEGEND; ++tool) {
        SCOPED_TRACE(kExpectedFiles[tool]);
        // The tools up to TOOL_PARTITION are edit tools, the rest create: 7 is passed as edit, 8
        // as create.
        window->SetToolSelected(tool <= TOOL_PARTITION ? TOOL_TYPE_EDIT : TOOL_TYPE_CREATE, ToolSubType(tool));
        const wxString text = Shown(window);
        EXPECT_GT(text.length(), 100u);
        // A backslash or a brace in the shown text would be RTF source that was not converted.
        EXPECT_EQ(text.find_first_of("\\{}"), wxString::npos);
        EXPECT_NE(text, previous);
        previous = text;
    }
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_LAKE);
    EXPECT_TRUE(Shown(window).StartsWith("Water Tool\n\nThe water tool draws lakes")) << Shown(window);
}

TEST_F(TutorialWndTest, FreshWindowShowsTheNoToolTextReadOnlyOnPaleYellow)
{
    CTutorialWnd* window = MakeWindow();
    wxRichTextCtrl* control = window->GetRichTextCtrl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(window->GetTextIndex(), CTutorialWnd::kNoTool);
    // The one conversion is that of the text for no tool, made while the window is created.
    EXPECT_EQ(window->GetConversionCount(), 1);
    EXPECT_TRUE(Shown(window).StartsWith("Welcome\n\nThis window explains the tool you are using.")) << Shown(window);
    EXPECT_NE(wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML), nullptr);
    EXPECT_EQ(control->GetId(), 8000);
    EXPECT_TRUE(control->HasFlag(wxBORDER_SIMPLE));

    EXPECT_FALSE(control->IsEditable());
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(255, 255, 176));
    // the empty lower part of the control, as painted on the screen
    const wxSize size = control->GetClientSize();
    // The pixel read below must lie under the last line of the text. A pane that came out too low
    // would put letters there, so the test stops here instead.
    ASSERT_GT(size.y, 120);
    EXPECT_EQ(ScreenPixel(control, wxPoint(size.x - 12, size.y - 6)), wxColour(255, 255, 176));

    // typing changes nothing; selecting and copying work
    const wxString before = Shown(window);
    control->SetFocus();
    // Inside the text, so that Backspace and Delete would each have a character to remove if the
    // control were editable.
    control->SetInsertionPoint(3);
    Pump(5);
    wxUIActionSimulator sim;
    sim.Text("xyz");
    sim.Char(WXK_BACK);
    sim.Char(WXK_DELETE);
    Pump(20);
    EXPECT_EQ(Shown(window), before);
    // The end of the range is not included: 0 to 7 covers the seven letters of the first word.
    control->SetSelection(0, 7);
    EXPECT_EQ(control->GetStringSelection(), "Welcome");
    EXPECT_TRUE(control->CanCopy());
}

TEST_F(TutorialWndTest, ConvertsOnceForEachChangeOfTheToolPair)
{
    CTutorialWnd* window = MakeWindow();
    struct Step {
        ToolType type;
        ToolSubType tool;
        bool converts;
    };
    // A change in either half of the pair converts, even when the text stays the same, as in the
    // third step, where only the type changes. Five of the eight steps convert, so the count goes
    // from 1 to 6.
    const Step steps[] = {
        {TOOL_TYPE_CREATE, TOOL_LAKE, true},  {TOOL_TYPE_CREATE, TOOL_LAKE, false},
        {TOOL_TYPE_EDIT, TOOL_LAKE, true},    {TOOL_TYPE_EDIT, TOOL_SELECT, true},
        {TOOL_TYPE_EDIT, TOOL_SELECT, false}, {TOOL_TYPE_CREATE, TOOL_SELECT, true},
        {TOOL_TYPE_CREATE, TOOL_ROAD, true},  {TOOL_TYPE_CREATE, TOOL_ROAD, false},
    };
    // Counts on from whatever the new window has done, so the steps don't depend on the start
    // value.
    int conversions = window->GetConversionCount();
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "type " << step.type << ", tool " << step.tool);
        window->SetToolSelected(step.type, step.tool);
        conversions += step.converts ? 1 : 0;
        EXPECT_EQ(window->GetConversionCount(), conversions);
        EXPECT_EQ(window->GetTextIndex(), int(step.tool));
        EXPECT_EQ(window->GetToolType(), step.type);
    }

    // the same pair again leaves the selection alone; a new kind shows the same text afresh
    wxRichTextCtrl* control = window->GetRichTextCtrl();
    // The selection serves as a marker: showing a text afresh clears it, so it survives only if
    // the call did nothing.
    control->SetSelection(4, 9);
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_ROAD);
    EXPECT_TRUE(control->HasSelection());
    const wxString road = Shown(window);
    window->SetToolSelected(TOOL_TYPE_EDIT, TOOL_ROAD);
    EXPECT_FALSE(control->HasSelection());
    // Showing the text afresh also puts the insertion point back to the start.
    EXPECT_EQ(control->GetInsertionPoint(), 0);
    EXPECT_EQ(Shown(window), road);
}

TEST_F(TutorialWndTest, NewToolShowsItsTextFromTheTop)
{
    // Eighty lines are meant to be more than the pane can show, so that there is something to
    // scroll.
    std::string longText = "{\\rtf1\\ansi ";
    for (int i = 0; i < 80; ++i)
        longText += "Line " + std::to_string(i) + " of a long text.\\par\n";
    longText += "}";
    // Both tools get the same text. The return to the top must then come from the change of tool
    // and not from a text too short to scroll. NoTool.rtf is there for the new window to show.
    UseTexts({{"RiverTutorial.rtf", longText}, {"RoadTutorial.rtf", longText}, {"NoTool.rtf", "{\\rtf1 none}"}});
    CTutorialWnd* window = MakeWindow();
    wxRichTextCtrl* control = window->GetRichTextCtrl();
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_RIVER);
    Pump(10);
    control->ShowPosition(control->GetLastPosition());
    Pump(10);
    // If nothing had scrolled, the view would be at 0 anyway and the last scroll check would prove
    // nothing.
    ASSERT_GT(control->GetViewStart().y, 0) << "the long text should scroll";
    const int scrolled = control->GetViewStart().y;
    // The same pair again must leave the reader's place in the text alone.
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_RIVER);
    Pump(10);
    EXPECT_EQ(control->GetViewStart().y, scrolled);
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_ROAD);
    Pump(10);
    EXPECT_EQ(control->GetViewStart().y, 0);
    // Only \par makes a line break. RTF ignores the raw newline that follows it in the source, so
    // no empty line appears between the two.
    EXPECT_TRUE(Shown(window).StartsWith("Line 0 of a long text.\nLine 1")) << Shown(window);
}

TEST_F(TutorialWndTest, MissingTextShowsAnEmptyControlAndNoMessage)
{
    std::vector<std::pair<std::string, std::string>> files;
    // Every text is copied except the one for TOOL_LAKE, so a failure can come only from that one
    // missing file.
    for (const char* name : kExpectedFiles)
        if (std::string(name) != "WaterTutorial.rtf")
            files.emplace_back(name, ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Text Files/" + name));
    UseTexts(files);
    // Created before the window, so a message shown while the window is being made would count as
    // well.
    DialogCounter dialogs;
    CTutorialWnd* window = MakeWindow();
    EXPECT_TRUE(window->GetTutorialText(TOOL_LAKE).empty());
    // Another text is shown first, so the empty control further down proves that the old text was
    // cleared and not merely that nothing was ever shown.
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_RIVER);
    EXPECT_TRUE(Shown(window).StartsWith("River Tool"));
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_LAKE);
    Pump(10);
    EXPECT_EQ(Shown(window), "");
    EXPECT_EQ(window->GetRichTextCtrl()->GetLastPosition(), 0);
    Click(window->GetRichTextCtrl(), wxPoint(20, 20));   // an empty control still takes the pointer
    // A missing text must not get in the way of the next tool.
    window->SetToolSelected(TOOL_TYPE_CREATE, TOOL_ROAD);
    EXPECT_TRUE(Shown(window).StartsWith("Road Tool"));
    // Gives a message that was put off until the event loop runs the chance to be counted.
    Pump(10);
    EXPECT_EQ(dialogs.count, 0);
}

TEST_F(TutorialWndTest, BytesBeyondAsciiShowAlikeUnderEveryLocale)
{
    // a raw Windows-1252 byte, an escaped one and a \u character
    UseTexts({{"NoTool.rtf", "{\\rtf1\\ansi caf\xe9 \\'e9t\\'e9 \\u8364?}"}});
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the loop changes the locale.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A conversion that goes through the C library would fail differently in each: "C" knows no
    // characters beyond ASCII, and in UTF-8 a lone byte E9 is not valid.
    for (const char* locale : {"C", "C.utf8"}) {
        SCOPED_TRACE(locale);
        // setlocale returns null and keeps the old locale if the system lacks the one asked for.
        // The round would then test the wrong locale.
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        // A new window for each locale, so that the text is converted while that locale is set.
        CTutorialWnd* window = MakeWindow();
        // The raw byte E9 and the escape \'e9 both give U+00E9, C3 A9 in UTF-8. The decimal 8364
        // is U+20AC, E2 82 AC; the question mark after it is the substitute for readers without
        // Unicode and must not show.
        EXPECT_EQ(Shown(window), wxString::FromUTF8("caf\xc3\xa9 \xc3\xa9t\xc3\xa9 \xe2\x82\xac"));
        // The manager must let go of the window before it is destroyed. This also frees the pane
        // name for the next round, which adds a pane under the same one.
        m_top->m_aui.DetachPane(window);
        window->Destroy();
        Pump(5);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

// What each text says against what its tool does: the claims a reader acts on, per tool.
TEST_F(TutorialWndTest, TextsSayWhatTheToolsDo)
{
    struct Case {
        ToolSubType tool;
        std::vector<const char*> says;
        std::vector<const char*> never;
    };
    // The phrases are matched with their case, so "click to place" and "Click to place" are
    // different claims. A text that is reworded needs its phrases changed here too. Tools without
    // a row are not checked by this test.
    const Case cases[] = {
        {TOOL_BOX_SELECT, {"touches", "Hold Ctrl"}, {"that lies wholly inside"}},
        // dragging with the select tool moves nothing; moving is the transform tool's
        {TOOL_SELECT, {"moves nothing", "transform tool"}, {"to move it"}},
        {TOOL_TRANSFORM, {"Drag inside the box", "15 degrees", "arrow keys"}, {}},
        {TOOL_ZOOM, {"right-click", "Ctrl", "Drag a box"}, {}},
        {TOOL_PAN, {"Space bar and drag", "middle mouse button"}, {}},
        {TOOL_MEASURE, {"Select Mode"}, {"Right-click to end"}},
        {TOOL_PARTITION, {"Click on the outline"}, {"starting and ending outside", "right-click to make the cut"}},
        {TOOL_LANDMASS, {"first point again", "right-click"}, {}},
        {TOOL_RIVER, {"right-click", "landmass where it began"}, {}},
        {TOOL_ROAD, {"right-click", "clicks outside that landmass are ignored"}, {}},
        {TOOL_LABEL, {"Custom Path", "right-click", "Escape"}, {}},
        {TOOL_LINK, {"file dialog"}, {"in the tool bar"}},
        {TOOL_FEATURE, {"click to place", "drag to stamp"}, {}},
        // straight stairs take two clicks and a right-click, spiral ones four clicks
        {TOOL_STAIRS, {"click where the flight starts, click where it ends, then right-click", "four clicks"}, {}},
        {TOOL_ROOM, {"Drag a rectangle"}, {}},
        {TOOL_POOL, {"Drag to draw"}, {}},
        {TOOL_BUILDING, {"Drag a rectangle"}, {}},
        {TOOL_LEGEND, {"Drag a rectangle"}, {"Click where the legend should go"}},
        {TOOL_DOOR_WINDOW, {"click to place"}, {"tool bar"}},
        {TOOL_WALL_TOWER, {"click to place"}, {}},
        {TOOL_WINDROSE, {"Click to place"}, {"tool bar"}},
        {TOOL_LIGHT, {"Click to place"}, {}},
    };
    CTutorialWnd* window = MakeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(kExpectedFiles[c.tool]);
        // The type follows the same split as in the first test: edit up to TOOL_PARTITION, create
        // above it.
        window->SetToolSelected(c.tool <= TOOL_PARTITION ? TOOL_TYPE_EDIT : TOOL_TYPE_CREATE, c.tool);
        const wxString text = Shown(window);
        for (const char* phrase : c.says)
            EXPECT_TRUE(text.Contains(phrase)) << "lacks \"" << phrase << "\": " << text;
        for (const char* phrase : c.never)
            EXPECT_FALSE(text.Contains(phrase)) << "says \"" << phrase << "\": " << text;
    }
}

// The titles name the key that chooses the tool, as the map view's key table has it, and no
// other tool's title names a key.
TEST_F(TutorialWndTest, TitlesNameTheToolKeys)
{
    // The button tips checked in ToolWndTest.cpp carry the same letters for these sixteen tools.
    const std::pair<ToolSubType, char> keys[] = {
        {TOOL_BOX_SELECT, 'M'}, {TOOL_SELECT, 'V'}, {TOOL_TRANSFORM, 'T'}, {TOOL_POINTS_EDIT, 'O'},
        {TOOL_ZOOM, 'Z'},       {TOOL_PAN, 'H'},    {TOOL_MEASURE, 'E'},   {TOOL_PARTITION, 'P'},
        {TOOL_LINE, 'N'},       {TOOL_LABEL, 'L'},  {TOOL_LINK, 'K'},      {TOOL_FEATURE, 'F'},
        {TOOL_SHAPE, 'B'},      {TOOL_LIGHT, 'I'}, {TOOL_WINDROSE, 'R'}, {TOOL_LEGEND, 'G'}};
    CTutorialWnd* window = MakeWindow();
    // Runs over all tools and not just those in the table, so that a key named in the title of any
    // other tool is found as well.
    for (int tool = 0; tool <= TOOL_LEGEND; ++tool) {
        SCOPED_TRACE(kExpectedFiles[tool]);
        window->SetToolSelected(tool <= TOOL_PARTITION ? TOOL_TYPE_EDIT : TOOL_TYPE_CREATE, ToolSubType(tool));
        // The title is the first paragraph, which ends at the first line break.
        const wxString title = Shown(window).BeforeFirst('\n');
        wxString expected;
        for (const auto& [keyed, key] : keys)
            if (keyed == tool)
                expected = wxString::Format(" (%c)", key);
        // No entry was found for the tool. For TOOL_PAN expected is " (H)" and the title must end
        // with it; for TOOL_RIVER it stays empty and the title must not end with a bracket.
        if (expected.empty())
            EXPECT_FALSE(title.EndsWith(")")) << title;
        else
            EXPECT_TRUE(title.EndsWith(expected)) << title;
    }
}

// What the frame's windows show as a user drives them: the tool options bar after Escape, the
// Edit menu's labels, and no toolkit criticals from the main commands and dialogs.
#include "FrameDriving.h"
#include "WindowManager.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/ToolWnd.h"

// Escape in the map window ends a creation tool: the palette shows Select and the tool options
// window shows the select tool's bar, not the bar of the tool that was ended.
TEST_F(MapFrameFixture, EscapeEndingAToolShowsTheSelectBar)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
    for (ToolSubType tool : {TOOL_ROAD, TOOL_LABEL, TOOL_ROOM}) {
        SCOPED_TRACE(int(tool));
        frame->ToolSelection(tool, TOOL_TYPE_CREATE, false, false);
        Settle();
        ASSERT_EQ(frame->GetAppData()->m_nToolSubType, tool);
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        view->GetScrolledWindow()->SetFocus();
        Settle();
        wxUIActionSimulator().Char(WXK_ESCAPE);
        PumpUntil([frame] { return frame->GetAppData()->m_nToolSubType == TOOL_SELECT; }, 2000);
        Settle();
        EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_SELECT);
        wxWindow* select = host->GetBar(CToolOptionsWndWx::BAR_SELECTION);
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(select->IsShown());
        int shown = 0;
        for (wxWindow* bar : host->GetChildren())
            shown += bar != select && bar->IsShown() ? 1 : 0;
        EXPECT_EQ(shown, 0) << "another bar stays shown beside the select bar";
    }
}


namespace viewtest {
wxImage ReadScreen(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
}

// The Edit menu as the user opens it after an undo step with a long name: drawn as a second
// opening draws it (the label already long when the menu was laid out), the label clear of its
// shortcut.
TEST_F(MapFrameFixture, EditMenuGivesALongUndoLabelRoomBesideItsShortcut)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    doc->DocVarsUpdate(ITEM_REGION, UNDO_ACTION_VISIBILITY_CHANGE, Gdiplus::RectF(), {});
    ASSERT_EQ(doc->GetUndoString(), "Undo Visibility Change Region");
    Settle();
    const wxRect frameRect = frame->GetScreenRect();
    const wxRect area(frameRect.x, frameRect.y, 600, 300);
    std::vector<wxImage> openings;
    for (int k = 0; k < 2; ++k) {
        // a click on the menu bar's "Edit"
        MovePointerAndSettle(wxPoint(frameRect.x + 60, frameRect.y + 12));
        wxUIActionSimulator().MouseClick();
        PumpFor(400);
        openings.push_back(viewtest::ReadScreen(area));
        wxUIActionSimulator().Char(WXK_ESCAPE);
        PumpFor(300);
    }
    EXPECT_EQ(viewtest::DifferingPixels(openings[0], openings[1]), 0);
}

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/process.h>
#include "VltPaths.h"
#include "dialogs/art/ArtManagerDlg.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "dialogs/notes/NotesListDlg.h"
#include "frame/SettingsChangeEvent.h"
#include <wx/timer.h>

namespace {

// What the program writes on its error stream while this exists (the toolkit's messages, written
// there by GLib whichever way they are logged), passed on to the stream as it ends; `Messages`
// holds the toolkit's warnings and criticals among it.
class ErrorStream
{
public:
    ErrorStream() : m_path(wxFileName::CreateTempFileName("vlt-stderr").utf8_string())
    {
        std::fflush(stderr);
        m_saved = dup(2);
        const int file = open(m_path.c_str(), O_WRONLY | O_TRUNC);
        dup2(file, 2);
        close(file);
    }
    ~ErrorStream() { Release(); }

    // The lines from "Gtk", "Gdk" and GLib's own domains that warn or report a failed assertion.
    std::vector<std::string> Messages()
    {
        Release();
        std::vector<std::string> lines;
        std::istringstream text(m_text);
        for (std::string line; std::getline(text, line);)
            for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject"})
                for (const char* level : {"-CRITICAL **", "-WARNING **"})
                    if (line.find(std::string("): ") + domain + level) != std::string::npos)
                        lines.push_back(line.substr(line.find("): ") + 3));
        return lines;
    }

private:
    void Release()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
        std::ifstream in(m_path);
        m_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(m_path.c_str());
        std::fputs(m_text.c_str(), stderr);
    }
    std::string m_path;
    std::string m_text;
    int m_saved = -1;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

void WindowsMenuCommand(CMainFrameWx* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

} // namespace

// A map made, every tool chosen with its bar and its panel (the feature
// panel's lists among them), the panes shown and the map's and the program's dialogs opened and
// closed: the toolkit reports nothing on the error stream.
TEST_F(MapFrameFixture, MainCommandsAndDialogsRaiseNoToolkitCriticals)
{
    ErrorStream errors;
    CMainFrameWx* frame = MakeMapFrame();
    Settle();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    Settle();
    for (int tool = TOOL_LANDMASS; tool <= TOOL_LEGEND; ++tool) {
        frame->ToolSelection(ToolSubType(tool), TOOL_TYPE_CREATE, false, false);
        Settle();
    }
    for (int tool : {TOOL_TRANSFORM, TOOL_POINTS_EDIT, TOOL_ZOOM, TOOL_MEASURE, TOOL_PARTITION, TOOL_SELECT}) {
        frame->ToolSelection(ToolSubType(tool), TOOL_TYPE_EDIT, false, false);
        Settle();
    }
    // each dialog is shown, laid out and painted, then closed as its close box does
    wxTimer closer;
    wxWeakRef<wxDialog> shown;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shown)
            shown->EndModal(wxID_CANCEL);
    });
    std::vector<wxString> opened;
    wxString chosen = m_folder + "/criticals.png";
    bool addedNote = false;
    DialogScript script([&](wxDialog* dialog) {
        opened.push_back(dynamic_cast<CExportSettingsDlg*>(dialog) ? wxString("export settings")
                         : dynamic_cast<CPrintLayoutDlg*>(dialog) ? wxString("print layout")
                         : dynamic_cast<CArtManagerDlg*>(dialog)  ? wxString("art manager")
                         : dynamic_cast<CNotesEditDlg*>(dialog)   ? wxString("note editor")
                                                                  : wxString(dialog->GetClassInfo()->GetClassName()));
        // a file chooser (open, export) takes the file; the dialog after it is shown and closed
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, chosen);
            return int(wxID_NONE);
        }
        // the item's notes: the list's New closes it and opens a new note's editor, which
        // goes back to the list as it closes
        if (auto* list = dynamic_cast<CNotesListDlg*>(dialog); list != nullptr && !addedNote) {
            addedNote = true;
            list->CallAfter([list] {
                wxCommandEvent add(wxEVT_BUTTON, 9001);
                if (wxWindow* button = list->FindWindow(9001)) {
                    add.SetEventObject(button);
                    button->ProcessWindowEvent(add);
                }
            });
            return int(wxID_NONE);
        }
        shown = dialog;
        closer.StartOnce(300);
        return int(wxID_NONE);
    });
    // the map's setup, labels, overlays and metadata, the export and print layout (with its
    // preview) dialogs, the art manager, size and advanced settings, shortcuts and About
    for (int id : {8070, 8071, 8073, 8080, 8082, 8084, 8085, 8012, 8020, 8109, 8121, 8135, 8146, 8149}) {
        WindowsMenuCommand(frame, id);
        Settle();
    }
    // a map opened from its file, every item selected and their notes edited, the map closed
    chosen = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx";
    const size_t maps = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
    WindowsMenuCommand(frame, wxID_OPEN);
    PumpUntil([&] { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size() > maps; }, 10000);
    Settle();
    // the notes list hands the editing to the program's frame
    SetMainFrameTargetForTesting(frame);
    for (int id : {int(wxID_SELECTALL), 8068, int(wxID_CLOSE)}) {
        WindowsMenuCommand(frame, id);
        Settle();
    }
    SetMainFrameTargetForTesting(nullptr);
    const auto was = [&](const char* name) { return std::find(opened.begin(), opened.end(), name) != opened.end(); };
    EXPECT_GE(opened.size(), 14u) << Joined(std::vector<std::string>(opened.begin(), opened.end()));
    for (const char* name : {"export settings", "print layout", "art manager", "note editor"})
        EXPECT_TRUE(was(name)) << name << " was shown";
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), maps) << "the opened map closed";
    const std::vector<std::string> messages = errors.Messages();
    EXPECT_TRUE(messages.empty()) << messages.size() << " lines:\n" << Joined(messages);
}

// The program started under a window manager (the frame shown once the manager has told its
// decorations) and a map made: the toolkit reports nothing on the error stream.
TEST_F(MapFrameFixture, StartingUnderAWindowManagerRaisesNoToolkitCriticals)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    ErrorStream errors;
    CMainFrameWx* frame = MakeMapFrame();
    PumpUntil([frame] { return frame->IsShownOnScreen(); }, 3000);
    Settle();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    PumpFor(300);
    const std::vector<std::string> messages = errors.Messages();
    EXPECT_TRUE(messages.empty()) << messages.size() << " lines:\n" << Joined(messages);
}

// The frame made small with a map open, as a user drags its corner in, at the small and the
// large interface sizes: the panes' windows keep what the toolkit needs to lay them out (a tree or
// a panel with scroll bars squeezed below their least size shows none; the frame is never made
// smaller than its panes' notebook, check boxes and buttons can be laid out in), and the toolkit
// reports nothing on the error stream.
TEST_F(MapFrameFixture, ASmallFrameRaisesNoToolkitCriticals)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    for (const UISize interfaceSize : {UI_SIZE_SMALL, UI_SIZE_LARGE}) {
        SCOPED_TRACE(int(interfaceSize));
        CAppSettings settings = frame->GetAppSettings();
        settings.menuToolUISize = settings.featureUISize = settings.presetUISize = interfaceSize;
        frame->SetAppSettings(settings);
        frame->SetUISizes();
        frame->SetSize(wxRect(0, 0, 1250, 820));
        Settle();
        ErrorStream errors;
        for (const wxSize size :
             {wxSize(640, 480), wxSize(640, 440), wxSize(600, 480), wxSize(500, 300), wxSize(320, 240), wxSize(1250, 820)}) {
            frame->SetSize(wxRect(wxPoint(0, 0), size));
            PumpFor(300);
            Settle();
        }
        const std::vector<std::string> messages = errors.Messages();
        EXPECT_TRUE(messages.empty()) << messages.size() << " lines:\n" << Joined(messages);
    }
}

#include <wx/settings.h>
#include "windows/PropertiesWndWx.h"

// Under a window manager (so that a click gives a field of the docked properties pane the
// keyboard focus, as the user's click does), Ctrl+W typed into the field closes the map.
TEST_F(MapFrameFixture, CtrlWInADockedPropertiesFieldClosesTheMap)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    CMainFrameWx* frame = MakeMapFrame();
    PumpUntil([frame] { return frame->IsShownOnScreen(); }, 3000);
    Settle();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->ToolSelection(TOOL_LANDMASS, TOOL_TYPE_CREATE, false, false);
    Settle();
    ASSERT_FALSE(frame->GetAuiManager().GetPane(frame->m_propertiesWnd).IsFloating());
    wxWindow* panel = frame->m_propertiesWnd->GetShownPanel();
    ASSERT_NE(panel, nullptr);
    wxTextCtrl* field = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && field == nullptr && text->IsShownOnScreen())
            field = text;
    ASSERT_NE(field, nullptr) << "the landmass panel shows its Name field";
    const wxRect at = field->GetScreenRect();
    MovePointerAndSettle(wxPoint(at.x + at.width / 2, at.y + at.height / 2));
    wxUIActionSimulator().MouseClick();
    PumpUntil([field] { return wxWindow::FindFocus() == field; }, 3000);
    ASSERT_EQ(wxWindow::FindFocus(), field) << "the click gave the field the keyboard focus";
    wxDocManager* documents = wxDocManager::GetDocumentManager();
    ASSERT_EQ(documents->GetDocumentsVector().size(), 1u);
    // an unchanged map: no question
    DialogScript no([](wxDialog*) { return int(wxID_NO); });
    wxUIActionSimulator().Char('w', wxMOD_CONTROL);
    PumpUntil([&] { return documents->GetDocumentsVector().empty(); }, 3000);
    EXPECT_TRUE(documents->GetDocumentsVector().empty()) << "Ctrl+W closed the map";
}


// The properties pane scrolled step by step (where its scroll bar, the wheel and the keys take it)
// over a panel taller than it, with the panels of other tools made and hidden beside it: the
// toolkit reports nothing on the error stream (its own scrolling moved every child, the hidden
// panels too, and reported each hidden one at every step), the panel follows the scroll position,
// and the pane shows what a full repaint at that position shows.
TEST_F(MapFrameFixture, ScrollingThePropertiesPaneRaisesNoToolkitCriticals)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1000, 640));
    Settle();
    for (ToolSubType tool : {TOOL_ROAD, TOOL_LABEL, TOOL_ROOM, TOOL_LANDMASS}) {
        frame->ToolSelection(tool, TOOL_TYPE_CREATE, false, false);
        Settle();
    }
    CPropertiesWndWx* pane = frame->m_propertiesWnd;
    wxWindow* panel = pane->GetShownPanel();
    ASSERT_NE(panel, nullptr);
    int hidden = 0;
    for (wxWindow* child : pane->GetChildren())
        hidden += child->IsShown() ? 0 : 1;
    ASSERT_GE(hidden, 3) << "the other tools' panels are made and hidden";
    ASSERT_GT(pane->GetVirtualSize().y, pane->GetClientSize().y + 40) << "the panel is taller than the pane";
    int rateX = 0, rateY = 0;
    pane->GetScrollPixelsPerUnit(&rateX, &rateY);
    // the pane's client area but its scroll bar, which shows and fades as it is used
    const wxRect area(pane->GetScreenPosition(),
                      pane->GetClientSize() - wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pane) + 4, 0));
    const wxImage before = viewtest::ReadScreen(area);

    ErrorStream errors;
    for (int step = 1; step <= 6; ++step) {
        pane->Scroll(0, step * 3);
        PumpFor(40);
    }
    Settle();
    const int down = pane->GetViewStart().y;
    ASSERT_GT(down, 0) << "the pane scrolled";
    EXPECT_EQ(panel->GetPosition().y, -down * rateY) << "the panel follows the scroll position";
    const wxImage scrolled = viewtest::ReadScreen(area);
    pane->Refresh();
    for (wxWindow* child : panel->GetChildren())
        child->Refresh();
    pane->Update();
    PumpFor(200);
    Settle();
    EXPECT_EQ(viewtest::DifferingPixels(scrolled, viewtest::ReadScreen(area)), 0)
        << "the scrolled pane shows what a full repaint shows";
    for (int step = 5; step >= 0; --step) {
        pane->Scroll(0, step * 3);
        PumpFor(40);
    }
    Settle();
    EXPECT_EQ(pane->GetViewStart().y, 0);
    EXPECT_EQ(panel->GetPosition().y, 0);
    EXPECT_EQ(viewtest::DifferingPixels(before, viewtest::ReadScreen(area)), 0) << "scrolled back, the pane is as before";
    const std::vector<std::string> messages = errors.Messages();
    EXPECT_TRUE(messages.empty()) << messages.size() << " lines:\n" << Joined(messages);
}

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "windows/PropertiesWndWx.h"

namespace {

// What a field, a list and a choice box take around the text they show, as the toolkit answers
// for a box just made (a drawn field answers with more than its text needs, see ComboSliderTest).
struct Insets
{
    int field = 0;
    int list = 0;
    int choice = 0;
    int spin = 0;
    int text = 0;
};

// The insets as boxes just made under the window answer them.
Insets MeasuredInsets(wxWindow* parent)
{
    Insets insets;
    auto* probe = new wxComboSlider(parent, wxID_ANY, "");
    insets.field = probe->GetTextCtrl()->GetSizeFromTextSize(100).x - 100;
    probe->Destroy();
    auto* listProbe = new wxComboBox(parent, wxID_ANY, "");
    insets.list = listProbe->GetSizeFromTextSize(100).x - 100;
    listProbe->Destroy();
    auto* choiceProbe = new wxChoice(parent, wxID_ANY);
    insets.choice = choiceProbe->GetSizeFromTextSize(100).x - 100;
    choiceProbe->Destroy();
    auto* spinProbe = new wxSpinCtrl(parent, wxID_ANY);
    insets.spin = spinProbe->GetSizeFromTextSize(100).x - 100;
    spinProbe->Destroy();
    auto* textProbe = new wxTextCtrl(parent, wxID_ANY);
    insets.text = textProbe->GetSizeFromTextSize(100).x - 100;
    textProbe->Destroy();
    return insets;
}

// The number written as the value is ("220.00%" and 800: "800.00%"): with its decimals and what
// follows its number; empty for a value that does not begin with a number.
wxString WrittenAs(const wxString& value, int number)
{
    size_t at = value.StartsWith("-") ? 1 : 0;
    const size_t digits = at;
    while (at < value.size() && wxIsdigit(value[at]))
        ++at;
    if (at == digits)
        return wxString();
    int decimals = 0;
    if (at < value.size() && value[at] == '.')
        for (++at; at < value.size() && wxIsdigit(value[at]); ++at)
            ++decimals;
    return wxString::Format("%.*f", decimals, double(number)) + value.Mid(at);
}

// The fields and boxes below the window that cannot show their longest entry whole: each as
// "where #id: entry (needed > has)". A slider field's longest entries are its range's ends with
// its units and the value it shows; a list's and a choice box's are their entries.
void CollectClippedFields(wxWindow* window, const wxString& where, const Insets& insets,
                          std::vector<std::string>& clipped)
{
    const auto check = [&](wxWindow* box, const wxString& text, int inset, int width) {
        const int needed = box->GetTextExtent(text).x + inset;
        if (needed > width)
            clipped.push_back(
                wxString::Format("%s #%d: \"%s\" (%d > %d)", where, box->GetId(), text, needed, width).utf8_string());
    };
    // a box not on screen gets its least size when its sizer shows it
    const auto width = [](wxWindow* box) {
        return box->IsShownOnScreen() ? box->GetSize().x : box->GetEffectiveMinSize().x;
    };
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() && !dynamic_cast<wxDialog*>(window))
            continue;
        if (auto* field = dynamic_cast<wxComboSlider*>(child); field != nullptr && field->GetTextCtrl() != nullptr) {
            std::vector<wxString> texts{field->GetValue()};
            if (field->GetMin() != 0 || field->GetMax() != 0) {
                // as the slider writes them, and as the field writes its value (its decimals, its unit)
                for (int end : {field->GetMin(), field->GetMax()}) {
                    texts.push_back(wxString::Format("%d ", end) + field->GetUnits());
                    if (const wxString written = WrittenAs(field->GetValue(), end); !written.empty())
                        texts.push_back(written);
                }
            }
            // the entry fills the field beside the drop button
            for (const wxString& text : texts)
                check(field->GetTextCtrl(), text, insets.field, width(field) - field->GetButtonSize().x);
            continue;
        }
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
            for (int end : {spin->GetMin(), spin->GetMax(), spin->GetValue()})
                check(spin, wxString::Format("%d", end), insets.spin, width(spin));
            continue;
        }
        // a plain field that shows a number shows it whole
        if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && !text->IsMultiLine()) {
            double number = 0;
            if (wxString value = text->GetValue(); value.BeforeFirst(' ').ToCDouble(&number))
                check(text, value, insets.text, width(text));
            continue;
        }
        if (auto* list = dynamic_cast<wxComboBox*>(child)) {
            for (const wxString& text : list->GetStrings())
                check(list, text, insets.list, width(list));
            continue;
        }
        if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            for (const wxString& text : choice->GetStrings())
                check(choice, text, insets.choice, width(choice));
            continue;
        }
        // a grid of cells (a list in icon view) shows its columns whole: no cell runs past its right edge
        if (auto* grid = dynamic_cast<wxListCtrl*>(child); grid != nullptr && grid->HasFlag(wxLC_ICON)) {
            const int edge = grid->GetClientSize().x;
            wxRect cell;
            for (int i = 0; i < grid->GetItemCount(); ++i)
                if (grid->GetItemRect(i, cell) && cell.GetLeft() < edge && cell.GetRight() >= edge) {
                    clipped.push_back(wxString::Format("%s #%d: cell %d (%d..%d past %d)", where, grid->GetId(), i,
                                                       cell.GetLeft(), cell.GetRight(), edge).utf8_string());
                    break;
                }
            continue;
        }
        CollectClippedFields(child, where, insets, clipped);
    }
}

} // namespace

// Every creation and editing tool chosen (its bar and panel show its defaults), every item's
// panel, and the map's and the program's dialogs: each number field shows its longest value in
// its unit whole, each list and choice box its longest entry, each grid of cells its last column.
TEST_F(MapFrameFixture, EveryFieldAndChoiceBoxShowsItsLongestEntryWhole)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    Settle();
    const Insets insets = MeasuredInsets(frame);
    std::vector<std::string> clipped;
    CToolOptionsWndWx* bars = frame->m_toolOptionsWnd;
    for (int tool = TOOL_LANDMASS; tool <= TOOL_LEGEND; ++tool)
        frame->ToolSelection(ToolSubType(tool), TOOL_TYPE_CREATE, false, false);
    for (int tool : {TOOL_TRANSFORM, TOOL_POINTS_EDIT, TOOL_ZOOM, TOOL_MEASURE, TOOL_PARTITION, TOOL_SELECT})
        frame->ToolSelection(ToolSubType(tool), TOOL_TYPE_EDIT, false, false);
    Settle();
    for (int index = 0; index <= CToolOptionsWndWx::BAR_BRIDGE; ++index)
        if (wxWindow* bar = bars->GetBar(index))
            CollectClippedFields(bar, bar->GetName(), insets, clipped);
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    for (int kind = ITEM_CANVAS; kind <= ITEM_TOOL_BOX_SELECT; ++kind)
        if (wxWindow* panel = properties->GetPanel(kind))
            CollectClippedFields(panel, wxString::Format("panel %d", kind), insets, clipped);

    // a palette for the colour palette dialog's grid of cells
    frame->SetColorPalettes({{Gdiplus::Color(0xFF8C3C28), Gdiplus::Color(0xFF3C5A8C)}}, {"My Palette"});
    wxTimer closer;
    wxWeakRef<wxDialog> shown;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shown) {
            CollectClippedFields(shown, shown->GetClassInfo()->GetClassName(), insets, clipped);
            shown->EndModal(wxID_CANCEL);
        }
    });
    DialogScript script([&](wxDialog* dialog) {
        // the export's file chooser is answered; the settings dialog after it is walked
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, m_folder + "/walked.png");
            return int(wxID_NONE);
        }
        shown = dialog;
        closer.StartOnce(300);
        return int(wxID_NONE);
    });
    // the map's setup, labels, overlays, metadata, guidelines, zoom, export and print dialogs, the
    // colour palettes, the angle snap, size and advanced settings, and a new map's dialog
    const int dialogs[] = {8070, 8071, 8073, 8080, 8082, 8084, 8085, 8094, 8096, 8099,
                           8012, 8020, 8108, 8105, 8121, 8135, wxID_NEW};
    for (int id : dialogs) {
        WindowsMenuCommand(frame, id);
        Settle();
    }
    EXPECT_GE(script.seen.size(), std::size(dialogs));
    std::string all;
    for (const std::string& line : clipped)
        all += line + "\n";
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " clipped:\n" << all;
}

// Each creation tool's panel as a user opens it: every collapsed section opened with a click on
// its header (the panel scrolled to it first). Each number field then shows its longest value
// whole on screen: a field in a section that was collapsed when its panel was built is as wide
// as one that was open.
TEST_F(MapFrameFixture, EveryNumberFieldInAnOpenedSectionShowsItsLongestValueWhole)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    Settle();
    const Insets insets = MeasuredInsets(frame);
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    // the first collapsed section whose header shows
    const std::function<wxCollapsibleSleak*(wxWindow*)> collapsed = [&](wxWindow* window) -> wxCollapsibleSleak* {
        for (wxWindow* child : window->GetChildren()) {
            if (!child->IsShown())
                continue;
            if (auto* section = dynamic_cast<wxCollapsibleSleak*>(child); section != nullptr && section->IsCollapsed())
                return section;
            if (wxCollapsibleSleak* inner = collapsed(child))
                return inner;
        }
        return nullptr;
    };
    std::vector<std::string> clipped;
    int opened = 0;
    for (int tool = TOOL_LANDMASS; tool <= TOOL_LEGEND; ++tool) {
        frame->ToolSelection(ToolSubType(tool), TOOL_TYPE_CREATE, false, false);
        Settle();
        wxWindow* panel = properties->GetShownPanel();
        if (panel == nullptr)
            continue;
        for (int clicks = 0; clicks < 40; ++clicks) {
            wxCollapsibleSleak* section = collapsed(panel);
            if (section == nullptr)
                break;
            // the header scrolled into the pane's view
            const wxPoint at = properties->ScreenToClient(section->GetScreenPosition());
            int unitX = 1, unitY = 1, startX = 0, startY = 0;
            properties->GetScrollPixelsPerUnit(&unitX, &unitY);
            properties->GetViewStart(&startX, &startY);
            if (unitY > 0 && (at.y < 0 || at.y + section->GetHeaderHeight() > properties->GetClientSize().y)) {
                properties->Scroll(-1, std::max(0, startY + (at.y - 40) / unitY));
                PumpFor(50);
                Settle();
            }
            const wxPoint header = section->GetScreenPosition() + wxPoint(20, section->GetHeaderHeight() / 2);
            ASSERT_TRUE(properties->GetScreenRect().Contains(header)) << "tool " << tool;
            MovePointerAndSettle(header);
            LeftClickAndSettle();
            ASSERT_FALSE(section->IsCollapsed()) << "tool " << tool << ": the click opened section #"
                                                 << section->GetId();
            ++opened;
        }
        CollectClippedFields(panel, wxString::Format("tool %d", tool), insets, clipped);
    }
    EXPECT_GT(opened, 0) << "some panel had a collapsed section";
    std::string all;
    for (const std::string& line : clipped)
        all += line + "\n";
    EXPECT_TRUE(clipped.empty()) << clipped.size() << " clipped:\n" << all;
}

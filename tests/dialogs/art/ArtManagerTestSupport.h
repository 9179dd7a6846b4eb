#pragma once
// The art manager over a temporary data folder with art sets, texture folders, border folders and
// backgrounds; its context menu read instead of popped up, its import choice given by the test,
// and every question, conflict and move destination answered through the modal-dialog hook.
#include <functional>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "../DialogTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/common/FileMessageDialog.h"
#include "dialogs/art/ArtFileOperations.h"
#include "dialogs/art/ArtManagerDlg.h"
#include "dialogs/art/MoveArtFileDlg.h"

using Names = std::vector<wxString>;

// The disk, but renames of the given source fail.
class FailingRename : public CArtFileOperations
{
public:
    explicit FailingRename(wxString source) : m_source(std::move(source)) {}
    bool Rename(const wxString& from, const wxString& to, bool overwrite) override
    {
        return from != m_source && CArtFileOperations::Rename(from, to, overwrite);
    }

private:
    wxString m_source;
};

// The dialog with its context menu recorded (and one entry run when asked) and its import choice
// scripted.
class TestArtManager : public CArtManagerDlg
{
public:
    TestArtManager(AppColorTheme theme = APP_THEME_LIGHT)
        : CArtManagerDlg(theme, APP_COLOR_WARM, nullptr, wxID_ANY, "Art Manager")
    {
    }
    struct Menu
    {
        bool shown = false;
        bool erase = false, move = false, rename = false;
    };
    Menu lastMenu;
    int runEntry = 0;
    Names importChoice;
    bool importCancelled = false;

protected:
    void ShowContextMenu(wxMenu& menu, const wxPoint&) override
    {
        lastMenu = {true, menu.IsEnabled(ID_POPUP_DELETE), menu.IsEnabled(ID_POPUP_MOVE),
                    menu.IsEnabled(ID_POPUP_RENAME)};
        if (runEntry != 0 && menu.IsEnabled(runEntry))
            menu.SendEvent(runEntry);
    }
    bool ChooseImportFiles(wxArrayString& paths) override
    {
        for (const wxString& path : importChoice)
            paths.Add(path);
        return !importCancelled;
    }
};

// Answers the dialogs the art manager opens: message boxes and conflict questions by `answer`
// (the conflict box ticked first when `tickBox` says so), and the move dialog by choosing the
// entries `moveTo` names and pressing OK (or Cancel when it is empty).
class ArtDialogs : public wxModalDialogHook
{
public:
    explicit ArtDialogs(std::function<int(const wxString& text)> answer = nullptr) : m_answer(std::move(answer))
    {
        Register();
    }
    ~ArtDialogs() override { Unregister(); }

    Names messages;      // message box texts
    Names captions;
    Names conflicts;     // conflict question names
    bool tickBox = false;
    int conflictAnswer = wxID_NO;
    Names moveTo;        // first and (optionally) second list entries to choose
    wxString moveType;   // the folder type the move dialog was given, read from its labels
    bool moveOkEnabled = false;   // whether its OK took the choice

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetTitle());
            return m_answer ? m_answer(box->GetMessage()) : int(wxID_OK);
        }
        if (auto* conflict = dynamic_cast<CFileMessageDialog*>(dialog)) {
            conflicts.push_back(conflict->GetFileName());
            if (tickBox)
                for (wxWindow* child : conflict->GetChildren())
                    if (auto* check = dynamic_cast<wxCheckBox*>(child)) {
                        check->SetValue(true);
                        wxCommandEvent click(wxEVT_CHECKBOX, check->GetId());
                        click.SetEventObject(check);
                        click.SetInt(1);
                        check->GetEventHandler()->ProcessEvent(click);
                    }
            return conflictAnswer;
        }
        if (auto* move = dynamic_cast<CMoveArtFileDialog*>(dialog)) {
            moveType = move->GetFirstLabel()->GetLabel();
            move->CallAfter([this, move] {
                if (moveTo.empty()) {
                    ClickOn(move->FindWindow(wxID_CANCEL));
                    return;
                }
                Choose(move->GetFirstList(), move->GetFirstList()->FindString(moveTo[0], true));
                if (moveTo.size() > 1 && move->GetSecondList()->GetCount() > 0)
                    Choose(move->GetSecondList(), move->GetSecondList()->FindString(moveTo[1], true));
                // a refused destination leaves only Cancel
                moveOkEnabled = move->FindWindow(wxID_OK)->IsEnabled();
                ClickOn(move->FindWindow(moveOkEnabled ? wxID_OK : wxID_CANCEL));
            });
            return wxID_NONE;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(const wxString&)> m_answer;
};

class ArtManagerTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        for (const char* folder : {"Features/Dungeon/Doors", "Features/Dungeon/Walls", "Features/Overland/Doors",
                                   "Features/Overland/Trees", "Textures/Stone", "Textures/sand", "Borders/Frames",
                                   "Borders/Corners", "Backgrounds"})
            MakeFolder(folder);
    }

    wxString Path(const wxString& relative) const { return m_dataFolder + "/" + relative; }
    void MakeFolder(const wxString& relative) const
    {
        wxFileName::Mkdir(Path(relative), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    // A small PNG of the colour.
    void WriteImage(const wxString& relative, unsigned char red = 200) const
    {
        wxFileName::Mkdir(wxFileName(Path(relative)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxImage image(8, 6);
        image.SetRGB(wxRect(0, 0, 8, 6), red, 40, 40);
        ASSERT_TRUE(image.SaveFile(Path(relative), wxBITMAP_TYPE_PNG)) << relative;
    }
    void WriteText(const wxString& relative, const wxString& text) const
    {
        wxFileName::Mkdir(wxFileName(Path(relative)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile file(Path(relative), "wb");
        file.Write(text);
    }
    // A PNG of 64 x 64 pixels of varied colours cut off after half its bytes, mid-image.
    void WriteCutImage(const wxString& relative) const
    {
        wxFileName::Mkdir(wxFileName(Path(relative)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxImage image(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                image.SetRGB(x, y, (x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 4 & 255);
        ASSERT_TRUE(image.SaveFile(Path(relative), wxBITMAP_TYPE_PNG)) << relative;
        wxFFile file(Path(relative), "rb");
        std::vector<char> bytes(size_t(file.Length()));
        ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
        file.Close();
        wxFFile cut(Path(relative), "wb");
        cut.Write(bytes.data(), bytes.size() / 2);
    }
    // The red of the picture's top-left pixel; -1 when the file reads as no picture.
    int RedOf(const wxString& relative) const
    {
        wxLogNull quiet;
        wxImage image;
        return image.LoadFile(Path(relative)) && image.IsOk() ? image.GetRed(0, 0) : -1;
    }
    wxString ReadText(const wxString& relative) const
    {
        wxFFile file(Path(relative), "rb");
        wxString text;
        if (file.IsOpened())
            file.ReadAll(&text);
        return text;
    }
    bool Exists(const wxString& relative) const { return wxFileExists(Path(relative)) || wxDirExists(Path(relative)); }
    // The entries of a folder that the art folders show (hidden ones left out).
    Names Entries(const wxString& relative) const
    {
        return ListArtFolder(Path(relative), wxDIR_DIRS | wxDIR_FILES);
    }

    // The node reached by the labels from the hidden root ("Features", "Dungeon", "Doors").
    static wxTreeItemId Node(CArtManagerDlg& dialog, const Names& labels)
    {
        wxTreeCheckCtrl* tree = dialog.GetTree();
        wxTreeItemId node = tree->GetRootItem();
        for (const wxString& label : labels)
            node = tree->FindItemFromText(node, label);
        return node;
    }
    static Names Children(CArtManagerDlg& dialog, const Names& labels)
    {
        wxTreeCheckCtrl* tree = dialog.GetTree();
        Names children;
        wxTreeItemIdValue cookie;
        const wxTreeItemId parent = Node(dialog, labels);
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextSibling(child))
            children.push_back(tree->GetItemText(child));
        return children;
    }
    static Names Rows(CArtManagerDlg& dialog)
    {
        Names rows;
        for (long i = 0; i < dialog.GetFileList()->GetItemCount(); ++i)
            rows.push_back(dialog.GetFileList()->GetItemText(i));
        return rows;
    }
    template <class Control = wxWindow>
    static Control* Control_(CArtManagerDlg& dialog, int id)
    {
        return dynamic_cast<Control*>(dialog.FindWindow(id));
    }
    static bool Enabled(CArtManagerDlg& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

    // A real click on the node's label; its branch is expanded first so that it shows.
    static void ClickNode(CArtManagerDlg& dialog, const Names& labels)
    {
        wxTreeCheckCtrl* tree = dialog.GetTree();
        const wxTreeItemId node = Node(dialog, labels);
        ASSERT_TRUE(node.IsOk());
        for (wxTreeItemId up = tree->GetItemParent(node); up.IsOk() && up != tree->GetRootItem();
             up = tree->GetItemParent(up))
            tree->Expand(up);
        tree->EnsureVisible(node);
        Pump(20);
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(node, rect, true));
        ClickAt(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpUntil([&] { return tree->GetSelection() == node; });
    }
    // A real click on the file row's label, Ctrl held to add it to the selection.
    static void ClickRow(CArtManagerDlg& dialog, long row, bool ctrl = false)
    {
        wxRect rect;
        ASSERT_TRUE(dialog.GetFileList()->GetItemRect(row, rect, wxLIST_RECT_LABEL));
        wxUIActionSimulator& sim = TestInput();
        if (ctrl)
            sim.KeyDown(WXK_CONTROL);
        ClickAt(dialog.GetFileList(), rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        if (ctrl)
            sim.KeyUp(WXK_CONTROL);
        Pump(30);
    }
    static void ClickAt(wxWindow* window, const wxPoint& client)
    {
        const wxPoint target = window->ClientToScreen(client);
        wxUIActionSimulator& sim = TestInput();
        sim.MouseMove(target);
        PumpUntil([&] { return wxGetMousePosition() == target; });
        Pump(20);
        sim.MouseClick();
        Pump(60);
    }
    // The context menu request a right click at the window's client point raises.
    static void ContextMenuAt(TestArtManager& dialog, wxWindow* window, const wxPoint& client)
    {
        dialog.lastMenu = {};
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, window->GetId(), window->ClientToScreen(client));
        menu.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(menu);
        Pump(10);
    }
    static wxPoint NodeCentre(CArtManagerDlg& dialog, const Names& labels)
    {
        wxRect rect;
        dialog.GetTree()->GetBoundingRect(Node(dialog, labels), rect, true);
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    }
    // Starts a label edit, types the text into its editor and presses Return.
    static void TypeTreeLabel(CArtManagerDlg& dialog, const Names& labels, const wxString& text)
    {
        wxTextCtrl* edit = dialog.GetTree()->EditLabel(Node(dialog, labels));
        ASSERT_NE(edit, nullptr);
        EnterText(edit, text);
    }
    static void TypeFileLabel(CArtManagerDlg& dialog, long row, const wxString& text)
    {
        wxTextCtrl* edit = dialog.GetFileList()->EditLabel(row);
        ASSERT_NE(edit, nullptr);
        EnterText(edit, text);
    }
    static void EnterText(wxTextCtrl* edit, const wxString& text)
    {
        Pump(10);
        edit->SetValue(text);
        edit->SetFocus();
        PumpUntil([edit] { return wxWindow::FindFocus() == edit; });
        wxUIActionSimulator& sim = TestInput();
        sim.Char(WXK_RETURN);
        Pump(60);
    }
    // A button of the dialog pressed by a real click.
    static void Press(CArtManagerDlg& dialog, int id)
    {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsEnabled()) << id;
        ClickOn(button);
    }
};

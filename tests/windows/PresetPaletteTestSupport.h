#pragma once
// A presets palette docked in the recording top window, over a temporary data folder whose
// Themes folder the tests fill with preset files; the palette's events to the main frame are
// recorded, and its dialogs and message boxes are answered through a modal dialog hook.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "archive/GlobalFunctions.h"
#include "archive/settings/Preset.h"
#include "archive/files/XMLArchive.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "WindowsTestSupport.h"
#include "windows/PresetPaletteWnd.h"

// Answers every modal dialog and message box with the function's result, recording what was shown.
class PaletteDialogs : public wxModalDialogHook
{
public:
    explicit PaletteDialogs(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~PaletteDialogs() override { Unregister(); }
    struct Box {
        wxString message;
        wxString caption;
        long style;
    };
    std::vector<Box> boxes;
    std::vector<wxString> dialogs;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            boxes.push_back({box->GetMessage(), box->GetTitle(), box->GetMessageDialogStyle()});
        else
            dialogs.push_back(dialog->GetClassInfo()->GetClassName());
        return m_answer(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_answer;
};

// The palette with its context menu read instead of popped up; a chosen item is then run.
class TestPresetPalette : public CPresetPaletteWnd
{
public:
    struct MenuState {
        bool shown = false;
        bool bookmark = false, erase = false, move = false, rename = false;
    };
    MenuState lastMenu;
    int clickItem = 0;   // run this item of a shown menu (0: none)

protected:
    void ShowContextMenu(wxMenu& menu, const wxPoint&) override
    {
        lastMenu = {true, menu.IsEnabled(kMenuBookmark), menu.IsEnabled(kMenuDelete), menu.IsEnabled(kMenuMove),
                    menu.IsEnabled(kMenuRename)};
        if (clickItem != 0 && menu.IsEnabled(clickItem)) {
            menu.SendEvent(clickItem);   // as a click on the item does
        }
    }
};

class PresetPaletteFixture : public WindowsFixture
{
protected:
    struct Applied {
        wxString name;
        wxString path;
        int fromAll;
    };

    void SetUp() override
    {
        WindowsFixture::SetUp();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        char folderTemplate[] = "/tmp/vlt-palette-XXXXXX";
        const char* folder = mkdtemp(folderTemplate);
        ASSERT_NE(folder, nullptr);
        m_root = folder;
        m_savedData = GetDataPath();
        SetDataPath(wxString::FromUTF8(m_root.string()));
        std::filesystem::create_directories(m_root / "Themes");
        m_top->SetSize(wxSize(700, 700));
        m_top->Bind(UWM_PRESET_APPLIED, [this](wxCommandEvent& e) {
            auto* record = dynamic_cast<TEventRecord<CPreset>*>(e.GetEventObject());
            ASSERT_NE(record, nullptr);
            applied.push_back({record->Get().GetPresetName(), record->Get().GetFilePath(), e.GetInt()});
            appliedRecords.push_back(record->Get());
        });
        m_top->Bind(UWM_PRESET_BOOKMARKED, [this](wxCommandEvent& e) {
            auto record = TakeEventRecord<CPreset>(e);
            ASSERT_NE(record, nullptr) << "a bookmark travels as an owned copy";
            bookmarked.push_back(record->Get());
        });
    }

    void TearDown() override
    {
        if (m_palette != nullptr) {
            m_top->m_aui.DetachPane(m_palette);
            m_palette->Destroy();
            m_palette = nullptr;
        }
        Pump(5);
        SetDataPath(m_savedData);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        WindowsFixture::TearDown();
    }

    // Makes the palette as the main frame does, docked as "Presets", and loads the theme names.
    TestPresetPalette* MakePalette(UISize presets = UI_SIZE_SMALL, bool load = true)
    {
        m_palette = new TestPresetPalette();
        m_palette->LoadPresetUISize(UI_SIZE_SMALL, presets);
        m_palette->Create(m_top, CPresetPaletteWnd::kWindowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        m_top->m_aui.AddPane(m_palette, wxAuiPaneInfo().Name("Presets").Caption("Presets").Left().BestSize(420, 600));
        m_top->m_aui.Update();
        if (load)
            m_palette->ReLoadAllPresets();
        Pump(10);
        return m_palette;
    }

    std::filesystem::path ThemeDir(const std::string& theme) const { return m_root / "Themes" / theme; }
    wxString PresetPath(const std::string& theme, const std::string& name, ItemType kind) const
    {
        return wxString::FromUTF8((ThemeDir(theme) / name).string()) + GetPresetExtensionFromItemType(kind, false);
    }

    // Writes a preset file of the kind whose record has the given fill colour (for kinds with a
    // solid fill; others keep their defaults).
    CPreset WritePreset(const std::string& theme, const std::string& name, ItemType kind, Gdiplus::ARGB fill = 0)
    {
        std::filesystem::create_directories(ThemeDir(theme));
        CPreset preset;
        preset.m_itemType = kind;
        if (fill != 0) {
            preset.m_region.m_fill.SetColor(Gdiplus::Color(fill));
            preset.m_landmass.m_fill.SetColor(Gdiplus::Color(fill));
        }
        CItemProperties* record = preset.GetProperties();
        EXPECT_NE(record, nullptr);
        const wxString path = PresetPath(theme, name, kind);
        {
            CXMLArchive ar(path, VLT_FILE_XML, true);
            record->Serialize(ar);
            EXPECT_TRUE(ar.Close()) << path;
        }
        preset.m_filePath = path;
        preset.m_themeName = wxString::FromUTF8(theme);
        preset.m_presetName = wxString::FromUTF8(name);
        preset.m_fileName = wxString::FromUTF8(name) + GetPresetExtensionFromItemType(kind, false);
        return preset;
    }

    template <class Control>
    Control* Find(int id) const
    {
        return dynamic_cast<Control*>(m_palette->FindWindow(id));
    }
    wxListCtrl* AllList() const { return Find<wxListCtrl>(CPresetPaletteWnd::kPresetListId); }
    wxListCtrl* RecentList() const { return Find<wxListCtrl>(CPresetPaletteWnd::kRecentListId); }
    wxListCtrl* BookmarkList() const { return Find<wxListCtrl>(CPresetPaletteWnd::kBookmarkListId); }
    wxChoice* ThemeChoice() const { return Find<wxChoice>(CPresetPaletteWnd::kThemeChoiceId); }
    wxNotebook* Notebook() const { return Find<wxNotebook>(CPresetPaletteWnd::kNotebookId); }
    wxBitmapButton* Button(int id) const { return Find<wxBitmapButton>(id); }

    static std::vector<wxString> Texts(wxListCtrl* list)
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i));
        return texts;
    }
    static int FirstSelected(wxListCtrl* list)
    {
        return int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }

    // A real click on entry i of the list.
    void ClickEntry(wxListCtrl* list, long i, int button = wxMOUSE_BTN_LEFT)
    {
        wxRect rect;
        // on the name, which every entry has (an entry may lack a thumbnail)
        ASSERT_TRUE(list->GetItemRect(i, rect, wxLIST_RECT_LABEL)) << i;
        Click(list, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2), wxMOD_NONE, button);
    }
    // A real click on the middle of a control.
    void ClickControl(wxWindow* window)
    {
        Click(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    }
    // Shows a page of the notebook through its tab (a real click).
    void ShowPage(int page)
    {
        wxNotebook* book = Notebook();
        book->SetSelection(page);   // the page-changed event as a tab click sends it
        Pump(5);
    }
    // The context menu event a right click on entry i raises (the toolkit's own right click
    // raises it twice, before and after selecting the entry).
    void ContextMenuOn(wxListCtrl* list, long i)
    {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(i, rect, wxLIST_RECT_ICON)) << i;
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, list->GetId(), list->ClientToScreen(rect.GetPosition()));
        menu.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(menu);
        Pump(5);
    }
    // Types a new label into entry i's editor and presses Enter.
    void TypeLabel(wxListCtrl* list, long i, const wxString& text)
    {
        list->EditLabel(i);
        Pump(5);
        wxTextCtrl* edit = list->GetEditControl();
        ASSERT_NE(edit, nullptr);
        edit->SetValue(text);
        edit->SetFocus();
        Pump(5);
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
        Pump(10);
    }

    // A picture of the palette for looking at it, when VLT_SCREENSHOT_DIR names a folder.
    void MaybeSaveScreenshot(const char* name)
    {
        if (const char* dir = std::getenv("VLT_SCREENSHOT_DIR"))
            SaveScreenshot(m_top, wxString::FromUTF8(dir) + "/" + name + ".png");
    }

    std::filesystem::path m_root;
    wxString m_savedData;
    TestPresetPalette* m_palette = nullptr;
    std::vector<Applied> applied;
    std::vector<CPreset> appliedRecords;
    std::vector<CPreset> bookmarked;
};

// The annotation tools walked as a new user walks them on a shown frame: wind roses, links, the
// measure tool, notes and guidelines, edited through their panels and dialogs, undone, redone,
// saved and opened again.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/scrolwin.h>
#include <wx/sstream.h>
#include <wx/uiaction.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include "DocumentBytes.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "NotesListDriving.h"
#include "dialogs/notes/NotesListDlg.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "items/annotation/GuidelineItem.h"
#include "UserTyping.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "ScreenStaleSupport.h"
#include "items/annotation/LinkItem.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/annotation/WindroseItem.h"
#include "properties/annotation/LegendProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/annotation/WindroseProperties.h"
#include "toolbars/LegendToolbar.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;

namespace {

class AnnotationWalk : public stale::Synthesized
{
protected:
    void SetUp() override
    {
        stale::Synthesized::SetUp();
        Open(1000, 800);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }

    // The control of the shown properties panel with the id.
    template <class T>
    T* Control(int id)
    {
        wxWindow* panel = frame->m_propertiesWnd->GetShownPanel();
        return panel != nullptr ? dynamic_cast<T*>(panel->FindWindow(id)) : nullptr;
    }
    // An entry chosen in a choice of the shown panel, as its list reports a pick.
    void Pick(int id, int index)
    {
        auto* choice = Control<wxChoice>(id);
        ASSERT_NE(choice, nullptr) << "no choice " << id << " in the shown panel";
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->ProcessWindowEvent(event);
        PumpFor(700);
        Settle();
    }
    // A number typed into a field of the shown panel over what it shows, then Tab to leave it.
    void TypeNumber(int id, const char* text)
    {
        auto* field = Control<wxComboCtrl>(id);
        ASSERT_NE(field, nullptr) << "no number field " << id << " in the shown panel";
        OpenSectionsHolding(field);
        ASSERT_TRUE(field->IsShownOnScreen());
        // and the panel scrolled to it
        for (wxWindow* up = field->GetParent(); up != nullptr; up = up->GetParent())
            if (auto* pane = dynamic_cast<wxScrolledWindow*>(up)) {
                const wxPoint at = pane->ScreenToClient(field->GetScreenPosition());
                int unitX = 1, unitY = 1, startX = 0, startY = 0;
                pane->GetScrollPixelsPerUnit(&unitX, &unitY);
                pane->GetViewStart(&startX, &startY);
                if (unitY > 0 && (at.y < 0 || at.y + field->GetSize().y > pane->GetClientSize().y)) {
                    pane->Scroll(-1, std::max(0, startY + (at.y - 40) / unitY));
                    PumpFor(100);
                    Settle();
                }
                break;
            }
        const wxRect seen = field->GetScreenRect();
        ASSERT_TRUE(wxGetClientDisplayRect().Contains(seen.GetTopLeft()));
        user::TypeInto(field, text);
        user::Tab();
        PumpFor(700);
        Settle();
    }
    // A click with the link tool, the file chosen in the dialog that follows: the link placed.
    CLinkItem* PlaceLink(PointF at, const wxString& file)
    {
        const wxString target = m_folder + "/" + file;
        wxFile(target, wxFile::write).Write("linked");
        const size_t before = List(ITEM_LINK).size();
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, target);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        Choose(TOOL_LINK, kDefaults);
        Click(at);
        PumpUntil([&] { return List(ITEM_LINK).size() > before; });
        Settle();
        return List(ITEM_LINK).size() > before ? dynamic_cast<CLinkItem*>(List(ITEM_LINK).back()) : nullptr;
    }
    // View > Add Guideline...: the position typed, the orientation chosen, then OK.
    void AddGuideline(const char* position, bool vertical)
    {
        bool asked = false;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* add = dynamic_cast<CAddGuidelineDlg*>(dialog)) {
                asked = true;
                add->CallAfter([add, position, vertical] {
                    user::TypeInto(add->GetPositionField(), position);
                    wxRadioButton* button = vertical ? add->GetVerticalButton() : add->GetHorizontalButton();
                    user::ClickAt(button, wxPoint(8, button->GetClientSize().y / 2));
                    PumpFor(100);
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    if (wxWindow* button = add->FindWindow(wxID_OK))
                        button->ProcessWindowEvent(ok);
                });
                return int(wxID_NONE);
            }
            return int(wxID_CANCEL);
        });
        Menu(8094);
        ASSERT_TRUE(asked) << "the add-guideline dialog did not open";
        ASSERT_EQ(script.seen.size(), 1u);
    }
    // Edit > Item Notes... on the selected item, New (row < 0) or Open on the row; the title
    // typed when one is given, the plain words typed, the bold ones after the editor's Bold button
    // (none: nothing typed); then OK, or Cancel; the list that opens again closed.
    void WriteNote(const wxString& title, const char* plain, const char* bold, int row = -1, int answer = 9021)
    {
        int lists = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (const auto answer = notesdriving::AnswerList(dialog, row, &lists))
                return *answer;
            if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
                editor->CallAfter([editor, title, plain, bold, answer] {
                    PumpUntil([editor] { return editor->IsShownOnScreen(); });
                    PumpFor(100);
                    if (!title.empty())
                        user::TypeInto(editor->TitleBox(), title);
                    if (plain != nullptr) {
                        user::ClickAt(editor->Editor(), wxPoint(40, 20));
                        wxUIActionSimulator sim;
                        sim.Text(plain);
                        PumpFor(100);
                        wxWindow* boldButton = editor->FindWindow(9008);
                        user::ClickAt(boldButton,
                                      wxPoint(boldButton->GetClientSize().x / 2, boldButton->GetClientSize().y / 2));
                        PumpFor(100);
                        sim.Text(bold);
                        PumpFor(200);
                    }
                    wxCommandEvent press(wxEVT_BUTTON, answer);
                    editor->FindWindow(answer)->ProcessWindowEvent(press);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        Menu(8068);
        ASSERT_TRUE(PumpUntil([&] { return lists == 2; })) << "the notes list did not open again";
        Settle();
    }
    // The map closed, and the file opened again as the one the test works on.
    void Reopen(const wxString& path)
    {
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        ShowOpened(path);
    }
    // The guidelines of the map: orientation and position.
    std::vector<std::pair<bool, double>> Guidelines()
    {
        std::vector<std::pair<bool, double>> all;
        for (CGuidelineItem& g : doc->m_guidelines)
            all.emplace_back(g.IsLineVertical(), g.GetPosition());
        return all;
    }
    // The picture of the map window without the strips along its right and bottom edges, where
    // the toolkit's overlay scroll bars fade in and out.
    static wxImage Inner(const wxImage& shown)
    {
        return shown.GetSubImage(wxRect(0, 0, shown.GetWidth() - 16, shown.GetHeight() - 16));
    }
    void SelectTool()
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
    }
    CWindroseItem* Rose(size_t i)
    {
        return i < List(ITEM_WINDROSE).size() ? dynamic_cast<CWindroseItem*>(List(ITEM_WINDROSE)[i]) : nullptr;
    }
    CLinkItem* LinkAt(size_t i)
    {
        return i < List(ITEM_LINK).size() ? dynamic_cast<CLinkItem*>(List(ITEM_LINK)[i]) : nullptr;
    }
};

// What the walk reads of a wind rose: the fields its panel edits.
struct RoseLook {
    int levels, sweep, lineSize, lineOpacity, innerSize, outerOpacity;
    double inner, outer;
    bool operator==(const RoseLook&) const = default;
};
RoseLook LookOf(CItem* item)
{
    const auto* r = static_cast<CWindroseProperties*>(item->GetProperties());
    return {r->GetCardinalLevels(),
            r->GetSweepAngle(),
            r->GetCardinalLineProperties(0).GetSize(),
            r->GetCardinalLineProperties(0).GetOpacity(),
            r->GetInnerCircleLineProperties().GetSize(),
            r->GetOuterCircleLineProperties().GetOpacity(),
            r->GetInnerRadius(),
            r->GetOuterRadius()};
}
std::ostream& operator<<(std::ostream& out, const RoseLook& l)
{
    return out << "levels " << l.levels << ", sweep " << l.sweep << ", line " << l.lineSize << " px "
               << l.lineOpacity << " %, inner " << l.inner << " size " << l.innerSize << ", outer " << l.outer
               << " opacity " << l.outerOpacity;
}

// Two wind roses made to differ through the panel, one selected at a time, then both selected
// and one field edited at a time: both take the edited field and each keeps its own others, on
// the map, after an undo and a redo, in the saved file and in the file opened again.
TEST_F(AnnotationWalk, OneFieldEditedForTwoRosesKeepsEachRosesOtherValues)
{
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(250, 250));
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(750, 550));
    SelectTool();
    ASSERT_EQ(List(ITEM_WINDROSE).size(), 2u);
    const float inner = float(static_cast<CWindroseProperties*>(Rose(0)->GetProperties())->GetInnerRadius());
    // on the top of each inner circle, off the other rose's rays
    const PointF onFirst(250, 250 - inner), onSecond(750, 550 - inner);
    Click(onFirst);
    ASSERT_TRUE(Rose(0)->IsSelected());
    ASSERT_FALSE(Rose(1)->IsSelected());
    Pick(17107, 1);          // Options: Cardinal Levels, the second entry
    TypeNumber(17108, "200");  // Options: Sweep Angle
    TypeNumber(17113, "5");    // Lines: Size
    TypeNumber(17116, "70");   // Inner Circle: Radius
    TypeNumber(17126, "40");   // Outer Circle: Opacity
    RoseLook first = LookOf(Rose(0)), second = LookOf(Rose(1));
    ASSERT_NE(first.levels, second.levels);
    ASSERT_EQ(first.sweep, 200);
    ASSERT_EQ(first.lineSize, 5);
    ASSERT_EQ(first.inner, 70.0);
    ASSERT_EQ(first.outerOpacity, 40);

    const PointF onFirstNow(250, 250 - 70);  // its inner circle grown
    Click(onFirstNow);
    Click(onSecond, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
    ASSERT_TRUE(Rose(0)->IsSelected());
    ASSERT_TRUE(Rose(1)->IsSelected());
    const struct {
        const char* what;
        int id;
        const char* text;  // typed; a choice's entry otherwise
        int entry;
        int RoseLook::*field;
        double RoseLook::*real;
        double value;
    } edits[] = {
        {"Lines: Opacity", 17114, "60", 0, &RoseLook::lineOpacity, nullptr, 60},
        {"Inner Circle: Size", 17119, "3", 0, &RoseLook::innerSize, nullptr, 3},
        {"Outer Circle: Radius", 17122, "300", 0, nullptr, &RoseLook::outer, 300},
        {"Options: Cardinal Levels", 17107, nullptr, 2, &RoseLook::levels, nullptr, -1},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        if (edit.text != nullptr)
            TypeNumber(edit.id, edit.text);
        else
            Pick(edit.id, edit.entry);
        // the value the edit gave (a choice's entry is whatever the panel maps it to)
        const auto value = [&](const RoseLook& l) { return edit.field != nullptr ? double(l.*edit.field) : l.*edit.real; };
        const double taken = value(LookOf(Rose(0)));
        if (edit.value >= 0) {
            EXPECT_EQ(taken, edit.value);
        }
        EXPECT_EQ(value(LookOf(Rose(1))), taken) << "both roses take the edit";
        if (edit.field != nullptr)
            first.*edit.field = second.*edit.field = int(taken);
        else
            first.*edit.real = second.*edit.real = taken;
        EXPECT_EQ(LookOf(Rose(0)), first);
        EXPECT_EQ(LookOf(Rose(1)), second);
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back the map before the edit";
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redo gives back the map after the edit";
        EXPECT_EQ(LookOf(Rose(0)), first);
        EXPECT_EQ(LookOf(Rose(1)), second);
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
        Click(onFirstNow);
        Click(onSecond, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    }
}

// A wind rose, a link with a note written in the note editor, and two guidelines added through
// their dialog, shown at 150 %: the window shows what a full re-render draws; saved in both file
// forms and opened again, the map, its note, its guidelines and the picture come back as they were.
TEST_F(AnnotationWalk, RoseLinkNoteAndGuidelinesComeBackFromBothFileForms)
{
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(300, 300));
    CLinkItem* link = PlaceLink(PointF(700, 600), "Harbour.pdf");
    ASSERT_NE(link, nullptr);
    SelectTool();
    Click(PointF(700, 600));
    ASSERT_TRUE(link->IsSelected());
    WriteNote("Harbour", "Ships ", "at dawn");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(link->GetNotesArray().size(), 1u);
    const CNotesProperties note = link->GetNotesArray().front();
    EXPECT_EQ(note.m_title, "Harbour");
    {
        wxRichTextBuffer text;
        wxStringInputStream in(note.m_text);
        ASSERT_TRUE(text.LoadFile(in, wxRICHTEXT_TYPE_XML)) << note.m_text;
        EXPECT_EQ(text.GetText(), "Ships at dawn");
    }
    AddGuideline("150", false);
    ASSERT_FALSE(HasFatalFailure());
    AddGuideline("420", true);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::pair<bool, double>> lines{{false, 150.0}, {true, 420.0}};
    ASSERT_EQ(Guidelines(), lines);
    view->ForcedDeselectAllItems(true);
    Settle();

    view->ZoomTo(PointF(0, 0), 1.5);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "at 150 %";
    view->ZoomTo(PointF(0, 0), 1.0);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "at 100 %";
    int width = 0;
    const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &width);
    const std::vector<std::uint8_t> made = FileFormBytes(doc->DocVarsGetPointer());

    for (const char* name : {"walk.vlt", "walk.vltx"}) {
        SCOPED_TRACE(name);
        const wxString path = m_folder + "/" + name;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        Reopen(path);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "the reopened map differs from the saved one";
        EXPECT_EQ(Guidelines(), lines);
        ASSERT_EQ(List(ITEM_LINK).size(), 1u);
        ASSERT_EQ(List(ITEM_LINK).front()->GetNotesArray().size(), 1u);
        EXPECT_EQ(List(ITEM_LINK).front()->GetNotesArray().front().m_text, note.m_text);
        window->Update();
        Settle();
        const stale::Difference d = stale::Compare(stale::Pixels(view->GetViewBitmap()), shown, width, 0);
        EXPECT_EQ(d.pixels, 0) << "the reopened map against the picture before: " << d.Text();
    }
}

// The measure tool's line clicked and the pointer moved on, at 50 %, 100 % and 150 %: the label
// that follows the pointer leaves nothing behind where it was, on the window as a full re-render
// of the map and the measure shows it.
TEST_F(AnnotationWalk, TheMeasuresLabelsLeaveNothingBehindAtEveryZoom)
{
    for (double zoom : {0.5, 1.0, 1.5}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
        frame->ToolSelection(TOOL_MEASURE, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        Click(PointF(100, 100));
        Click(PointF(300, 120));
        for (PointF p : {PointF(320, 200), PointF(260, 320), PointF(150, 330), PointF(120, 180)}) {
            MoveTo(p);
            PumpFor(100);
            Settle();
        }
        // the window as the moves left it, against the window painted whole again
        const wxImage moved = MapOnScreen();
        ASSERT_TRUE(moved.IsOk());
        const wxPoint line = window->ScreenToClient(OnScreen(PointF(200, 110))) ;
        EXPECT_EQ(wxColour(moved.GetRed(line.x, line.y), moved.GetGreen(line.x, line.y), moved.GetBlue(line.x, line.y)),
                  *wxWHITE)
            << "the measured line is not on the window";
        // (a paint of the whole window draws the map alone; the measure is then drawn over all of it)
        window->Refresh();
        window->Update();
        Settle();
        view->AddToDirtyRegion(Gdiplus::RectF(-10000, -10000, 100000, 100000));
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
        const wxImage whole = MapOnScreen();
        EXPECT_EQ(viewtest::DifferingPixels(Inner(moved), Inner(whole)), 0) << "pixels the moves left behind";
        SelectTool();
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "the tool left";
    }
}

// The wind rose of the Overland sample map picked on its inner circle and edited in its panel as
// a user edits it, one field at a time, at 150 %: after each edit, its undo and its redo the
// window shows what a full re-render draws, and the undo and redo give back the map before and
// after the edit.
TEST_F(AnnotationWalk, TheSampleMapsRoseComesBackFromEveryPanelEdit)
{
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    CWindroseItem* rose = nullptr;
    const auto find = [&] {
        rose = nullptr;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* item : landmass->lists[ITEM_WINDROSE])
                rose = dynamic_cast<CWindroseItem*>(item);
        return rose;
    };
    ASSERT_NE(find(), nullptr);
    const auto* record = static_cast<CWindroseProperties*>(rose->GetProperties());
    const PointF centre = rose->FindCentroid(rose->GetItemPath());
    const PointF onCircle(centre.X, centre.Y - float(record->GetInnerRadius()));
    view->ZoomTo(PointF(0, 0), 1.5);
    view->SetScrollPosition(wxPoint(std::max(0, int(centre.X * 1.5) - 400), std::max(0, int(centre.Y * 1.5) - 300)));
    Settle();
    SelectTool();
    const auto pick = [&] {
        view->ForcedDeselectAllItems(true);
        Settle();
        Click(onCircle);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    };
    pick();
    ASSERT_TRUE(find()->IsSelected());
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_WINDROSE));

    const struct {
        const char* what;
        int id;
        const char* text;  // typed; else the choice's entry
        int entry;
    } edits[] = {
        {"Line Reach: Border", 17105, nullptr, 1},
        {"Line Reach: Custom", 17105, nullptr, 2},
        {"Line Length", 17106, "600", 0},
        {"Cardinal Levels: 2", 17107, nullptr, 1},
        {"Sweep Angle", 17108, "180", 0},
        {"Lines: Size", 17113, "6", 0},
        {"Outer Circle: Radius", 17122, "180", 0},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        if (edit.text != nullptr)
            TypeNumber(edit.id, edit.text);
        else
            Pick(edit.id, edit.entry);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the edit changed nothing";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after the edit";
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back the map before";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after the undo";
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redo gives back the map after";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after the redo";
        pick();
        ASSERT_TRUE(find() != nullptr && rose->IsSelected());
    }
}

// What the walk reads of a legend: the fields of its panel it edits.
struct LegendLook {
    double fontSize;
    bool bold;
    int alignment, borderSize, borderOpacity, fillOpacity;
    bool operator==(const LegendLook&) const = default;
};
LegendLook LookOfLegend(CItem* item)
{
    const auto* r = static_cast<CLegendProperties*>(item->GetProperties());
    return {r->GetFontProperties().GetSize(),       r->GetFontProperties().GetBold(),
            int(r->GetFontAlignment()),             r->GetBorderProperties().GetSize(),
            r->GetBorderProperties().GetOpacity(),  r->GetFillProperties().GetOpacity()};
}
std::ostream& operator<<(std::ostream& out, const LegendLook& l)
{
    return out << "font " << l.fontSize << (l.bold ? " bold" : "") << ", alignment " << l.alignment << ", border "
               << l.borderSize << " px " << l.borderOpacity << " %, fill " << l.fillOpacity << " %";
}

// Two legends made to differ through their panel, then both selected and one field edited at a
// time: both take it, each keeps its own others, through the undo and the redo.
TEST_F(AnnotationWalk, OneFieldEditedForTwoLegendsKeepsEachLegendsOtherValues)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(100, 100), PointF(400, 350));
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(550, 400), PointF(900, 700));
    ASSERT_EQ(List(ITEM_LEGEND).size(), 2u);
    CItem* first = List(ITEM_LEGEND)[0];
    CItem* second = List(ITEM_LEGEND)[1];
    const auto pickOnly = [&](PointF at, bool add) {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        if (!add)
            view->ForcedDeselectAllItems(true);
        Settle();
        Click(at, wxMOUSE_BTN_LEFT, add ? wxMOD_CONTROL : 0);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    };
    const PointF inFirst(250, 220), inSecond(720, 550);
    pickOnly(inFirst, false);
    ASSERT_TRUE(first->IsSelected());
    ASSERT_FALSE(second->IsSelected());
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LEGEND));
    TypeNumber(17416, "9");    // Border: Size
    TypeNumber(17436, "50");   // Solid Fill: Opacity
    LegendLook a = LookOfLegend(first), b = LookOfLegend(second);
    ASSERT_EQ(a.borderSize, 9);
    ASSERT_EQ(a.fillOpacity, 50);
    ASSERT_NE(b.borderSize, 9);

    pickOnly(inFirst, false);
    pickOnly(inSecond, true);
    ASSERT_TRUE(first->IsSelected());
    ASSERT_TRUE(second->IsSelected());
    const struct {
        const char* what;
        int id;
        const char* text;  // typed; else the toggle is pressed
        int LegendLook::*field;
        int value;
    } edits[] = {
        {"Border: Opacity", 17417, "40", &LegendLook::borderOpacity, 40},
        {"Font: Align Center", 17412, nullptr, &LegendLook::alignment, int(ALIGN_H_CENTER)},
        {"Font: Bold", 17408, nullptr, nullptr, 0},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        if (edit.text != nullptr) {
            TypeNumber(edit.id, edit.text);
        } else {
            wxWindow* toggle = Control<wxWindow>(edit.id);
            ASSERT_NE(toggle, nullptr);
            OpenSectionsHolding(toggle);
            user::ClickAt(toggle, wxPoint(toggle->GetClientSize().x / 2, toggle->GetClientSize().y / 2));
            PumpFor(700);
            Settle();
        }
        if (edit.field != nullptr) {
            a.*edit.field = b.*edit.field = edit.value;
        } else {
            a.bold = b.bold = true;
        }
        EXPECT_EQ(LookOfLegend(first), a);
        EXPECT_EQ(LookOfLegend(second), b);
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back the map before";
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redo gives back the map after";
        first = List(ITEM_LEGEND)[0];
        second = List(ITEM_LEGEND)[1];
        EXPECT_EQ(LookOfLegend(first), a);
        EXPECT_EQ(LookOfLegend(second), b);
        pickOnly(inFirst, false);
        pickOnly(inSecond, true);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    }
}

// A legend's Align Center pressed in its panel, then its font colour picked: one undo step, Undo
// takes both back; with a click on the legend between, two steps, and the first Undo keeps the
// alignment.
TEST_F(AnnotationWalk, ALegendsToggleThenColourAreOneStepUnlessAClickComesBetween)
{
    Choose(TOOL_LEGEND, kDefaults);
    Drag(PointF(100, 100), PointF(400, 350));
    ASSERT_EQ(List(ITEM_LEGEND).size(), 1u);
    const auto pick = [&] {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        Click(PointF(250, 220));
        Settle();
        ASSERT_TRUE(List(ITEM_LEGEND)[0]->IsSelected());
        ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LEGEND));
    };
    const auto press = [&](int id) {
        wxWindow* toggle = Control<wxWindow>(id);
        ASSERT_NE(toggle, nullptr);
        OpenSectionsHolding(toggle);
        user::ClickAt(toggle, wxPoint(toggle->GetClientSize().x / 2, toggle->GetClientSize().y / 2));
        PumpFor(700);
        Settle();
    };
    const auto colour = [&](int id, const wxColour& c) {
        auto* button = Control<wxColourPickerInvalidCtrl>(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsEnabled());
        button->SetColour(c);
        wxColourPickerEvent changed(button, button->GetId(), c);
        button->GetEventHandler()->ProcessEvent(changed);
        PumpFor(100);
        Settle();
    };
    const auto bytes = [&] { return DocumentBytes(doc->DocVarsGetPointer()); };
    for (const bool clickBetween : {false, true}) {
        SCOPED_TRACE(clickBetween ? "a click on the legend between" : "nothing between");
        pick();
        if (HasFatalFailure())
            return;
        const std::vector<std::uint8_t> before = bytes();
        press(17412);  // Font: Align Center
        const std::vector<std::uint8_t> aligned = bytes();
        ASSERT_FALSE(aligned == before) << "Align Center changed nothing";
        ASSERT_EQ(LookOfLegend(List(ITEM_LEGEND)[0]).alignment, int(ALIGN_H_CENTER));
        if (clickBetween) {
            pick();
            if (HasFatalFailure())
                return;
        }
        colour(17407, wxColour(0x62, 0xEE, 0xFD));  // Font: Color
        const std::vector<std::uint8_t> both = bytes();
        ASSERT_FALSE(both == aligned) << "the colour changed nothing";
        UndoAndRedoTwoEdits(clickBetween, before, aligned, both);
        if (HasFatalFailure())
            return;
    }
}

// Two links to different files, one made a triangle in its panel, then both selected: the opacity
// typed and another shape picked reach both, and each keeps its own file and, for the opacity,
// its own shape; the file row is hidden while the two files differ.
TEST_F(AnnotationWalk, TwoLinksEditedTogetherKeepTheirOwnFiles)
{
    CLinkItem* first = PlaceLink(PointF(300, 300), "North.pdf");
    CLinkItem* second = PlaceLink(PointF(600, 500), "South.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    SelectTool();
    const auto select = [&](bool both) {
        view->ForcedDeselectAllItems(true);
        Settle();
        Click(PointF(300, 300));
        if (both)
            Click(PointF(600, 500), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    };
    select(false);
    ASSERT_TRUE(LinkAt(0)->IsSelected());
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_LINK));
    Pick(11803, 0);  // Shape: Triangle
    ASSERT_EQ(LinkAt(0)->GetLinkProperties().GetShape(), LinkType(0));
    const wxString northPath = LinkAt(0)->GetLinkProperties().GetFilePath();
    const wxString southPath = LinkAt(1)->GetLinkProperties().GetFilePath();
    const LinkType southShape = LinkAt(1)->GetLinkProperties().GetShape();

    select(true);
    ASSERT_TRUE(LinkAt(0)->IsSelected());
    ASSERT_TRUE(LinkAt(1)->IsSelected());
    wxWindow* fileName = Control<wxWindow>(11809);
    ASSERT_NE(fileName, nullptr);
    EXPECT_FALSE(fileName->IsShown()) << "the file row shows for two links to different files";
    TypeNumber(11807, "50");  // Opacity
    for (size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LinkAt(i)->GetLinkProperties().GetOpacity(), 50);
        EXPECT_EQ(LinkAt(i)->GetLinkProperties().GetFilePath(), i == 0 ? northPath : southPath);
        EXPECT_EQ(LinkAt(i)->GetLinkProperties().GetShape(), i == 0 ? LinkType(0) : southShape);
    }
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    select(true);
    Pick(11803, 1);  // Shape: Square
    for (size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LinkAt(i)->GetLinkProperties().GetShape(), LinkType(1));
        EXPECT_EQ(LinkAt(i)->GetLinkProperties().GetOpacity(), 50);
        EXPECT_EQ(LinkAt(i)->GetLinkProperties().GetFilePath(), i == 0 ? northPath : southPath);
    }
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    Menu(8023);
    EXPECT_EQ(LinkAt(0)->GetLinkProperties().GetShape(), LinkType(0));
    EXPECT_EQ(LinkAt(1)->GetLinkProperties().GetShape(), southShape);
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after the undo";
}

// A note written with a bold part, saved with the map; opened again in the editor, it shows the
// bold part bold, and closing it with OK or Cancel without an edit leaves the map unchanged: no
// undo step, nothing to save.
TEST_F(AnnotationWalk, ANoteOpenedAndClosedUnchangedLeavesTheMapUnchanged)
{
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(400, 400));
    SelectTool();
    Click(PointF(400, 350));
    ASSERT_TRUE(Rose(0) != nullptr && Rose(0)->IsSelected());
    WriteNote("Compass", "North ", "true");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Rose(0)->GetNotesArray().size(), 1u);
    const wxString written = Rose(0)->GetNotesArray().front().m_text;
    {
        wxRichTextBuffer text;
        wxStringInputStream in(written);
        ASSERT_TRUE(text.LoadFile(in, wxRICHTEXT_TYPE_XML));
        EXPECT_EQ(text.GetText(), "North true");
        wxRichTextAttr plainStyle, boldStyle;
        text.GetStyle(1, plainStyle);
        text.GetStyle(8, boldStyle);
        EXPECT_NE(plainStyle.GetFontWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(boldStyle.GetFontWeight(), wxFONTWEIGHT_BOLD) << written;
    }
    const wxString path = m_folder + "/note.vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_FALSE(doc->IsModified());
    const std::vector<std::uint8_t> saved = DocumentBytes(doc->DocVarsGetPointer());
    for (int answer : {9021, 9022}) {
        SCOPED_TRACE(answer == 9021 ? "OK" : "Cancel");
        Click(PointF(400, 350));
        ASSERT_TRUE(Rose(0)->IsSelected());
        WriteNote(wxString(), nullptr, nullptr, 0, answer);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(doc->IsModified()) << "the map shows itself changed";
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == saved);
        ASSERT_EQ(Rose(0)->GetNotesArray().size(), 1u);
        EXPECT_EQ(Rose(0)->GetNotesArray().front().m_text, written);
    }
}

// Guidelines dragged with the select tool at 100 % and 150 %: each lands where it is let go, the
// window shows what painting it whole shows (nothing left where the line was), a map item under
// the old place is drawn again, and the line is kept in both file forms.
TEST_F(AnnotationWalk, AGuidelineDraggedLandsWhereItIsLetGoAtEveryZoom)
{
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(500, 400));
    AddGuideline("150", false);
    ASSERT_FALSE(HasFatalFailure());
    AddGuideline("300", true);
    ASSERT_FALSE(HasFatalFailure());
    SelectTool();
    struct Move {
        double zoom;
        PointF from, to;
        std::vector<std::pair<bool, double>> after;
    };
    const Move moves[] = {
        {1.0, PointF(600, 150), PointF(600, 260), {{false, 260.0}, {true, 300.0}}},
        {1.5, PointF(300, 500), PointF(380, 500), {{false, 260.0}, {true, 380.0}}},
        {1.5, PointF(450, 260), PointF(450, 200), {{false, 200.0}, {true, 380.0}}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.zoom);
        view->ZoomTo(PointF(0, 0), m.zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
        Drag(m.from, m.to);
        const std::vector<std::pair<bool, double>> now = Guidelines();
        ASSERT_EQ(now.size(), m.after.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].first, m.after[i].first);
            EXPECT_NEAR(now[i].second, m.after[i].second, 1.0) << "guideline " << i;
        }
        const wxImage moved = MapOnScreen();
        ASSERT_TRUE(moved.IsOk());
        window->Refresh();
        const wxImage whole = MapOnScreen();
        EXPECT_EQ(viewtest::DifferingPixels(Inner(moved), Inner(whole)), 0) << "pixels the drag left behind";
    }
    const std::vector<std::pair<bool, double>> kept = Guidelines();
    for (const char* name : {"lines.vlt", "lines.vltx"}) {
        SCOPED_TRACE(name);
        const wxString path = m_folder + "/" + name;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        Reopen(path);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Guidelines(), kept);
    }
}

// The link tool chosen and the pointer moved over the map at 100 % and 150 %: the marker follows
// the pointer and leaves nothing behind where it was.
TEST_F(AnnotationWalk, TheLinkToolsMarkerFollowsThePointer)
{
    for (double zoom : {1.0, 1.5}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
        Choose(TOOL_LINK, kDefaults);
        for (PointF p : {PointF(200, 200), PointF(230, 240), PointF(300, 180), PointF(320, 330)}) {
            MoveTo(p);
            PumpFor(100);
            Settle();
        }
        const wxImage moved = MapOnScreen();
        ASSERT_TRUE(moved.IsOk());
        const wxPoint at = window->ScreenToClient(OnScreen(PointF(320, 330)));
        EXPECT_EQ(wxColour(moved.GetRed(at.x, at.y), moved.GetGreen(at.x, at.y), moved.GetBlue(at.x, at.y)), *wxBLACK)
            << "no marker under the pointer";
        window->Refresh();
        window->Update();
        Settle();
        view->AddToDirtyRegion(Gdiplus::RectF(-10000, -10000, 100000, 100000));
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
        const wxImage whole = MapOnScreen();
        EXPECT_EQ(viewtest::DifferingPixels(Inner(moved), Inner(whole)), 0) << "pixels the moves left behind";
        SelectTool();
    }
}

// A wind rose and a link picked with the transform tool, turned by the rotate handle, moved by a
// drag and with an arrow key, at 150 %: after each step, its undo and its redo the window shows
// what a full re-render draws, and the undo gives back the map before the step.
TEST_F(AnnotationWalk, ARoseAndALinkTurnedAndMovedComeBackFromEachStep)
{
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(300, 300));
    CLinkItem* link = PlaceLink(PointF(250, 520), "Ford.pdf");
    ASSERT_NE(link, nullptr);
    view->ZoomTo(PointF(0, 0), 1.5);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    const auto steps = [&](const char* what, const std::vector<std::uint8_t>& before) {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the step changed nothing";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after the step";
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undone step";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after its undo";
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redone step";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after its redo";
    };
    const auto pick = [&](PointF at) {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(at);
        Settle();
    };
    // the rose: turned, then dragged by its inner circle
    pick(PointF(300, 250));
    ASSERT_TRUE(Rose(0) != nullptr && Rose(0)->IsSelected());
    std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    TurnByHandle(Rose(0), 30);
    steps("the rose turned", before);
    pick(PointF(300, 250));
    ASSERT_TRUE(Rose(0)->IsSelected());
    before = DocumentBytes(doc->DocVarsGetPointer());
    Pull(PointF(300, 250), PointF(420, 330));
    steps("the rose dragged", before);
    // the link: dragged, then nudged with the right arrow key
    pick(PointF(250, 520));
    ASSERT_TRUE(LinkAt(0)->IsSelected());
    before = DocumentBytes(doc->DocVarsGetPointer());
    Pull(PointF(250, 520), PointF(330, 470));
    steps("the link dragged", before);
    EXPECT_NEAR(LinkAt(0)->GetPosition().X, 330.0f, 1.0f);
    EXPECT_NEAR(LinkAt(0)->GetPosition().Y, 470.0f, 1.0f);
    pick(PointF(330, 470));
    ASSERT_TRUE(LinkAt(0)->IsSelected());
    before = DocumentBytes(doc->DocVarsGetPointer());
    window->SetFocus();
    wxUIActionSimulator().Char(WXK_RIGHT);  // a press and its release: one step
    PumpFor(300);
    Settle();
    steps("the link nudged", before);
}

// The legend tool with a fixed size typed into its bar, in centimetres on a map of 300 pixels per
// inch: a click makes a legend of that size; undone and redone.
TEST_F(AnnotationWalk, ALegendOfAFixedSizeTypedInItsBar)
{
    const MainFrameTarget target(frame);
    Choose(TOOL_LEGEND, kDefaults);
    Settle();
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CLegendToolbar>(CToolOptionsWndWx::BAR_LEGEND);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShownOnScreen());
    CMapShapePanel* panel = bar->GetShapePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShownOnScreen());
    wxWindow* check = panel->GetControl(CMapShapePanel::SIZE_CHECK);
    user::ClickAt(check, wxPoint(8, check->GetClientSize().y / 2));
    ASSERT_TRUE(PumpUntil([&] { return frame->m_legendToolSettings.FixedSize; }, 3000));
    for (auto [unitId, fieldId, text] : {std::tuple{CMapShapePanel::WIDTH_UNIT, CMapShapePanel::FIXED_WIDTH, "5.08"},
                                         std::tuple{CMapShapePanel::HEIGHT_UNIT, CMapShapePanel::FIXED_HEIGHT, "2.54"}}) {
        auto* unit = static_cast<wxChoice*>(panel->GetControl(unitId));
        unit->SetSelection(MapShape::UNIT_CM);
        wxCommandEvent chosen(wxEVT_CHOICE, unit->GetId());
        chosen.SetEventObject(unit);
        chosen.SetInt(MapShape::UNIT_CM);
        unit->GetEventHandler()->ProcessEvent(chosen);
        Settle();
        user::TypeInto(panel->GetControl(fieldId), text);
        PumpFor(600);
        Settle();
    }
    ASSERT_TRUE(PumpUntil([&] { return frame->m_legendToolSettings.FixedWidth == 600; }, 3000))
        << frame->m_legendToolSettings.FixedWidth;
    ASSERT_TRUE(PumpUntil([&] { return frame->m_legendToolSettings.FixedHeight == 300; }, 3000))
        << frame->m_legendToolSettings.FixedHeight;

    window->SetFocus();
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Click(PointF(200, 150));
    ASSERT_TRUE(PumpUntil([&] { return List(ITEM_LEGEND).size() == 1; }, 3000)) << "no legend was made";
    Choose(TOOL_LEGEND, kDefaults);
    // the box itself, without its border's width
    Gdiplus::RectF box;
    List(ITEM_LEGEND).front()->GetItemPath()->GetBounds(&box);
    EXPECT_NEAR(box.Width, 600.0, 2.0);
    EXPECT_NEAR(box.Height, 300.0, 2.0);
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs");
    const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
    Menu(8023);
    EXPECT_TRUE(List(ITEM_LEGEND).empty());
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before);
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after the undo";
    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after);
    EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "after the redo";
}

// A note still in RTF, as older maps hold them, opened in the note editor: the editor shows its
// words with their bold, italic and paragraphs; OK stores the text in the editor's form with the
// same words and styles.
TEST_F(AnnotationWalk, AnRtfNoteOpensWithItsWordsAndStyles)
{
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(400, 400));
    SelectTool();
    Click(PointF(400, 350));
    ASSERT_TRUE(Rose(0) != nullptr && Rose(0)->IsSelected());
    CNotesProperties note;
    note.m_title = "Old";
    note.m_text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Sail {\\b north} and {\\i west}\\par "
                  "Caf\\'e9 at dusk\\par}";
    Rose(0)->AddNote(note);
    const auto check = [](wxRichTextBuffer& text, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(text.GetText().ToStdWstring(), L"Sail north and west\nCaf\u00e9 at dusk");
        wxRichTextAttr plain, bold, italic;
        text.GetStyle(1, plain);
        text.GetStyle(6, bold);
        text.GetStyle(16, italic);
        EXPECT_NE(plain.GetFontWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(bold.GetFontWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(italic.GetFontStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_NE(bold.GetFontStyle(), wxFONTSTYLE_ITALIC);
    };
    bool shown = false;
    int lists = 0;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* list = dynamic_cast<CNotesListDlg*>(dialog)) {
            if (++lists > 1)
                return int(wxID_CANCEL);
            list->CallAfter([list] {
                list->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                wxCommandEvent press(wxEVT_BUTTON, 9003);
                list->ButtonById(9003)->ProcessWindowEvent(press);
            });
            return int(wxID_NONE);
        }
        if (auto* editor = dynamic_cast<CNotesEditDlg*>(dialog)) {
            editor->CallAfter([editor, &shown, &check] {
                PumpUntil([editor] { return editor->IsShownOnScreen(); });
                PumpFor(100);
                shown = true;
                check(editor->Editor()->GetBuffer(), "in the editor");
                wxCommandEvent ok(wxEVT_BUTTON, 9021);
                editor->FindWindow(9021)->ProcessWindowEvent(ok);
            });
            return int(wxID_NONE);
        }
        return int(wxID_CANCEL);
    });
    Menu(8068);
    ASSERT_TRUE(PumpUntil([&] { return lists == 2; }));
    Settle();
    ASSERT_TRUE(shown);
    ASSERT_EQ(Rose(0)->GetNotesArray().size(), 1u);
    const wxString stored = Rose(0)->GetNotesArray().front().m_text;
    EXPECT_FALSE(stored.StartsWith("{\\rtf1"));
    wxRichTextBuffer text;
    wxStringInputStream in(stored);
    ASSERT_TRUE(text.LoadFile(in, wxRICHTEXT_TYPE_XML)) << stored;
    check(text, "stored");
}

// The measure tool following an outline, in pixels, at 100 %, 150 % and 50 %: a click on the left
// side of a square shape and one on its right side measure the way round its outline, not the
// straight line across; the label at the second click says so.
TEST_F(AnnotationWalk, TheMeasureFollowsAShapesOutline)
{
    Choose(TOOL_SHAPE, PEN_SHAPE)->ShapeKind = 0;  // a rectangle
    Drag(PointF(200, 200), PointF(300, 300));
    Choose(TOOL_SHAPE, PEN_SHAPE);
    ASSERT_EQ(List(ITEM_SHAPE).size(), 1u);
    Gdiplus::RectF square;
    List(ITEM_SHAPE).front()->GetItemPath()->GetBounds(&square);
    ASSERT_NEAR(square.Width, 100.0f, 1.0f);
    ASSERT_NEAR(square.Height, 100.0f, 1.0f);

    for (double zoom : {1.0, 1.5, 0.5}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
        SelectTool();  // the last measure ends with its tool
        frame->m_measureToolSettings.Following = true;
        frame->m_measureToolSettings.SelectMode = false;
        frame->m_measureToolSettings.Unit = MEASURE_UNIT_PIXELS;
        frame->ToolSelection(TOOL_MEASURE, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        const float middle = square.Y + square.Height / 2;
        Click(PointF(square.X, middle));
        MoveTo(PointF(square.X + 30, square.Y));
        MoveTo(PointF(square.GetRight(), middle));
        Click(PointF(square.GetRight(), middle));
        MoveTo(PointF(square.GetRight() + 60, middle));
        window->Update();
        Settle();
        auto* measure = dynamic_cast<CMeasureToolItem*>(view->GetToolItem(ITEM_MEASURE_TOOL));
        ASSERT_NE(measure, nullptr);
        const std::vector<wxString>& labels = measure->GetLastLabels();
        ASSERT_FALSE(labels.empty());
        // the leg round the square: half of one side, a whole side, half of another
        EXPECT_EQ(labels.front(), "200.00 / 200.00 px");
    }
}

// The measure tool in select mode, in pixels, on a shape with a square hole cut by Edit > Merge
// Paths > Difference: the outer outline is labelled with its length and its area less the hole's,
// the hole with its length alone.
TEST_F(AnnotationWalk, TheMeasuredAreaOfAShapeLeavesOutItsHole)
{
    Choose(TOOL_SHAPE, PEN_SHAPE)->ShapeKind = 0;
    Drag(PointF(200, 200), PointF(400, 400));
    Choose(TOOL_SHAPE, PEN_SHAPE)->ShapeKind = 0;
    Drag(PointF(250, 250), PointF(300, 300));
    Choose(TOOL_SHAPE, PEN_SHAPE);
    ASSERT_EQ(List(ITEM_SHAPE).size(), 2u);
    SelectTool();
    Click(PointF(350, 350));
    Click(PointF(275, 275), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    Menu(8054);  // Edit > Merge Paths > Difference
    ASSERT_EQ(List(ITEM_SHAPE).size(), 1u) << "the hole was not cut";

    frame->m_measureToolSettings.SelectMode = true;
    frame->m_measureToolSettings.Unit = MEASURE_UNIT_PIXELS;
    frame->ToolSelection(TOOL_MEASURE, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    Click(PointF(350, 380));
    window->Update();
    Settle();
    auto* measure = dynamic_cast<CMeasureToolItem*>(view->GetToolItem(ITEM_MEASURE_TOOL));
    ASSERT_NE(measure, nullptr);
    std::vector<wxString> labels = measure->GetLastLabels();
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<wxString>{wxString::FromUTF8("200.00 px"),
                                             wxString::FromUTF8("800.00 px\n37500.00 px\u00B2")}));
}

// Two notes on a link; in the notes list the first exported with Export under the name the file
// dialog proposes (the note's title) over an older export, replaced when asked, then deleted
// (Delete, Yes) and the list closed: the file is named as an HTML file and holds the note's words;
// the deletion is one undo step, undone and redone, and the map shows itself changed.
TEST_F(AnnotationWalk, ANoteExportedThenDeletedFromTheList)
{
    CLinkItem* link = PlaceLink(PointF(500, 400), "Keep.pdf");
    ASSERT_NE(link, nullptr);
    SelectTool();
    Click(PointF(500, 400));
    ASSERT_TRUE(LinkAt(0)->IsSelected());
    WriteNote("Gate", "Iron ", "bars");
    ASSERT_FALSE(HasFatalFailure());
    Click(PointF(500, 400));
    WriteNote("Well", "Deep ", "water");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(LinkAt(0)->GetNotesArray().size(), 2u);
    const wxString proposed = m_folder + "/Gate", path = m_folder + "/Gate.html";
    ASSERT_TRUE(doc->OnSaveDocument(m_folder + "/notes.vltx"));
    const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    wxFile(path, wxFile::write).Write("an older export");

    Click(PointF(500, 400));
    std::vector<wxString> asked;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* list = dynamic_cast<CNotesListDlg*>(dialog)) {
            list->CallAfter([list] {
                list->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                PumpFor(100);
                wxCommandEvent exportOne(wxEVT_BUTTON, 9004);
                list->ButtonById(9004)->ProcessWindowEvent(exportOne);
                PumpFor(100);
                list->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                wxCommandEvent remove(wxEVT_BUTTON, 9002);
                list->ButtonById(9002)->ProcessWindowEvent(remove);
                PumpFor(100);
                wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
                list->ButtonById(wxID_CANCEL)->ProcessWindowEvent(close);
            });
            return int(wxID_NONE);
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            // (a file dialog passes the hook twice as it opens)
            if (asked.empty() || asked.back() != "file " + files->GetFilename()) {
                asked.push_back("file " + files->GetFilename());
                AcceptFile(files, proposed);
            }
            return int(wxID_NONE);
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            asked.push_back(box->GetMessage());
            return int(wxID_YES);
        }
        return int(wxID_CANCEL);
    });
    Menu(8068);
    ASSERT_TRUE(PumpUntil([&] { return LinkAt(0)->GetNotesArray().size() == 1; }));
    Settle();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "file Gate");
    EXPECT_EQ(asked[1], "Gate.html already exists.\nDo you want to replace it?");
    EXPECT_EQ(asked[2], "Do you want to permanently delete this note?");
    EXPECT_FALSE(wxFileExists(proposed)) << "the note was written to a file without the .html extension";
    wxString html;
    ASSERT_TRUE(wxFileExists(path)) << "no Gate.html written";
    ASSERT_TRUE(wxFile(path).ReadAll(&html));
    EXPECT_NE(html.Find("Iron"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find("bars"), wxNOT_FOUND) << html;
    EXPECT_EQ(html.Find("Deep"), wxNOT_FOUND) << html;
    EXPECT_EQ(LinkAt(0)->GetNotesArray().front().m_title, "Well");
    EXPECT_TRUE(doc->IsModified());
    const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives the note back";
    ASSERT_EQ(LinkAt(0)->GetNotesArray().size(), 2u);
    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after);
    EXPECT_EQ(LinkAt(0)->GetNotesArray().size(), 1u);
}

// The legend of the Overland sample map dragged with the transform tool and turned by its rotate
// handle at 150 %: after each step, its undo and its redo the window shows what a full re-render
// draws, and the undo gives back the map before the step.
TEST_F(AnnotationWalk, TheSampleMapsLegendMovedAndTurnedAt150)
{
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    const auto legend = [&]() -> CItem* {
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            if (!landmass->lists[ITEM_LEGEND].empty())
                return landmass->lists[ITEM_LEGEND].front();
        return nullptr;
    };
    ASSERT_NE(legend(), nullptr);
    view->ZoomTo(PointF(0, 0), 1.5);
    const Gdiplus::RectF box = legend()->GetBounds(false);
    view->SetScrollPosition(wxPoint(std::max(0, int(box.X * 1.5) - 200), std::max(0, int(box.Y * 1.5) - 200)));
    Settle();
    // a point inside the box near its bottom right corner, clear of the samples
    const PointF grip(box.GetRight() - 6, box.GetBottom() - 6);
    const auto pick = [&] {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(grip);
        Settle();
    };
    const auto steps = [&](const char* what, const std::vector<std::uint8_t>& before) {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> after = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(after == before) << "the step changed nothing";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after the step";
        Menu(8023);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undone step";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after its undo";
        Menu(8024);
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == after) << "the redone step";
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "after its redo";
    };
    pick();
    ASSERT_TRUE(legend()->IsSelected()) << "the legend was not picked";
    std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
    Pull(grip, PointF(grip.X + 60, grip.Y - 40));
    steps("the legend dragged", before);
    Menu(8023);  // back where it was, for the turn
    pick();
    ASSERT_TRUE(legend()->IsSelected());
    before = DocumentBytes(doc->DocVarsGetPointer());
    TurnByHandle(legend(), 20);
    steps("the legend turned", before);
}

// The Overland sample's wind rose set to reach the border, then the map's border hidden and shown
// again with Map > Show Borders: the window shows each time what a full re-render draws.
TEST_F(AnnotationWalk, ARoseReachingTheBorderFollowsTheBordersShowing)
{
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    CWindroseItem* rose = nullptr;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        for (CItem* item : landmass->lists[ITEM_WINDROSE])
            rose = dynamic_cast<CWindroseItem*>(item);
    ASSERT_NE(rose, nullptr);
    const auto* record = static_cast<CWindroseProperties*>(rose->GetProperties());
    const PointF centre = rose->FindCentroid(rose->GetItemPath());
    view->SetScrollPosition(wxPoint(std::max(0, int(centre.X) - 400), std::max(0, int(centre.Y) - 300)));
    Settle();
    SelectTool();
    Click(PointF(centre.X, centre.Y - float(record->GetInnerRadius())));
    wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
    frame->GetEventHandler()->ProcessEvent(selection);
    Settle();
    ASSERT_TRUE(rose->IsSelected());
    Pick(17105, 1);  // Line Reach: Border
    ASSERT_EQ(int(record->GetLineReach()), 1);
    view->ForcedDeselectAllItems(true);
    Settle();
    EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs") << "reaching the border";
    for (const char* step : {"the border hidden", "the border shown again"}) {
        SCOPED_TRACE(step);
        Menu(8081);  // Map > Show Borders
        EXPECT_EQ(AgainstFullRender(true).Text(), "no pixel differs");
    }
}

} // namespace

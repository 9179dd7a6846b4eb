/*
 * Checks the line style combo by drawing single rows into a small bitmap and examining the pixels,
 * and by picking a row in the open popup. The fixture builds a combo with five rows and records
 * the index of each selection event in m_picks. The row drawn and the flags are passed straight to
 * OnDrawItem, so most drawing checks need neither a selection nor an open list.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include "ShownFrameFixture.h"
#include "controls/LineStyleCombo.h"

namespace {

class DrawableLineStyleCombo : public CLineStyleCombo
{
public:
    explicit DrawableLineStyleCombo(wxWindow* parent)
        : CLineStyleCombo(parent, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxSize(160, -1), 0, nullptr, wxCB_READONLY)
    {
        // White and black are set explicitly so that the pixel checks do not depend on the desktop
        // theme and differ from the magenta canvas.
        SetBackgroundColour(*wxWHITE);
        SetForegroundColour(*wxBLACK);
    }
    using CLineStyleCombo::OnDrawItem;
    using CLineStyleCombo::GetVListBoxComboPopup;
};

const wxColour kCanvas(255, 0, 255);

wxImage Draw(const DrawableLineStyleCombo& combo, int item, int flags, const wxSize& size = wxSize(120, 24))
{
    wxBitmap bitmap(size.x, size.y);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kCanvas));
        dc.Clear();
        combo.OnDrawItem(dc, wxRect(0, 0, size.x, size.y), item, flags);
    }
    return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool IsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200;
}

// Whether a column holds a dark pixel between rows y0 and y1 (the rails and ties of a railroad
// style lie off the middle row).
bool ColumnHasDark(const wxImage& image, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        if (IsDark(image, x, y))
            return true;
    return false;
}

// The lengths of the alternating runs of dark and light pixels along a row, from x0 to x1.
std::vector<int> Runs(const wxImage& image, int y, int x0, int x1)
{
    std::vector<int> runs;
    bool dark = IsDark(image, x0, y);
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        if (IsDark(image, x, y) == dark) {
            ++length;
        } else {
            runs.push_back(length);
            dark = !dark;
            length = 1;
        }
    }
    runs.push_back(length);
    return runs;
}

void FillList(CLineStyleCombo& combo)
{
    for (const char* row : {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"})
        combo.Append(row);
}

class LineStyleComboTest : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the combo is created on m_panel.
        ShownFrameFixture::SetUp();
        m_combo = new DrawableLineStyleCombo(m_panel);
        FillList(*m_combo);
        m_panel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { m_picks.push_back(e.GetSelection()); });
        Pump();
    }
    DrawableLineStyleCombo* m_combo = nullptr;
    std::vector<int> m_picks;
};

} // namespace

TEST_F(LineStyleComboTest, DashRowsDrawA4PixelLineAlongTheMiddle)
{
    EXPECT_EQ(CLineStyleCombo::LINES_TYPE_DASH, m_combo->GetLinesType());
    const wxImage dotted = Draw(*m_combo, 2, 0);
    // The range covers 117 pixels. Dots and gaps of 4 pixels each would give about 29 runs, well
    // above the 20 required.
    const std::vector<int> runs = Runs(dotted, 12, 1, 118);
    EXPECT_GE(runs.size(), 20u);  // dots and gaps of about the pen's width
    // The first and last runs may be cut off by the range, so only those between them are
    // measured.
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_LE(runs[i], 8) << "run " << i;
    // Counts the dark pixels down column 2, which crosses the first dot; one pixel either way of 4
    // is accepted.
    int thickness = 0;
    for (int y = 0; y < 24; ++y)
        thickness += IsDark(dotted, 2, y);
    EXPECT_GE(thickness, 3);
    EXPECT_LE(thickness, 5);
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(wxColour(*wxWHITE), At(dotted, x, 3)) << x;
        EXPECT_EQ(wxColour(*wxWHITE), At(dotted, x, 21)) << x;
    }

    const wxImage solid = Draw(*m_combo, 0, 0);
    // One run could also be a row left entirely white, hence the check of a dark pixel after it.
    EXPECT_EQ(1u, Runs(solid, 12, 2, 118).size());
    EXPECT_TRUE(IsDark(solid, 60, 12));
    const wxImage dashed = Draw(*m_combo, 1, 0);
    const std::vector<int> dashes = Runs(dashed, 12, 1, 118);
    EXPECT_GE(dashes.size(), 5u);
    // Dashes are longer than dots, so the same width holds fewer runs.
    EXPECT_LT(dashes.size(), runs.size());
}

TEST_F(LineStyleComboTest, RailroadRowsRunPastBothEdges)
{
    m_combo->SetLinesType(CLineStyleCombo::LINES_TYPE_RAILROAD);
    // Seven styles are drawn though FillList appends five strings, so the drawing must go by the
    // index and not need a matching entry.
    for (int style = 0; style < 7; ++style) {
        const wxImage row = Draw(*m_combo, style, 0);
        // Dark pixels in columns 0 and 119, the outermost of the 120, show that the pattern leaves
        // no margin at either side.
        EXPECT_TRUE(ColumnHasDark(row, 0, 4, 20)) << style;
        EXPECT_TRUE(ColumnHasDark(row, 119, 4, 20)) << style;
        EXPECT_EQ(wxColour(*wxWHITE), At(row, 60, 1)) << style;
    }
}

TEST_F(LineStyleComboTest, OtherKindsDrawOnlyTheBackground)
{
    m_combo->SetLinesType(static_cast<CLineStyleCombo::LinesType>(2));
    const wxImage row = Draw(*m_combo, 2, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(wxColour(*wxWHITE), At(row, x, y)) << x << "," << y;
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxImage selected = Draw(*m_combo, 2, wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(highlight.GetRGB(), At(selected, 60, 12).GetRGB());
    // The closed control is never drawn highlighted.
    const wxImage control = Draw(*m_combo, 2, wxODCB_PAINTING_CONTROL | wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(wxColour(*wxWHITE), At(control, 60, 12));
}

TEST_F(LineStyleComboTest, NoSelectionLeavesTheControlUnpaintedUntilAPick)
{
    m_combo->SetSelection(3);
    EXPECT_FALSE(m_combo->HasNoSelection());
    m_combo->SetSelection(-1);
    EXPECT_TRUE(m_combo->HasNoSelection());
    // The empty look is separate from the index: selecting -1 moves the index to the first row and
    // HasNoSelection alone reports the difference.
    EXPECT_EQ(0, m_combo->GetSelection());
    const wxImage control = Draw(*m_combo, 0, wxODCB_PAINTING_CONTROL);
    for (int y = 0; y < 24; y += 3)
        for (int x = 0; x < 120; x += 3)
            ASSERT_EQ(kCanvas, At(control, x, y)) << x << "," << y;
    // A list row still draws while the control looks empty.
    EXPECT_TRUE(IsDark(Draw(*m_combo, 0, 0), 60, 12));

    // The user opens the list and picks the fourth row.
    m_combo->Popup();
    Pump(20);
    wxVListBoxComboPopup* popup = m_combo->GetVListBoxComboPopup();
    ASSERT_NE(nullptr, popup);
    ASSERT_TRUE(popup->IsShownOnScreen());
    SaveScreenshot(m_frame, wxFileName::GetTempDir() + "/vlt-line-style.png");
    const wxRect row = popup->GetItemRect(3);
    wxUIActionSimulator& sim = TestInput();
    sim.MouseMove(popup->ClientToScreen(row.GetPosition() + wxPoint(row.width / 2, row.height / 2)));
    Pump(6);
    sim.MouseClick();
    Pump(20);
    // m_picks has been recording since SetUp, so a single entry also shows that the earlier
    // SetSelection calls sent no event.
    EXPECT_EQ(std::vector<int>({3}), m_picks);
    EXPECT_FALSE(m_combo->HasNoSelection());
    EXPECT_EQ(3, m_combo->GetSelection());
    const wxImage picked = Draw(*m_combo, 3, wxODCB_PAINTING_CONTROL);
    EXPECT_TRUE(IsDark(picked, 60, 12));
}

TEST_F(LineStyleComboTest, AnEmptyListSelectsNothing)
{
    m_combo->Clear();
    m_combo->SetSelection(-1);
    // Without rows there is no index 0 to move to, so -1 gives wxNOT_FOUND here, and a later
    // request for row 0 changes nothing.
    EXPECT_EQ(wxNOT_FOUND, m_combo->GetSelection());
    EXPECT_TRUE(m_combo->HasNoSelection());
    m_combo->SetSelection(0);
    EXPECT_EQ(wxNOT_FOUND, m_combo->GetSelection());
}

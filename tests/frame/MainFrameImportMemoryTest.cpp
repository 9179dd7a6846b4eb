// An import that runs out of memory part way (an allocation refused while its items are made,
// joined or first drawn) leaves both open maps and the program alive: the map imported into is as
// it was, the other untouched, the user told. The failure is made by refusing one large
// allocation of the program's, the one of the given number after the import starts.
#include <shapefil.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <wx/radiobut.h>
#include "FrameDriving.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/io/ImportProgressDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"

namespace {

// Allocations of at least this many bytes are counted while armed; the one numbered g_refuse is
// refused (once).
constexpr std::size_t kLarge = 16 * 1024;
std::atomic<bool> g_armed{false};
std::atomic<long> g_countdown{0};
std::atomic<bool> g_refused{false};

void* Allocate(std::size_t size)
{
    if (size >= kLarge && g_armed.load(std::memory_order_relaxed) && g_countdown.fetch_sub(1) == 1) {
        g_armed = false;
        g_refused = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace Gdiplus;

namespace {

std::vector<std::uint8_t> SavedBytes(CVizOdirazaDoc* document)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    document->Serialize(ar);
    ar.Close();
    return bytes;
}

void Press(wxRadioButton* button)
{
    button->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, button->GetId());
    click.SetEventObject(button);
    click.SetInt(1);
    button->GetEventHandler()->ProcessEvent(click);
}

void ClickOk(wxDialog* dialog)
{
    dialog->CallAfter([dialog] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->ProcessWindowEvent(ok);
    });
}

struct Refusal {
    bool newMap;
    long number;
};

struct ImportMemory : MapFrameFixture, ::testing::WithParamInterface<Refusal> {
    void TearDown() override
    {
        g_armed = false;
        MapFrameFixture::TearDown();
    }
    size_t DocumentCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }
};

// A grid of small squares as a shapefile of polygons.
void WriteSquares(const wxString& base, int count)
{
    SHPHandle shp = SHPCreate(base.utf8_str(), SHPT_POLYGON);
    for (int i = 0; i < count; ++i) {
        const double x0 = (i % 20) * 0.05, y0 = (i / 20) * 0.05;
        double x[5] = {x0, x0, x0 + 0.03, x0 + 0.03, x0};
        double y[5] = {y0, y0 + 0.03, y0 + 0.03, y0, y0};
        SHPObject* shape = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
    }
    SHPClose(shp);
}

} // namespace

TEST_P(ImportMemory, AnImportOutOfMemoryLeavesBothOpenMapsAndTheProgramAlive)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CItem* forest = landtest::MakeChild(ITEM_REGION, RectF(100, 50, 200, 100));
    forest->AssignRenderBitmap(doc->NewBitmapHolder());
    forest->SetName("Forest");
    base->lists[ITEM_REGION].push_back(forest);
    doc->CreateDocVarsBaseline(50);
    CVizOdirazaDoc* other = NewBlankMap(frame, 600, 500, 2);
    ASSERT_NE(other, nullptr);
    const std::vector<std::uint8_t> before = SavedBytes(doc), otherBefore = SavedBytes(other);

    const wxString squares = m_folder + "/squares";
    WriteSquares(squares, 200);
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, squares + ".shp");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            Press(GetParam().newMap ? import->NewMapButton() : import->CurrentMapButton());
            import->PercentField()->SetValue("50000");
            // from here on the program's large allocations are counted
            g_refused = false;
            g_countdown = GetParam().number;
            g_armed = true;
            ClickOk(dialog);   // Landmass, the first kind offered
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    frame->GetDocumentManager()->ActivateView(doc->GetFirstView(), true);
    PumpFor(100);
    wxCommandEvent event(UWM_NEW_MAP, 0);
    event.SetInt(5);
    frame->GetEventHandler()->AddPendingEvent(event);
    PumpUntil([&] { return !script.messages.empty(); }, 60000);
    PumpFor(500);
    g_armed = false;
    ASSERT_TRUE(g_refused) << "an allocation was refused";
    ASSERT_FALSE(script.messages.empty());
    EXPECT_TRUE(script.messages[0].Contains("not enough memory")) << script.messages[0];
    EXPECT_EQ(DocumentCount(), 2u) << "both maps are open";
    EXPECT_TRUE(SavedBytes(doc) == before) << "the map imported into is as it was";
    EXPECT_TRUE(SavedBytes(other) == otherBefore);
    EXPECT_TRUE(frame->IsShown());
}

// Into the open map and into a map made for the import: the first large allocation (the new
// map's dialog), and ones while the shapes are made into items, joined and first drawn.
INSTANTIATE_TEST_SUITE_P(Refused, ImportMemory,
                         ::testing::Values(Refusal{false, 1}, Refusal{false, 100}, Refusal{false, 300}, Refusal{true, 1},
                                           Refusal{true, 100}, Refusal{true, 300}, Refusal{true, 380}));

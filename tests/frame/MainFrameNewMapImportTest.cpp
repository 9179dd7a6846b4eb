// New maps made from the open map (its selection or an area of it) and imports of an SVG drawing
// or a shapefile, driven through the frame's new-map event with their dialogs answered as a user.
#include "VltPaths.h"
#include <shapefil.h>
#include <unistd.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>
#include "FrameDriving.h"
#include "ProcessStatus.h"
#include "ImportDriving.h"
#include "app/VizOdirazaDocManager.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"
#include "dialogs/newmap/NewMapSelectionDlg.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/io/ImportProgressDlg.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "dialogs/io/SVGImportDlg.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "items/landmass/LandmassTestSupport.h"
#include "view/Canvas.h"

using namespace Gdiplus;

namespace {

wxString NameOf(CItem* item)
{
    return item->GetProperties()->m_name.GetName();
}

RectF PathBounds(CItem* item)
{
    RectF bounds;
    item->GetItemPath()->GetBounds(&bounds);
    return bounds;
}

void ExpectRect(const RectF& actual, const RectF& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Width, expected.Width, tolerance);
    EXPECT_NEAR(actual.Height, expected.Height, tolerance);
}

struct NewMapImport : MapFrameFixture {
    void OpenMap()
    {
        frame = MakeMapFrame();
        frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
        frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
        doc = NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        base = doc->DocVarsGetPointer()->m_landmasses.front();
    }
    CItem* AddRegion(const wxString& name, RectF rect)
    {
        CItem* item = landtest::MakeChild(ITEM_REGION, rect);
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        item->SetName(name);
        base->lists[ITEM_REGION].push_back(item);
        return item;
    }
    // Posts the new-map event of the kind and waits until the handler has run.
    void PostNewMap(int kind)
    {
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(kind);
        frame->GetEventHandler()->AddPendingEvent(event);
        PumpFor(300);
    }
    CVizOdirazaDoc* Newest()
    {
        auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        return docs.empty() ? nullptr : dynamic_cast<CVizOdirazaDoc*>(docs.back());
    }
    size_t DocumentCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }

    CMainFrameWx* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    CLandmassItem* base = nullptr;
};

TEST_F(NewMapImport, SelectionBecomesAMapScaledAndCentredWithoutTouchingTheClipboard)
{
    OpenMap();
    CItem* forest = AddRegion("Forest", RectF(100, 50, 200, 100));
    CItem* marsh = AddRegion("Marsh", RectF(250, 80, 100, 150));
    base->AddItemToSelection(forest, PointF(-1, -1), *view->GetAppData(), true);
    base->AddItemToSelection(marsh, PointF(-1, -1), *view->GetAppData(), true);
    CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    canvas.m_texture.SetScale(100);
    canvas.m_image.SetXOffset(300);
    canvas.m_image.SetYOffset(200);
    doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    wxSize proposed;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* selection = dynamic_cast<CNewMapSelectionDlg*>(dialog)) {
            proposed = wxSize(selection->GetMapWidth(), selection->GetMapHeight());
            // the source's own canvas, not the parent landmass's
            FillAndClick(dialog, {{9000, "Wetlands"}, {9001, "50"}, {9014, "0"}}, 9015);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(1);
    ASSERT_EQ(DocumentCount(), 2u);
    EXPECT_EQ(proposed, wxSize(250, 180)) << "the selection's bounds propose the size";
    CVizOdirazaDoc* made = Newest();
    ASSERT_NE(made, doc);
    EXPECT_EQ(made->GetTitle(), "Wetlands");
    CDocVars* vars = made->DocVarsGetPointer();
    const wxSize size = vars->m_mapProperties.m_size;
    ASSERT_FALSE(vars->m_landmasses.empty());
    const auto& regions = vars->m_landmasses.front()->lists[ITEM_REGION];
    ASSERT_EQ(regions.size(), 2u);
    // scaled by one half, the two together centred in the map
    RectF first = PathBounds(regions[0]);
    RectF second = PathBounds(regions[1]);
    EXPECT_NEAR(first.Width, 100, 0.5);
    EXPECT_NEAR(second.Height, 75, 0.5);
    RectF both;
    RectF::Union(both, first, second);
    EXPECT_NEAR(both.Width, 125, 0.5);
    EXPECT_NEAR(both.X + both.Width / 2, size.x / 2.0, 1.0);
    EXPECT_NEAR(both.Y + both.Height / 2, size.y / 2.0, 1.0);
    EXPECT_NEAR(second.X - first.X, 75, 0.5) << "their places relative to each other scale too";
    EXPECT_TRUE(frame->m_clipboardItems.empty()) << "the user's clipboard is not used";
    EXPECT_EQ(frame->m_transferItems.size(), 2u);
    EXPECT_FALSE(made->GetUpdateMgr()->CanUndo()) << "the set-up is the new map's baseline";
    // the current theme keeps the source's canvas, scaled from the selection's corner
    const CCanvasProperties& carried = vars->m_canvas.GetProperties();
    EXPECT_EQ(carried.m_texture.GetScale(), 50);
    EXPECT_EQ(carried.m_image.GetXOffset(), 100);
    EXPECT_EQ(carried.m_image.GetYOffset(), 75);
    // the source map is unchanged
    EXPECT_EQ(base->lists[ITEM_REGION].size(), 2u);
    ExpectRect(PathBounds(forest), RectF(100, 50, 200, 100));
}

TEST_F(NewMapImport, ParentLandmassMakesTheCanvasAndHidesTheFirstShoreline)
{
    OpenMap();
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(200, 100, 300, 300));
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    auto* record = static_cast<CLandmassProperties*>(island->GetProperties());
    record->m_fill.SetColor(Color(255, 10, 120, 30));
    record->m_texture.SetScale(80);
    record->m_image.SetXOffset(40);
    record->m_image.SetYOffset(20);
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    CItem* wood = landtest::MakeChild(ITEM_REGION, RectF(260, 180, 100, 60));
    wood->AssignRenderBitmap(doc->NewBitmapHolder());
    island->lists[ITEM_REGION].push_back(wood);
    island->AddItemToSelection(wood, PointF(-1, -1), *view->GetAppData(), true);
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CNewMapSelectionDlg*>(dialog) != nullptr) {
            FillAndClick(dialog, {{9001, "50"}, {9014, "1"}}, 9015);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(1);
    ASSERT_EQ(DocumentCount(), 2u);
    CDocVars* vars = Newest()->DocVarsGetPointer();
    const CCanvasProperties& canvas = vars->m_canvas.GetProperties();
    EXPECT_EQ(canvas.m_fill.GetColor().GetValue(), Color(255, 10, 120, 30).GetValue());
    EXPECT_EQ(canvas.m_texture.GetScale(), 40);
    // the island's image offset less the selection's place in the island (drawn extents), halved
    const RectF selection = wood->GetBounds(false);
    const RectF land = island->GetBounds(false);
    const int dx = int(int(selection.X) - land.X);
    const int dy = int(int(selection.Y) - land.Y);
    EXPECT_NEAR(dx, 60, 8) << "about the region's place in the island";
    EXPECT_EQ(canvas.m_image.GetXOffset(), int((40 - dx) * 0.5));
    EXPECT_EQ(canvas.m_image.GetYOffset(), int((20 - dy) * 0.5));
    ASSERT_TRUE(vars->m_shoreline != nullptr);
    const auto shorelines = vars->m_shoreline->GetAllShorelineOptions();
    ASSERT_FALSE(shorelines.empty());
    EXPECT_FALSE(shorelines[0].m_edge.GetShow());
}

TEST_F(NewMapImport, AreaIsPastedScaledShiftedAndCropped)
{
    OpenMap();
    AddRegion("Inside", RectF(250, 180, 40, 30));
    AddRegion("Outside", RectF(20, 20, 30, 30));
    wxSize mapSize;
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CNewMapFromAreaDlg*>(dialog) != nullptr) {
            FillAndClick(dialog, {{9001, "Valley"}, {9002, "150"}, {9003, "100"}, {9006, "200"}}, 9010);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(2);
    ASSERT_EQ(DocumentCount(), 2u);
    CVizOdirazaDoc* made = Newest();
    EXPECT_EQ(made->GetTitle(), "Valley");
    // its tab shows that name (with the mark of a changed map)
    wxAuiNotebook* tabs = frame->GetNotebook();
    ASSERT_NE(tabs, nullptr);
    wxString shown = tabs->GetPageText(size_t(tabs->GetSelection()));
    shown.EndsWith("*", &shown);
    EXPECT_EQ(shown, "Valley");
    CDocVars* vars = made->DocVarsGetPointer();
    const auto& regions = vars->m_landmasses.front()->lists[ITEM_REGION];
    ASSERT_EQ(regions.size(), 1u) << "what lies outside the area is cropped away";
    EXPECT_EQ(NameOf(regions[0]).BeforeFirst(' '), "Inside");
    // (250, 180) scaled by 2 and moved by (-300, -200)
    ExpectRect(PathBounds(regions[0]), RectF(200, 160, 80, 60), 0.5f);
    for (CItem* item : base->lists[ITEM_REGION])
        EXPECT_FALSE(item->IsSelected()) << "the source's selection is cleared again";
    EXPECT_TRUE(frame->m_clipboardItems.empty());
}

TEST_F(NewMapImport, SvgMakesANewMapNamedAfterTheFileAndSizedToTheDrawing)
{
    frame = MakeMapFrame();
    wxSize proposed;
    bool currentMapOffered = true;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, wxString(VLT_TEST_DATA_DIR) + "/io/Coast.svg");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
            currentMapOffered = import->CurrentMapButton()->IsEnabled();
            import->PercentField()->SetValue("150");
            ChooseSvgKind(import, 1, ITEM_RIVER);
            return int(wxID_OK);
        }
        if (auto* newMap = dynamic_cast<CNewMapDlg*>(dialog)) {
            proposed = newMap->GetMapProperties().m_size;
            FillNewMapDialog(dialog, 700, 600);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(4);
    PumpUntil([&] { return DocumentCount() == 1; });
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_FALSE(currentMapOffered) << "without an open map only a new map can be made";
    EXPECT_EQ(proposed, wxSize(600, 500)) << "400 x 300 at 150% is 600 x 450, raised to 500";
    CVizOdirazaDoc* made = Newest();
    EXPECT_EQ(made->GetTitle(), "Coast");
    EXPECT_EQ(made->GetDocumentName(), "Coast");
    EXPECT_EQ(made->GetFilename(), "Coast");
    EXPECT_TRUE(made->IsModified());
    CDocVars* vars = made->DocVarsGetPointer();
    EXPECT_EQ(vars->m_mapProperties.m_size, wxSize(700, 600));
    ASSERT_EQ(vars->m_landmasses.size(), 2u) << "the closed path is a landmass";
    EXPECT_EQ(NameOf(vars->m_landmasses[1]), "Island");
    ExpectRect(PathBounds(vars->m_landmasses[1]), RectF(0, 0, 600, 450), 0.5f);
    const auto& rivers = vars->m_landmasses[0]->lists[ITEM_RIVER];
    ASSERT_EQ(rivers.size(), 1u) << "the open path is a river";
    EXPECT_EQ(NameOf(rivers[0]), "Creek");
    ExpectRect(PathBounds(rivers[0]), RectF(120, 105, 300, 75), 0.5f);
    EXPECT_FALSE(made->GetUpdateMgr()->CanUndo());
}

TEST_F(NewMapImport, SvgIntoTheOpenMapIsOneUndoStep)
{
    OpenMap();
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, wxString(VLT_TEST_DATA_DIR) + "/io/Coast.svg");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
            PressRadio(import->CurrentMapButton());
            ChooseSvgKind(import, 1, ITEM_RIVER);
            return int(wxID_OK);
        }
        return int(wxID_OK);
    });
    PostNewMap(4);
    PumpUntil([&] { return doc->DocVarsGetPointer()->m_landmasses.size() > landmasses; });
    EXPECT_EQ(DocumentCount(), 1u) << "no new map";
    CDocVars* vars = doc->DocVarsGetPointer();
    ASSERT_EQ(vars->m_landmasses.size(), landmasses + 1);
    ExpectRect(PathBounds(vars->m_landmasses.back()), RectF(0, 0, 400, 300), 0.5f);
    ASSERT_TRUE(doc->GetUpdateMgr()->CanUndo());
    wxCommandEvent undo(wxEVT_MENU, 8023);   // Edit, Undo
    frame->ProcessWindowEvent(undo);
    PumpFor(100);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "exactly one step";
    EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses);
}

// A scale of 0 typed into the SVG import dialog and OK clicked: the refusal is told while the
// dialog stays open with the user's choices (the current map, a path made a river); the scale
// put right, OK imports the paths as chosen into the open map.
TEST_F(NewMapImport, AScaleOfZeroIsToldWhileTheDialogKeepsTheChoices)
{
    OpenMap();
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    const auto rivers = [&] {
        size_t n = 0;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            n += landmass->lists[ITEM_RIVER].size();
        return n;
    };
    const size_t riversBefore = rivers();
    wxWeakRef<wxDialog> importDialog;
    bool openWhenTold = false;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, wxString(VLT_TEST_DATA_DIR) + "/io/Coast.svg");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
            importDialog = dialog;
            PressRadio(import->CurrentMapButton());
            ChooseSvgKind(import, 1, ITEM_RIVER);
            import->PercentField()->SetValue("0");
            ClickOkLater(dialog);
            return int(wxID_NONE);
        }
        if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr) {
            openWhenTold = importDialog && importDialog->IsModal();
            if (openWhenTold) {
                auto* import = static_cast<CSVGImportDlg*>(importDialog.get());
                import->PercentField()->SetValue("100");
                ClickOkLater(import);
            }
            return int(wxID_OK);
        }
        return int(wxID_OK);
    });
    PostNewMap(4);
    PumpUntil([&] { return doc->DocVarsGetPointer()->m_landmasses.size() > landmasses || !script.messages.empty(); });
    PumpFor(100);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].Contains("scale")) << script.messages[0];
    EXPECT_TRUE(openWhenTold) << "the import dialog was gone when the refusal was told: the choices made in it are lost";
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses + 1) << "the landmass path imported";
    EXPECT_EQ(rivers(), riversBefore + 1) << "the path made a river imported as a river";
    for (const wxString& seen : script.seen)
        EXPECT_NE(seen, "CNewMapDlg") << "no new map is offered";
}

// A file whose coordinates no map can hold is refused by its reader with one message that says
// why, and nothing is imported.
TEST_F(NewMapImport, AFileTheReaderRefusesIsToldOnceWithItsReason)
{
    OpenMap();
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    for (const char* file : {"FarPoints.svg", "NanVertex.shp"}) {
        SCOPED_TRACE(file);
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, wxString(VLT_TEST_DATA_DIR) + "/io/" + file);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PostNewMap(wxString(file).EndsWith(".svg") ? 4 : 5);
        PumpUntil([&] { return !script.messages.empty(); });
        PumpFor(300);
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_TRUE(script.messages[0].Contains("cannot be imported")) << script.messages[0];
        EXPECT_EQ(DocumentCount(), 1u);
        EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses);
    }
}

// Three squares of 10.5 x 4.2 degrees in all, with names for only two of them.
void WriteRegions(const wxString& base)
{
    SHPHandle shp = SHPCreate(base.utf8_str(), SHPT_POLYGON);
    const double squares[3][4] = {{10, 40, 12, 42}, {15, 41, 17, 43}, {18, 42, 20.5, 44.2}};
    for (const auto& s : squares) {
        double x[5] = {s[0], s[0], s[2], s[2], s[0]};
        double y[5] = {s[1], s[3], s[3], s[1], s[1]};
        SHPObject* shape = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
    }
    SHPClose(shp);
    DBFHandle dbf = DBFCreate(base.utf8_str());
    DBFAddField(dbf, "NAME", FTString, 20, 0);
    DBFWriteStringAttribute(dbf, 0, 0, "North");
    DBFWriteStringAttribute(dbf, 1, 0, "South");
    DBFClose(dbf);
}

TEST_F(NewMapImport, ShapefileMakesANewMapWithTheShapesAndTheirControlPathsCentred)
{
    frame = MakeMapFrame();
    const wxString base = m_folder + "/regions";
    WriteRegions(base);
    wxSize proposed;
    int kinds = 0;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, base + ".shp");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            EXPECT_NEAR(import->GetXTranslation(), 10, 1e-4);
            EXPECT_NEAR(import->GetYTranslation(), 44.2, 1e-4);
            import->PercentField()->SetValue("200");
            kinds = int(import->KindChoice()->GetCount());
            FillAndClick(dialog, {}, wxID_OK, "shape-import");
            return int(wxID_NONE);
        }
        if (auto* newMap = dynamic_cast<CNewMapDlg*>(dialog)) {
            proposed = newMap->GetMapProperties().m_size;
            FillNewMapDialog(dialog, 500, 500);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(5);
    PumpUntil([&] { return DocumentCount() == 1; });
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(proposed, wxSize(21, 9)) << "10.5 x 4.2 at 200% rounds up";
    CVizOdirazaDoc* made = Newest();
    EXPECT_EQ(made->GetTitle(), "regions");
    EXPECT_TRUE(made->IsModified());
    CDocVars* vars = made->DocVarsGetPointer();
    ASSERT_EQ(vars->m_landmasses.size(), 4u);
    EXPECT_EQ(kinds, 4) << "the area kinds of a polygon file";
    const wxString names[] = {"Landmass 1", "Landmass 2", "Landmass 3"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NameOf(vars->m_landmasses[i + 1]), names[i]) << "no field named exactly \"name\": all are made";
    // (lon - 10, 44.2 - lat) times 2, shifted by ((500 - 21) / 2, (500 - 9) / 2)
    CLandmassItem* first = vars->m_landmasses[1];
    ExpectRect(PathBounds(first), RectF(239.5f, 245.5f + 4.4f, 4, 4), 1e-3f);
    // the control path, simplified, stays on the shape (a ring this small keeps little more
    // than its first vertex, which it repeats at its end)
    RectF control;
    first->GetItemClickPath()->GetBounds(&control);
    const RectF outline = PathBounds(first);
    EXPECT_GE(first->GetItemClickPath()->GetPointCount(), 2);
    EXPECT_NEAR(control.X, outline.X, 1e-3f);
    EXPECT_NEAR(control.Y + control.Height, outline.Y + outline.Height, 1e-3f);
    EXPECT_LE(control.Width, outline.Width + 1e-3f);
    EXPECT_LE(control.Height, outline.Height + 1e-3f);
    ASSERT_EQ(made->m_gridOverlay.GetAllGridOverlayOptions().size(), 1u);
    EXPECT_EQ(wxSize(made->m_gridOverlay.GetAllGridOverlayOptions()[0].width, made->m_gridOverlay.GetAllGridOverlayOptions()[0].height), wxSize(500, 500))
        << "the grid covers the map, not only the shapes";
}

// The counties of a real shapefile at 10,000 %: a new map of a landmass per county, named after it.
TEST_F(NewMapImport, RealCountiesAtTenThousandPercentMakeALandmassEach)
{
    frame = MakeMapFrame();
    wxSize proposed;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, wxString(VLT_TEST_DATA_DIR) + "/io/nc.shp");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            import->PercentField()->SetValue("10000");
            FillAndClick(dialog, {}, wxID_OK, "shape-import");
            return int(wxID_NONE);
        }
        if (auto* newMap = dynamic_cast<CNewMapDlg*>(dialog)) {
            proposed = newMap->GetMapProperties().m_size;
            FillNewMapDialog(dialog, 1000, 500);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(5);
    PumpUntil([&] { return DocumentCount() == 1; });
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(proposed, wxSize(887, 271)) << "8.866875 x 2.707657 at 10,000% rounds up";
    CDocVars* vars = Newest()->DocVarsGetPointer();
    ASSERT_EQ(vars->m_landmasses.size(), 101u) << "the base landmass and one per county";
    // named by the table's "NAME" field, as shapelib reads it
    DBFHandle table = DBFOpen((wxString(VLT_TEST_DATA_DIR) + "/io/nc.dbf").utf8_str(), "rb");
    ASSERT_NE(table, nullptr);
    const int field = DBFGetFieldIndex(table, "name");
    ASSERT_GE(field, 0);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(NameOf(vars->m_landmasses[size_t(i)]), wxString::FromUTF8(DBFReadStringAttribute(table, i - 1, field)));
    DBFClose(table);
    EXPECT_TRUE(script.messages.empty());
}

// A point file and a file of Z polylines (a real storm track file) hold nothing to import.
TEST_F(NewMapImport, PointAndZShapefilesOfferNoKindAndImportNothing)
{
    OpenMap();
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    const wxString base = m_folder + "/towns";
    SHPHandle shp = SHPCreate(base.utf8_str(), SHPT_POINT);
    double x = 10;
    double y = 50;
    SHPObject* town = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
    SHPWriteObject(shp, -1, town);
    SHPDestroyObject(town);
    SHPClose(shp);
    for (const wxString& file : {base + ".shp", wxString(VLT_TEST_DATA_DIR) + "/io/storms_xyz.shp"}) {
        int kinds = -1;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                kinds = int(import->KindChoice()->GetCount());
                FillAndClick(dialog, {}, wxID_OK);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PostNewMap(5);
        PumpUntil([&] { return !script.messages.empty(); });
        EXPECT_EQ(kinds, 0) << file;
        ASSERT_EQ(script.messages.size(), 1u) << "nothing to import is told: " << file;
        EXPECT_EQ(DocumentCount(), 1u);
        EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses);
        for (const wxString& seen : script.seen)
            EXPECT_NE(seen, "CNewMapDlg");
    }
}

// ---------------------------------------------------------------- what an import refuses and tells

void WriteText(const wxString& file, const char* text)
{
    wxFFile out(file, "w");
    out.Write(wxString::FromUTF8(text));
}

// The names of every item of the map, the landmasses first.
std::vector<wxString> ItemNames(CDocVars* vars)
{
    std::vector<wxString> names;
    for (CLandmassItem* landmass : vars->m_landmasses) {
        names.push_back(NameOf(landmass));
        for (const auto& list : landmass->lists)
            for (CItem* item : list)
                names.push_back(NameOf(item));
    }
    return names;
}

// Every point of every item of the map is a number within the reach the view can draw.
::testing::AssertionResult AllPointsDrawable(CDocVars* vars)
{
    for (CLandmassItem* landmass : vars->m_landmasses) {
        std::vector<CItem*> items{landmass};
        for (const auto& list : landmass->lists)
            items.insert(items.end(), list.begin(), list.end());
        for (CItem* item : items) {
            for (GraphicsPath* path : {item->GetItemPath(), item->GetItemClickPath()}) {
                const int n = path != nullptr ? path->GetPointCount() : 0;
                std::vector<PointF> points(static_cast<size_t>(std::max(n, 0)));
                if (n > 0)
                    path->GetPathPoints(points.data(), n);
                for (const PointF& p : points)
                    if (!std::isfinite(p.X) || !std::isfinite(p.Y) || std::fabs(p.X) > 1e6 || std::fabs(p.Y) > 1e6)
                        return ::testing::AssertionFailure() << NameOf(item) << " has the point " << p.X << ", " << p.Y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Files other programs wrote, damaged or holding nothing to import, chosen for import into the
// open map: a file of which nothing can be read is told, with why, and offers no dialog and
// makes nothing; one of which a part could not be read imports the rest and tells what was left.
TEST_F(NewMapImport, DamagedAndEmptyFilesAreToldAndNeverImportNothingAsDone)
{
    OpenMap();
    const wxString data = wxString(VLT_TEST_DATA_DIR) + "/io/";
    const wxString empty = m_folder + "/empty.svg";
    WriteText(empty, "");
    const wxString picture = m_folder + "/picture.svg";
    {
        wxFFile out(picture, "wb");
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        out.Write(png, sizeof png);
    }
    const wxString shapeless = m_folder + "/shapeless.svg";
    WriteText(shapeless, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- drawn elsewhere -->\r\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\">\r\n"
                         "<path id=\"dot\" d=\"M 40 40\"/><path id=\"nothing\"/>"
                         "<circle cx=\"5\" cy=\"5\" r=\"3\"/></svg>\r\n");
    const wxString cutAfterOne = m_folder + "/cut.svg";
    WriteText(cutAfterOne, "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<path id=\"Isle\" d=\"M10 10h80v60z\"/>\n"
                           "<path id=\"Lost\" d=\"M 0 0 L 10");
    // a drawing saved compressed (.svgz), under the name an SVG file takes
    const wxString compressed = m_folder + "/compressed.svg";
    {
        wxFileOutputStream file(compressed);
        wxZlibOutputStream gzip(file, -1, wxZLIB_GZIP);
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0h50v50z\"/></svg>";
        gzip.Write(svg.data(), svg.size());
    }
    const wxString otherXml = m_folder + "/letter.svg";
    WriteText(otherXml, "<?xml version=\"1.0\"?>\n<note><to>Tove</to><from>Jani</from></note>\n");
    // an svg element of another namespace, as a document that borrows the name writes it
    const wxString otherSvg = m_folder + "/borrowed.svg";
    WriteText(otherSvg, "<svg xmlns=\"urn:x-survey\"><path d=\"M0 0h50v50z\"/></svg>\n");
    const wxString textShapes = m_folder + "/notes.shp";
    WriteText(textShapes, "These are not the shapes you are looking for.\n");
    WriteText(m_folder + "/notes.shx", "Nor is this their index.\n");
    struct Case {
        wxString file;
        std::vector<const char*> told;   // texts of the one message
        size_t landmassesAdded;
    };
    const Case cases[] = {
        {data + "Broken.svg", {"holds no paths", "not well-formed XML from line 1"}, 0},
        {empty, {"holds no paths", "not well-formed XML"}, 0},
        {picture, {"holds no paths", "not well-formed XML"}, 0},
        {shapeless, {"holds no paths", "1 circle", "Nothing was imported"}, 0},
        {cutAfterOne, {"Only the paths before the error were read", "from line 3"}, 1},
        {compressed, {"holds no paths", "compressed with gzip", "unpack it"}, 0},
        {otherXml, {"holds no paths", "no SVG drawing", "<note>"}, 0},
        {otherSvg, {"holds no paths", "no SVG drawing", "<svg> is not of the SVG namespace"}, 0},
        {data + "NullsOnly.shp", {"no lines or areas"}, 0},
        {data + "Unindexed.shp", {"Unindexed.shx", "not beside it"}, 0},
        {textShapes, {"not a shapefile"}, 0},
        {data + "CutShort.shp", {"2 of the 3 shapes", "cut short"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.ToStdString());
        const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
        bool offered = false;
        bool answered = false;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, c.file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
                offered = true;
                PressRadio(import->CurrentMapButton());
                return int(wxID_OK);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                offered = true;
                PressRadio(import->CurrentMapButton());
                FillAndClick(dialog, {}, wxID_OK);
                return int(wxID_NONE);
            }
            if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
                answered = true;
            return int(wxID_OK);
        });
        PostNewMap(c.file.EndsWith(".svg") ? 4 : 5);
        PumpUntil([&] { return answered; }, 5000);
        PumpFor(200);
        EXPECT_EQ(DocumentCount(), 1u);
        EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size() - landmasses, c.landmassesAdded);
        if (c.landmassesAdded == 0 && c.file.EndsWith(".svg")) {
            EXPECT_FALSE(offered) << "a drawing with nothing to import offers no dialog";
        }
        EXPECT_EQ(script.messages.size(), 1u);
        for (const char* text : c.told)
            EXPECT_TRUE(!script.messages.empty() && script.messages[0].Contains(text))
                << text << " in " << (script.messages.empty() ? wxString("no message") : script.messages[0]);
        // a map made for nothing is closed again, so the next file starts from the open map alone
        while (DocumentCount() > 1)
            wxDocManager::GetDocumentManager()->CloseDocument(Newest(), true);
    }
}

namespace {

// The answers to File > Import of the file into the open map at 1,000 %; `done` is set once the
// import dialog has closed. Any other dialog is answered OK.
std::function<int(wxDialog*)> IntoTheOpenMapAt1000(const wxString& file, bool& done)
{
    return [file, &done](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, file);
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            PressRadio(import->CurrentMapButton());
            import->PercentField()->SetValue("1000");
            FillAndClick(dialog, {}, wxID_OK);
            dialog->CallAfter([&done] { done = true; });
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    };
}

} // namespace

// Shapefiles carrying the degenerate parts GIS layers hold (rings of one or two vertices or of
// one point repeated, polylines of one vertex or of two equal ones), imported into the open map
// with the file's first kind: every part that holds a point of the outline becomes an item as it
// is (a polyline of one vertex holds none), nothing is told and the map stays drawable through a
// full redraw.
TEST_F(NewMapImport, DegeneratePartsOfAShapefileImportWithoutHarm)
{
    OpenMap();
    const wxString data = wxString(VLT_TEST_DATA_DIR) + "/io/";
    struct Case {
        wxString file;
        std::vector<wxString> made;   // the names of the items made
    };
    const Case cases[] = {
        {data + "Slivers.shp", {"Dot", "Dash", "Same", "Real"}},
        {data + "Stubs.shp", {"Still", "Line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.ToStdString());
        bool done = false;
        DialogScript script(IntoTheOpenMapAt1000(c.file, done));
        const std::vector<wxString> before = ItemNames(doc->DocVarsGetPointer());
        PostNewMap(5);
        PumpUntil([&] { return done; }, 5000);
        PumpFor(500);
        std::vector<wxString> made;
        for (const wxString& name : ItemNames(doc->DocVarsGetPointer()))
            if (std::find(before.begin(), before.end(), name) == before.end())
                made.push_back(name);
        EXPECT_EQ(made, c.made);
        EXPECT_TRUE(AllPointsDrawable(doc->DocVarsGetPointer()));
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        PumpFor(300);
        for (const wxString& message : script.messages)
            ADD_FAILURE() << "told: " << message;
    }
}

struct ImportCase {
    const char* file;      // in the test data folder, or written by the test when it starts with '/'
    const char* percent;   // typed into the percentage field
    bool currentMap;
    bool taken;            // the scale is taken (a new map is offered, or the shapes are added)
    const char* told;      // a text of the one refusal, when not taken
};

// The percentage is refused past what the largest map holds, with the range in the message; a
// drawing of points near the float range is refused by its reader with its reason.
TEST_F(NewMapImport, ScalesPastTheLargestMapAreRefusedWithTheirRange)
{
    OpenMap();
    const wxString huge = m_folder + "/huge.svg";
    WriteText(huge, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                    "<path id=\"World\" d=\"M -3e38 -3e38 L 3e38 -3e38 L 3e38 3e38 Z\"/>"
                    "<path id=\"Line\" d=\"M 0 0 L 1e38 1e38\"/></svg>");
    const wxString regions = m_folder + "/regions";
    WriteRegions(regions);
    const ImportCase cases[] = {
        {"Coast.svg", "1e40", false, false, "5000.00%"},
        {"Coast.svg", "5000.5", false, false, "5000.00%"},
        {"Coast.svg", "-5", false, false, "above 0%"},
        {"Coast.svg", "150", false, true, nullptr},
        // points near the float range are refused by the reader, whatever the scale
        {"/huge.svg", "100", true, false, "cannot be imported"},
        {"/huge.svg", "1e-34", true, false, "cannot be imported"},
        {"/regions.shp", "99999999999", false, false, "190476.19%"},
        {"/regions.shp", "190477", false, false, "190476.19%"},
        {"/regions.shp", "190476", false, true, nullptr},
    };
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + c.percent);
        const wxString file = c.file[0] == '/' ? m_folder + c.file : wxString(VLT_TEST_DATA_DIR) + "/io/" + c.file;
        const bool svg = file.EndsWith(".svg");
        const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
        bool newMapOffered = false;
        // the shapefile dialog is answered through its own OK: a scale it refuses is told while
        // it stays open with the user's choices, and the user then cancels it
        wxWeakRef<wxDialog> shapeDialog;
        bool shapeDialogOpenWhenTold = false;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
                if (c.currentMap)
                    PressRadio(import->CurrentMapButton());
                import->PercentField()->SetValue(c.percent);
                return int(wxID_OK);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                shapeDialog = dialog;
                import->PercentField()->SetValue(c.percent);
                ClickOkLater(dialog);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                newMapOffered = true;
                return int(wxID_CANCEL);
            }
            if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr && shapeDialog && shapeDialog->IsModal()) {
                shapeDialogOpenWhenTold = true;
                wxDialog* open = shapeDialog.get();
                open->CallAfter([open] { open->EndModal(wxID_CANCEL); });
            }
            return int(wxID_OK);
        });
        PostNewMap(svg ? 4 : 5);
        const auto offered = [&] { return newMapOffered; };
        const auto added = [&] { return doc->DocVarsGetPointer()->m_landmasses.size() > landmasses; };
        PumpUntil([&] { return offered() || added() || !script.messages.empty(); }, 5000);
        PumpFor(100);
        EXPECT_EQ(offered() || added(), c.taken);
        EXPECT_EQ(DocumentCount(), 1u);
        EXPECT_TRUE(AllPointsDrawable(doc->DocVarsGetPointer()));
        if (c.taken) {
            EXPECT_TRUE(script.messages.empty()) << script.messages[0];
        } else {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_TRUE(script.messages[0].Contains(c.told)) << script.messages[0];
            if (!svg) {
                EXPECT_TRUE(shapeDialogOpenWhenTold)
                    << "the shapefile dialog was gone when the refusal was told: the choices made in it are lost";
            }
            // a scale refused names the largest map; a file refused by its reader, its coordinates
            if (wxString(c.told) != "cannot be imported") {
                EXPECT_TRUE(script.messages[0].Contains("20000 x 20000")) << script.messages[0];
            }
        }
        if (added()) {
            // 6e38 at 1e-34 % is 600 pixels, from the map's origin
            ExpectRect(PathBounds(doc->DocVarsGetPointer()->m_landmasses[landmasses]), RectF(0, 0, 600, 600), 0.5f);
        }
    }
}

// Shapes in a projected system (metres or feet) go in flat as they are, a unit to a pixel at
// 100 %: the user is told so, with the system and its unit, before the dialog that names degrees.
TEST_F(NewMapImport, ShapesInAProjectedSystemAreToldAndImportedFlat)
{
    OpenMap();
    // A shapefile of one square polygon with its corner at (x0, y0).
    const auto writeSquare = [](const wxString& path, double x0, double y0, double side) {
        SHPHandle shp = SHPCreate(path.utf8_str(), SHPT_POLYGON);
        double x[5] = {x0, x0, x0 + side, x0 + side, x0};
        double y[5] = {y0, y0 + side, y0 + side, y0, y0};
        SHPObject* square = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
        SHPWriteObject(shp, -1, square);
        SHPDestroyObject(square);
        SHPClose(shp);
    };
    const wxString base = m_folder + "/zone";
    writeSquare(base, 500000, 5000000, 20000);
    const wxString degrees = m_folder + "/degrees";
    WriteRegions(degrees);
    const wxString eastern = m_folder + "/eastern";
    writeSquare(eastern, 350, 10, 5);
    const char* utm =
        "PROJCS[\"WGS 84 / UTM zone 32N\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,"
        "298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_"
        "Mercator\"],PARAMETER[\"central_meridian\",9],PARAMETER[\"false_easting\",500000],UNIT[\"metre\",1],"
        "AXIS[\"Easting\",EAST],AXIS[\"Northing\",NORTH]]";
    const char* feet =
        "PROJCRS[\"NAD83 / Texas Central (ftUS)\",BASEGEOGCRS[\"NAD83\",ANGLEUNIT[\"degree\",0.0174532925199433]],"
        "CONVERSION[\"SPCS83 Texas Central zone (US survey foot)\",METHOD[\"Lambert Conic Conformal (2SP)\"]],"
        "CS[Cartesian,2],AXIS[\"easting (X)\",east,LENGTHUNIT[\"US survey foot\",0.304800609601219]],"
        "AXIS[\"northing (Y)\",north,LENGTHUNIT[\"US survey foot\",0.304800609601219]]]";
    const char* geographic = "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
                             "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]";
    struct Projected {
        wxString file;
        const char* projection;   // the .prj written beside it; null for none
        std::vector<const char*> told;   // nothing told for degrees
        RectF first;                     // the first shape where the import puts it
    };
    const Projected cases[] = {
        {base, utm, {"\"WGS 84 / UTM zone 32N\"", "measured in metre", "one metre becomes one map pixel"},
         RectF(0, 0, 1000, 1000)},
        {base, feet, {"\"NAD83 / Texas Central (ftUS)\"", "measured in US survey foot"}, RectF(0, 0, 1000, 1000)},
        {base, nullptr, {"beyond longitudes of -180 to 360", "one unit of the file"}, RectF(0, 0, 1000, 1000)},
        // longitudes counted from 0 to 360 are degrees, with or without a word
        {eastern, nullptr, {}, RectF(0, 0, 0.25f, 0.25f)},
        // regions.shp's first square, 10..12 by 40..42 degrees from the corner (10, 44.2), at 5 %
        {degrees, geographic, {}, RectF(0, 0.11f, 0.1f, 0.1f)},
    };
    for (const Projected& c : cases) {
        SCOPED_TRACE(c.projection != nullptr ? c.projection : "no projection file");
        wxRemoveFile(c.file + ".prj");
        if (c.projection != nullptr)
            WriteText(c.file + ".prj", c.projection);
        const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
        size_t toldBeforeDialog = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, c.file + ".shp");
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                toldBeforeDialog = script.messages.size();
                PressRadio(import->CurrentMapButton());
                import->PercentField()->SetValue("5");
                ClickOkLater(dialog);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PostNewMap(5);
        PumpUntil([&] { return doc->DocVarsGetPointer()->m_landmasses.size() > landmasses; }, 5000);
        PumpFor(100);
        ASSERT_GT(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses) << "the shapes are imported";
        ExpectRect(PathBounds(doc->DocVarsGetPointer()->m_landmasses[landmasses]), c.first, 0.01f);
        if (c.told.empty()) {
            EXPECT_TRUE(script.messages.empty()) << script.messages[0];
            continue;
        }
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(toldBeforeDialog, 1u) << "told before the dialog that names degrees";
        for (const char* text : c.told)
            EXPECT_TRUE(script.messages[0].Contains(text)) << text << " in " << script.messages[0];
    }
}

// A shapefile far wider than the int range: the dialog shows its sizes as they are, and opens on
// the whole percentage that makes the shapes fill a usable map.
TEST_F(NewMapImport, ShapefileDialogShowsAnySizeAndOpensOnAUsableScale)
{
    frame = MakeMapFrame();
    const wxString wide = m_folder + "/wide";
    {
        SHPHandle shp = SHPCreate(wide.utf8_str(), SHPT_ARC);
        double x[2] = {0, 9e8};   // near the largest coordinate the reader takes
        double y[2] = {0, 4.5e8};
        SHPObject* line = SHPCreateSimpleObject(SHPT_ARC, 2, x, y, nullptr);
        SHPWriteObject(shp, -1, line);
        SHPDestroyObject(line);
        SHPClose(shp);
    }
    struct Opening {
        wxString file;
        const char* percent;
        const char* width;
        const char* height;
        wxSize proposed;   // the new map's size at that percentage
    };
    const Opening cases[] = {
        // 2000 / 8.866875 = 225.55..; the fields show the whole degrees scaled (8 and 2)
        {wxString(VLT_TEST_DATA_DIR) + "/io/nc.shp", "22555%", "1804", "451", wxSize(2000, 611)},
        // 9e8 x 4.5e8 at the least whole percentage, 1 %
        {wide + ".shp", "1%", "9000000", "4500000", wxSize(0, 0)},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.file.ToStdString());
        wxString percent, width, height;
        bool noteWhole = false;
        wxSize proposed;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, c.file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                dialog->CallAfter([&, dialog, import] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    PumpFor(100);
                    percent = import->PercentField()->GetValue();
                    width = import->WidthField()->GetValue();
                    height = import->HeightField()->GetValue();
                    noteWhole = true;
                    for (wxWindow* child : dialog->GetChildren())
                        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().Contains("Alpha"))
                            noteWhole = text->GetSize().x >= text->GetBestSize().x &&
                                        text->GetPosition().x >= 0 &&
                                        text->GetRect().GetRight() < dialog->GetClientSize().x;
                    MaybeScreenshot("shape-import-opening");
                    ClickOkLater(dialog);
                });
                return int(wxID_NONE);
            }
            if (auto* newMap = dynamic_cast<CNewMapDlg*>(dialog)) {
                proposed = newMap->GetMapProperties().m_size;
                return int(wxID_CANCEL);
            }
            // a scale the dialog refuses leaves it open; the user then cancels it
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog); box && box->GetMessage().Contains("scale")) {
                for (wxWindow* top : wxTopLevelWindows)
                    if (auto* open = dynamic_cast<CImportShapeDlg*>(top); open && open->IsModal())
                        open->CallAfter([open] { open->EndModal(wxID_CANCEL); });
            }
            return int(wxID_OK);
        });
        PostNewMap(5);
        PumpUntil([&] { return !percent.empty() && (proposed.x > 0 || script.messages.size() >= 2); }, 5000);
        PumpFor(100);
        EXPECT_EQ(percent, c.percent);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_TRUE(noteWhole) << "the note stands whole in the dialog";
        if (c.proposed.x > 0) {
            EXPECT_EQ(proposed, c.proposed);
        } else {
            // told first that 9e8 is no longitude, then that 9e8 pixels fit no map
            ASSERT_EQ(script.messages.size(), 2u);
            EXPECT_TRUE(script.messages[0].Contains("not in degrees")) << script.messages[0];
            EXPECT_TRUE(script.messages[1].Contains("at most 0.00222%")) << script.messages[1];
        }
    }
}

// What an import leaves out is told in one message: the drawing elements other than paths and the
// arcs in paths of an SVG file; the shape types of a shapefile that make no items.
TEST_F(NewMapImport, WhatIsNotImportedIsToldInOneMessage)
{
    OpenMap();
    const wxString mixed = m_folder + "/mixed.svg";
    WriteText(mixed, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                     "<path id=\"Bay\" d=\"M 10 10 L 100 10 A 20 20 0 0 1 100 50 a 5 5 0 0 0 -10 0 Z\"/>"
                     "<circle cx=\"5\" cy=\"5\" r=\"3\"/><circle cx=\"9\" cy=\"5\" r=\"3\"/>"
                     "<rect x=\"0\" y=\"0\" width=\"4\" height=\"4\"/><svg:ellipse cx=\"1\" cy=\"1\" rx=\"1\" ry=\"2\"/>"
                     "</svg>");
    // transforms the paths do not take as drawn: of groups whose paths stand apart, a rotation,
    // a translation an earlier path carries on to one without a transform of its own
    const wxString groups = m_folder + "/groups.svg";
    WriteText(groups, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                      "<g transform=\"translate(10,0)\"><path d=\"M0 0 L10 0 L10 10 Z\"/></g>"
                      "<g style=\"transform: scale(2)\"><g><path d=\"M20 0 L30 0 L30 10 Z\"/></g></g>"
                      "<path transform=\"rotate(30 5 5) translate(4)\" d=\"M40 0 L50 0 L50 10 Z\"/>"
                      "<path d=\"M60 0 L70 0 L70 10 Z\"/></svg>");
    const wxString relative = m_folder + "/relative.svg";
    WriteText(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                        "<path transform=\"translate(100,0)\" d=\"m 10,10 30,0 0,30 z\"/>"
                        "<path transform=\"translate(100,0)\" d=\"M 10,50 l 30,0 0,30 z\"/></svg>");
    const wxString layer = m_folder + "/layer.svg";
    WriteText(layer, "<svg xmlns=\"http://www.w3.org/2000/svg\"><g transform=\"translate(0,-852.36)\">"
                     "<g style=\"text-transform:uppercase;transform-origin:0 0\"><path d=\"M0 20 L5 20 L5 25 Z\"/></g>"
                     "<path d=\"M0 0 L10 0 L10 10 Z\"/><g transform=\"translate(0 0)\"></g>"
                     "<path d=\"M20 0 L30 0 L30 10 Z\"/></g></svg>");
    // transforms taken otherwise than written, as drawings from other editors write them: after
    // the path data (the first path goes untransformed, the others take the one before theirs),
    // a scale before a translation, a scale an earlier path carries on to a translated one
    const wxString late = m_folder + "/late.svg";
    WriteText(late, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                    "<path d=\"M0 0 L10 0 L10 10 Z\" transform=\"translate(-200 -300)\"/>"
                    "<path d=\"M20 0 L30 0 L30 10 Z\" transform=\"translate(-200 -300)\"/>"
                    "<path d=\"M40 0 L50 0 L50 10 Z\" style=\"transform: translate(-200px, -300px)\"/></svg>");
    const wxString order = m_folder + "/order.svg";
    WriteText(order, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                     "<path transform=\"translate(5,5)\" d=\"M0 0 L10 0 L10 10 Z\"/>"
                     "<path transform=\"translate(5,5)\" d=\"M0 20 L10 20 L10 30 Z\"/>"
                     "<path transform=\"scale(2) translate(10,0)\" d=\"M20 0 L30 0 L30 10 Z\"/>"
                     "<path transform=\"translate(5,5)\" d=\"M60 0 L70 0 L70 10 Z\"/></svg>");
    // one path whose transform follows its data, or every path with the same transform after its
    // data but the first: the drawing is only moved as a whole, which the import does anyway
    const wxString moved = m_folder + "/moved.svg";
    WriteText(moved, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                     "<path d=\"M0 0 L10 0 L10 10 Z\" transform=\"translate(50 50) scale(1)\"/></svg>");
    // ... unless it is mirrored or stretched: a y axis turned upwards after the data
    const wxString flipped = m_folder + "/flipped.svg";
    WriteText(flipped, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                       "<path d=\"M0 0 L10 0 L0 10 Z\" transform=\"scale(1,-1)\"/></svg>");
    // clippings and masks, the paths that make them and hidden ones, which the drawing shows as
    // no shape of their own (icon themes write a clip path of the whole page in front of each group)
    const wxString clipped = m_folder + "/clipped.svg";
    WriteText(clipped, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                       "<defs><clipPath id=\"c\"><path d=\"M0 0 H50 V50 H0 Z\"/></clipPath></defs>"
                       "<mask id=\"m\"><path d=\"M0 0 H5 V5 Z\" fill=\"white\"/></mask>"
                       "<g clip-path=\"url(#c)\"><path d=\"M10 10 L100 10 L100 100 Z\"/></g>"
                       "<path style=\"mask:url(#m)\" d=\"M0 60 L10 60 L10 70 Z\"/>"
                       "<path style=\"mask: none\" clip-path=\"none\" d=\"M20 60 L30 60 L30 70 Z\"/>"
                       "<g style=\"display:none\"><path d=\"M40 60 L50 60 L50 70 Z\"/></g>"
                       "<path display=\"none\" style=\"display: inline\" d=\"M60 60 L70 60 L70 70 Z\"/></svg>");
    // a matrix, which the import does not apply, leaves the paths after it as drawn
    const wxString matrix = m_folder + "/matrix.svg";
    WriteText(matrix, "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                      "<path transform=\"matrix(1 0 0 1 5 5)\" d=\"M0 0 L10 0 L10 10 Z\"/>"
                      "<path d=\"M20 0 L30 0 L30 10 Z\"/><path d=\"M40 0 L50 0 L50 10 Z\"/></svg>");
    // an svg within the drawing places what it holds by its x and y and its viewBox, as a group's
    // transform does: told when its paths stand apart from the others, not when it holds them
    // all or places them where they are
    const wxString nested = m_folder + "/nested.svg";
    WriteText(nested, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                      "<path d=\"M0 0 L100 0 L100 100 Z\"/>"
                      "<svg x=\"150\" y=\"50\"><path d=\"M0 0 L100 0 L100 100 Z\"/></svg>"
                      "<svg width=\"50\" height=\"50\" viewBox=\"0 0 100 100\"><path d=\"M0 0 L9 9 Z\"/></svg>"
                      "<svg x=\"0\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
                      "<path d=\"M0 0 L9 0 L9 9 Z\"/></svg></svg>");
    const wxString inset = m_folder + "/inset.svg";
    WriteText(inset, "<svg xmlns=\"http://www.w3.org/2000/svg\"><svg x=\"20\" y=\"30\">"
                     "<path d=\"M0 0 L100 0 L100 100 Z\"/><path d=\"M0 200 L100 200 L100 300 Z\"/></svg></svg>");
    // an icon's face drawn as a circle of two arcs, its eyes holes in it: what is left are the eyes
    const wxString face = m_folder + "/face.svg";
    WriteText(face, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                    "<path d=\"M8 1a7 7 0 100 14A7 7 0 008 1zM5 5h2v3H5zM9 5h2v3H9z\"/></svg>");
    // a circle as editors write it, four arcs after one letter, and two arcs with their flags
    // written together: every arc is counted
    const wxString circle = m_folder + "/circle.svg";
    WriteText(circle, "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 H 50 V 50 Z\"/>"
                      "<path d=\"m 120,900 a 20,20 0 0 1 -20,20 20,20 0 0 1 -20,-20 20,20 0 0 1 20,-20 "
                      "20,20 0 0 1 20,20 z\"/><path d=\"M 0 0 a1 1 0 01 2 2 1 1 0 10 3 3 L 0 5 Z\"/></svg>");
    // style sheets as web tools and editors write them: the import applies none, so rules that
    // hide, move or clip what they select are told (a rule in a comment is none); rules of
    // colours and strokes change no shape, as the presentation attributes do not
    const wxString styled = m_folder + "/styled.svg";
    WriteText(styled, "<svg xmlns=\"http://www.w3.org/2000/svg\"><defs><style type=\"text/css\"><![CDATA[\n"
                      "/* .old { display: none } */ .cls-1{fill:#333;stroke:none}\n"
                      ".cls-2 { display : none !important }\n"
                      "@media screen { #Bay { transform: translate(10px, 0) } .cls-3{fill:red} }\n"
                      ".cls-4{clip-path:none;mask:none}]]></style></defs>"
                      "<path id=\"Bay\" class=\"cls-1\" d=\"M0 0 L10 0 L10 10 Z\"/>"
                      "<path class=\"cls-2\" d=\"M20 0 L30 0 L30 10 Z\"/></svg>");
    const wxString coloured = m_folder + "/coloured.svg";
    WriteText(coloured, "<svg xmlns=\"http://www.w3.org/2000/svg\"><style>.cls-1{fill:#333}</style>"
                        "<path class=\"cls-1\" d=\"M0 0 L10 0 L10 10 Z\"/></svg>");
    // paths the dialog lists that hold no outline: no data, blanks, a lone move, moves closed,
    // arcs alone; each makes no item
    const wxString shapeless = m_folder + "/shapeless.svg";
    WriteText(shapeless, "<svg xmlns=\"http://www.w3.org/2000/svg\"><path id=\"Isle\" d=\"M0 0 H100 V100 Z\"/>"
                         "<path id=\"none\"/><path d=\"\"/><path d=\" , \"/><path d=\"M 50 50\"/>"
                         "<path d=\"M 5 5 Z m 1 1 z\"/><path d=\"M 0 0 A 5 5 0 0 1 10 0\"/></svg>");
    const wxString towns = m_folder + "/towns";
    {
        SHPHandle shp = SHPCreate(towns.utf8_str(), SHPT_POINT);
        double x = 10;
        double y = 50;
        SHPObject* town = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
        SHPWriteObject(shp, -1, town);
        SHPDestroyObject(town);
        SHPClose(shp);
    }
    struct Told {
        wxString file;
        std::vector<const char*> named;
        bool imports;
        std::vector<const char*> unnamed = {};
    };
    const Told cases[] = {
        // an arc is dropped and its path goes on from where the arc began: its end is joined to
        // nothing, and the bay, its arcs dropped, is left a line, which makes no landmass
        {mixed,
         {"holds no paths that can be imported", "2 elliptical arcs", "goes on from where", "2 circles",
          "1 rectangle", "1 ellipse"},
         false,
         {"joined by"}},
        {towns + ".shp", {"points"}, false},
        {wxString(VLT_TEST_DATA_DIR) + "/io/storms_xyz.shp", {"with Z values"}, false},
        {wxString(VLT_TEST_DATA_DIR) + "/io/Coast.svg", {}, true},
        {groups,
         {"2 transforms of groups", "1 rotation, skew or matrix", "1 path without a transform of its own"},
         true},
        {relative, {"1 translation of a path that begins with a relative move"}, true},
        {layer, {}, true},
        {late, {"1 transform of a path not applied as written"}, true},
        {order, {"2 transforms of paths not applied as written"}, true},
        {moved, {}, true},
        {flipped, {"1 transform of a path not applied as written"}, true},
        {clipped, {"2 clippings or masks", "2 paths of clip paths, masks", "1 hidden path"}, true},
        {matrix, {"1 rotation, skew or matrix"}, true, {"without a transform of", "not applied as written"}},
        {nested, {"2 placements of svg elements within the drawing"}, true, {"transform"}},
        {inset, {}, true},
        {face, {"2 elliptical arcs", "round parts drawn with arcs, such as circles", "are missing"}, true},
        {circle, {"6 elliptical arcs"}, true},
        {styled, {"2 rules of style sheets that hide, move or clip"}, true, {"display: none"}},
        {coloured, {}, true},
        {shapeless, {"6 paths without an outline", "1 elliptical arc"}, true},
    };
    for (const Told& c : cases) {
        SCOPED_TRACE(c.file.ToStdString());
        const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
        bool answered = false;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, c.file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
                PressRadio(import->CurrentMapButton());
                return int(wxID_OK);
            }
            if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr)
                answered = true;
            return int(wxID_OK);
        });
        PostNewMap(c.file.EndsWith(".svg") ? 4 : 5);
        PumpUntil([&] { return answered || doc->DocVarsGetPointer()->m_landmasses.size() > landmasses; }, 3000);
        PumpFor(200);
        EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size() > landmasses, c.imports);
        if (c.named.empty()) {
            EXPECT_TRUE(script.messages.empty());
            continue;
        }
        ASSERT_EQ(script.messages.size(), 1u);
        for (const char* name : c.named)
            EXPECT_TRUE(script.messages[0].Contains(name)) << name << " in " << script.messages[0];
        for (const char* name : c.unnamed)
            EXPECT_FALSE(script.messages[0].Contains(name)) << name << " in " << script.messages[0];
    }
}

// A drawing nested a hundred thousand groups deep, as generators of fractals and trees write
// them: what is not imported is told as of a flat one, the groups' transforms counted once each
// with the clipping and the hiding among them; and one whose every level holds a path, which the
// scan reads in memory in proportion to the file.
TEST_F(NewMapImport, WhatIsNotImportedIsToldOfADeeplyNestedDrawing)
{
    OpenMap();
    constexpr int kDepth = 100000;
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
                       "<path id=\"Top\" d=\"M0 0 L10 0 L10 10 Z\"/><defs><clipPath id=\"c\">";
    for (int i = 0; i < 1000; ++i)
        text += "<g>";
    text += "<path d=\"M0 0 H50 V50 H0 Z\"/>";
    for (int i = 0; i < 1000; ++i)
        text += "</g>";
    text += "</clipPath></defs>";
    for (int i = 0; i < kDepth; ++i)
        text += i == kDepth / 2       ? "<svg:g transform=\"translate(1 0)\" clip-path=\"url(#c)\">"
                : i == kDepth * 7 / 10 ? "<g transform=\"translate(1 0)\" style=\"display:none\">"
                : i % 2 == 0           ? "<svg:g transform=\"translate(1 0)\">"
                                       : "<g transform=\"translate(1 0)\">";
    text += "<path id=\"Deep\" d=\"M0 20 L10 20 L10 30 Z\"/>";
    for (int i = kDepth - 1; i >= 0; --i)
        text += i % 2 == 0 && i != kDepth * 7 / 10 ? "</svg:g>" : "</g>";
    text += "</svg>";
    const wxString deep = m_folder + "/deep.svg";
    WriteText(deep, text.c_str());

    // every level a group with a transform holding an empty path and the next level
    constexpr int kLevels = 12000;
    std::string levels = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < kLevels; ++i)
        levels += "<g transform=\"translate(1 0)\"><path d=\"\"/>";
    for (int i = 0; i < kLevels; ++i)
        levels += "</g>";
    levels += "</svg>";
    const wxString everyLevel = m_folder + "/every-level.svg";
    WriteText(everyLevel, levels.c_str());

    struct Told {
        wxString file;
        std::vector<const char*> named;
        size_t imported;
    };
    const Told cases[] = {
        {deep,
         {"Not imported: 100000 transforms of groups (", "1 clipping or mask (",
          "shapes of their own: 1 path of a clip path, mask, marker, pattern, symbol or definitions, 1 hidden path"},
         3},
        {everyLevel, {"holds no paths that can be imported", "Not imported: 12000 transforms of groups ("}, 0},
    };
    for (const Told& c : cases) {
        SCOPED_TRACE(c.file.ToStdString());
        const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, c.file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
                PressRadio(import->CurrentMapButton());
                return int(wxID_OK);
            }
            return int(wxID_OK);
        });
        ASSERT_TRUE(ResetPeak());
        const long before = StatusKb("VmHWM:");
        PostNewMap(4);
        PumpUntil([&] { return !script.messages.empty(); }, 60000);
        PumpFor(200);
        // the file is a few megabytes: reading it takes no more than some times as much
        EXPECT_LT(StatusKb("VmHWM:") - before, 64 * 1024) << "kB more at the peak";
        EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size() - landmasses, c.imported);
        ASSERT_EQ(script.messages.size(), 1u);
        for (const char* name : c.named)
            EXPECT_TRUE(script.messages[0].Contains(name)) << name << " in " << script.messages[0];
    }
}

// ---------------------------------------------------------------- long imports

// The map as it is saved.
std::vector<std::uint8_t> SavedBytes(CVizOdirazaDoc* document)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    document->Serialize(ar);
    ar.Close();
    return bytes;
}

// The edges of a grid of nodes one degree apart, from longitude 0 to columns and latitude 0 to
// rows, as polylines of three points; count lines at most.
void WriteGridLines(const wxString& base, int columns, int rows, int count)
{
    SHPHandle shp = SHPCreate(base.utf8_str(), SHPT_ARC);
    int written = 0;
    const auto line = [&](double x0, double y0, double x1, double y1) {
        if (written >= count)
            return;
        double x[3] = {x0, (x0 + x1) / 2 + 0.1, x1};
        double y[3] = {y0, (y0 + y1) / 2 + 0.1, y1};
        SHPObject* shape = SHPCreateSimpleObject(SHPT_ARC, 3, x, y, nullptr);
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
        ++written;
    };
    for (int r = rows; r >= 0; --r)
        for (int c = 0; c < columns; ++c)
            line(c, r, c + 1, r);
    for (int r = rows; r > 0; --r)
        for (int c = 0; c <= columns; ++c)
            line(c, r, c, r - 1);
    SHPClose(shp);
}

// Presses Cancel of the import's progress dialog as soon as the program handles an event of it
// once it is shown (a moment into the import) and has passed `after` items.
class CancelProgress : public wxEventFilter
{
public:
    explicit CancelProgress(size_t after) : m_after(after) { wxEvtHandler::AddFilter(this); }
    ~CancelProgress() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* progress = window != nullptr ? dynamic_cast<CImportProgressDlg*>(wxGetTopLevelParent(window)) : nullptr;
        if (progress == nullptr)
            return Event_Skip;
        if (pressed || !progress->IsShown())
            return Event_Skip;
        shown = shown || progress->IsShownOnScreen();
        if (progress->GetDone() < m_after)
            return Event_Skip;
        pressed = true;
        doneAtCancel = progress->GetDone();
        wxWindow* cancel = progress->FindWindow(wxID_CANCEL);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        if (cancel != nullptr)
            cancel->GetEventHandler()->ProcessEvent(click);
        return Event_Skip;
    }
    bool shown = false;
    bool pressed = false;
    size_t doneAtCancel = 0;

private:
    size_t m_after;
};

bool AnyProgressDialog()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (dynamic_cast<CImportProgressDlg*>(top) != nullptr && !top->IsBeingDeleted())
            return true;
    return false;
}

// A long import shows its progress; Cancel part way leaves the map as it was saved (lines already
// joined onto its road included), with no undo step, and tells nothing.
TEST_F(NewMapImport, CancelledImportShowsItsProgressAndLeavesTheMapAsItWas)
{
    OpenMap();
    AddRegion("Forest", RectF(100, 50, 200, 100));
    CItem* road = landtest::MakeChild(ITEM_ROAD, RectF(0, 0, 600, 4));
    road->AssignRenderBitmap(doc->NewBitmapHolder());
    road->SetName("Coast Road");
    base->lists[ITEM_ROAD].push_back(road);
    doc->CreateDocVarsBaseline(50);
    const std::vector<std::uint8_t> before = SavedBytes(doc);
    const wxString lines = m_folder + "/grid";
    WriteGridLines(lines, 30, 20, 1200);
    CancelProgress cancel(1);
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, lines + ".shp");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            PressRadio(import->CurrentMapButton());
            import->KindChoice()->SetSelection(1);   // Road
            import->PercentField()->SetValue("2000");
            ClickOkLater(dialog);
            return int(wxID_NONE);
        }
        return int(wxID_OK);
    });
    PostNewMap(5);
    PumpUntil([&] { return cancel.pressed && !AnyProgressDialog(); }, 60000);
    PumpFor(200);
    EXPECT_TRUE(cancel.shown) << "the progress was on the screen";
    ASSERT_TRUE(cancel.pressed);
    EXPECT_GE(cancel.doneAtCancel, 1u) << "lines were imported and joined before Cancel";
    RecordProperty("linesBeforeCancel", int(cancel.doneAtCancel));
    EXPECT_LT(cancel.doneAtCancel, 1200u);
    EXPECT_FALSE(AnyProgressDialog());
    EXPECT_TRUE(script.messages.empty()) << script.messages[0];
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "a cancelled import is no step";
    EXPECT_TRUE(SavedBytes(doc) == before) << "the map's bytes are as they were";
    CLandmassItem* now = doc->DocVarsGetPointer()->m_landmasses.front();
    ASSERT_EQ(now->lists[ITEM_ROAD].size(), 1u);
    EXPECT_EQ(NameOf(now->lists[ITEM_ROAD][0]), "Coast Road");
    // the same import let run joins lines onto the road: what Cancel took back
    {
        DialogScript again([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, lines + ".shp");
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                PressRadio(import->CurrentMapButton());
                import->KindChoice()->SetSelection(1);
                import->PercentField()->SetValue("2000");
                FillAndClick(dialog, {}, wxID_OK);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PostNewMap(5);
        PumpUntil([&] { return doc->GetUpdateMgr()->CanUndo() && !AnyProgressDialog(); }, 120000);
        EXPECT_TRUE(doc->GetUpdateMgr()->CanUndo());
        EXPECT_FALSE(SavedBytes(doc) == before);
        EXPECT_LT(doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_ROAD].size(), 1201u);
    }
}

// An import whose items could not fit into memory is refused (or, where the machine has the
// memory, asked about and declined) before any item is made: both open maps stay as they were and
// the program goes on.
TEST_F(NewMapImport, AnImportRefusedForMemoryLeavesTheOpenMapsAlive)
{
    OpenMap();
    AddRegion("Forest", RectF(100, 50, 200, 100));
    CVizOdirazaDoc* other = NewBlankMap(frame, 600, 500, 2);
    ASSERT_NE(other, nullptr);
    const std::vector<std::uint8_t> otherBefore = SavedBytes(other);
    const std::vector<std::uint8_t> before = SavedBytes(doc);
    // 200,000 small squares: as landmasses about 30 GB
    const wxString squares = m_folder + "/squares";
    WriteSquaresShapefile(squares, 200000, 500, 0.02, 0.01);
    long answer = 0;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, squares + ".shp");
            return int(wxID_NONE);
        }
        if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
            PressRadio(import->CurrentMapButton());
            ClickOkLater(dialog);   // Landmass, the first kind offered
            return int(wxID_NONE);
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            answer = box->GetMessageDialogStyle();
            return int((answer & wxYES_NO) != 0 ? wxID_NO : wxID_OK);
        }
        return int(wxID_OK);
    });
    // the other map is the active one; the import goes into the first
    frame->GetDocumentManager()->ActivateView(doc->GetFirstView(), true);
    PumpFor(100);
    PostNewMap(5);
    PumpUntil([&] { return !script.messages.empty(); }, 60000);
    PumpFor(300);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].Contains("200000 items")) << script.messages[0];
    EXPECT_TRUE(script.messages[0].Contains("memory")) << script.messages[0];
    EXPECT_EQ(DocumentCount(), 2u) << "both maps are open";
    EXPECT_TRUE(SavedBytes(doc) == before);
    EXPECT_TRUE(SavedBytes(other) == otherBefore);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_TRUE(frame->IsShown());
}

// Drawings and shapefiles whose names end in capitals (as older programs and other systems write
// them, REGIONS.SHP beside REGIONS.SHX and REGIONS.DBF) are listed by the import's file chooser
// and imported like any other.
TEST_F(NewMapImport, FilesWithCapitalExtensionsAreListedAndImported)
{
    frame = MakeMapFrame();
    WriteRegions(m_folder + "/regions");
    for (const char* ext : {"shp", "shx", "dbf"})
        ASSERT_TRUE(wxRenameFile(m_folder + "/regions." + ext, m_folder + "/REGIONS." + wxString(ext).Upper()));
    ASSERT_TRUE(wxCopyFile(wxString(VLT_TEST_DATA_DIR) + "/io/Coast.svg", m_folder + "/COAST.SVG"));
    const struct
    {
        int kind;
        const char* file;
        std::vector<const char*> listed, hidden;
    } cases[] = {
        {4, "COAST.SVG", {"coast.svg", "COAST.SVG", "Coast.Svg"}, {"coast.png", "coast.svg.txt"}},
        {5, "REGIONS.SHP", {"regions.shp", "REGIONS.SHP", "Regions.Shp"}, {"regions.shx", "REGIONS.DBF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t before = DocumentCount();
        wxString wronglyShown;
        bool asked = false;   // the file dialog passes the hook twice
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                if (!asked) {
                    asked = true;
                    for (const char* name : c.listed)
                        if (!viewtest::FileChooserLists(files, name))
                            wronglyShown << " not listed: " << name;
                    for (const char* name : c.hidden)
                        if (viewtest::FileChooserLists(files, name))
                            wronglyShown << " listed: " << name;
                }
                AcceptFile(files, m_folder + "/" + c.file);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CSVGImportDlg*>(dialog) != nullptr || dynamic_cast<CImportShapeDlg*>(dialog) != nullptr) {
                FillAndClick(dialog, {}, wxID_OK);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                FillNewMapDialog(dialog, 2500, 2500);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PostNewMap(c.kind);
        PumpUntil([&] { return DocumentCount() > before; }, 20000);
        EXPECT_TRUE(wronglyShown.empty()) << wronglyShown.utf8_str();
        ASSERT_EQ(DocumentCount(), before + 1);
        EXPECT_GT(Newest()->DocVarsGetPointer()->m_landmasses.size(), 1u) << "the shapes are imported";
    }
}

} // namespace

// The wind rose of a map is scaled with the rest when a map is made of the whole area at another
// scale: its centre goes where the scale takes it, as every other item's does, and it is not cropped away.
TEST_F(NewMapImport, WindRoseOfAWholeAreaIsScaledWithTheMap)
{
    frame = MakeMapFrame();
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(
        wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx", wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    PumpUntil([this] { return view->IsInitialized(); });
    Settle();
    const wxSize whole = doc->DocVarsGetPointer()->m_mapProperties.m_size;
    const auto& roses = doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_WINDROSE];
    ASSERT_EQ(roses.size(), 1u);
    const PointF centre = roses[0]->FindCentroid(nullptr);
    for (const int percent : {37, 150, 300}) {
        SCOPED_TRACE(percent);
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapFromAreaDlg*>(dialog) != nullptr) {
                FillAndClick(dialog, {{9002, "0"}, {9003, "0"}, {9004, wxString::Format("%d", whole.x)},
                                      {9005, wxString::Format("%d", whole.y)}, {9006, wxString::Format("%d", percent)}},
                             9010);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        const size_t before = DocumentCount();
        PostNewMap(2);
        ASSERT_EQ(DocumentCount(), before + 1);
        CVizOdirazaDoc* made = Newest();
        const auto& madeRoses = made->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_WINDROSE];
        EXPECT_EQ(madeRoses.size(), 1u) << "the wind rose lies on the new map";
        const PointF moved = madeRoses.empty() ? PointF(-1, -1) : madeRoses[0]->FindCentroid(nullptr);
                EXPECT_NEAR(moved.X, centre.X * percent / 100.0, 1.0);
        EXPECT_NEAR(moved.Y, centre.Y * percent / 100.0, 1.0);
        view->Activate(true);   // the sample map is the source of the next one
        PumpFor(200);
        ASSERT_EQ(manager->GetCurrentView(), view);
    }
}

namespace {

// Two islands, 10 to 16 and 20 to 22 degrees east, 40 to 44 north, written by the shapefile
// library and then given the header bounds of a writer that got them wrong (in the main file and
// its index alike): the minimum x, y and the maximum x, y.
void WriteIslandsWithHeaderBounds(const wxString& base, const double bounds[4])
{
    SHPHandle shp = SHPCreate(base.utf8_str(), SHPT_POLYGON);
    const double squares[2][4] = {{10, 40, 16, 44}, {20, 40, 22, 42}};
    for (const auto& s : squares) {
        double x[5] = {s[0], s[0], s[2], s[2], s[0]};
        double y[5] = {s[1], s[3], s[3], s[1], s[1]};
        SHPObject* shape = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
    }
    SHPClose(shp);
    for (const char* extension : {".shp", ".shx"}) {
        wxFFile file(base + extension, "r+b");
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.Seek(36));
        ASSERT_EQ(file.Write(bounds, 4 * sizeof(double)), 4 * sizeof(double));   // little-endian doubles
    }
}

} // namespace

// A header whose bounds miss the shapes (left zero by a writer that streams its shapes, or stale
// after an edit): the dialog offers the shapes' own north-west corner and size, and every shape
// lands on the new map.
TEST_F(NewMapImport, HeaderBoundsThatMissTheShapesStillPutEveryShapeOnTheNewMap)
{
    frame = MakeMapFrame();
    struct Case {
        const char* name;
        double bounds[4];
    };
    const Case cases[] = {
        {"zero", {0, 0, 0, 0}},
        {"first-shape-only", {10, 40, 16, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString base = m_folder + "/" + c.name;
        WriteIslandsWithHeaderBounds(base, c.bounds);
        double x = -1, y = -1, percent = 0;
        wxString width, height;
        wxSize proposed;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, base + ".shp");
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CImportShapeDlg*>(dialog)) {
                x = import->GetXTranslation();
                y = import->GetYTranslation();
                percent = import->GetImportScale();
                width = import->WidthField()->GetValue();
                height = import->HeightField()->GetValue();
                ClickOkLater(dialog);
                return int(wxID_NONE);
            }
            if (auto* newMap = dynamic_cast<CNewMapDlg*>(dialog)) {
                proposed = newMap->GetMapProperties().m_size;
                FillNewMapDialog(dialog, std::max(500, proposed.x), std::max(500, proposed.y));
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        PostNewMap(5);
        PumpUntil([&] { return DocumentCount() == 1 || !script.messages.empty(); }, 5000);
        PumpFor(100);
        for (const wxString& message : script.messages)
            ADD_FAILURE() << "told: " << message;
        ASSERT_EQ(DocumentCount(), 1u);
        EXPECT_NEAR(x, 10.0, 1e-9);
        EXPECT_NEAR(y, 44.0, 1e-9);
        // the shapes span 12 x 4 degrees; the longer side fills the opening map
        const double s = percent / 100.0;
        EXPECT_EQ(width.ToStdString(), std::to_string(int(12 * s)));
        EXPECT_EQ(height.ToStdString(), std::to_string(int(4 * s)));
        EXPECT_EQ(proposed, wxSize(int(std::ceil(12 * s)), int(std::ceil(4 * s))));
        CDocVars* vars = Newest()->DocVarsGetPointer();
        const wxSize size = vars->m_mapProperties.m_size;
        ASSERT_EQ(vars->m_landmasses.size(), 3u) << "the canvas and the two islands";
        for (size_t i = 1; i < vars->m_landmasses.size(); ++i) {
            const RectF bounds = PathBounds(vars->m_landmasses[i]);
            EXPECT_GE(bounds.X, -0.01f) << i;
            EXPECT_GE(bounds.Y, -0.01f) << i;
            EXPECT_LE(bounds.X + bounds.Width, size.x + 0.01f) << i;
            EXPECT_LE(bounds.Y + bounds.Height, size.y + 0.01f) << i;
        }
        wxDocManager::GetDocumentManager()->CloseDocument(Newest(), true);
    }
}

// An index (.shx) that lists fewer shapes than the main file holds, as an index left from before
// shapes were added: the shapes it lists are imported and the user is told, in the one message,
// how many the file holds that were left out.
TEST_F(NewMapImport, AnIndexListingFewerShapesThanTheFileHoldsIsTold)
{
    OpenMap();
    const wxString base = m_folder + "/stale";
    WriteRegions(base);
    {
        // the index of the first shape alone: its header's length (16-bit words) and one entry
        wxFFile index(base + ".shx", "r+b");
        ASSERT_TRUE(index.IsOpened());
        const unsigned char words[4] = {0, 0, 0, 54};   // (100 + 8) / 2, big-endian
        ASSERT_TRUE(index.Seek(24));
        ASSERT_EQ(index.Write(words, 4), 4u);
        index.Close();
        ASSERT_EQ(truncate(static_cast<const char*>((base + ".shx").fn_str()), 108), 0);
    }
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    bool answered = false;
    DialogScript script(IntoTheOpenMapAt1000(base + ".shp", answered));
    PostNewMap(5);
    PumpUntil([&] { return answered && !script.messages.empty(); }, 5000);
    PumpFor(300);
    EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size() - landmasses, 1u);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].Contains("2 of the 3 shapes")) << script.messages[0];
    EXPECT_TRUE(script.messages[0].Contains(".shx")) << script.messages[0];
}

#pragma once
// The map-view benchmarks' shared set-up: the toolkit and GDI+ started with the program's fonts,
// a shown frame whose map view shows a large map with one base landmass, and the teardown in
// the order the toolkit needs (view, frame, pending events, document).
#include "VltPaths.h"
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusAdditions.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "controls/ThemeKept.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

struct CBenchMapScene {
    wxFrame* frame = nullptr;
    std::unique_ptr<CVizOdirazaDoc> doc;
    std::unique_ptr<CVLTView> view;
    CLandmassItem* base = nullptr;

    // A frame of that client size and a document of a size x size map holding its base landmass.
    void Begin(int size, wxSize client = wxSize(1280, 800))
    {
        // (its theme font and colours looked up once, as the program's map frames keep them: the
        // toolkit's look-up on every paint is no cost of the view's)
        frame = new TThemeKept<wxFrame>(nullptr, wxID_ANY, "map", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(client);
        doc = std::make_unique<CVizOdirazaDoc>();
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_size = wxSize(size, size);
        base = new CLandmassItem();
        base->CreateLandmass(nullptr, nullptr, doc->NewBitmapHolder(), wxSize(size, size));
        vars->m_landmasses.push_back(base);
    }

    // The base landmass's children rendered, the view attached, shown and given its first update.
    void Show()
    {
        base->PreRenderCombined(false, wxString(), Gdiplus::RectF(), false);
        doc->SetFinishedDocSetup();
        view = std::make_unique<CVLTView>();
        view->Attach(doc.get(), frame);
        view->GetScrolledWindow()->SetSize(frame->GetClientSize());
        frame->Show();
        for (int i = 0; i < 50; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        view->OnUpdate(nullptr, nullptr);
    }

    // The 1,000-box scene of the screen-update benchmarks: count flat boxes of the region's colour
    // (the benchmarks measure the view, not item drawing) at places drawn from seed 7; the first
    // one, returned, a 12 x 12 box at (100, 100).
    CKindStandInItem* AddFlatBoxes(int count)
    {
        const int size = doc->DocVarsGetPointer()->m_mapProperties.m_size.GetWidth();
        CKindStandInItem* first = nullptr;
        std::srand(7);
        for (int i = 0; i < count; ++i) {
            auto* leaf = new CKindStandInItem(ITEM_REGION);
            const float x = float(std::rand() % (size - 80)), y = float(std::rand() % (size - 80));
            leaf->SetRect(Gdiplus::RectF(x, y, 20.0f + float(std::rand() % 60), 20.0f + float(std::rand() % 60)));
            leaf->SetItemID(CItem::GetNewUniqueID());
            leaf->AssignRenderBitmap(doc->NewBitmapHolder());
            base->lists[ITEM_REGION].push_back(leaf);
            if (i == 0)
                first = leaf;
        }
        if (first != nullptr)
            first->SetRect(Gdiplus::RectF(100, 100, 12, 12));
        return first;
    }

    // One step of the small box moving 4 pixels across and back: its part of the combined bitmap
    // re-rendered, the dirty region recomposed and repainted.
    void MoveBoxStep(CKindStandInItem* box, float* x)
    {
        const Gdiplus::RectF before(*x, 100.0f, 12.0f, 12.0f);
        *x = *x == 100.0f ? 104.0f : 100.0f;
        const Gdiplus::RectF after(*x, 100.0f, 12.0f, 12.0f);
        box->SetRect(after);
        Gdiplus::RectF changed;
        Gdiplus::RectF::Union(changed, before, after);
        changed.Inflate(2.0f, 2.0f);
        base->PreRenderCombined(false, wxString(), changed, false);
        view->AddToDirtyRegion(changed);
        view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, Gdiplus::PointF(-1, -1));
    }

    void End()
    {
        view.reset();
        if (frame != nullptr)
            frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessPendingEvents();
        doc.reset();
    }
};

// Starts the toolkit and GDI+ with the program's fonts; when prepare answers true, runs the
// selected benchmarks through a ratio reporter and hands it to ratios (which prints the ratios
// and ends the scene); then shuts the toolkit down. 1 when the toolkit or prepare failed.
template <class Prepare, class Ratios>
int RunWithToolkit(int argc, char** argv, Prepare prepare, Ratios ratios)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    int rc = 1;
    if (prepare()) {
        CRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        ratios(reporter);
        rc = 0;
    }
    // GDI+ is not shut down once a window existed (fontconfig's clean-up aborts then).
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return rc;
}

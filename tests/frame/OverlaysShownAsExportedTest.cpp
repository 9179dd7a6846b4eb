// The overlays the map window shows are the ones an export or a print draws: a grid of every kind
// set through Map > Grid Options..., whole or narrower than the map, and the projection graticule
// and the border of every line style set through their dialogs lie on the same pixels of the
// window at one map pixel to a screen pixel as in the whole map drawn afresh at scale 1.
#include "ScreenStaleSupport.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;

namespace {

constexpr int kMenuGridOptions = 8073;
constexpr int kMenuProjectionOptions = 8080;
constexpr int kMenuBorderOptions = 8082;

class OverlaysShownAsExported : public stale::Fixture
{
protected:
    // One of the option dialogs of the Map menu, its record edited as given, confirmed with OK
    // (and No to applying a new projection to the map's items).
    template <class Dialog>
    void Confirm(int menu, const std::function<void(Dialog*)>& edit)
    {
        int shown = 0;
        DialogScript ok([&](wxDialog* dialog) {
            auto* options = dynamic_cast<Dialog*>(dialog);
            if (options == nullptr)
                return int(wxID_NO);
            ++shown;
            edit(options);
            return int(wxID_OK);
        });
        Menu(menu);
        ASSERT_EQ(1, shown);
    }
    // The window against the export, pixel for pixel.
    void ExpectShownAsExported(const wxString& name)
    {
        int width = 0;
        const std::vector<std::uint32_t> shown = Shown(&width);
        const std::vector<std::uint32_t> exported = Exported();
        const stale::Difference d = stale::Compare(shown, exported, width);
        stale::MaybeSave(shown, width, "shown-" + name);
        stale::MaybeSave(exported, width, "exported-" + name);
        EXPECT_EQ(0, d.pixels) << "the window and the export differ: " << d.Text();
    }
    // The map window's picture once the pending paint ran (one map pixel to a screen pixel).
    std::vector<std::uint32_t> Shown(int* width)
    {
        window->Refresh();
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), width);
    }
    // The whole map drawn afresh at scale 1, as the export and the print draw it.
    std::vector<std::uint32_t> Exported()
    {
        const wxSize size = view->GetMapSize();
        Bitmap direct(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
        {
            Graphics graphics(&direct);
            graphics.Clear(Color(0u));
            EXPECT_TRUE(view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false));
        }
        return stale::Pixels(&direct);
    }
};

TEST_F(OverlaysShownAsExported, EveryKindOfGridLiesWhereTheExportDrawsIt)
{
    Open(800, 600);
    if (HasFatalFailure())
        return;
    struct Case {
        const char* name;
        GridType type;
        int width;  // 0: the map's
        int lineSize;
    };
    const Case cases[] = {
        {"rectangle", GRID_TYPE_RECTANGLE, 0, 4},     {"rectangle, narrower", GRID_TYPE_RECTANGLE, 451, 3},
        {"hex", GRID_TYPE_HEX, 0, 4},                 {"diamond", GRID_TYPE_DIAMOND, 0, 2},
        {"isometric", GRID_TYPE_ISOMETRIC, 0, 4},     {"dot", GRID_TYPE_DOT, 0, 4},
        {"dot, wide line set", GRID_TYPE_DOT, 0, 10}, {"dot, narrower", GRID_TYPE_DOT, 451, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridOptions grid;
        grid.SetVariableGridOptions(view->GetMapSize());
        if (c.width > 0)
            grid.width = c.width;
        grid.gridType = c.type;
        grid.lineSize = c.lineSize;
        grid.dotSize = 12;
        grid.horSpace = 70;
        grid.vertSpace = 90;
        grid.unitHeight = 80;
        grid.isoVert = true;
        grid.labelShow = c.type != GRID_TYPE_DOT;
        grid.opacity = 100;
        grid.color = Color(0xFFE02020U);
        Confirm<CGridOptionsDlg>(kMenuGridOptions, [&](CGridOptionsDlg* dialog) { dialog->SetGridOptions({grid}); });
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(view->GetGridOverlay()->GetAnyVisible());
        ExpectShownAsExported(wxString("grid ") + c.name);
    }
}

TEST_F(OverlaysShownAsExported, TheGraticuleOfEveryProjectionLiesWhereTheExportDrawsIt)
{
    Open(800, 600);
    if (HasFatalFailure())
        return;
    const ProjectionType types[] = {PROJECTION_TYPE_ROBINSON,       PROJECTION_TYPE_EQUIRECTANGULAR,
                                    PROJECTION_TYPE_SPHERICAL_MERCATOR, PROJECTION_TYPE_TRANSVERSE_MERCATOR,
                                    PROJECTION_TYPE_WINKEL_TRIPEL,  PROJECTION_TYPE_AZIMUTHAL_NORTH,
                                    PROJECTION_TYPE_AZIMUTHAL_SOUTH};
    for (const ProjectionType type : types) {
        SCOPED_TRACE(testing::Message() << "projection type " << int(type));
        Confirm<CProjectionDlg>(kMenuProjectionOptions, [&](CProjectionDlg* dialog) {
            CProjectionOptions options = dialog->GetProjectionOptions();
            options.projectionType = type;
            options.projWidth = 700;
            dialog->SetProjectionOptions(options);
        });
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(view->GetProjectionOverlay()->GetVisible());
        ExpectShownAsExported(wxString::Format("graticule %d", int(type)));
    }
}

TEST_F(OverlaysShownAsExported, EveryBorderLineLiesWhereTheExportDrawsIt)
{
    Open(800, 600);
    if (HasFatalFailure())
        return;
    struct Case {
        const char* name;
        BorderLineStyle style;
        bool margin, outline, frame = false;
    };
    const Case cases[] = {
        {"single", BORDER_LINE_STYLE_SINGLE, false, false},
        {"single with a margin", BORDER_LINE_STYLE_SINGLE, true, false},
        {"double, outlined", BORDER_LINE_STYLE_DOUBLE, true, true},
        {"thin double", BORDER_LINE_STYLE_DOUBLE_THIN, false, false},
        {"thin triple", BORDER_LINE_STYLE_TRIPLE_THIN, true, false},
        {"dashed", BORDER_LINE_STYLE_DASH, true, false},
        {"framed, with corners", BORDER_LINE_STYLE_SINGLE, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Confirm<CBorderOptionsDlg>(kMenuBorderOptions, [&](CBorderOptionsDlg* dialog) {
            CBorderOptions options = dialog->GetBorderOptions();
            options.SetShowFrameImage(c.frame);
            options.SetFrameImageName("Classic Frame.png");
            options.SetFrameImageScale(70);
            options.SetShowCornerImage(c.frame);
            options.SetCornerImageName("Classic Corner.png");
            options.SetShowBorderLine(true);
            options.SetBorderStyle(c.style);
            options.SetBorderLineSize(7);
            options.SetShowMargin(c.margin);
            options.SetXMargin(23);
            options.SetYMargin(40);
            options.SetShowBorderOutline(c.outline);
            dialog->SetBorderOptions(options);
        });
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(view->GetBordersOverlay()->GetVisible());
        ExpectShownAsExported(wxString("border ") + c.name);
    }
}

} // namespace

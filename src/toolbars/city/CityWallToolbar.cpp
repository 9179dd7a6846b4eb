/*
 * Sets up the shared shape-area bar for city walls: a variant chooses its features, and the bar
 * works on the record stored here through Settings(). The default constructor fixes the variant
 * before any window exists, and Create then builds the controls.
 */
#include "toolbars/city/CityWallToolbar.h"

#include "frame/SettingsChangeEvent.h"

namespace {

CShapeAreaToolbar::Variant CityWallVariant()
{
    CShapeAreaToolbar::Variant variant;
    variant.drawModes = false;
    // Keeps a pointer to the static array, so the names outlive the variant.
    variant.imageNames = CCityWallToolbar::kCityWallImageNames;
    variant.check = CShapeAreaToolbar::CHECK_MERGE;
    variant.freehandPen = CShapeAreaToolbar::KEPT;
    variant.previewEveryUpdate = false;
    return variant;
}

}  // namespace

const char* const CCityWallToolbar::kCityWallImageNames[4] = {"FreeShape", "RectOpenShape", "EllipseOpenShape",
                                                              "PolygonOpenShape"};

wxIMPLEMENT_DYNAMIC_CLASS(CCityWallToolbar, wxPanel);

CCityWallToolbar::CCityWallToolbar() : CShapeAreaToolbar(101, TOOL_CITY_WALL, "City Wall Toolbar", CityWallVariant())
{
}

CCityWallToolbar::CCityWallToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CCityWallToolbar()
{
    // By now the base and m_settings are constructed, so virtual calls made while building reach
    // this class's overrides.
    Create(parent, id, pos, size, style);
}

bool CCityWallToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateBar(parent, id, pos, size, style);
}

void CCityWallToolbar::SetToolBar(const CCityWallToolSettings& settings, double resolution, double worldUnitValue,
                                  double mapUnit)
{
    // Stored first, so whatever TakeMapValues reads through Settings() is already the new record.
    m_settings = settings;
    TakeMapValues(resolution, worldUnitValue, mapUnit);
}

void CCityWallToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

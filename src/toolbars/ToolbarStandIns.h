#pragma once
// TODO: stand-ins for the settings bars that later work builds (the overland, city and dungeon
// creation bars). Each has its
// bar's class, window id, name and SetToolBar arguments, so the tool options window can own and
// show it; it takes the tool's own record where that record exists and the base record until the
// tool's record lands, shows the bar's name, and keeps what it was given. Replace each by its
// bar (and its record) and delete it here.
#include <functional>
#include <wx/panel.h>
#include "archive/AppSettings.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "items/toolsettings/ToolSettings.h"

class wxStaticText;

class CToolbarStandIn : public wxPanel
{
public:
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    // The stand-ins have no images: they only note that the look reached them.
    void SetSizedBitmaps();
    void SetBitmapsToButtons() {}

    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    int GetLoadCount() const { return m_loads; }
    // The number the bar posts its record with.
    int GetSettingsCode() const { return m_code; }

    // Tests watch each bar's SetSizedBitmaps (with the bar's name); an empty function stops it.
    static void WatchLooksForTesting(std::function<void(const wxString& barName)> watcher);

protected:
    CToolbarStandIn(const char* name, int code) : m_barName(name), m_code(code) {}
    bool CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void TakeMapValues(double resolution, double worldUnitValue, double mapUnit);
    // Called after each record: counts it and lays the bar out.
    void Took();

private:
    const char* m_barName;
    int m_code;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    int m_loads = 0;
    wxStaticText* m_label = nullptr;
};

template <class Record>
class TToolbarStandIn : public CToolbarStandIn
{
public:
    void SetToolBar(const Record& settings)
    {
        m_settings = settings;
        Took();
    }
    void SetToolBar(const Record& settings, double resolution, double worldUnitValue, double mapUnit)
    {
        m_settings = settings;
        TakeMapValues(resolution, worldUnitValue, mapUnit);
        Took();
    }
    const Record& GetToolSettings() const { return m_settings; }

protected:
    using CToolbarStandIn::CToolbarStandIn;
    Record m_settings;
};

#define VLT_TOOLBAR_STAND_IN(Class, Record, Name, Id, Code)                                                  \
    class Class : public TToolbarStandIn<Record>                                                              \
    {                                                                                                         \
        wxDECLARE_DYNAMIC_CLASS(Class);                                                                       \
                                                                                                              \
    public:                                                                                                   \
        Class() : TToolbarStandIn<Record>(Name, Code) {}                                                      \
        Class(wxWindow* parent, wxWindowID id = Id, const wxPoint& pos = wxDefaultPosition,                  \
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)                               \
            : Class()                                                                                         \
        {                                                                                                     \
            CreateBar(parent, id, pos, size, style);                                                          \
        }                                                                                                     \
        bool Create(wxWindow* parent, wxWindowID id = Id, const wxPoint& pos = wxDefaultPosition,             \
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)                         \
        {                                                                                                     \
            return CreateBar(parent, id, pos, size, style);                                                   \
        }                                                                                                     \
    }


/*
 * Posts the bar's wall record with the bar's settings code.
 */
#include "toolbars/dungeon/WallToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWallToolbar, wxPanel);

void CWallToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

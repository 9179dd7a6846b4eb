/*
 * Posts the bar's pool record with the bar's settings code.
 */
#include "toolbars/dungeon/PoolToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPoolToolbar, wxPanel);

void CPoolToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

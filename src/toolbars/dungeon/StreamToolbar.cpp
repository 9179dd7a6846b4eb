/*
 * Posts the bar's stream record with the bar's settings code.
 */
#include "toolbars/dungeon/StreamToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStreamToolbar, wxPanel);

void CStreamToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

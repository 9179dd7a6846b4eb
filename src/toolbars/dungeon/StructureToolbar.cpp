/*
 * Posts the bar's structure record with the bar's current settings code.
 */
#include "toolbars/dungeon/StructureToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStructureToolbar, wxPanel);

void CStructureToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

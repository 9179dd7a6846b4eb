/*
 * Binds the shared pen-or-shape bar to posting a path record.
 */
#include "toolbars/dungeon/PathToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPathToolbar, wxPanel);

void CPathToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

/*
 * Posts the bar's room record with the bar's settings code.
 */
#include "toolbars/dungeon/RoomToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRoomToolbar, wxPanel);

void CRoomToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

#pragma once
// The frame's pane windows, gathered for the frame.
#include <wx/panel.h>
#include <vector>
#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "archive/settings/PresetStack.h"
#include "windows/MiniMapWnd.h"
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"
#include "windows/ToolWnd.h"
#include "windows/TutorialWnd.h"

class CPreviewImageList;
class CTileImageList;


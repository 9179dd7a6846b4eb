/*
 * Gives each plain member a definite start value, since bools, enums and the scale would otherwise
 * be indeterminate; the embedded tool records construct themselves.
 */
#include "items/core/AppData.h"

CAppData::CAppData()
    : m_bShiftDown(false)
    , m_bCtrlDown(false)
    , m_bAltDown(false)
    , m_bSpaceDown(false)
    , m_bMiddlePan(false)
    , m_bLeftDown(false)
    , m_bRightDown(false)
    , m_bDragging(false)
    , m_dScaleFactor(1.0)
    , m_ptDown(-1.0f, -1.0f)
    , m_ptMouse(-1.0f, -1.0f)
    , m_nToolSubType(TOOL_SELECT)
    , m_nToolType(TOOL_TYPE_EDIT)
    , m_nCursorType(static_cast<CursorType>(0))
    , m_previewQuality(PREVIEW_QUALITY_2)
{
}

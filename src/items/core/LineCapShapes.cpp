/*
 * Turns a cap number into geometry appended to the caller's path, together with how to paint it
 * and where the line should stop. The path is only added to and never cleared, so shapes already
 * in it stay.
 */
#include "items/core/LineCapShapes.h"

#include "gdiplus/Gdiplus.h"
#include "properties/annotation/LineProperties.h"

using namespace Gdiplus;

bool BuildLineCapShape(int cap, GraphicsPath& shape, bool& fill, float& inset)
{
    switch (cap) {
    case LINE_TOOL_CAP_ARROW:
        shape.AddLine(1.0f, -2.0f, 0.0f, 0.0f);
        shape.AddLine(0.0f, 0.0f, -1.0f, -2.0f);
        shape.AddLine(-1.0f, -2.0f, 1.0f, -2.0f);
        fill = true;
        inset = 1.9f;
        return true;
    case LINE_TOOL_CAP_CLASSIC_ARROW:
        shape.AddLine(1.0f, -2.0f, 0.0f, 0.0f);
        shape.AddLine(0.0f, 0.0f, -1.0f, -2.0f);
        // The notch reaches y = -1.33, so the inset is smaller here: at 1.0 the line still ends
        // inside the filled part.
        shape.AddLine(-1.0f, -2.0f, 0.0f, -1.3333334f);
        shape.AddLine(0.0f, -1.3333334f, 1.0f, -2.0f);
        fill = true;
        inset = 1.0f;
        return true;
    case LINE_TOOL_CAP_OPEN_ARROW:
        shape.AddLine(1.5f, -3.0f, 0.0f, 0.0f);
        shape.AddLine(0.0f, 0.0f, -1.5f, -3.0f);
        fill = false;
        inset = 0.0f;
        return true;
    case LINE_TOOL_CAP_CIRCLE:
        shape.AddEllipse(-1.0f, -2.0f, 2.0f, 2.0f);
        fill = true;
        inset = 1.9f;
        return true;
    case LINE_TOOL_CAP_SQUARE:
        shape.AddRectangle(RectF(-1.0f, -2.0f, 2.0f, 2.0f));
        fill = true;
        inset = 1.9f;
        return true;
    default:
        return false;
    }
}

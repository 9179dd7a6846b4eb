// Test entry of the view: the toolkit (under Xvfb), the shipped fonts configuration and GDI+.
#include "VltPaths.h"
#include "ToolkitTestMain.h"
#include "gdiplus/GdiplusAdditions.h"

int main(int argc, char** argv)
{
    GdiplusLoadFontConfig(VLT_RESOURCES_DIR "/etc/fonts/fonts.conf");
    return RunToolkitTests(argc, argv, true);
}

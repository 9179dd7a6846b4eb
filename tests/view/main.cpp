// Test entry of the view: the toolkit (under Xvfb), the shipped fonts configuration and GDI+.
#include "VltPaths.h"
#include "ToolkitTestMain.h"
#include "gdiplus/GdiplusAdditions.h"

int main(int argc, char** argv)
{
    GdiplusLoadFontConfig((std::string(VLT_RESOURCES_DIR) + "/etc/fonts/fonts.conf").c_str());
    return RunToolkitTests(argc, argv, true);
}

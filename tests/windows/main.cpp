// Test entry of the dockable windows: they need the toolkit (run under Xvfb) and GDI+.
#include "../ToolkitTestMain.h"

int main(int argc, char** argv)
{
    return RunToolkitTests(argc, argv, false);
}

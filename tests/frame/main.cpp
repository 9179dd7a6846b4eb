// Test entry of the frame folder: the toolkit (run under Xvfb) and GDI+; each test installs its
// own temporary configuration store before any frame exists.
#include "../ToolkitTestMain.h"

int main(int argc, char** argv)
{
    return RunToolkitTests(argc, argv, false);
}

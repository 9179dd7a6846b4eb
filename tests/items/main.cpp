// Test entry of the items folder: the toolkit, GDI+ and a private configuration.
#include "../ToolkitTestMain.h"

int main(int argc, char** argv)
{
    return RunToolkitTests(argc, argv, true);
}

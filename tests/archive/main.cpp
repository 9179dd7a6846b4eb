// Test entry of the archive folder: cursor and colour tests need the toolkit, archives GDI+ paths.
#include "../ToolkitTestMain.h"

int main(int argc, char** argv)
{
    return RunToolkitTests(argc, argv, true);
}

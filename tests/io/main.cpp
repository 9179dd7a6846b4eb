// Test entry of the io folder: the toolkit (for wx strings and files) and GDI+.
#include "../ToolkitTestMain.h"

int main(int argc, char** argv)
{
    return RunToolkitTests(argc, argv, true);
}

// Test entry of the frame folder.
#include "../MapFrameTestMain.h"

int main(int argc, char** argv)
{
    return RunMapFrameTests(argc, argv, "vlt-frame-tests");
}

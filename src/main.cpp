// The program: the application object runs everything (src/app/WxMyApp).
#include "app/WxMyApp.h"

wxIMPLEMENT_APP(CWxMyApp);

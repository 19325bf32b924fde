#include "app/CAboutDlg.h"

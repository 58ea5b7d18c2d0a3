// Numbers of the Windows program's resources and dialog controls, as plain macros so
// that the resource compiler and the C++ code read the same ones. The main dialog's
// numbers repeat app/DialogIds.h (checked there by Win32DialogWindow.cpp).
#pragma once

// Dialog templates, and the main dialog's own window class (app/win32/SingleInstance.h).
#define ZANDREL_MAIN_DIALOG_CLASS "ZandrelMainDialog"
#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDD_OPTIONS 130

// Icons, made at build time from resources/ui/<id>.bmp.
#define IDI_MAIN 128
#define IDI_SOUND_PLAY 133
#define IDI_SOUND_CHOOSE 134

// The main dialog's controls.
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_HINT_DISPLAY 1009

// The options dialog's controls.
#define IDC_SPEED_GROUP 1001
#define IDC_SOUND_PLAY 1036
#define IDC_SOUND_CHOOSE 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_SPEED 1045
#define IDC_PLAY_SOUND 1047
#define IDC_DEFAULT 1161
#define IDC_MINIMIZE_TO_TRAY 1263

// The about dialog's controls.
#define IDC_MAKER_NOTICE 998
#define IDC_TRADEMARK_NOTICE 999
#define IDC_LEGAL_NOTICE 1000
#define IDC_WEBSITE_AREA 1062
#define IDC_CONTACT_AREA 1063

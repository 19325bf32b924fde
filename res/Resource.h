/*
 * Gives the numbers that tie the dialogs, menu commands, texts and controls to the code that uses
 * them. FindProgramTemplate finds a dialog by its IDD number, LoadString and FormatString find a
 * text by its IDS number, and a template gives each control the IDC number by which its window can
 * reach it. A number has to be unique only where it is looked up: a text among the texts, a dialog
 * among the dialogs, a control within its own dialog. The same number may therefore mean different
 * things in different groups.
 */
#pragma once

// Resource and control ids of the program's dialogs.

constexpr int IDD_ABOUTBOX = 100;
// A text id, though it stands among the dialogs: the table in res/Strings.cpp has "&About
// Tirlitti..." under it.
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_TIRLITTI_DIALOG = 102;
// The one id for which ProgramIcon returns a picture; any other gives an empty icon. The about box
// shows the same picture through this id.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDD_CHANGE_LIST = 129;
constexpr int IDD_ASK_BIRD = 130;
constexpr int IDD_CHOOSE_LIST = 132;
// This dialog has neither a caption nor controls.
constexpr int IDD_SONG_PAIR = 140;

// The menu commands are multiples of 0x10, so their low four bits are zero, as Win32 asks of
// commands added to a system menu.
constexpr int IDM_ABOUTBOX = 0x0010;
constexpr int IDM_SONOGRAM = 0x0020;
constexpr int IDM_IMPORT = 0x0040;

// Lies between the numbers of the sonogram and the import, so the next free step is 0x0050.
constexpr int IDM_PROGRESS = 0x0030;

// Texts (res/Strings.cpp)
constexpr int IDS_COMMAND_LINE_ABOUT = 180;
// The command line's texts are in English, while those of the windows are mostly in Finnish.
constexpr int IDS_COMMAND_LINE_HELP = 181;
constexpr int IDS_COMMAND_LINE_VERSION = 182;
constexpr int IDS_COMMAND_LINE_UNEXPECTED = 183;
constexpr int IDS_FIRST_START_NO_BIRDS = 190;
constexpr int IDS_QUIZ_ALL_CAPTION = 200;
constexpr int IDS_QUIZ_LIST_CAPTION = 201;
constexpr int IDS_QUIZ_NO_BIRDS = 202;
constexpr int IDS_QUIZ_NOT_FOUND = 203;
constexpr int IDS_QUIZ_PROGRESS = 204;
constexpr int IDS_QUIZ_RIGHT = 205;
constexpr int IDS_QUIZ_WRONG = 206;
constexpr int IDS_QUIZ_SCORE = 207;
constexpr int IDS_QUIZ_WAIT = 208;
constexpr int IDS_QUIZ_CLEAR_FORGOTTEN = 209;
constexpr int IDS_CHOOSER_NOT_CHOSEN = 220;
constexpr int IDS_CHOOSER_OPEN_LIST = 221;
constexpr int IDS_CHOOSER_REMOVE_CHARACTERS = 222;
constexpr int IDS_CHOOSER_FILE_EXISTS = 223;
constexpr int IDS_CHOOSER_DELETE = 224;
// This id and the next three refuse a list's file name. The first three quote the name as %1; the
// one for an empty name takes no argument.
constexpr int IDS_UNSAFE_FILE_NAME = 225;
constexpr int IDS_PROGRAM_FILE_NAME = 226;
constexpr int IDS_LONG_FILE_NAME = 227;
constexpr int IDS_EMPTY_FILE_NAME = 228;
constexpr int IDS_CHOOSER_CONTROL_CHARACTERS = 229;
constexpr int IDS_CHOOSER_NAME_TOO_LONG = 230;
constexpr int IDS_EDITOR_CAPTION = 240;
constexpr int IDS_EDITOR_PROMPT = 241;
constexpr int IDS_EDITOR_HALTED_PROMPT = 242;
constexpr int IDS_EDITOR_ALREADY_IN_LIST = 243;
constexpr int IDS_EDITOR_SAVE_CHANGES = 244;
constexpr int IDS_EDITOR_NOT_FOUND = 245;
constexpr int IDS_EDITOR_LISTENING = 246;
constexpr int IDS_EDITOR_LISTENING_AT = 247;
constexpr int IDS_EDITOR_ADDED = 248;
constexpr int IDS_EDITOR_REMOVED = 249;
// RegisterProgramResources passes the title and the three buttons on in the order title, yes, no,
// OK.
constexpr int IDS_MSGBOX_TITLE = 260;
constexpr int IDS_MSGBOX_YES = 261;
constexpr int IDS_MSGBOX_NO = 262;
constexpr int IDS_MSGBOX_OK = 263;
constexpr int IDS_EMPTY_LIST_NAME = 264;
constexpr int IDS_SONOGRAM_MENU = 280;
constexpr int IDS_SONOGRAM_TITLE = 281;
constexpr int IDS_SONOGRAM_TITLE_OF_BIRD = 282;
constexpr int IDS_SONOGRAM_SUMMARY = 283;
// The band is told in one of three ways: as a range, as a single figure, or as silence.
constexpr int IDS_SONOGRAM_BAND = 284;
constexpr int IDS_SONOGRAM_ONE_KHZ = 285;
constexpr int IDS_SONOGRAM_SILENT = 286;
constexpr int IDS_SONOGRAM_NO_SONG = 287;
constexpr int IDS_SONOGRAM_DRAWING = 288;
constexpr int IDS_SONOGRAM_CANNOT_DECODE = 289;
constexpr int IDS_SONOGRAM_FROM_DRIVE = 290;
constexpr int IDS_SONOGRAM_SAVE_IMAGE = 291;
constexpr int IDS_SONOGRAM_SAVE_TITLE = 292;
constexpr int IDS_SONOGRAM_SAVE_FILTER = 293;
constexpr int IDS_SONOGRAM_SAVE_FAILED = 294;
constexpr int IDS_SONOGRAM_FILE_NAME = 295;
constexpr int IDS_SONOGRAM_KHZ = 296;
constexpr int IDS_SONOGRAM_SECONDS = 297;
// Answer history and the progress window
constexpr int IDS_PROGRESS_MENU = 320;
constexpr int IDS_PROGRESS_CAPTION = 321;
constexpr int IDS_PROGRESS_LIST = 322;
constexpr int IDS_PROGRESS_EVERY_LIST = 323;
constexpr int IDS_PROGRESS_ALL_BIRDS = 324;
constexpr int IDS_PROGRESS_CHART = 325;
constexpr int IDS_PROGRESS_ANSWERS = 326;
constexpr int IDS_PROGRESS_RIGHT_SHARE = 327;
constexpr int IDS_PROGRESS_SUMMARY = 328;
constexpr int IDS_PROGRESS_SUMMARY_ONE = 329;
constexpr int IDS_PROGRESS_SUMMARY_NONE = 330;
constexpr int IDS_PROGRESS_BIRDS = 331;
constexpr int IDS_PROGRESS_BIRD = 332;
constexpr int IDS_PROGRESS_ASKED = 333;
constexpr int IDS_PROGRESS_RIGHT = 334;
constexpr int IDS_PROGRESS_LAST_ASKED = 335;
constexpr int IDS_PROGRESS_CONFUSIONS = 336;
constexpr int IDS_PROGRESS_SINGER = 337;
constexpr int IDS_PROGRESS_YOU_ANSWERED = 338;
constexpr int IDS_PROGRESS_TIMES = 339;
constexpr int IDS_PROGRESS_PLAY_BOTH = 340;
constexpr int IDS_PROGRESS_STOP = 341;
constexpr int IDS_PROGRESS_LISTENING = 342;
// The highest text number stands here out of order, after 342; a further text can go on from 359.
constexpr int IDS_PROGRESS_STATUS = 358;
constexpr int IDS_PROGRESS_NOT_FOUND = 343;
constexpr int IDS_PROGRESS_EMPTY = 344;
constexpr int IDS_PROGRESS_READING = 345;
constexpr int IDS_HISTORY_CANNOT_KEEP = 346;
constexpr int IDS_HISTORY_CANNOT_READ = 347;
constexpr int IDS_HISTORY_SET_ASIDE = 348;
// From here to IDS_HISTORY_DAMAGED the texts are reasons without a capital or a full stop. They
// are made to fill %2 in IDS_HISTORY_CANNOT_KEEP or IDS_HISTORY_CANNOT_READ.
constexpr int IDS_HISTORY_NOT_A_FILE = 349;
constexpr int IDS_HISTORY_NEWER = 350;
constexpr int IDS_HISTORY_DISK_FULL = 351;
constexpr int IDS_HISTORY_READ_ONLY = 352;
constexpr int IDS_HISTORY_CANNOT_OPEN = 353;
constexpr int IDS_HISTORY_BUSY = 354;
constexpr int IDS_HISTORY_IO_ERROR = 355;
constexpr int IDS_HISTORY_CANNOT_SET_ASIDE = 356;
constexpr int IDS_HISTORY_DAMAGED = 357;

// Main window
constexpr int IDC_TEST_ALL = 1000;
constexpr int IDC_TEST_LIST = 1001;
constexpr int IDC_CHANGE_LIST = 1002;
constexpr int IDC_CHOOSE_LIST = 1027;

// Quiz
constexpr int IDC_ANSWER = 1010;
constexpr int IDC_RESULT = 1011;
constexpr int IDC_START = 1012;
constexpr int IDC_FORGOTTEN = 1013;
constexpr int IDC_TEST = 1014;
constexpr int IDC_PROGRESS = 1015;
constexpr int IDC_CLEAR_FORGOTTEN = 1022;

// List chooser
constexpr int IDC_DELETE_LIST = 1006;
constexpr int IDC_LISTS = 1028;
constexpr int IDC_NEW_LIST = 1034;
constexpr int IDC_NEW_NAME = 1035;

// List editor
constexpr int IDC_ALL_BIRDS = 1003;
constexpr int IDC_OWN_LIST = 1004;
constexpr int IDC_ADD_BIRD = 1005;
constexpr int IDC_REMOVE_BIRD = 1006;
constexpr int IDC_STATUS = 1007;
constexpr int IDC_STOP = 1009;
constexpr int IDC_LIST_NAME = 1040;
// Needs to differ from the other ids of the list editor only, as the numbers start anew in meaning
// with each dialog.
constexpr int IDC_LISTEN_ALL = 1045;
constexpr int IDC_CONTINUE = 1046;

#include <map>

#include "platform/msgbox/MessageBox.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/DialogTemplate.h"
#include "res/Resource.h"

// Every dialog the user sees, as it stands: ids, texts, positions and sizes
// in dialog units, and the styles that matter; and what a screen reader
// calls the controls that nothing on the screen names.

namespace {

using enum ControlKind;

// The sources are UTF-8; the program's texts are Windows-1252.
std::string T(const char* utf8) { return cp1252::FromUtf8(utf8); }

DialogTemplate AboutBox() {
    return {IDD_ABOUTBOX,
            T("About Tirlitti"),
            235,
            55,
            8,
            true,
            {
                {staticIcon, -1, "", 11, 17, 20, 20, 0, "", IDR_MAINFRAME},
                {pushButton, IDOK, "OK", 178, 7, 50, 14,
                 styleDefaultButton | styleGroup | styleTabStop},
            }};
}

DialogTemplate MainWindow() {
    return {
        IDD_TIRLITTI_DIALOG,
        T("Lintujen ääni harjoitus ohjelma"),
        221,
        64,
        12,
        true,
        {
            {pushButton, IDC_TEST_ALL, T("Testaa Kaikki Linnut"), 126, 11, 74, 14, styleTabStop},
            {pushButton, IDC_TEST_LIST, T("Testaa Valittua Listaa"), 125, 34, 76, 14,
             styleDisabled | styleTabStop},
            {pushButton, IDC_CHANGE_LIST, T("Muuta Valittua Listaa"), 20, 34, 77, 14,
             styleDisabled | styleTabStop},
            {pushButton, IDC_CHOOSE_LIST, T("Valitse Lista"), 21, 11, 77, 13, styleTabStop},
        }};
}

DialogTemplate ChangeList() {
    return {
        IDD_CHANGE_LIST,
        T("Muuta Omaa listaa ja kuuntele lintuja"),
        281,
        186,
        10,
        false,
        {
            {staticText, -1, T("Suomen Kaikki Linnut:"), 12, 17, 72, 8, 0},
            {listBox, IDC_ALL_BIRDS, "", 12, 30, 97, 135,
             styleSorted | styleVScroll | styleBorder | styleTabStop},
            {listBox, IDC_OWN_LIST, "", 146, 30, 102, 134,
             styleSorted | styleVScroll | styleBorder | styleTabStop, T("Oma lista")},
            {pushButton, IDC_ADD_BIRD, T("===>"), 116, 87, 24, 14, styleDisabled | styleTabStop,
             T("Lisää listaan")},
            {pushButton, IDC_REMOVE_BIRD, T("P  O    I   S T  A"), 256, 51, 13, 74,
             styleDisabled | styleMultiline | styleTabStop},
            {pushButton, IDC_STOP, T("Stop"), 246, 5, 25, 13, styleHidden | styleTabStop},
            {pushButton, IDC_LISTEN_ALL, T("Kuuntele Koko Lista"), 84, 169, 89, 12,
             styleDisabled | styleTabStop},
            {pushButton, IDC_CONTINUE, T("Jatka"), 180, 169, 29, 11, styleHidden | styleTabStop},
            {edit, IDC_STATUS, "", 20, 4, 215, 12, styleReadOnly | styleCentred | styleAnnounced,
             T("Tila")},
            {edit, IDC_LIST_NAME, "", 146, 17, 95, 12, styleReadOnly, T("Listan nimi")},
        }};
}

DialogTemplate AskBird() {
    return {
        IDD_ASK_BIRD,
        T("Mikä Lintu Laulaa ???"),
        265,
        66,
        12,
        true,
        {
            {pushButton, IDC_START, T("&Start"), 208, 25, 50, 14, styleTabStop},
            {edit, IDC_ANSWER, "", 13, 18, 192, 12, styleDisabled | styleBorder | styleTabStop},
            {staticText, -1, T("Mikä Lintu ?"), 12, 7, 111, 8, styleGroup},
            {pushButton, IDC_TEST, T("&Testaa"), 208, 9, 50, 14, styleDisabled | styleTabStop},
            {edit, IDC_PROGRESS, "", 0, 35, 35, 12, styleReadOnly | styleCentred, T("Edistyminen")},
            {edit, IDC_RESULT, "", 36, 34, 169, 12,
             styleReadOnly | styleBorder | styleTabStop | styleAnnounced, T("Tulos")},
            {pushButton, IDC_FORGOTTEN, T("&Unohtuneet"), 208, 42, 50, 14,
             styleHidden | styleTabStop},
            {checkBox, IDC_CLEAR_FORGOTTEN, T("Tyhjennä Unohtuneet"), 12, 47, 84, 10,
             styleHidden | styleTabStop},
        }};
}

DialogTemplate ChooseList() {
    return {IDD_CHOOSE_LIST,
            T("Valitse Lintu Lista"),
            205,
            174,
            10,
            true,
            {
                {edit, IDC_NEW_NAME, "", 7, 145, 101, 14, styleBorder | styleTabStop},
                {pushButton, IDC_NEW_LIST, T("TEE UUSI LISTA"), 113, 144, 86, 15,
                 styleDisabled | styleTabStop},
                {pushButton, IDC_DELETE_LIST, T("P   O     I    S   T   A  "), 174, 26, 15, 90,
                 styleDisabled | styleMultiline | styleTabStop},
                {pushButton, IDOK, T("Avaa"), 8, 5, 184, 14,
                 styleDefaultButton | styleDisabled | styleTabStop},
                {listBox, IDC_LISTS, "", 6, 24, 162, 92,
                 styleSorted | styleVScroll | styleBorder | styleTabStop, T("Omat listat")},
                {staticText, -1, T("Anna uuden listan nimi"), 8, 134, 72, 8, styleGroup},
            }};
}

}  // namespace

const DialogTemplate& FindDialogTemplate(int id) {
    static const std::map<int, DialogTemplate> templates = {
        {IDD_ABOUTBOX, AboutBox()},      {IDD_TIRLITTI_DIALOG, MainWindow()},
        {IDD_CHANGE_LIST, ChangeList()}, {IDD_ASK_BIRD, AskBird()},
        {IDD_CHOOSE_LIST, ChooseList()},
    };
    return templates.at(id);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "res/Resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/VirtualClock.h"

namespace {

// Checks the role and the spoken name of controls in three dialogs, most of the names being
// Finnish. The single test walks a table of expectations and hands each row to ExpectAccessible.
// The fixture's message box and clock are built before the test body runs and outlive it.
class ProgramAccessibilityTest : public testing::Test {
protected:
    ScriptedMessageBox messages;
    VirtualClock clock;
};

// What a screen reader calls each control of the program's dialogs.
TEST_F(ProgramAccessibilityTest, EveryControlOfTheProgramsDialogsHasTheNameAScreenReaderSays) {
    // Each row gives dialog, control, role and name. The dialog belongs in the row because a name
    // can repeat: "POISTA" is a button in both the chooser and the editor.
    const AccessibleControl controls[] = {
        {IDD_ASK_BIRD, IDC_START, QAccessible::Button, "Start"},
        {IDD_ASK_BIRD, IDC_ANSWER, QAccessible::EditableText, "Mikä Lintu ?"},
        {IDD_ASK_BIRD, IDC_PROGRESS, QAccessible::EditableText, "Edistyminen"},
        {IDD_ASK_BIRD, IDC_RESULT, QAccessible::EditableText, "Tulos"},
        {IDD_ASK_BIRD, IDC_CLEAR_FORGOTTEN, QAccessible::CheckBox, "Tyhjennä Unohtuneet"},
        {IDD_CHOOSE_LIST, IDC_NEW_NAME, QAccessible::EditableText, "Anna uuden listan nimi"},
        {IDD_CHOOSE_LIST, IDC_DELETE_LIST, QAccessible::Button, "POISTA"},
        {IDD_CHOOSE_LIST, IDC_LISTS, QAccessible::List, "Omat listat"},
        {IDD_CHANGE_LIST, IDC_ALL_BIRDS, QAccessible::List, "Suomen Kaikki Linnut:"},
        {IDD_CHANGE_LIST, IDC_OWN_LIST, QAccessible::List, "Oma lista"},
        {IDD_CHANGE_LIST, IDC_ADD_BIRD, QAccessible::Button, "Lisää listaan"},
        {IDD_CHANGE_LIST, IDC_REMOVE_BIRD, QAccessible::Button, "POISTA"},
        {IDD_CHANGE_LIST, IDC_STATUS, QAccessible::EditableText, "Tila"},
        {IDD_CHANGE_LIST, IDC_LIST_NAME, QAccessible::EditableText, "Listan nimi"},
    };
    // One test covers the whole table, so a new control needs only a new row.
    for (const AccessibleControl& control : controls) {
        ExpectAccessible(control);
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/ui/CDialog.h"
#include "platform/ui/QtText.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/TestResources.h"
#include "tests/support/VirtualClock.h"

namespace {

using enum ControlKind;

enum : int { kFormId = 1, kListsId };
enum : int { kStart = 100, kAnswer, kCount, kResult, kClear, kAll, kOwn, kAdd, kRemove, kStatus };

// Texts are Windows-1252, as the program's.
std::string T(const char* utf8) { return FromQString(QString::fromUtf8(utf8)); }

// A form of fields and buttons, and two lists side by side, as a program's
// dialogs lay them out.
std::vector<DialogTemplate> Templates() {
    return {
        {kFormId,
         "Form",
         265,
         66,
         12,
         true,
         {
             {pushButton, kStart, "&Start", 208, 25, 50, 14, styleTabStop},
             {edit, kAnswer, "", 13, 18, 192, 12, styleDisabled | styleBorder | styleTabStop},
             {staticText, -1, T("Mikä Lintu ?"), 12, 7, 111, 8, styleGroup},
             {edit, kCount, "", 0, 35, 35, 12, styleReadOnly | styleCentred, "Laskuri"},
             {edit, kResult, "", 36, 34, 169, 12,
              styleReadOnly | styleBorder | styleTabStop | styleAnnounced, "Tulos"},
             {checkBox, kClear, T("Tyhjennä kaikki"), 12, 47, 84, 10, styleHidden | styleTabStop},
         }},
        {kListsId,
         "Lists",
         281,
         186,
         10,
         false,
         {
             {staticText, -1, "Kaikki linnut:", 12, 17, 72, 8, 0},
             {listBox, kAll, "", 12, 30, 97, 135,
              styleSorted | styleVScroll | styleBorder | styleTabStop},
             {listBox, kOwn, "", 146, 30, 102, 134,
              styleSorted | styleVScroll | styleBorder | styleTabStop, "Oma lista"},
             {pushButton, kAdd, "===>", 116, 87, 24, 14, styleDisabled | styleTabStop,
              T("Lisää listaan")},
             {pushButton, kRemove, "P  O    I   S T  A", 256, 51, 13, 74,
              styleDisabled | styleMultiline | styleTabStop},
             {edit, kStatus, "", 20, 4, 215, 12, styleReadOnly | styleCentred | styleAnnounced,
              "Tila"},
         }},
    };
}

// A dialog on any template, counting what its one check box sets off.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(int templateId) : CDialog(templateId) {}

    int clearCalls = 0;

protected:
    void DeclareMessageMap() override { On(BN_CLICKED, kClear, &ProbeDialog::OnClearForgotten); }

private:
    void OnClearForgotten() { ++clearCalls; }
};

class AccessibilityTest : public testing::Test {
protected:
    TestResources resources{Templates()};
    ScriptedMessageBox messages;
    VirtualClock clock;
};

TEST_F(AccessibilityTest, EveryControlIsNamedByItsTextItsLabelItsLettersOrItsTemplate) {
    const AccessibleControl controls[] = {
        {kFormId, kStart, QAccessible::Button, "Start"},
        {kFormId, kAnswer, QAccessible::EditableText, "Mikä Lintu ?"},
        {kFormId, kCount, QAccessible::EditableText, "Laskuri"},
        {kFormId, kResult, QAccessible::EditableText, "Tulos"},
        {kFormId, kClear, QAccessible::CheckBox, "Tyhjennä kaikki"},
        {kListsId, kAll, QAccessible::List, "Kaikki linnut:"},
        {kListsId, kOwn, QAccessible::List, "Oma lista"},
        {kListsId, kAdd, QAccessible::Button, "Lisää listaan"},
        {kListsId, kRemove, QAccessible::Button, "POISTA"},
        {kListsId, kStatus, QAccessible::EditableText, "Tila"},
    };
    for (const AccessibleControl& control : controls) {
        ExpectAccessible(control);
    }
}

TEST_F(AccessibilityTest, ALabelIsTiedToTheFieldBelowItAndTheVisibleTextsStay) {
    ProbeDialog quiz(kFormId);
    quiz.Create();
    const auto labels = AccessibleOf(quiz, kAnswer)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Mikä Lintu ?");

    ProbeDialog editor(kListsId);
    editor.Create();
    const QList<QLabel*> texts = editor.GetWidget()->findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->text(), "Kaikki linnut:");
    // The right box stands beside the label, not below it.
    EXPECT_EQ(texts[0]->buddy(), ControlOf(editor, kAll));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(ControlOf(editor, kRemove))->text(),
              "P  O    I   S T  A");
}

TEST_F(AccessibilityTest, ACheckBoxToggledThroughItsActionRunsItsHandlerOnceAsAClickDoes) {
    ProbeDialog dlg(kFormId);
    dlg.Create();
    ControlOf(dlg, kClear)->show();
    AccessibleOf(dlg, kClear)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    // The screen reader has its answer before the handler runs.
    EXPECT_EQ(dlg.clearCalls, 0);
    ProcessEvents();
    EXPECT_EQ(dlg.clearCalls, 1);
    Click(ControlOf(dlg, kClear));
    EXPECT_EQ(dlg.clearCalls, 2);
}

TEST_F(AccessibilityTest, AScreenReaderWritesIntoAnEditOnlyWhatTheUserCouldType) {
    struct Case {
        int id;
        bool enabled;
        const char* written;
        const char* kept;
    };
    const Case cases[] = {
        {kResult, true, "Oikein", "Tulos ennen"},             // read-only
        {kAnswer, false, "Peippo", "Tulos ennen"},            // disabled
        {kAnswer, true, "Peippo \u0416", "Tulos ennen"},      // not in Windows-1252
        {kAnswer, true, "Peippo\nK\u00e4ki", "Tulos ennen"},  // control characters
        {kAnswer, true, "Peippo\tK\u00e4ki", "Tulos ennen"},
        {kAnswer, true, "Peippo\u0081", "Tulos ennen"},
        {kAnswer, true, "Käki", "Käki"},
    };
    for (const Case& c : cases) {
        ProbeDialog dlg(kFormId);
        dlg.Create();
        CEdit edit;
        edit.Attach(ControlOf(dlg, c.id));
        edit.SetWindowText("Tulos ennen");
        edit.EnableWindow(c.enabled);
        QAccessibleInterface* control = AccessibleOf(dlg, c.id);
        control->editableTextInterface()->replaceText(0, control->textInterface()->characterCount(),
                                                      QString::fromUtf8(c.written));
        EXPECT_EQ(qobject_cast<QLineEdit*>(ControlOf(dlg, c.id))->text(), QString::fromUtf8(c.kept))
            << c.written;
    }
}

TEST_F(AccessibilityTest, EveryLineEditReadsAsOneRunOfItsWholeText) {
    ProbeDialog dlg(kFormId);
    dlg.Create();
    QLineEdit plain;  // as the plain windows make theirs
    plain.setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z]*"), &plain));
    for (QLineEdit* edit : {qobject_cast<QLineEdit*>(ControlOf(dlg, kAnswer)), &plain}) {
        edit->setEnabled(true);
        edit->setText("Sinitiainen");
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        ASSERT_NE(text, nullptr);
        const int length = text->characterCount();
        ASSERT_EQ(length, 11);
        for (int offset = 0; offset < length; ++offset) {
            int start = -1;
            int end = -1;
            EXPECT_EQ(text->attributes(offset, &start, &end), "");
            EXPECT_EQ(std::pair(start, end), std::pair(0, length)) << offset;
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                      "Sinitiainen");
            EXPECT_EQ(std::pair(start, end), std::pair(0, length)) << offset;
        }
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->textAfterOffset(5, QAccessible::CharBoundary, &start, &end), "a");
        EXPECT_EQ(text->textAtOffset(10, QAccessible::WordBoundary, &start, &end), "Sinitiainen");
    }
    // Nothing is written that the edit's own checks refuse or that no key types.
    for (const char* refused : {"1", "\n", "\t"}) {
        QAccessible::queryAccessibleInterface(&plain)->editableTextInterface()->insertText(0,
                                                                                           refused);
        EXPECT_EQ(plain.text(), "Sinitiainen");
    }
    plain.setValidator(nullptr);
    QAccessible::queryAccessibleInterface(&plain)->editableTextInterface()->insertText(11, "\n");
    EXPECT_EQ(plain.text(), "Sinitiainen");
}

// A closed combo box is named by its label and reads its chosen item as its
// value and its text, whichever item is chosen.
TEST_F(AccessibilityTest, AComboBoxReadsItsChosenItemAsItsText) {
    QWidget window;
    auto* label = new QLabel("Lista:", &window);
    auto* box = new QComboBox(&window);
    label->setBuddy(box);
    box->addItems({"Kaikki vastaukset", "Kevät"});
    QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(choice->textInterface(), nullptr);
    EXPECT_EQ(choice->role(), QAccessible::ComboBox);
    EXPECT_EQ(choice->text(QAccessible::Name), "Lista:");
    for (const QString item : {"Kaikki vastaukset", "Kevät"}) {
        box->setCurrentText(item);
        QAccessibleTextInterface* text = choice->textInterface();
        EXPECT_EQ(text->text(0, text->characterCount()), item);
        EXPECT_EQ(choice->text(QAccessible::Value), item);
    }
}

TEST_F(AccessibilityTest, TheStatusLineAnnouncesANewTextButNotACountThatTicksOn) {
    ProbeDialog editor(kListsId);
    editor.Create();
    editor.ShowWindow(SW_SHOW);
    CEdit status;
    status.Attach(ControlOf(editor, kStatus));
    const std::pair<const char*, const char*> steps[] = {
        {"Kuuntelet Peippo", "Kuuntelet Peippo"},
        {"Kuuntelet Peippo:  0.0s / 12.0s", "Kuuntelet Peippo"},
        {"Kuuntelet Peippo:  1.0s / 12.0s", "Kuuntelet Peippo"},
        {"Kuuntelet Harakka", "Kuuntelet Harakka"},
        {"Kuuntelet Harakka:  0.0s / 12.0s", "Kuuntelet Harakka"},
        {"Kaksoisklikkaa linnun nimeä:", "Kaksoisklikkaa linnun nimeä:"},
    };
    for (const auto& [shown, announced] : steps) {
        status.SetWindowText(T(shown));
        EXPECT_EQ(Announced("Tila"), QString::fromUtf8(announced)) << shown;
    }
    ProbeDialog quiz(kFormId);
    quiz.Create();
    EXPECT_EQ(Announced("Tulos"), "(no notification)");
    CEdit count;
    count.Attach(ControlOf(quiz, kCount));
    count.SetWindowText(" 1 / 4");
    EXPECT_EQ(Announced("Laskuri"), "(no notification)");
}

}  // namespace

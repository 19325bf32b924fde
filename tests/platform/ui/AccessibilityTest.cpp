#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/CDialog.h"
#include "res/Resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/ScriptedMessageBox.h"
#include "tests/support/VirtualClock.h"

namespace {

// A dialog on any template, counting what its one check box sets off.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(int templateId) : CDialog(templateId) {}

    int clearCalls = 0;

protected:
    void DeclareMessageMap() override {
        On(BN_CLICKED, IDC_CLEAR_FORGOTTEN, &ProbeDialog::OnClearForgotten);
    }

private:
    void OnClearForgotten() { ++clearCalls; }
};

QAccessibleInterface* Accessible(const CDialog& dialog, int id) {
    return QAccessible::queryAccessibleInterface(ControlOf(dialog, id));
}

class AccessibilityTest : public testing::Test {
protected:
    ScriptedMessageBox messages;
    VirtualClock clock;
};

TEST_F(AccessibilityTest, EveryControlIsNamedByItsTextItsLabelItsLettersOrItsTemplate) {
    struct Case {
        int templateId;
        int id;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        ProbeDialog dlg(c.templateId);
        dlg.Create();
        QAccessibleInterface* control = Accessible(dlg, c.id);
        EXPECT_EQ(control->role(), c.role) << c.name;
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}

TEST_F(AccessibilityTest, ALabelIsTiedToTheFieldBelowItAndTheVisibleTextsStay) {
    ProbeDialog quiz(IDD_ASK_BIRD);
    quiz.Create();
    const auto labels = Accessible(quiz, IDC_ANSWER)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Mikä Lintu ?");

    ProbeDialog editor(IDD_CHANGE_LIST);
    editor.Create();
    const QList<QLabel*> texts = editor.GetWidget()->findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->text(), "Suomen Kaikki Linnut:");
    // The right box stands beside the label, not below it.
    EXPECT_EQ(texts[0]->buddy(), ControlOf(editor, IDC_ALL_BIRDS));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(ControlOf(editor, IDC_REMOVE_BIRD))->text(),
              "P  O    I   S T  A");
}

TEST_F(AccessibilityTest, ACheckBoxToggledThroughItsActionRunsItsHandlerOnceAsAClickDoes) {
    ProbeDialog dlg(IDD_ASK_BIRD);
    dlg.Create();
    ControlOf(dlg, IDC_CLEAR_FORGOTTEN)->show();
    Accessible(dlg, IDC_CLEAR_FORGOTTEN)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    // The screen reader has its answer before the handler runs.
    EXPECT_EQ(dlg.clearCalls, 0);
    ProcessEvents();
    EXPECT_EQ(dlg.clearCalls, 1);
    Click(ControlOf(dlg, IDC_CLEAR_FORGOTTEN));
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
        {IDC_RESULT, true, "Oikein", "Tulos ennen"},         // read-only
        {IDC_ANSWER, false, "Peippo", "Tulos ennen"},        // disabled
        {IDC_ANSWER, true, "Peippo \u0416", "Tulos ennen"},  // not in Windows-1252
        {IDC_ANSWER, true, "Käki", "Käki"},
    };
    for (const Case& c : cases) {
        ProbeDialog dlg(IDD_ASK_BIRD);
        dlg.Create();
        CEdit edit;
        edit.Attach(ControlOf(dlg, c.id));
        edit.SetWindowText("Tulos ennen");
        edit.EnableWindow(c.enabled);
        QAccessibleInterface* control = Accessible(dlg, c.id);
        control->editableTextInterface()->replaceText(0, control->textInterface()->characterCount(),
                                                      QString::fromUtf8(c.written));
        EXPECT_EQ(qobject_cast<QLineEdit*>(ControlOf(dlg, c.id))->text(), QString::fromUtf8(c.kept))
            << c.written;
    }
}

// The notification that tells a screen reader what the named field says.
QString Announced(const CDialog& dialog, const QString& field) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.GetWidget());
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->role() == QAccessible::Notification && child->text(QAccessible::Name) == field) {
            return child->text(QAccessible::Description);
        }
    }
    return "(no notification)";
}

TEST_F(AccessibilityTest, TheStatusLineAnnouncesANewTextButNotACountThatTicksOn) {
    ProbeDialog editor(IDD_CHANGE_LIST);
    editor.Create();
    editor.ShowWindow(SW_SHOW);
    CEdit status;
    status.Attach(ControlOf(editor, IDC_STATUS));
    const std::pair<const char*, const char*> steps[] = {
        {"Kuuntelet Peippo", "Kuuntelet Peippo"},
        {"Kuuntelet Peippo:  0.0s / 12.0s", "Kuuntelet Peippo:  0.0s / 12.0s"},
        {"Kuuntelet Peippo:  1.0s / 12.0s", "Kuuntelet Peippo:  0.0s / 12.0s"},
        {"Kuuntelet Harakka", "Kuuntelet Harakka"},
    };
    for (const auto& [shown, announced] : steps) {
        status.SetWindowText(shown);
        EXPECT_EQ(Announced(editor, "Tila"), QString::fromUtf8(announced)) << shown;
    }
    ProbeDialog quiz(IDD_ASK_BIRD);
    quiz.Create();
    EXPECT_EQ(Announced(quiz, "Tulos"), "");
    EXPECT_EQ(Announced(quiz, "Edistyminen"), "(no notification)");
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

#include "platform/ui/DialogTemplate.h"

// An edit that takes text from the program, and from the user only as far as
// typing could: a screen reader writes through the accessibility bus past
// the read-only style, the disabled state and the character check, so what
// it writes there is put back.
class EditControl : public QLineEdit {
public:
    // An edit as its template describes it: read-only, framed, centred,
    // announced; it lets in only what Windows-1252 can hold.
    static EditControl* Create(const ControlTemplate& control, QWidget* parent);

    explicit EditControl(QWidget* parent);
    void SetProgramText(const QString& text);
    // From now on a screen reader speaks each new text the program writes,
    // but not a count that it merely adds or ticks on.
    void AnnounceChanges();
    // The length of the text as it stood before the change being weighed.
    qsizetype AcceptedLength() const { return m_accepted.size(); }
    // Typing beyond this many characters is refused; 0 for no limit.
    void SetTextLimit(int length) { m_nTextLimit = length; }
    int TextLimit() const { return m_nTextLimit; }
    // The text keeps this far from the edit's left side while it has the
    // room: for text on a dialog whose box starts at the dialog's edge.
    void KeepOffLeftEdge(int pixels);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void FitLeftMargin();

    QString m_accepted;
    int m_nTextLimit = 0;
    int m_nEdgeMargin = 0;
    bool m_bAnnounced = false;
};

#pragma once

#include <QFont>
#include <QLineEdit>
#include <QRect>
#include <vector>

#include "platform/ui/Announcer.h"
#include "platform/ui/DialogTemplate.h"

class QWidget;

// Dialog units scale with the dialog's font: four to the average character
// width across, eight to the character height down.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};

// The font that stands in for the template's "MS Sans Serif" of that size.
QFont DialogFont(int points);

// A control as its template describes it, with the id as its object name
// and the name a screen reader gives it.
QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units);

// Names each edit and list box after the static text just above it, as a
// sighted user reads them together, and ties the two so that a screen
// reader reads the label with the field. The widgets stand in template order.
void TieLabels(const std::vector<ControlTemplate>& controls, const std::vector<QWidget*>& widgets);

// An edit that takes text from the program, and from the user only as far as
// typing could: a screen reader writes through the accessibility bus past
// the read-only style, the disabled state and the character check, so what
// it writes there is put back.
class EditControl : public QLineEdit {
public:
    explicit EditControl(QWidget* parent);
    void SetProgramText(const QString& text);
    // From now on a screen reader speaks each new text the program writes,
    // but not a count that merely ticks on.
    void AnnounceChanges();
    // The length of the text as it stood before the change being weighed.
    qsizetype AcceptedLength() const { return m_accepted.size(); }

private:
    void OnTextChanged(const QString& text);

    QString m_accepted;
    Announcer* m_pAnnouncer = nullptr;
};

#include "platform/msgbox/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/QtText.h"

int QtMessageBox(const std::string& text, unsigned type) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle("Tirlitti");
    box.setText(ToQString(text));
    if (type == MB_YESNO) {
        QPushButton* yes = box.addButton("Kyll\u00e4", QMessageBox::YesRole);
        QPushButton* no = box.addButton("Ei", QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    box.setDefaultButton(box.addButton("OK", QMessageBox::AcceptRole));
    box.exec();
    return IDOK;
}

#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QCollator>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QValidator>

#include "platform/text/Cp1252.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kTextRole = Qt::UserRole;

// Lets in only what Windows-1252 can hold, so a name typed here can always
// be written to a list file as it was typed.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        for (const char32_t c : input.toUcs4()) {
            if (cp1252::ByteOf(c) < 0) {
                return Invalid;
            }
        }
        return Acceptable;
    }
};

// A push button whose text wraps at blanks, so that spaced letters on a tall,
// narrow button stand in a column.
class MultilineButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString text = option.text;
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(rect().adjusted(1, 2, -1, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         text.simplified());
    }
};

const QCollator& FinnishCollator() {
    static const QCollator collator = [] {
        QCollator finnish(QLocale(QLocale::Finnish, QLocale::Finland));
        finnish.setCaseSensitivity(Qt::CaseInsensitive);
        return finnish;
    }();
    return collator;
}

QWidget* CreateButton(const ControlTemplate& control, QWidget* parent) {
    QPushButton* button =
        (control.style & styleMultiline) ? new MultilineButton(parent) : new QPushButton(parent);
    // Enter is the dialog's to route, not the focused button's.
    button->setAutoDefault(false);
    button->setText(ToQString(control.text));
    return button;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new Cp1252Validator(edit));
    edit->setReadOnly(control.style & styleReadOnly);
    edit->setFrame(control.style & styleBorder);
    edit->setAlignment(((control.style & styleCentred) ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    if ((control.style & styleReadOnly) && !(control.style & styleBorder)) {
        // A read-only line without a border reads as text on the dialog.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
    edit->setText(ToQString(control.text));
    return edit;
}

QWidget* CreateListBox(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((control.style & styleVScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setProperty("sorted", bool(control.style & styleSorted));
    return list;
}

QWidget* CreateStaticIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(LoadIcon(control.iconId).pixmap(32, 32));
    return label;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (alphabet / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(x * m_baseX / 4, y * m_baseY / 8, width * m_baseX / 4, height * m_baseY / 8);
}

QFont DialogFont(int points) {
    QFont font("DejaVu Sans");
    font.setPixelSize(points * 96 / 72);
    return font;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent, const DialogUnits& units) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::pushButton:
            widget = CreateButton(control, parent);
            break;
        case ControlKind::checkBox:
            widget = new QCheckBox(ToQString(control.text), parent);
            break;
        case ControlKind::edit:
            widget = CreateEdit(control, parent);
            break;
        case ControlKind::listBox:
            widget = CreateListBox(control, parent);
            break;
        case ControlKind::staticText:
            widget = new QLabel(ToQString(control.text), parent);
            break;
        case ControlKind::staticIcon:
            widget = CreateStaticIcon(control, parent);
            break;
    }
    widget->setObjectName(QString::number(control.id));
    widget->setGeometry(units.ToPixels(control.x, control.y, control.width, control.height));
    widget->setEnabled(!(control.style & styleDisabled));
    widget->setVisible(!(control.style & styleHidden));
    if (control.kind != ControlKind::staticText && control.kind != ControlKind::staticIcon) {
        widget->setFocusPolicy((control.style & styleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return widget;
}

namespace {

QListWidget* ListOf(const QPointer<QWidget>& widget) { return qobject_cast<QListWidget*>(widget); }

std::string RowText(const QListWidgetItem* item) {
    return item->data(kTextRole).toByteArray().toStdString();
}

}  // namespace

void CListBox::ResetContent() {
    if (QListWidget* list = ListOf(m_pWidget)) {
        list->clear();
    }
}

int CListBox::AddString(const std::string& text) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return -1;
    }
    int row = list->count();
    if (list->property("sorted").toBool()) {
        // After the rows that sort before or equal to it.
        const QString shown = ToQString(text);
        int low = 0;
        while (low < row) {
            const int middle = (low + row) / 2;
            if (FinnishCollator().compare(list->item(middle)->text(), shown) <= 0) {
                low = middle + 1;
            } else {
                row = middle;
            }
        }
    }
    auto* item = new QListWidgetItem(ToQString(text));
    item->setData(kTextRole, QByteArray::fromStdString(text));
    list->insertItem(row, item);
    return row;
}

int CListBox::GetCount() const {
    const QListWidget* list = ListOf(m_pWidget);
    return list ? list->count() : 0;
}

std::string CListBox::GetText(int index) const {
    const QListWidget* list = ListOf(m_pWidget);
    return list && index >= 0 && index < list->count() ? RowText(list->item(index)) : std::string();
}

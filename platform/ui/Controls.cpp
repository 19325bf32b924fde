#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "platform/text/Cp1252.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Collation.h"
#include "platform/ui/QtText.h"

namespace {

constexpr const char* kTextLimit = "textLimit";
// A static text names the field below it when no more than a line's height,
// in dialog units, stands between them.
constexpr int kLabelGap = 8;

// Lets in only what Windows-1252 can hold, so a name typed here can always
// be written to a list file as it was typed, and no more characters than the
// edit's limit. A text already longer than the limit is kept: only growing
// it is refused.
class Cp1252Validator : public QValidator {
public:
    explicit Cp1252Validator(EditControl* edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString& input, int& /*pos*/) const override {
        const int limit = m_edit->property(kTextLimit).toInt();
        if (limit > 0 && input.size() > limit && input.size() > m_edit->AcceptedLength()) {
            return Invalid;
        }
        for (const char32_t c : input.toUcs4()) {
            if (cp1252::ByteOf(c) < 0) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    const EditControl* m_edit;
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
        painter.drawText(rect().adjusted(1, 2, -1, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
};

// The word that spaced letters spell ("P  O  I" is "POI"), or nothing when
// the text is not spaced letters.
QString SpelledWord(const QString& text) {
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    if (parts.size() < 2) {
        return {};
    }
    for (const QString& part : parts) {
        if (part.size() != 1) {
            return {};
        }
    }
    return parts.join(QString());
}

QWidget* CreateButton(const ControlTemplate& control, QWidget* parent) {
    QPushButton* button =
        (control.style & styleMultiline) ? new MultilineButton(parent) : new QPushButton(parent);
    // Enter is the dialog's to route, not the focused button's.
    button->setAutoDefault(false);
    button->setText(ToQString(control.text));
    if (control.style & styleMultiline) {
        // A screen reader would read spaced letters out one by one.
        button->setAccessibleName(SpelledWord(button->text()));
    }
    return button;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new EditControl(parent);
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
    edit->SetProgramText(ToQString(control.text));
    if (control.style & styleAnnounced) {
        edit->AnnounceChanges();
    }
    return edit;
}

QWidget* CreateListBox(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((control.style & styleVScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setProperty("sorted", bool(control.style & styleSorted));
    // Every row is one line of the one font: the view need not measure each.
    list->setUniformItemSizes(true);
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
    if (!control.accessibleName.empty()) {
        widget->setAccessibleName(ToQString(control.accessibleName));
    }
    widget->setGeometry(units.ToPixels(control.x, control.y, control.width, control.height));
    if (control.kind == ControlKind::staticText) {
        // The templates were measured for a narrower font: a label is never cut.
        widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    }
    widget->setEnabled(!(control.style & styleDisabled));
    widget->setVisible(!(control.style & styleHidden));
    if (control.kind != ControlKind::staticText && control.kind != ControlKind::staticIcon) {
        widget->setFocusPolicy((control.style & styleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    return widget;
}

namespace {

QString WithoutDigits(QString text) { return text.remove(QRegularExpression("[0-9]")); }

bool IsLabelAbove(const ControlTemplate& label, const ControlTemplate& field) {
    const int gap = field.y - (label.y + label.height);
    return label.kind == ControlKind::staticText && gap >= 0 && gap <= kLabelGap &&
           label.x < field.x + field.width && field.x < label.x + label.width;
}

}  // namespace

void TieLabels(const std::vector<ControlTemplate>& controls, const std::vector<QWidget*>& widgets) {
    for (size_t field = 0; field < controls.size(); ++field) {
        const ControlTemplate& control = controls[field];
        if ((control.kind != ControlKind::edit && control.kind != ControlKind::listBox) ||
            !control.accessibleName.empty()) {
            continue;
        }
        for (size_t label = 0; label < controls.size(); ++label) {
            if (IsLabelAbove(controls[label], control)) {
                auto* text = qobject_cast<QLabel*>(widgets[label]);
                text->setBuddy(widgets[field]);
                widgets[field]->setAccessibleName(text->text());
                break;
            }
        }
    }
}

EditControl::EditControl(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &EditControl::OnTextChanged);
}

void EditControl::SetProgramText(const QString& text) {
    if (text == this->text()) {
        return;  // nothing for a screen reader to hear again
    }
    const bool news = m_pAnnouncer != nullptr && !text.isEmpty() &&
                      WithoutDigits(text) != WithoutDigits(m_accepted);
    m_accepted = text;
    setText(text);
    if (news) {
        m_pAnnouncer->Announce(text);
    }
}

void EditControl::AnnounceChanges() { m_pAnnouncer = new Announcer(this); }

void EditControl::OnTextChanged(const QString& text) {
    if (text == m_accepted) {
        return;
    }
    QString candidate = text;
    int position = 0;
    const bool typeable = isEnabled() && !isReadOnly() &&
                          (validator() == nullptr ||
                           validator()->validate(candidate, position) == QValidator::Acceptable);
    if (typeable) {
        m_accepted = text;
    } else {
        setText(m_accepted);
    }
}

namespace {

QListWidget* ListOf(const QPointer<QWidget>& widget) { return qobject_cast<QListWidget*>(widget); }

}  // namespace

void CEdit::LimitText(int length) {
    if (m_pWidget) {
        m_pWidget->setProperty(kTextLimit, length);
    }
}

// The program's own changes to a list box tell the dialog nothing: only the
// user's choice of a row does.

void CListBox::ResetContent() {
    if (QListWidget* list = ListOf(m_pWidget)) {
        const QSignalBlocker quiet(list);
        list->clear();
    }
}

int CListBox::AddString(const std::string& text) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return -1;
    }
    const QString shown = ToQString(text);
    int row = list->count();
    if (list->property("sorted").toBool()) {
        // After the rows that sort before or equal to it.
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
    const QSignalBlocker quiet(list);
    list->insertItem(row, shown);
    return row;
}

void CListBox::SetStrings(const std::vector<std::string>& texts) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return;
    }
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        rows.push_back(ToQString(text));
    }
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(list->property("sorted").toBool() ? SortedByCollation(rows) : rows);
}

void CListBox::DeleteString(int index) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr || index < 0 || index >= list->count()) {
        return;
    }
    const bool selected = GetCurSel() == index;
    const QSignalBlocker quiet(list);
    delete list->takeItem(index);
    if (selected) {
        // Qt would move the selection on to the next row.
        list->selectionModel()->clear();
    }
}

int CListBox::GetCount() const {
    const QListWidget* list = ListOf(m_pWidget);
    return list ? list->count() : 0;
}

std::string CListBox::GetText(int index) const {
    const QListWidget* list = ListOf(m_pWidget);
    // Every Windows-1252 byte survives the trip to the shown text and back.
    return list && index >= 0 && index < list->count() ? FromQString(list->item(index)->text())
                                                       : std::string();
}

int CListBox::GetCurSel() const {
    const QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? LB_ERR : selected.first().row();
}

void CListBox::SetCurSel(int index) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return;
    }
    const QSignalBlocker quiet(list);
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
    } else {
        list->selectionModel()->clear();
    }
}

int CListBox::SelectString(const std::string& prefix) {
    QListWidget* list = ListOf(m_pWidget);
    if (list == nullptr) {
        return LB_ERR;
    }
    const QString wanted = ToQString(prefix);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            const QSignalBlocker quiet(list);
            list->setCurrentRow(row);
            return row;
        }
    }
    return LB_ERR;
}

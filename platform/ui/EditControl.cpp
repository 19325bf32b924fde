// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/EditControl.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/ui/AccessibleEdit.h"
#include "platform/ui/Announcer.h"
#include "platform/ui/Cp1252Validator.h"
#include "platform/ui/QtText.h"

namespace {

// A name typed here holds no more characters than the edit's limit. A text
// already longer than the limit is kept: only growing it is refused.
class LimitedValidator : public Cp1252Validator {
public:
    explicit LimitedValidator(EditControl* edit) : Cp1252Validator(edit), m_edit(edit) {}
    State validate(QString& input, int& pos) const override {
        const int limit = m_edit->TextLimit();
        if (limit > 0 && input.size() > limit && input.size() > m_edit->AcceptedLength()) {
            return Invalid;
        }
        return Cp1252Validator::validate(input, pos);
    }

private:
    const EditControl* m_edit;
};

QString WithoutDigits(QString text) { return text.remove(QRegularExpression("[0-9]")); }

// A text that only adds a count to the one before, or counts on in it, is no
// news: a screen reader would otherwise speak every tick of the seconds.
bool IsNews(const QString& text, const QString& before) {
    return !text.isEmpty() &&
           (before.isEmpty() || !WithoutDigits(text).startsWith(WithoutDigits(before)));
}

}  // namespace

EditControl* EditControl::Create(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new EditControl(parent);
    edit->setValidator(new LimitedValidator(edit));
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

EditControl::EditControl(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &EditControl::OnTextChanged);
}

void EditControl::KeepOffLeftEdge(int pixels) {
    m_nEdgeMargin = pixels;
    FitLeftMargin();
}

void EditControl::resizeEvent(QResizeEvent* event) {
    FitLeftMargin();
    QLineEdit::resizeEvent(event);
}

// A text too long for the margin gives it up rather than be cut.
void EditControl::FitLeftMargin() {
    if (m_nEdgeMargin == 0) {
        return;
    }
    // The room that the style's own padding and cursor take on both sides.
    constexpr int kPadding = 6;
    const int room = width() - fontMetrics().horizontalAdvance(text()) - kPadding;
    setTextMargins(std::clamp(room, 0, m_nEdgeMargin), 0, 0, 0);
}

void EditControl::SetProgramText(const QString& text) {
    if (text == this->text()) {
        return;  // nothing for a screen reader to hear again
    }
    const bool news = m_bAnnounced && IsNews(text, m_accepted);
    m_accepted = text;
    setText(text);
    if (news) {
        Announcer::Of(this)->Announce(text);
    }
}

void EditControl::AnnounceChanges() { m_bAnnounced = true; }

void EditControl::OnTextChanged(const QString& text) {
    FitLeftMargin();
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

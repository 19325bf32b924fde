// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/LabelTies.h"

#include <QLabel>

namespace {

// A static text names the field below it when no more than a line's height,
// in dialog units, stands between them.
constexpr int kLabelGap = 8;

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

#include "platform/media/MciNotify.h"

#include <QMetaObject>
#include <QWidget>

#include "platform/ui/CDialog.h"

void PostMciNotify(CDialog* owner) {
    if (owner == nullptr) {
        return;
    }
    // The dialog runs the handler only while its window exists, and the queued
    // call is dropped if that window goes before the call is due.
    owner->Dispatch([owner] {
        QMetaObject::invokeMethod(
            owner->GetWidget(), [owner] { owner->SendMessage(MM_MCINOTIFY); },
            Qt::QueuedConnection);
    });
}

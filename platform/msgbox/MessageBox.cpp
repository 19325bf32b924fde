#include "platform/msgbox/MessageBox.h"

#include <utility>

namespace {

MessageBoxAnswerer& Answerer() {
    static MessageBoxAnswerer answerer;
    return answerer;
}

}  // namespace

int AfxMessageBox(const std::string& text, unsigned type) { return Answerer()(text, type); }

MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    return std::exchange(Answerer(), std::move(answerer));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Recording.h"

#include "platform/text/Cp1252.h"
#include "platform/text/TextUtil.h"

namespace {

// Windows-1252 has controls below the blank, DEL, and the C1 controls at
// its five unused bytes.
bool HasControlCharacter(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
            byte == 0x90 || byte == 0x9D) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> ListTextOf(const std::string& utf8) {
    if (!cp1252::IsUtf8(utf8)) {
        return std::nullopt;
    }
    std::string text = cp1252::FromUtf8(utf8);
    if (cp1252::ToUtf8(text) != utf8) {
        return std::nullopt;
    }
    return text;
}

Refusal RefusalOfFileName(const std::string& osName) {
    const std::optional<std::string> file = ListTextOf(osName);
    if (!file) {
        return Refusal::outsideCodePage;
    }
    if (HasControlCharacter(*file)) {
        return Refusal::controlCharacter;
    }
    if (file->find_first_of("#@%") != std::string::npos) {
        return Refusal::reservedCharacter;
    }
    if (Trim(*file).size() != file->size()) {
        return Refusal::blankAtEnd;
    }
    if (file->find(".cda") != std::string::npos) {
        return Refusal::cdTrack;
    }
    return Refusal::none;
}

NameProblem ProblemOfName(const std::string& name) {
    if (Trim(name).empty()) {
        return NameProblem::empty;
    }
    if (HasControlCharacter(name)) {
        return NameProblem::controlCharacter;
    }
    if (name.find_first_of("@%") != std::string::npos) {
        return NameProblem::reservedCharacter;
    }
    return NameProblem::none;
}

bool WillImport(const Recording& recording) {
    return recording.refusal == Refusal::none && recording.bTake &&
           ProblemOfName(recording.strName) == NameProblem::none;
}

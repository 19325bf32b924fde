// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Recording.h"

#include <array>

#include "platform/text/TextUtil.h"

namespace {

// What a byte is to a field of the list, as bits, so that a whole field is
// judged by one OR of its bytes' kinds.
enum CharacterKind : unsigned char { plain = 0, control = 1, hash = 2, reserved = 4 };

// Windows-1252 has controls below the blank, DEL, and the C1 controls at
// its five unused bytes; "@" and "%" are the list's own marks, and "#" too
// in the file field.
constexpr std::array<unsigned char, 256> kKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (int byte = 0; byte < 0x20; ++byte) {
        kinds[byte] = control;
    }
    for (const int byte : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        kinds[byte] = control;
    }
    kinds['#'] = hash;
    kinds['@'] = reserved;
    kinds['%'] = reserved;
    return kinds;
}();

struct Characters {
    bool bControl = false;
    bool bReserved = false;
};

// Whether a field for the list holds a control character, or an "@" or "%"
// (and, when hashReserved, a "#").
Characters CharactersOf(const std::string& text, bool hashReserved) {
    unsigned char kinds = plain;
    for (const char c : text) {
        kinds |= kKinds[static_cast<unsigned char>(c)];
    }
    return {(kinds & control) != 0, (kinds & (hashReserved ? reserved | hash : reserved)) != 0};
}

}  // namespace

Refusal RefusalOfFileName(const std::optional<std::string>& file) {
    if (!file) {
        return Refusal::outsideCodePage;
    }
    const Characters characters = CharactersOf(*file, true);
    if (characters.bControl) {
        return Refusal::controlCharacter;
    }
    if (characters.bReserved) {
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
    const Characters characters = CharactersOf(name, false);
    if (characters.bControl) {
        return NameProblem::controlCharacter;
    }
    return characters.bReserved ? NameProblem::reservedCharacter : NameProblem::none;
}

bool WillImport(const Recording& recording) {
    return recording.refusal == Refusal::none && recording.bTake &&
           ProblemOfName(recording.strName) == NameProblem::none;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/HistoryTexts.h"

#include <map>
#include <utility>

#include "platform/text/Cp1252.h"

namespace {

// As the user reads them; %1 to %9 stand for what the program fills in.
const std::pair<HistoryTextId, const char*> kTexts[] = {
    {IDS_PROGRESS_MENU, "Edistyminen"},
    {IDS_PROGRESS_CAPTION, "Edistyminen"},
    {IDS_PROGRESS_LIST, "&Lista:"},
    {IDS_PROGRESS_EVERY_LIST, "Kaikki vastaukset"},
    {IDS_PROGRESS_ALL_BIRDS, "Kaikki linnut"},
    {IDS_PROGRESS_CHART, "Oikein ja vastauksia päivittäin"},
    {IDS_PROGRESS_ANSWERS, "vastauksia"},
    {IDS_PROGRESS_RIGHT_SHARE, "oikein %"},
    {IDS_PROGRESS_SUMMARY, "Viimeiset 7 päivää: %1 % oikein, %2 vastausta"},
    {IDS_PROGRESS_SUMMARY_ONE, "Viimeiset 7 päivää: %1 % oikein, 1 vastaus"},
    {IDS_PROGRESS_SUMMARY_NONE, "Viimeiset 7 päivää: ei vastauksia"},
    {IDS_PROGRESS_BIRDS, "Li&nnut, vaikeimmat ensin:"},
    {IDS_PROGRESS_BIRD, "Lintu"},
    {IDS_PROGRESS_ASKED, "Kysytty"},
    {IDS_PROGRESS_RIGHT, "Oikein"},
    {IDS_PROGRESS_LAST_ASKED, "Viimeksi"},
    {IDS_PROGRESS_CONFUSIONS, "&Sekoitat nämä:"},
    {IDS_PROGRESS_SINGER, "Laulaja"},
    {IDS_PROGRESS_YOU_ANSWERED, "Vastasit"},
    {IDS_PROGRESS_TIMES, "Kertaa"},
    {IDS_PROGRESS_PLAY_BOTH, "&Kuuntele molemmat"},
    {IDS_PROGRESS_STOP, "Lopeta (Esc)"},
    {IDS_PROGRESS_LISTENING, "Kuuntelet: %1"},
    {IDS_PROGRESS_NOT_FOUND, "Laulua %1 ei löydy äänikansioista."},
    {IDS_PROGRESS_EMPTY, "Vastauksia ei ole vielä: ne kertyvät tänne, kun testaat lintuja."},
    {IDS_PROGRESS_READING, "Luetaan vastauksia..."},
    {IDS_HISTORY_CANNOT_KEEP, "Vastauksia ei voi tallentaa historiaan %1: %2."},
    {IDS_HISTORY_CANNOT_READ, "Historiaa %1 ei voi lukea: %2."},
    {IDS_HISTORY_SET_ASIDE,
     "Historia %1 oli vioittunut: se siirrettiin nimelle %2, ja uusi historia aloitettiin."},
    {IDS_HISTORY_NOT_A_FILE, "se ei ole tavallinen tiedosto"},
    {IDS_HISTORY_NEWER, "sen on kirjoittanut Tirlitin uudempi versio"},
    {IDS_HISTORY_DISK_FULL, "levy on täynnä"},
    {IDS_HISTORY_READ_ONLY, "siihen ei saa kirjoittaa"},
    {IDS_HISTORY_CANNOT_OPEN, "sitä ei voi avata"},
    {IDS_HISTORY_BUSY, "toinen ohjelma pitää sitä lukossa"},
    {IDS_HISTORY_IO_ERROR, "levyn luku tai kirjoitus epäonnistui"},
    {IDS_HISTORY_CANNOT_SET_ASIDE, "se on vioittunut, eikä sitä voi siirtää sivuun"},
    {IDS_HISTORY_DAMAGED, "se on vioittunut, ja seuraava vastaus aloittaa uuden historian"},
};

}  // namespace

std::string HistoryText(HistoryTextId id) {
    static const std::map<HistoryTextId, std::string> table = [] {
        std::map<HistoryTextId, std::string> converted;
        for (const auto& [key, utf8] : kTexts) {
            converted.emplace(key, cp1252::FromUtf8(utf8));
        }
        return converted;
    }();
    const auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

std::string FormatHistoryText(HistoryTextId id, std::initializer_list<std::string_view> args) {
    const std::string text = HistoryText(id);
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t arg = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '1') : 9;
        if (text[i] == '%' && arg < args.size()) {
            filled += args.begin()[arg];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

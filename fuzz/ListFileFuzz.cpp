// The list reader on any bytes: it must not crash, hang or leak, every entry
// it gives must be trimmed, and a list whose fields the layout can hold must
// read back equal from the lines written for it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/CStockDataList.h"
#include "data/ListFile.h"
#include "fuzz/FuzzFolder.h"
#include "platform/text/TextUtil.h"

namespace {

bool IsTrimmed(const std::string& field) { return Trim(field).size() == field.size(); }

// Fields that come back unchanged from a written line.
bool RoundTrips(const CStockData& entry) {
    const auto free = [](const std::string& field) {
        return field.find_first_of("%@\n") == std::string::npos;
    };
    return free(entry.m_strFile) && free(entry.m_strName) &&
           entry.m_strFile.find('#') == std::string::npos;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    CStockDataList list;
    Check(ReadListFile(folder.Write("linnut1.txt", data, size), &list));

    std::string lines;
    bool roundTrips = true;
    for (const CStockData& entry : list) {
        Check(IsTrimmed(entry.m_strFile) && IsTrimmed(entry.m_strName));
        Check(entry.m_strName.find('%') == std::string::npos);
        roundTrips = roundTrips && RoundTrips(entry);
        lines += ListLine(entry.m_strFile, entry.m_strName, entry.GetForgottenText());
    }
    if (!roundTrips) {
        return 0;
    }
    CStockDataList back;
    Check(ReadListFile(
        folder.Write("kopio.txt", reinterpret_cast<const uint8_t*>(lines.data()), lines.size()),
        &back));
    Check(back.GetCount() == list.GetCount());
    auto entry = list.begin();
    for (const CStockData& read : back) {
        Check(read.m_strFile == entry->m_strFile && read.m_strName == entry->m_strName &&
              read.m_nForgotten == entry->m_nForgotten);
        ++entry;
    }
    return 0;
}

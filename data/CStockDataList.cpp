#include "data/CStockDataList.h"

#include "platform/text/TextUtil.h"

const CStockData* CStockDataList::FindByName(const std::string& name) const {
    for (const CStockData& entry : m_entries) {
        if (_mbscmp(entry.m_strName, name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

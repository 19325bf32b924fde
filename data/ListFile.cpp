#include "data/ListFile.h"

#include "platform/file/CStdioFile.h"
#include "platform/text/TextUtil.h"

namespace {

constexpr size_t kFieldWidth = 30;

std::string Padded(const std::string& field) {
    return field.size() >= kFieldWidth ? field : field + std::string(kFieldWidth - field.size(), ' ');
}

// An entry for a line of the form "file # name @ flag"; false for a comment,
// an empty line or a line that does not fit the layout.
bool ParseListLine(const std::string& line, CStockData& entry) {
    if (line.empty() || line.find('%') != std::string::npos) {
        return false;
    }
    const size_t hash = line.find('#');
    if (hash == std::string::npos) {
        return false;
    }
    const size_t at = line.find('@', hash + 1);
    if (at == std::string::npos) {
        return false;
    }
    // The flag follows the first "@" of the whole line, which is the one that
    // ends the name unless the file field holds one of its own.
    const std::string flagText = Trim(line.substr(line.find('@') + 1));
    entry = CStockData(Trim(line.substr(0, hash)), TextToInt(flagText),
                       Trim(line.substr(hash + 1, at - hash - 1)));
    return true;
}

}  // namespace

std::string ListLine(const std::string& file, const std::string& name, const std::string& flagText) {
    return Padded(file) + "#   " + Padded(name) + "@" + flagText + "\n";
}

bool ReadListFile(std::string path, CStockDataList* list) {
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
        return false;
    }
    std::string line;
    CStockData entry;
    while (file.ReadString(line)) {
        if (ParseListLine(line, entry)) {
            list->AddEntry(entry);
        }
    }
    file.Close();
    return true;
}

bool WriteListFile(std::string path, CStockDataList* list) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText,
                   &error)) {
        ReportFileError(error);
        return false;
    }
    for (const CStockData& entry : *list) {
        file.WriteString(ListLine(entry.m_strFile, entry.m_strName, entry.GetForgottenText()));
    }
    file.Close();
    return true;
}

#include "platform/file/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/text/Cp1252.h"

std::string JoinPath(const std::string& folder, const std::string& fileName) {
    return folder + cp1252::ToUtf8(fileName);
}

std::string DisplayPath(const std::string& path) {
    return cp1252::IsUtf8(path) ? cp1252::FromUtf8(path) : path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FolderExists(const std::string& folder) {
    struct stat info {};
    const std::string name = folder.empty() ? "." : folder;
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool NameExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const std::string& path, CFileException& error) {
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    error = CFileException(CFileException::CauseOfErrno(errno, path), path);
    return false;
}

void MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0777);
    }
    ::mkdir(folder.c_str(), 0777);
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        return std::string();
    }
    std::string folder = buffer.data();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

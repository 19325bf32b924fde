#include "platform/file/CStdioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file/FileSystem.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void ResolveLink(std::string& osName) {
    struct stat info {};
    if (::lstat(osName.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* target = ::realpath(osName.c_str(), nullptr)) {
            osName = target;
            std::free(target);
        }
    }
}

}  // namespace

CStdioFile::~CStdioFile() { Discard(); }

bool CStdioFile::Open(const std::string& fileName, unsigned flags, CFileException* error) {
    Discard();
    m_strFileName = fileName;
    m_strOsName = fileName;
    m_buffer.clear();
    m_nBufferPos = 0;
    m_bEndOfFile = false;
    m_bWriting = (flags & modeWrite) != 0;
    return m_bWriting ? OpenForWriting(error) : OpenForReading(error);
}

bool CStdioFile::Fail(int errorNumber, CFileException* error) {
    if (error != nullptr) {
        *error =
            CFileException(CFileException::CauseOfErrno(errorNumber, m_strFileName), m_strFileName);
    }
    return false;
}

bool CStdioFile::OpenForReading(CFileException* error) {
    m_fd = ::open(m_strOsName.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        return Fail(errno, error);
    }
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        // A folder is never a list: refusing it here gives the user the access
        // text instead of a read error later.
        Discard();
        return Fail(EACCES, error);
    }
    return true;
}

bool CStdioFile::OpenForWriting(CFileException* error) {
    struct stat info {};
    const bool exists = ::stat(m_strOsName.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        return Fail(EISDIR, error);
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // A device cannot be replaced by a new file; write to it as it is.
        m_fd = ::open(m_strOsName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return m_fd >= 0 || Fail(errno, error);
    }
    if (exists && ::access(m_strOsName.c_str(), W_OK) != 0) {
        return Fail(errno, error);
    }
    if (exists) {
        // A list kept elsewhere behind a link stays there, and so does the link.
        ResolveLink(m_strOsName);
    }
    const std::string folder = FolderOf(m_strOsName);
    std::string pattern = folder + "." + m_strOsName.substr(folder.size()) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        return Fail(errno, error);
    }
    m_strTempName = name.data();
    ::fchmod(m_fd, exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask()));
    return true;
}

bool CStdioFile::ReadString(std::string& line) {
    line.clear();
    while (true) {
        const size_t newline = m_buffer.find('\n', m_nBufferPos);
        if (newline != std::string::npos) {
            line.append(m_buffer, m_nBufferPos, newline - m_nBufferPos);
            m_nBufferPos = newline + 1;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line.append(m_buffer, m_nBufferPos);
        m_buffer.clear();
        m_nBufferPos = 0;
        if (m_bEndOfFile) {
            return !line.empty();
        }
        m_buffer.resize(kChunk);
        const ssize_t got = ::read(m_fd, m_buffer.data(), kChunk);
        if (got < 0) {
            Throw(errno);
        }
        m_buffer.resize(static_cast<size_t>(got));
        m_bEndOfFile = got == 0;
    }
}

void CStdioFile::WriteString(const std::string& text) {
    size_t start = 0;
    for (size_t newline = text.find('\n'); newline != std::string::npos;
         newline = text.find('\n', start)) {
        m_buffer.append(text, start, newline - start);
        m_buffer += "\r\n";
        start = newline + 1;
    }
    m_buffer.append(text, start);
    if (m_buffer.size() >= kChunk) {
        FlushOutput();
    }
}

void CStdioFile::FlushOutput() {
    size_t done = 0;
    while (done < m_buffer.size()) {
        const ssize_t wrote = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            Throw(errno);
        }
        done += static_cast<size_t>(wrote);
    }
    m_buffer.clear();
}

void CStdioFile::Close() {
    if (m_fd < 0) {
        return;
    }
    if (m_bWriting) {
        FlushOutput();
    }
    if (!m_strTempName.empty() && ::fsync(m_fd) != 0) {
        Throw(errno);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && m_bWriting) {
        Throw(errno);
    }
    if (!m_strTempName.empty() && ::rename(m_strTempName.c_str(), m_strOsName.c_str()) != 0) {
        Throw(errno);
    }
    m_strTempName.clear();
}

void CStdioFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTempName.empty()) {
        ::unlink(m_strTempName.c_str());
        m_strTempName.clear();
    }
}

void CStdioFile::Throw(int errorNumber) {
    const CFileException error(CFileException::CauseOfErrno(errorNumber, m_strFileName),
                               m_strFileName);
    Discard();
    throw error;
}

bool CreateTextFile(CStdioFile& file, const std::string& fileName) {
    CFileException error;
    if (file.Open(fileName, CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText,
                  &error)) {
        return true;
    }
    ReportFileError(error);
    return false;
}

#pragma once

#include <sys/fsuid.h>
#include <sys/resource.h>

#include <csignal>

// Real causes of a failing disk that hold for root too, for tests that may
// run as root.

// Root reads any file whatever its mode; while this lives, the thread meets
// the file system as nobody, as a user would.
class AsNobody {
public:
    AsNobody() : m_nOld(::setfsuid(65534)) {}
    ~AsNobody() { ::setfsuid(m_nOld); }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    int m_nOld;
};

// While this lives, no file grows beyond bytes: a write fails part of the
// way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};

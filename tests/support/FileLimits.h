// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

// Real causes of a failing disk that hold for root too, for tests that may
// run as root.

// Root reads and writes any file whatever its mode; while this lives, the
// process meets the file system as nobody, as a user would: with the real id
// too, which the checks that ask for it on the user's behalf read. The saved
// id stays as it was, so that the ids can come back. A user's own tests run
// as that user throughout.
class AsNobody {
public:
    AsNobody() {
        ::getresuid(&m_real, &m_effective, &m_saved);
        m_bSwitched = m_effective == 0 && ::setresuid(kNobody, kNobody, -1) == 0;
    }
    ~AsNobody() {
        if (m_bSwitched && ::setresuid(m_real, m_effective, -1) != 0) {
            std::abort();  // the tests after this one would run as nobody
        }
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    uid_t m_real = 0;
    uid_t m_effective = 0;
    uid_t m_saved = 0;
    bool m_bSwitched = false;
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

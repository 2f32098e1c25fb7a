#pragma once

// Header only: POSIX resource limits, used by the tests of saves that fail part-way.

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace q740::test {

// Limits the size of files this process may write for its lifetime, the way a full disk would stop
// a save part-way (also for root, whom a read-only folder does not stop). A write beyond the limit
// fails with EFBIG instead of raising SIGXFSZ.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(qint64 bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(bytes);
        m_active = limit.rlim_cur <= m_previous.rlim_max && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

    // The limit is in force (it may not be raised above the hard limit).
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace q740::test

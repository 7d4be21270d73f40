// Shared test helpers: temporary folders and recorders behind the program's seams.
#include "QVTestSupport.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

QVTempDir::QVTempDir()
{
    char pattern[] = "/tmp/qvtest-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        ADD_FAILURE() << "mkdtemp failed";
    m_path = made ? wxString::FromUTF8(made) : wxString(wxT("/tmp"));
}

QVTempDir::~QVTempDir()
{
    if (m_path != wxT("/tmp"))
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

QVMessageRecorder* QVMessageRecorder::s_current = nullptr;

QVMessageRecorder::QVMessageRecorder(int fallback) : m_fallback(fallback)
{
    EXPECT_EQ(s_current, nullptr) << "two message recorders at once";
    s_current = this;
    m_previous = VSetMessagePresenter(&QVMessageRecorder::Present);
}

QVMessageRecorder::~QVMessageRecorder()
{
    VSetMessagePresenter(m_previous);
    s_current = nullptr;
}

int QVMessageRecorder::Present(const VMessageRequest& request)
{
    QVMessageRecorder* self = s_current;
    self->m_messages.push_back({request.html, request.title, request.style, request.customButtons,
                                request.first, request.second});
    if (self->m_answers.empty())
        return self->m_fallback;
    int answer = self->m_answers.front();
    self->m_answers.pop_front();
    return answer;
}

QVAskScript* QVAskScript::s_current = nullptr;

QVAskScript::QVAskScript()
{
    EXPECT_EQ(s_current, nullptr) << "two ask scripts at once";
    s_current = this;
    m_previous = VSetAskAnswerer(&QVAskScript::Ask);
}

QVAskScript::~QVAskScript()
{
    VSetAskAnswerer(m_previous);
    s_current = nullptr;
}

bool QVAskScript::Ask(const VAskRequest& request, wxString& answer)
{
    QVAskScript* self = s_current;
    self->m_requests.push_back(request);
    if (self->m_answers.empty())
        return false;
    answer = self->m_answers.front();
    self->m_answers.pop_front();
    return true;
}

time_t QVFixedClock::s_now = 0;

QVFixedClock::QVFixedClock(time_t now)
{
    s_now = now;
    m_previous = VSetClock(&QVFixedClock::Now);
}

QVFixedClock::~QVFixedClock()
{
    VSetClock(m_previous);
}

bool QVAllowModal::s_allowed = false;
int QVAllowModal::s_seconds = 10;

QVAllowModal::QVAllowModal(int seconds)
{
    s_allowed = true;
    s_seconds = seconds;
}

QVAllowModal::~QVAllowModal()
{
    s_allowed = false;
}

void QVTestUseTemporaryHome()
{
    char pattern[] = "/tmp/qvhome-XXXXXX";
    if (const char* home = mkdtemp(pattern))
    {
        setenv("HOME", home, 1);
        setenv("XDG_DATA_HOME", (std::string(home) + "/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    }
}

QVTimeZone::QVTimeZone(const char* zone)
{
    const char* old = getenv("TZ");
    m_had = old != nullptr;
    if (m_had)
        m_old = old;
    setenv("TZ", zone, 1);
    tzset();
}

QVTimeZone::~QVTimeZone()
{
    if (m_had)
        setenv("TZ", m_old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::string QVReadFileBytes(const wxString& path)
{
    std::string bytes;
    wxFFile file(path, wxT("rb"));
    char block[4096];
    for (size_t got; file.IsOpened() && (got = file.Read(block, sizeof block)) > 0;)
        bytes.append(block, got);
    return bytes;
}

#pragma once

// The project information editor: project name, user name and the 20 information lines of the
// project (projectState()). Accept, or Close in view-only mode, stores them; Cancel and the close
// box leave them, and the caller learns that nothing was stored (cancelled).

#include <QString>

struct ProjectInformationValues
{
    QString ProjectName;
    QString UserName;
    QString Information; // lines separated by "\n"
    bool ViewOnly = false;
};

class ProjectInformation
{
public:
    static const QString kCaption;
    static constexpr int kMaxInformationLength = 1600; // characters the user may type into the lines

    // Set by the caller before the showing: Close instead of Accept and Cancel.
    void setViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
    // Cancelled until Accept or Close; the project's texts, its 20 lines in order (empty ones too).
    ProjectInformationValues show();
    // Accept and Close: lines 1 to 20 of the text replace the project's lines (missing ones become
    // empty, further ones are dropped); the names are taken over.
    void accept(const ProjectInformationValues &values);
    // Cancel: nothing stored.
    void cancel();
    // Closed without storing anything.
    bool cancelled() const { return m_cancelled; }

private:
    bool m_viewOnly = false;
    bool m_cancelled = true;
};

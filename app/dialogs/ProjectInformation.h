#pragma once

// The project information editor: project name, user name and the 20 information lines of the
// project (ProjectState()). Accept, or Close in view-only mode, stores them; Cancel and the close
// box leave them and report UserInfoCancelled.

#include <QString>

struct TProjectInformationValues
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

    // UserInfoCancelled := true; the project's texts, its 20 lines in order (empty ones too).
    TProjectInformationValues show();
    // Accept and Close: UserInfoCancelled := false; lines 1 to 20 of the text replace the project's
    // lines (missing ones become empty, further ones are dropped); the names are taken over.
    void accept(const TProjectInformationValues &values);
    // Cancel: UserInfoCancelled := true, nothing stored.
    void cancel();
};

#pragma once

// What both fuzz targets share: the hand-built drive family, prompts answered from the input's
// first byte, and a fingerprint of everything a refused file must leave alone.

#include "model-files/HandBuiltFamily.h"
#include "model/VarDriveNumbers.h"
#include "platform/IPrompt.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace q740::fuzz {

// Answers every question with OK or Cancel, in the order of the bits of a byte.
class BitPrompt : public IPrompt
{
public:
    void reset(quint8 bits)
    {
        m_bits = bits;
        m_asked = 0;
    }
    PromptButton askNow(const PromptRequest &request) override
    {
        const bool ok = (m_bits >> (m_asked++ % 8)) & 1;
        if (request.buttons.testFlag(PromptButton::Cancel) && !ok)
            return PromptButton::Cancel;
        return request.buttons.testFlag(PromptButton::Yes) ? PromptButton::Yes : PromptButton::Ok;
    }
    QString openFileNameNow(const FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const FileDialogRequest &) override { return {}; }

private:
    quint8 m_bits = 0;
    int m_asked = 0;
};

inline BitPrompt &prompt()
{
    static BitPrompt instance;
    return instance;
}

// Once per process: the family.
inline bool setUpOnce()
{
    static const bool done = [] {
        ResetSharedState();
        test::defineHandBuiltFamily();
        return true;
    }();
    return done;
}

// Sets up once and splits an input: its first byte answers the questions, the rest is the file.
// False for an empty input.
inline bool takeInput(const uint8_t *data, size_t size, QByteArray &file)
{
    setUpOnce();
    if (size == 0)
        return false;
    prompt().reset(data[0]);
    file = QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    return true;
}

// Every value, range, title and list item of both tables, and the project state.
inline QByteArray fingerprint()
{
    QByteArray text;
    for (PrmTable *table : {&Tables().ParameterTable, &Tables().MonitorTable}) {
        for (int row = 1; row <= table->count(); ++row) {
            const PRM_REC *r = table->row(row);
            if (!r)
                continue;
            text += r->Title.toUtf8() + r->SaveId.toUtf8() + QByteArray::number(r->EDIT_TYPE)
                    + QByteArray::number(r->Range_Step.Divisor.raw());
            for (const TPrmRange &range : r->Range_Step.Ranges)
                text += QByteArray::number(range.Minimum.raw()) + ':' + QByteArray::number(range.Maximum.raw());
            for (const Currency &value : r->Value_Index)
                text += QByteArray::number(value.raw()) + ',';
            for (const QString &item : r->ValueSTR.STRARRAY)
                text += item.toUtf8();
            text += '\n';
        }
    }
    const ProjectState &project = projectState();
    text += project.CurrentProjectName.toUtf8() + project.ProjectUserName.toUtf8();
    for (const INFO_REC &line : project.ProjectInfoLines)
        text += line.LINE.toUtf8();
    const DriveState &drive = driveState();
    text += QByteArray::number(drive.FileFlashNumber) + QByteArray::number(drive.FileDriveModelCode);
    return text;
}

// A property the fuzzer found broken ends the run with the input kept.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace q740::fuzz

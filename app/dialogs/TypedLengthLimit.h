#pragma once

// Limits what the user can type or paste into a multi-line edit to a number of characters, as a
// maximum length does for a one-line edit: an insertion that would pass the limit keeps only the
// part that fits. Text put in by the program through setText() is not cut, so lines loaded from a
// file are never lost.

#include <QObject>
#include <QString>

class QPlainTextEdit;

class TypedLengthLimit : public QObject
{
    Q_OBJECT

public:
    // Belongs to edit.
    TypedLengthLimit(QPlainTextEdit *edit, int maxLength);

    int maxLength() const { return m_maxLength; }
    void setText(const QString &text);

private:
    void onContentsChange(int position, int removed, int added);

    QPlainTextEdit *m_edit;
    int m_maxLength;
    bool m_loading = false;
};

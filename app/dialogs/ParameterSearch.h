#pragma once

// The parameter search: the user types or picks a word and asks for a search; the main window
// then filters its grid with the text. The matching itself is here too: a row matches when the
// text occurs, in any mix of upper and lower case, in its identifier, title, value with unit or
// list-item text; "#" in the text stands for any run of characters, and an empty text matches
// every row.

#include <QList>
#include <QString>
#include <QStringList>

class PrmTable;

class ParameterSearch
{
public:
    static const QString kCaption;
    static const QString kBoxHint;

    // The preset words offered in the box, in order.
    static QStringList presets();

    // Not accepted until a search; the last search text.
    QString show();
    // Search button or Enter: a search for text (an empty one too).
    void search(const QString &text);
    // Close button, Esc or the close box.
    void close();
    // Closed with a search request.
    bool accepted() const { return m_accepted; }
    // The last search; the main window keeps it in the settings.
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // Identifier, title, value text, unit and list-item text of a row (in Column), joined by blanks.
    static QString searchString(const PrmTable &Table, int Row, int Column);
    static bool matches(const QString &searchString, const QString &text);
    // The visible rows (not continuation rows) that match, in table order; withReadOnly false
    // leaves out read-only rows, as the search report does.
    static QList<int> findRows(const PrmTable &Table, int Column, const QString &text, bool withReadOnly = true);

private:
    QString m_text;
    bool m_accepted = false;
};

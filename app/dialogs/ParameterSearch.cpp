/*
 * Builds one text per table row from its identifier, title, value with unit and list item, and
 * tests a search text against it without regard to case, with "#" splitting the text into pieces
 * that must appear in order. findRows walks the table and collects the matching rows. show, search
 * and close keep the accepted flag and the last text for one showing: show clears the flag, search
 * sets it and stores the text, and close clears it again.
 */
#include "app/dialogs/ParameterSearch.h"

#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"

const QString ParameterSearch::kCaption = QStringLiteral("Parameter Search");
const QString ParameterSearch::kBoxHint = QStringLiteral("Enter text then press enter or search button");

QStringList ParameterSearch::presets()
{
    // Copies the presets in the order SearchPresets holds them.
    return QStringList(SearchPresets.begin(), SearchPresets.end());
}

QString ParameterSearch::show()
{
    // The last text is returned unchanged, so the box can open with the previous search.
    m_accepted = false;
    return m_text;
}

void ParameterSearch::search(const QString &text)
{
    m_accepted = true;
    m_text = text;
}

void ParameterSearch::close()
{
    m_accepted = false;
}

QString ParameterSearch::searchString(const PrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = Table.row(Row);
    if (!record)
        return {};
    // The unit follows the value after one blank, and only when it is not empty: "50" with "Hz"
    // gives "50 Hz".
    QString value = GetParameterValueText(Table, Row, Column);
    const QString unit = GetParameterUnitText(Table, Row, Column);
    if (!unit.isEmpty())
        value += QLatin1Char(' ') + unit;
    QString item;
    const int index = ListIndexInColumn(Table, Row, Column);
    // A negative or too large index leaves the item empty; join still puts a blank before it, so
    // the string then ends in a blank.
    if (index >= 0 && size_t(index) < record->ValueSTR.STRARRAY.size())
        item = record->ValueSTR.STRARRAY[size_t(index)];
    return QStringList{record->PARAMETER_ID, record->Title, value, item}.join(QLatin1Char(' '));
}

bool ParameterSearch::matches(const QString &searchString, const QString &text)
{
    // The pieces between "#" must occur in order; the text is enclosed in "#" on both sides, so a
    // piece may stand anywhere.
    qsizetype from = 0;
    // Empty pieces are skipped, so "" or "##" yields no pieces and matches every row. Example:
    // "a#c" against "abc" finds "a" at 0, then "c" from 1 at 2, so it matches; against "ca" it
    // finds "a" at 1, then no "c" from 2, so it fails.
    for (const QString &piece : text.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const qsizetype at = searchString.indexOf(piece, from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        // The next piece is searched only after the end of this one, so two pieces never share
        // characters.
        from = at + piece.size();
    }
    return true;
}

QList<int> ParameterSearch::findRows(const PrmTable &Table, int Column, const QString &text, bool withReadOnly)
{
    QList<int> rows;
    // Rows are numbered from 1 to count() inclusive.
    for (int row = 1; row <= Table.count(); ++row) {
        const PRM_REC *record = Table.row(row);
        if (!record || record->IsContinuation || !IsParameterVisible(Table, row, Column, 2))
            continue;
        // MONITOR_ONLY rows are the read-only ones left out on request.
        if (!withReadOnly && record->MONITOR_ONLY)
            continue;
        if (matches(searchString(Table, row, Column), text))
            rows << row;
    }
    return rows;
}

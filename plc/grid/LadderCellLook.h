#pragma once

// What a ladder cell shows for a type code and element number: its inactive picture and the
// element's label ("I3", "Q2(R)", "MD1" ...). Contacts are read on the contact side, coils and
// function blocks on the coil side; connectors on either. A code that names nothing on that side
// shows an empty cell. The caption under which the grid shows an element is its label, five
// carriage returns and the cell's symbol, so the label stands above the picture and the symbol
// below it.

#include "plc/grid/LadderPictures.h"

#include <QString>

struct LadderCellLook
{
    LadderPicture Picture = LadderPicture::None;
    QString Label;
    // A contact, coil or block: it carries a caption, and placing it moves the cursor on.
    bool IsElement = false;

    bool operator==(const LadderCellLook &other) const = default;

    static LadderCellLook of(quint8 code, quint8 number, bool coilSide);
    // The inactive picture of an element code on its side (None for any other code).
    static LadderPicture inactivePicture(quint8 code, bool coilSide);
    // The kind's active picture for an inactive element picture; the picture itself otherwise.
    static LadderPicture activeForm(LadderPicture inactive);
    static QString caption(const QString &label, const QString &symbol);
    // Captions are black on odd rungs and red on even ones.
    static bool isRedRung(int rung) { return rung % 2 == 0; }
};

#pragma once

// The safety warning before the keypad takes control of a drive. Its "Hide dialog" box is the
// opposite of the option ShowKeypadWarning (L28); Accept and Cancel both take the box over, and
// every close, the close box included, stores the option in the settings.

#include "foundation/uReg.h"

#include <QString>
#include <QStringList>

namespace q740 {
class ISettingsStore;
}

class KeypadWarning
{
public:
    static const QString kCaption;
    static const QString kHeading;
    static const QStringList kTexts;      // the four warnings, in order
    static const QString kHideCaption;    // "Hide dialog"
    static const QString kHideHint;

    explicit KeypadWarning(q740::ISettingsStore &store);

    // Not accepted until Accept; the state of "Hide dialog".
    bool show();
    void accept(bool hideDialog);
    void cancel(bool hideDialog);
    // Every close: ShowKeypadWarning into the settings (PRG, L28).
    void close();
    bool accepted() const { return m_accepted; }

    TReg &REGIST() { return m_REGIST; }

private:
    TReg m_REGIST;
    bool m_accepted = false;
};

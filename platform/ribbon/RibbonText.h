#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;

namespace q740 {

// Text helpers for captions shown on ribbon buttons.
class RibbonText
{
public:
    // The caption as shown on a button: "&&" becomes "&", a single "&" is dropped, so a
    // caption never makes an Alt mnemonic of its own ("E-&mail" -> "E-mail").
    static QString stripMnemonic(const QString &caption);

    // A large button's caption in at most two lines: one line when it has no blank or is
    // narrow enough, else split at the blank that makes the wider line narrowest.
    static QStringList largeButtonLines(const QString &text, const QFontMetrics &metrics, int oneLineWidth);
};

} // namespace q740

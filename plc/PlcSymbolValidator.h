#pragma once

// The symbol rule for an edit of a symbol text: a text holding a character the rule refuses
// ("," ";", controls, characters Windows-1252 cannot carry) is refused as a whole, so such a
// character can neither be typed nor pasted.

#include <QValidator>

class PlcSymbolValidator : public QValidator
{
    Q_OBJECT

public:
    explicit PlcSymbolValidator(QObject *parent = nullptr) : QValidator(parent) {}
    State validate(QString &input, int &position) const override;
};
